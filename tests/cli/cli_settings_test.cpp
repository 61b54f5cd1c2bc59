// devero-cli get and set, run as a program on the factory data.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "document_fixture.h"
#include "platform/ini/ini_file.h"
#include "platform/text/utf.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

// posix_spawn below passes on the test's own environment, which carries CLI, ROOT and the cleared
// DISPLAY.
extern char** environ;

namespace devero::cli {
namespace {

using Json = nlohmann::json;
using testing::ReadFile;
using testing::RunCommand;
using testing::TempDir;
using testing::WriteFile;

class CliSettingsTest : public ::testing::Test {
 protected:
  CliSettingsTest() {
    ::unsetenv("DISPLAY");  // leave the desktop's pointer alone
    // Puts the factory data and both skin languages under the root before any test body runs.
    InstallDataWithSkin(root_.path());
  }

  testing::CommandResult Cli(std::vector<std::string> args) {
    // Every direct run is pinned to this test's root with --root.
    args.insert(args.begin(), {"--root", root_.path().string()});
    return RunCommand(DEVERO_CLI, args);
  }
  // A shell command line in which "cli" runs devero-cli on this test's data.
  testing::CommandResult Shell(const std::string& script) {
    // The shell function takes CLI and ROOT from the environment that environment_ sets, so a
    // script can pipe one run into another.
    return RunCommand("/bin/sh", {"-c", "cli() { \"$CLI\" --root \"$ROOT\" \"$@\"; }; " + script});
  }
  std::filesystem::path ProductFile() const { return root_ / "skins" / "config" / "config.ini"; }
  std::u16string Value(std::u16string_view section, std::u16string_view key) const {
    // "?" as the fallback tells a missing key apart from an empty value.
    return ini::ReadString(ProductFile(), section, key, u"?", 20);
  }

  TempDir root_;

 private:
  // Sets CLI and ROOT while the fixture is built; because it is declared after root_, it is
  // initialised after root_, so root_.path() is already valid.
  struct Environment {
    Environment(const std::string& root) {
      ::setenv("CLI", DEVERO_CLI, 1);
      ::setenv("ROOT", root.c_str(), 1);
    }
  } environment_{root_.path().string()};
};

TEST_F(CliSettingsTest, GetPrintsTheDocumentOrOneValue) {
  auto r = Cli({"get"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // ordered_json keeps keys in printed order, which the key list below depends on; plain json
  // would sort them.
  const auto d = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : d.items())
    keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"currentProfile", "profiles", "dpi", "reportRate",
                                            "pointerSpeed", "wheelLines", "rapidFireInterval",
                                            "lighting"}));
  EXPECT_EQ(d["profiles"][0]["buttons"][6], (Json{{"button", "DPI Down"}, {"function", "DPI -"}}));
  EXPECT_EQ(d["lighting"]["colors"].size(), 7u);

  // Each path prints only its value, as JSON: numbers bare, strings quoted, objects on one line,
  // arrays with one entry per line.
  const std::pair<std::string, std::string> values[] = {
      {"dpi.stages.2.dpi", "1200\n"},
      {"lighting.mode", "\"Breathing\"\n"},
      {"profiles.1.buttons.4.function", "\"Web Home\"\n"},
      {"lighting.symmetry", "false\n"},
      {"dpi.stages.5", "{\"dpi\": 5600, \"enabled\": true, \"color\": \"#0fffff\"}\n"},
      {"dpi.stages",
       "[\n  {\"dpi\": 400, \"enabled\": true, \"color\": \"#ff0f0f\"},\n"
       "  {\"dpi\": 800, \"enabled\": true, \"color\": \"#0fff0f\"},\n"
       "  {\"dpi\": 1200, \"enabled\": true, \"color\": \"#0f0fff\"},\n"
       "  {\"dpi\": 1600, \"enabled\": true, \"color\": \"#ffff0f\"},\n"
       "  {\"dpi\": 3200, \"enabled\": true, \"color\": \"#ff0fff\"},\n"
       "  {\"dpi\": 5600, \"enabled\": true, \"color\": \"#0fffff\"}\n]\n"},
  };
  for (const auto& [path, printed] : values) {
    r = Cli({"get", path});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, printed) << path;
  }

  // --paths lists every settable path one per line: 99 for this data, from currentProfile to the
  // last lighting colour's cycle.
  r = Cli({"get", "--paths"});
  ASSERT_EQ(r.exit_code, 0);
  std::istringstream lines(r.out);
  std::vector<std::string> paths;
  for (std::string line; std::getline(lines, line);)
    paths.push_back(line);
  ASSERT_EQ(paths.size(), 99u);
  EXPECT_EQ(paths.front(), "currentProfile");
  EXPECT_EQ(paths[1], "profiles.0.buttons.0.button");
  EXPECT_EQ(paths.back(), "lighting.colors.6.cycle");

  // Stages are numbered 0 to 5, so index 6 fails with 65 (EX_DATAERR) and prints nothing on
  // stdout.
  r = Cli({"get", "dpi.stages.6"});
  EXPECT_EQ(r.exit_code, 65);
  EXPECT_EQ(r.err, "devero-cli: dpi.stages.6: dpi.stages has 6 entries, 0 to 5\n");
  EXPECT_EQ(r.out, "");
}

