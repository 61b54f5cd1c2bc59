/*
 * Tests the window program's command-line handling. CommandLineAsksToHide judges the whole joined
 * line. ParseWindowCommandLine takes argv and the value of the simulate variable (nullptr when
 * unset) and returns options, or help text or an error together with an exit code. Words that are
 * not devero options are named once in a notice and otherwise ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace devero {
namespace {

// The rule is case-sensitive: the four characters after the last '-' must be HIDE. With no dash at
// all, as in "HIDEAWAY", the check starts at the beginning of the line. A later "-x" moves the
// last dash, so "-HIDE -x" is false. A lone trailing "-" has nothing after it.
TEST(CommandLineAsksToHide, LooksAtTheFourCharactersAfterTheLastDash) {
  struct Case {
    std::string line;
    bool hide;
  };
  const std::vector<Case> cases = {
      {"devero -HIDE", true},
      {"devero -HIDE2", true},
      {"devero -x -HIDE", true},
      {"devero -hide", false},
      {"devero -HID", false},
      {"devero -HIDE -x", false},
      {"devero", false},
      {"HIDE", true},
      {"HIDEAWAY", true},
      {"/opt/a-b/devero -HIDE", true},
      {"devero --simulate -HIDE", true},
      {"devero -HIDE --simulate", false},
      {"", false},
      {"devero -", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommandLineAsksToHide(c.line), c.hide) << c.line;
  // The words are joined with single spaces, which is the form CommandLineAsksToHide reads.
  EXPECT_EQ(JoinedCommandLine({"devero", "-x", "-HIDE"}), "devero -x -HIDE");
}

TEST(ParseWindowCommandLine, OptionsAndTheSimulateVariable) {
  // "--simulate=/m.bin" turns simulation on and names its file in one word; "--trace" takes the
  // next word as its file.
  ParsedCommandLine p = ParseWindowCommandLine(
      {"devero", "--root", "/r", "--simulate=/m.bin", "--trace", "/t", "-HIDE"}, nullptr);
  ASSERT_TRUE(p.options);
  EXPECT_EQ(p.options->root, "/r");
  EXPECT_TRUE(p.options->simulate);
  EXPECT_EQ(p.options->simulate_file, "/m.bin");
  EXPECT_EQ(p.options->trace_file, "/t");
  EXPECT_TRUE(p.options->start_minimised);

  // The variable "1" turns simulation on with no file, a path turns it on with that file, and "0"
  // leaves it off.
  p = ParseWindowCommandLine({"devero"}, "1");
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->simulate);
  EXPECT_TRUE(p.options->simulate_file.empty());
  EXPECT_FALSE(p.options->start_minimised);

  p = ParseWindowCommandLine({"devero"}, "/keep/mouse.bin");
  EXPECT_EQ(p.options->simulate_file, "/keep/mouse.bin");
  p = ParseWindowCommandLine({"devero"}, "0");
  EXPECT_FALSE(p.options->simulate);
  // An explicit --simulate with no file wins over a path held in the variable.
  p = ParseWindowCommandLine({"devero", "--simulate"}, "/ignored.bin");
  EXPECT_TRUE(p.options->simulate);
  EXPECT_TRUE(p.options->simulate_file.empty());
  p = ParseWindowCommandLine({"devero", "--simulate", "--simulate-alt"}, nullptr);
  EXPECT_TRUE(p.options->simulate_alternative_id);
}

// --help gives no options, exit code 0, and a text that names --simulate and -HIDE.
TEST(ParseWindowCommandLine, HelpAndErrors) {
  ParsedCommandLine p = ParseWindowCommandLine({"devero", "--help"}, nullptr);
  EXPECT_FALSE(p.options);
  EXPECT_EQ(p.exit_code, 0);
  EXPECT_NE(p.output.find("--simulate"), std::string::npos);
  EXPECT_NE(p.output.find("-HIDE"), std::string::npos);
  // devero's own options used wrongly are still errors.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"devero", "--simulate-alt"}, {"devero", "--trace"}, {"devero", "-x", "--root"}}) {
    // --simulate-alt without --simulate, and --trace or --root with no value, each fail with 64,
    // the usage-error code of sysexits.h, and with output prefixed "devero: ".
    p = ParseWindowCommandLine(args, nullptr);
    EXPECT_FALSE(p.options) << args[1];
    EXPECT_EQ(p.exit_code, 64) << args[1];
    EXPECT_NE(p.output.find("devero: "), std::string::npos);
  }
}

// The window starts whatever else the command line holds: the start-minimised rule reads the
// whole line, and what is not an option of devero is named once on stderr and ignored.
TEST(ParseWindowCommandLine, StartsWithAnyCommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool minimised;
    std::string ignored;  // the words named in the notice, empty for no notice
  };
  const std::vector<Case> cases = {
      {{"devero", "-HIDE"}, true, ""},
      {{"devero", "-HIDE2"}, true, ""},
      {{"devero", "-x", "-HIDE"}, true, "-x"},
      {{"devero", "-hide"}, false, "-hide"},
      {{"devero", "-HID"}, false, "-HID"},
      {{"devero", "-HIDE", "-x"}, false, "-x"},
      {{"devero", "--HIDE"}, true, ""},
      {{"devero", "--simulate", "-HIDE"}, true, ""},
      {{"devero", "--bogus", "extra", "-HIDE"}, true, "--bogus extra"},
      {{"devero", "-vx", "--root", "/r", "--colour=red", "x"}, false, "-vx --colour=red x"},
      {{"devero", "-"}, false, "-"},
      {{"devero"}, false, ""},
  };
  // Every case passes "1" as the variable, so simulate is always on; --HIDE starts minimised and
  // is not named as ignored.
  for (const Case& c : cases) {
    const std::string line = JoinedCommandLine(c.args);
    const ParsedCommandLine p = ParseWindowCommandLine(c.args, "1");
    ASSERT_TRUE(p.options) << line << ": " << p.output;
    EXPECT_EQ(p.exit_code, 0) << line;
    EXPECT_EQ(p.options->start_minimised, c.minimised) << line;
    EXPECT_TRUE(p.options->simulate) << line;
    if (c.ignored.empty()) {
      EXPECT_EQ(p.notice, "") << line;
    } else {
      EXPECT_EQ(p.notice, "devero: ignoring what is not an option of devero: " + c.ignored + "\n")
          << line;
    }
  }
  // Options among the ignored words still count.
  const ParsedCommandLine p =
      ParseWindowCommandLine({"devero", "-vx", "--root", "/r", "--colour=red", "x"}, nullptr);
  ASSERT_TRUE(p.options);
  EXPECT_EQ(p.options->root, "/r");
  // -h alone still asks for the help.
  EXPECT_FALSE(ParseWindowCommandLine({"devero", "-h"}, nullptr).options);
}

}  // namespace
}  // namespace devero
