// devero-cli verify: the mouse's memory against what a download of the settings writes.
#include "cli/verify_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "device/settings_download.h"
#include "document_fixture.h"
#include "platform/clock/virtual_clock.h"
#include "support/run_command.h"
#include "support/simulated_device.h"
#include "support/temp_dir.h"

namespace devero::cli {
namespace {

using testing::ReadFile;
using testing::RunCommand;
using testing::TempDir;
using testing::WriteFile;

class VerifyCommandTest : public ::testing::Test {
 protected:
  VerifyCommandTest() {
    ::unsetenv("DISPLAY");  // leave the desktop's pointer alone
    InstallDataWithSkin(root_.path());
  }

  testing::CommandResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", root_.path().string()});
    return RunCommand(DEVERO_CLI, args);
  }
  std::string Simulate() const { return "--simulate=" + (root_ / "memory.bin").string(); }
  void Poke(size_t address, uint8_t value) {
    std::string image = ReadFile(root_ / "memory.bin");
    image[address] = static_cast<char>(value);
    WriteFile(root_ / "memory.bin", image);
  }
  uint8_t Peek(size_t address) const {
    return static_cast<uint8_t>(ReadFile(root_ / "memory.bin")[address]);
  }

  TempDir root_;
};

constexpr const char* kSame = "the mouse holds what a download of the current settings writes\n";

TEST_F(VerifyCommandTest, AgreesAfterApplyAndNamesTheRangeThatChanged) {
  ASSERT_EQ(Cli({Simulate(), "apply"}).exit_code, 0);
  auto r = Cli({Simulate(), "verify"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.out.ends_with(kSame)) << r.out;
  EXPECT_EQ(r.err, "");

  const uint8_t lighting = Peek(28);
  Poke(28, static_cast<uint8_t>(lighting ^ 0x07));
  r = Cli({Simulate(), "verify"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  char line[80];
  std::snprintf(line, sizeof line, "address 0x001c (28), 1 byte: expected %02x, found %02x\n",
                lighting, lighting ^ 0x07);
  EXPECT_TRUE(r.out.starts_with(line)) << r.out;
  EXPECT_NE(r.out.find(": 1 byte in 1 range differ from what a download"), std::string::npos)
      << r.out;
}

TEST_F(VerifyCommandTest, ComparesThePlacedMacros) {
  // The factory's third profile plays two built-in macros; a group macro joins them.
  const auto set = Cli({Simulate(), "set", "--apply", "profiles.0.buttons.4.function=256",
                        "profiles.1.buttons.4.function=257"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  ASSERT_EQ(Cli({Simulate(), "verify"}).exit_code, 0);
  // The first macro starts the macro area; spoil two bytes of it and one past them.
  Poke(1025, static_cast<uint8_t>(Peek(1025) + 1));
  Poke(1026, static_cast<uint8_t>(Peek(1026) + 1));
  Poke(1030, static_cast<uint8_t>(Peek(1030) + 1));
  const auto r = Cli({Simulate(), "verify"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("address 0x0401 (1025), 2 bytes: expected "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("address 0x0406 (1030), 1 byte: expected "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(": 3 bytes in 2 ranges differ"), std::string::npos) << r.out;
}

TEST_F(VerifyCommandTest, WritesNothingToTheMouse) {
  ASSERT_EQ(Cli({Simulate(), "apply"}).exit_code, 0);
  const std::string before = ReadFile(root_ / "memory.bin");
  const std::string trace = (root_ / "trace.txt").string();
  ASSERT_EQ(Cli({Simulate(), "--trace", trace, "verify"}).exit_code, 0);
  EXPECT_EQ(ReadFile(root_ / "memory.bin"), before);
  std::istringstream lines(ReadFile(trace));
  std::string line;
  int reads = 0;
  while (std::getline(lines, line)) {
    if (!line.starts_with("S ")) continue;
    // Only the memory protocol's clearing stage reports (data 0), reads and ends.
    ASSERT_TRUE(line.starts_with("S 07 18 ")) << line;
    const std::string command = line.substr(8, 2);
    EXPECT_TRUE(command == "03" || command == "05" || command == "00") << line;
    if (command == "03") {
      EXPECT_EQ(line.substr(20, 2), "00") << line;
    }
    if (command == "05") ++reads;
  }
  // The settings blocks without the identity bytes, the button entries and the factory's two
  // built-in macros: nothing else is read.
  EXPECT_GT(reads, 1 + 120 + 560);
  EXPECT_LT(reads, 1 + 120 + 560 + 256);
}

TEST_F(VerifyCommandTest, WithoutAMouseOrWithoutSettings) {
  auto r = Cli({"verify"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("warning: Please plug-in USB Mouse:  Devero Falcon Gaming Mouse\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "");
  std::filesystem::remove(root_ / "skins" / "config" / "config.ini");
  r = Cli({"--simulate", "verify"});
  EXPECT_EQ(r.exit_code, 66);
  EXPECT_NE(r.err.find("there is no product file"), std::string::npos) << r.err;
}

// The comparison on the simulated mouse itself, where the test can pull the plug.
class CompareWithMouseTest : public ::testing::Test {
 protected:
  CompareWithMouseTest() {
    for (uint32_t a = 0; a < 4096; ++a)
      memory_.push_back(static_cast<uint8_t>(a * 7));
    device_.mouse.WriteMemory(0, memory_);
  }
  // What the mouse holds at these places, as a download would have written it.
  std::vector<MemoryRange> Expected(std::initializer_list<std::pair<uint16_t, int>> places) const {
    std::vector<MemoryRange> ranges;
    for (const auto& [address, length] : places) {
      ranges.push_back({address, std::vector<uint8_t>(memory_.begin() + address,
                                                      memory_.begin() + address + length)});
    }
    return ranges;
  }

  testing::SimulatedDevice device_;
  std::vector<uint8_t> memory_;
};

TEST_F(CompareWithMouseTest, ReadsOnlyTheRangesAndGroupsDifferences) {
  std::vector<MemoryRange> expected = Expected({{8, 120}, {160, 560}, {1024, 70}});
  expected[0].bytes[20] ^= 1;  // address 28
  expected[2].bytes[5] ^= 1;   // 1029..1030
  expected[2].bytes[6] ^= 1;
  std::vector<std::pair<int, int>> progress;
  const MouseComparison c = CompareWithMouse(expected, device_.transport, [&](int done, int total) {
    progress.emplace_back(done, total);
  });
  EXPECT_TRUE(c.answered);
  EXPECT_EQ(c.bytes_read, 750);
  EXPECT_EQ(device_.mouse.FeatureGetCount(), 750);
  ASSERT_EQ(c.differences.size(), 2u);
  EXPECT_EQ(c.differences[0],
            (DifferingRange{28, {static_cast<uint8_t>(memory_[28] ^ 1)}, {memory_[28]}}));
  EXPECT_EQ(c.differences[1].address, 1029);
  EXPECT_EQ(c.differences[1].found, (std::vector<uint8_t>{memory_[1029], memory_[1030]}));
  // Blocks of 64 bytes at most, each range on its own.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), std::make_pair(64, 750));
  EXPECT_EQ(progress.back(), std::make_pair(750, 750));
  EXPECT_EQ(progress.size(), 2u + 9u + 2u);
}

TEST_F(CompareWithMouseTest, AMouseUnpluggedHalfWayEndsWithStatusTwo) {
  const std::vector<MemoryRange> expected = Expected({{8, 120}, {160, 560}});
  const MouseComparison c = CompareWithMouse(expected, device_.transport, [&](int done, int total) {
    if (done * 2 >= total) device_.mouse.SetPresent(false);
  });
  EXPECT_FALSE(c.answered);
  // Unplugged after 376 of 680 bytes: 120 of the first range, 256 of the second.
  EXPECT_EQ(c.unanswered_address, 160 + 256);
  std::ostringstream out, err;
  EXPECT_EQ(ReportComparison(c, false, out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "devero-cli: the mouse stopped answering at address 0x01a0: it was unplugged or does "
            "not respond\n");
}

TEST(ReportComparison, StatusForEachOutcome) {
  struct Case {
    MouseComparison comparison;
    bool download_stops;
    int status;
  };
  MouseComparison same;
  same.bytes_read = 700;
  MouseComparison differ = same;
  differ.differences.push_back({1, {3}, {0}});
  const Case cases[] = {{same, false, 0}, {differ, false, 1}, {same, true, 1}, {differ, true, 1}};
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(ReportComparison(c.comparison, c.download_stops, out, err), c.status);
    EXPECT_EQ(err.str().empty(), !c.download_stops);
  }
}

TEST(SlowProgress, StaysQuietForTheFirstSecond) {
  VirtualClock clock;
  std::ostringstream out;
  SlowProgress progress(clock, &out);
  clock.AdvanceMs(999);
  progress(64, 700);
  progress.End();
  EXPECT_EQ(out.str(), "");
  clock.AdvanceMs(1);
  progress(128, 700);
  progress(700, 700);
  progress.End();
  EXPECT_EQ(out.str(), "\rverifying: 128 of 700 bytes\rverifying: 700 of 700 bytes\n");
  SlowProgress nowhere(clock, nullptr);
  clock.AdvanceMs(5000);
  nowhere(1, 1);
  nowhere.End();
}

}  // namespace
}  // namespace devero::cli