TEST_F(CliSettingsTest, GetNeedsTheProductFileAndTheEnglishSkin) {
  // Without the English skin file, get stops with 66 and names the file.
  std::filesystem::remove(root_ / "skins" / "INI_EN" / "skin_main_en.ini");
  auto r = Cli({"get"});
  EXPECT_EQ(r.exit_code, 66);
  EXPECT_NE(r.err.find("skin_main_en.ini is missing"), std::string::npos) << r.err;
  std::filesystem::remove(ProductFile());
  // Without the product file, set fails and does not create one.
  r = Cli({"set", "reportRate=500"});
  EXPECT_EQ(r.exit_code, 66);
  EXPECT_NE(r.err.find("there is no product file"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(ProductFile()));
}

TEST_F(CliSettingsTest, SetStoresEachValueAsTheWindowWould) {
  // Several assignments go in one run; a value that parses as JSON, such as "\"Mute\"", is taken
  // as that JSON string.
  const auto r = Cli({"set", "reportRate=500", "dpi.stages.2.dpi=1600",
                      "profiles.0.buttons.3.function=Rapid Fire", "lighting.mode=Static",
                      "currentProfile=2", "profiles.1.buttons.2.function=\"Mute\""});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // 500 Hz is stored as 2, and 1600 DPI as 7 in DPI_SET2.
  EXPECT_EQ(Value(u"ShareData", u"USB_SPEED"), u"2");
  EXPECT_EQ(Value(u"ShareData", u"DPI_SET2"), u"7");
  // Rapid Fire is code 14 with LEFT_MAC3 0, while Mute is code 30 with LEFT_MAC2 1, the flag that
  // WriteOddProductFile also gives to codes 23 to 32.
  EXPECT_EQ(Value(u"Config0", u"K3"), u"14");
  EXPECT_EQ(Value(u"Config0", u"LEFT_MAC3"), u"0");
  EXPECT_EQ(Value(u"Config1", u"K2"), u"30");
  EXPECT_EQ(Value(u"Config1", u"LEFT_MAC2"), u"1");
  EXPECT_EQ(Value(u"ShareData", u"LED_TYPE"), u"2");
  EXPECT_EQ(Value(u"Init", u"CurConfig"), u"2");
  // Static is stored as LED_TYPE 2 and Breathing as 1.
  ASSERT_EQ(Cli({"set", "lighting.mode=Breathing"}).exit_code, 0);
  EXPECT_EQ(Value(u"ShareData", u"LED_TYPE"), u"1");
  // get reads back what set stored: USB_SPEED 2 prints as 500.
  EXPECT_EQ(Cli({"get", "reportRate"}).out, "500\n");
}

TEST_F(CliSettingsTest, SetTakesDocumentsFromFilesAndStandardInput) {
  // A partial document changes only the keys it names; each {} leaves that colour as it was.
  WriteFile(
      root_ / "partial.json",
      R"({"dpi": {"stage": 3}, "lighting": {"colors": [{}, {}, {}, {}, {}, {}, {"cycle": false}]}})");
  // A document file and an assignment can be mixed in one run.
  auto r = Cli({"set", (root_ / "partial.json").string(), "wheelLines=8"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Value(u"ShareData", u"DPI_LEVEL"), u"3");
  // 63 has bits 0 to 5 set and bit 6 clear, matching the seventh colour's cycle turned off.
  EXPECT_EQ(Value(u"ShareData", u"CYC_7COL_EN"), u"63");
  EXPECT_EQ(Value(u"ShareData", u"WHEEL_SPEED"), u"8");
  // "-" reads the document from standard input.
  r = Shell("echo '{\"pointerSpeed\": 9}' | cli set -");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Value(u"ShareData", u"DPI_SPEED"), u"9");
}

// Every kind of function, values the window never stores and lines the program never writes.
void WriteOddProductFile(const std::filesystem::path& file) {
  // Row p fills section Config<p> and column b the key K<b>; the table mixes ordinary codes with
  // 256, 257, 1000 and -5.
  const int32_t codes[4][7] = {{1, 2, 3, 4, 5, 6, 12},
                               {13, 14, 15, 16, 17, 19, 20},
                               {1000, 22, 23, 27, 32, 33, 40},
                               {256, 257, 7, 18, 41, 50, -5}};
  ini::Update(file, [&](ini::IniDocument& doc) {
    for (int p = 0; p < 4; ++p) {
      const std::u16string section = u"Config" + ToU16(p);
      for (int b = 0; b < 7; ++b) {
        doc.Set(section, u"K" + ToU16(b), ToU16(codes[p][b]));
        // Codes 23 to 32 get LEFT_MAC 1, and every other code gets 0.
        const bool media = codes[p][b] >= 23 && codes[p][b] <= 32;
        doc.Set(section, u"LEFT_MAC" + ToU16(b), media ? u"1" : u"0");
      }
    }
    // Overrides with uncommon values follow, such as LEFT_MAC0 3, USB_SPEED 9 and DPI_LEVEL 8.
    doc.Set(u"Config3", u"LEFT_MAC0", u"3");
    doc.Set(u"Config1", u"LED_REACT_EN0", u"0");
    doc.Set(u"Config1", u"WHEEL_STATUS", u"5");
    doc.Set(u"ShareData", u"DPI_SET4", u"300");
    doc.Set(u"ShareData", u"USB_SPEED", u"9");
    doc.Set(u"ShareData", u"LED_TYPE", u"14");
    doc.Set(u"ShareData", u"LED_BRIGHT", u"7");
    doc.Set(u"ShareData", u"DPI_LEVEL", u"8");
    return true;
  });
  // A comment line and a foreign section, appended as raw text, must also survive a get and set
  // unchanged.
  WriteFile(file, ReadFile(file) + "; a comment the program never writes\n[Other]\nx = 1\n");
}

TEST_F(CliSettingsTest, GetThenSetLeavesTheProductFileByteForByte) {
  struct Case {
    std::string name;
    std::function<void()> prepare;
  };
  // Three starting files: the factory file, the odd file, and the odd file with VER_SEL 0, which
  // puts the other macro library in force.
  const Case cases[] = {
      {"Factory", [] {}},
      {"EveryKindOfFunction", [&] { WriteOddProductFile(ProductFile()); }},
      {"ChineseLibrary",
       [&] {
         WriteOddProductFile(ProductFile());
         ini::WriteString(ProductFile(), u"Init", u"VER_SEL", u"0");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reinstalling before each case keeps one case's edits out of the next.
    InstallDataWithSkin(root_.path());
    c.prepare();
    const std::string before = ReadFile(ProductFile());
    struct stat st_before {};
    ::stat(ProductFile().c_str(), &st_before);
    // The round trip runs once through a pipe and once through a file, and neither may change a
    // byte.
    auto r = Shell("cli get | cli set -");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    r = Cli({"get"});
    WriteFile(root_ / "doc.json", r.out);
    r = Cli({"set", (root_ / "doc.json").string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(ReadFile(ProductFile()), before);
    struct stat st_after {};
    ::stat(ProductFile().c_str(), &st_after);
    // Identical bytes could still come from a rewrite, so the inode is compared as well.
    EXPECT_EQ(st_after.st_ino, st_before.st_ino) << "the file was written again";
  }
  // The document names the macros of the library in force.
  const auto r = Cli({"get", "profiles.3.buttons.0.function"});
  // After the loop the ChineseLibrary case is still in force; button 0 of profile 3 holds code
  // 256, and its name must begin with "Macro: " followed by the escaped UTF-8 text.
  EXPECT_TRUE(r.out.starts_with("\"Macro: \xE5\x8A\x9E\xE5\x85\xAC/")) << r.out;
}

// One refused `cli set`: its argument text, the expected message, and the status, which is 65
// unless given.
struct BadInput {
  std::string name;
  std::string command;  // after "cli set "
  std::string error;    // a line of stderr, without "devero-cli: "
  int status = 65;
};

TEST_F(CliSettingsTest, BadInputIsRefusedAndNothingIsWritten) {
  // 200000 opening brackets, far past the 16-level depth limit.
  WriteFile(root_ / "nested.json", std::string(200000, '[') + std::string(200000, ']'));
  // A UTF-16 little-endian byte-order mark followed by "{}" with NUL bytes between the characters.
  WriteFile(root_ / "utf16.json", std::string("\xFF\xFE{\0}\0", 6));
  WriteFile(root_ / "latin1.json", "{\"lighting\": {\"mode\": \"N\xE9on\"}}");
  WriteFile(root_ / "nan.json", "{\"reportRate\": NaN}");
  // 2^63, one past the largest int64.
  WriteFile(root_ / "big.json", "{\"reportRate\": 9223372036854775808}");
  WriteFile(root_ / "huge.json", "{\"reportRate\": 1e400}");
  WriteFile(root_ / "twice.json", "{\"reportRate\": 500, \"reportRate\": 500}");
  { std::ofstream large(root_ / "large.json"); }
  std::filesystem::resize_file(root_ / "large.json", 100u << 20);
  const std::string d = root_.path().string() + "/";
  // Commands go through the shell, so single quotes keep a value that contains spaces as one word.
  const BadInput cases[] = {
      {"UnknownPath", "dpi.level=1", "dpi.level: is not a setting; dpi has stage or stages"},
      {"WrongType", "reportRate=fast", "reportRate: expects an integer, not \"fast\""},
      {"OutOfRange", "wheelLines=12", "wheelLines: expects an integer from 1 to 11, not 12"},
      {"DpiNotOffered", "dpi.stages.0.dpi=1500",
       "dpi.stages.0.dpi: expects a DPI the mouse offers, 200, 400, 600, 800, 1000, 1200, 1400, "
       "1600, 1800, 2000, 2400, 3200, 4000, 4800, 5600, 6400 or 7200, not 1500"},
      {"NoSuchFunction", "'profiles.0.buttons.3.function=Rapid fire'",
       "profiles.0.buttons.3.function: no function is named \"Rapid fire\"; the functions are "
       "\"Off\", \"Left Click\""},
      {"NoSuchMacro", "'profiles.0.buttons.3.function=Macro: Office/Nope'",
       "profiles.0.buttons.3.function: the macro library holds no \"Macro: Office/Nope\"; its "
       "macros are \"Macro: Office/"},
      {"AllOrNothing", "reportRate=500 wheelLines=99 pointerSpeed=2",
       "wheelLines: expects an integer from 1 to 11, not 99"},
      {"LastLeftClick", "profiles.0.buttons.0.function=Back",
       "profiles.0.buttons: At least one button must be configured as \"Left Click\"!"},
      {"HundredMegabytes", d + "large.json",
       d + "large.json holds more than 1 MiB; a settings document is a few kilobytes"},
      {"HundredMegabytesOnStandardInput", "- < " + d + "large.json",
       "standard input holds more than 1 MiB; a settings document is a few kilobytes"},
      {"DeeplyNested", d + "nested.json",
       d + "nested.json is not a settings document: nested deeper than 16 levels at "
           "0.0.0.0.0.0.0.0.0.0.0.0.0.0.0"},
      {"Utf16", d + "utf16.json", d + "utf16.json is not a settings document: parse error"},
      {"NotUtf8", d + "latin1.json", d + "latin1.json is not a settings document: parse error"},
      {"NaN", d + "nan.json", d + "nan.json is not a settings document: parse error"},
      {"PastTwoToThe63", d + "big.json",
       "reportRate: expects a report rate in Hz, 125, 250, 500 or 1000, not 9223372036854775808"},
      {"PastAnyDouble", d + "huge.json",
       d + "huge.json is not a settings document: number overflow"},
      {"DuplicateKeys", d + "twice.json",
       d + "twice.json is not a settings document: the key \"reportRate\" appears twice in the "
           "top level"},
      {"MissingFile", d + "none.json", "cannot read " + d + "none.json: No such file or directory",
       66},
  };
  const std::string before = ReadFile(ProductFile());
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Shell("cli set " + c.command);
    EXPECT_EQ(r.exit_code, c.status);
    // Only the start of the message is matched, since messages that list functions or macros go on
    // at length.
    EXPECT_NE(r.err.find("devero-cli: " + c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // Even when valid assignments came first, as in AllOrNothing, the product file stays byte for
    // byte the same.
    EXPECT_EQ(ReadFile(ProductFile()), before);
  }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A sanitizer reserves terabytes of address space, so the limit only holds without one.
TEST_F(CliSettingsTest, HostileInputNeedsLittleMemory) {
  // 100 MiB of spaces, 100 MiB of '[', and 100000 '[' from printf, which prints one '[' for each
  // argument seq gives it.
  for (const char* feed :
       {"head -c 104857600 /dev/zero | tr '\\0' ' '", "head -c 104857600 /dev/zero | tr '\\0' '['",
        "printf '[%.0s' $(seq 1 100000)"}) {
    SCOPED_TRACE(feed);
    // ulimit -v 200000 caps virtual memory at about 195 MiB (the unit is KiB), so status 65 shows
    // the input was refused within the cap rather than held in memory.
    const auto r = Shell(std::string("ulimit -v 200000; ") + feed + " | cli set -");
    EXPECT_EQ(r.exit_code, 65) << r.err;
  }
}
#endif

// A set killed at any moment leaves the old file or the new one.
TEST_F(CliSettingsTest, AKilledSetLeavesTheOldOrTheNewFile) {
  // Two product files that differ only in report rate: the only states a killed set may leave.
  ASSERT_EQ(Cli({"set", "reportRate=500"}).exit_code, 0);
  const std::string slow = ReadFile(ProductFile());
  ASSERT_EQ(Cli({"set", "reportRate=1000"}).exit_code, 0);
  const std::string fast = ReadFile(ProductFile());
  ASSERT_NE(slow, fast);
  // The fixed seed makes the kill moments repeat from run to run.
  std::mt19937 random(20261216);
  int kills = 0;
  for (int i = 0; i < 40; ++i) {
    // Each run asks for the other rate, so a set that finishes always changes the file.
    const bool now_fast = ReadFile(ProductFile()) == fast;
    const std::string root = root_.path().string();
    const std::string value = now_fast ? "reportRate=500" : "reportRate=1000";
    const char* argv[] = {DEVERO_CLI, "--root", root.c_str(), "set", value.c_str(), nullptr};
    pid_t pid = 0;
    // Spawned directly rather than through the shell, so the pid that gets killed is devero-cli
    // itself.
    ASSERT_EQ(::posix_spawn(&pid, DEVERO_CLI, nullptr, nullptr, const_cast<char**>(argv), environ),
              0);
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
    kills += ::kill(pid, SIGKILL) == 0 ? 1 : 0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string now = ReadFile(ProductFile());
    ASSERT_TRUE(now == slow || now == fast) << "after kill " << i;
  }
  // At least one kill must have been sent for the test to mean anything.
  EXPECT_GT(kills, 0);
}

TEST_F(CliSettingsTest, ApplyAfterSetDownloadsAndBadValuesDownloadNothing) {
  const std::string memory = (root_ / "memory.bin").string();
  // set alone never creates memory.bin, even though --simulate names it.
  auto r = Cli({"--simulate=" + memory, "set", "reportRate=250"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(memory)) << "set alone talks to no mouse";
  // A bad value in the same command stops the whole set, so nothing reaches the simulated memory.
  r = Cli({"--simulate=" + memory, "set", "--apply", "reportRate=250", "wheelLines=0"});
  EXPECT_EQ(r.exit_code, 65);
  EXPECT_FALSE(std::filesystem::exists(memory));
  r = Cli({"--simulate=" + memory, "set", "--apply", "reportRate=500"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Byte 30 holds 1 for 500 Hz.
  EXPECT_EQ(ReadFile(memory)[30], 1);  // the report-rate byte: 500 Hz polls every 2 ms
  // Without a mouse, --apply gives status 2, yet USB_SPEED 0 shows that 125 Hz was stored.
  r = Cli({"set", "--apply", "reportRate=125"});
  EXPECT_EQ(r.exit_code, 2) << "no mouse; the settings are saved all the same";
  EXPECT_EQ(Value(u"ShareData", u"USB_SPEED"), u"0");
}

}  // namespace
}  // namespace devero::cli
