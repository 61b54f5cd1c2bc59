/*
 * Runs devero-cli show as a separate program, each test with its own temporary root passed by
 * --root, and checks what it prints. On the factory data stdout holds one JSON object with the
 * profiles, shared settings and an empty warnings array. On a root with no data each warning goes
 * both to stderr and into that array. Unknown words and a missing root give distinct exit statuses
 * and an empty stdout.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace devero {
namespace {

using testing::RunCommand;
using testing::TempDir;

TEST(CliShow, PrintsTheFactoryProfilesAsJson) {
  TempDir dir;
  testing::InstallFactoryData(dir.path());
  const auto r = RunCommand(DEVERO_CLI, {"--root", dir.path().string(), "show"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["keyNum"], 7);
  EXPECT_EQ(j["keyMap"].size(), 9u);
  EXPECT_EQ(j["languageIsEnglish"], 1);
  EXPECT_EQ(j["profiles"].size(), 4u);
  EXPECT_EQ(j["profiles"][0]["buttonFunction"][5], 16);
  EXPECT_EQ(j["shared"]["dpiStageColor"][0].size(), 3u);
  EXPECT_EQ(j["shared"]["cycleColorEnable"].size(), 7u);
  EXPECT_TRUE(j["shared"]["dpiStageColorRef"][0].is_number());
  EXPECT_TRUE(j["warnings"].empty());
  EXPECT_EQ(j["productNameCn"].get<std::string>().empty(), false);
}

TEST(CliShow, WarningsGoToStderrAndIntoTheJson) {
  TempDir dir;
  // The root holds no data, yet show still exits 0 and reports four warnings.
  const auto r = RunCommand(DEVERO_CLI, {"--root", dir.path().string(), "show"});
  ASSERT_EQ(r.exit_code, 0);
  std::string expected;
  for (int i = 0; i < 4; ++i)
    expected +=
        "warning: Error\xEF\xBC\x9A"
        "Config.ini\n";
  // Each warning also appears as one "warning: " line on stderr.
  EXPECT_EQ(r.err, expected);
  const auto j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["warnings"].size(), 4u);
  EXPECT_EQ(j["warnings"][0],
            "Error\xEF\xBC\x9A"
            "Config.ini");
}

TEST(CliShow, BadArgumentsAndMissingRoot) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;
  };
  // Unlike the window, the command line takes no word it does not know.
  for (const Case& c :
       {Case{{}, 64}, Case{{"frobnicate"}, 64}, Case{{"show", "extra"}, 64}, Case{{"--root"}, 64},
        Case{{"--root", "/no/such/dir", "show"}, 66}, Case{{"--simulate", "-hide", "show"}, 64},
        Case{{"--simulate", "show", "-HID"}, 64}, Case{{"--simulate", "show", "-HIDE"}, 64},
        Case{{"--simulate", "-x", "show"}, 64}, Case{{"--simulate", "--bogus", "show"}, 64}}) {
    // 64 for arguments it cannot use and 66 for a root that does not exist; stdout stays empty
    // either way.
    const auto r = RunCommand(DEVERO_CLI, c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << ::testing::PrintToString(c.args);
    EXPECT_NE(r.err, "");
    EXPECT_EQ(r.out, "");
  }
  // --help is the one run without a command that succeeds, and it prints to stdout.
  const auto help = RunCommand(DEVERO_CLI, {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("show"), std::string::npos);
}

}  // namespace
}  // namespace devero
