// devero-cli apply and read on the simulated mouse, run as a program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/ini/ini_file.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace devero {
namespace {

using testing::ReadFile;
using testing::RunCommand;
using testing::TempDir;
using testing::WriteFile;
using Bytes = std::vector<uint8_t>;

// "S" and eight bytes, "G", eight bytes, ">" and eight bytes, or "W" and a number of ms.
bool IsTraceLine(const std::string& line) {
  // The line is read word by word: the kind letter comes first, and every later word is checked
  // against the layout that kind requires.
  std::istringstream in(line);
  std::string kind, word;
  in >> kind;
  // Consumes exactly n words and accepts each one only if it is two lowercase hex digits, so "0A"
  // or "a" fails; it reads into the shared `word`, which later checks reuse.
  auto bytes = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (!(in >> word) || word.size() != 2 ||
          word.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return false;
      }
    }
    return true;
  };
  bool ok = false;
  if (kind == "S") ok = bytes(8);
  // A get line is eight sent bytes, a lone ">", then eight received bytes: 17 words after the
  // kind.
  if (kind == "G") ok = bytes(8) && (in >> word) && word == ">" && bytes(8);
  // A delay must be all decimal digits, as in "W 2".
  if (kind == "W") ok = (in >> word) && word.find_first_not_of("0123456789") == std::string::npos;
  // A leftover word or a doubled space rejects the line, so "S" with nine bytes or "W 2 ms" fails;
  // an unknown kind leaves ok false.
  return ok && !(in >> word) && line.find("  ") == std::string::npos;
}

class CliDeviceTest : public ::testing::Test {
 protected:
  // Clearing DISPLAY and choosing the "none" pointer backend keep every run off the real pointer;
  // the factory files go into the fresh temporary root.
  CliDeviceTest() {
    ::unsetenv("DISPLAY");  // leave the desktop's pointer alone
    ::setenv("DEVERO_POINTER_BACKEND", "none", 1);
    testing::InstallFactoryData(root_.path());
  }

  // Prepends --root so each run reads and writes only this test's temporary tree.
  testing::CommandResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", root_.path().string()});
    return RunCommand(DEVERO_CLI, args);
  }
  std::string Memory() const { return (root_ / "memory.bin").string(); }
  // Slices n bytes at offset `at` from the simulated memory file; callers keep at + n within the
  // 65536-byte image.
  Bytes MemoryBytes(size_t at, size_t n) const {
    const std::string image = ReadFile(root_ / "memory.bin");
    return Bytes(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + n));
  }
  std::filesystem::path ProductFile() const { return root_ / "skins" / "config" / "config.ini"; }

  TempDir root_;
};

TEST_F(CliDeviceTest, ApplyDownloadsTheFactoryProfiles) {
  const auto r = Cli({"--simulate=" + Memory(), "apply"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(std::filesystem::file_size(root_ / "memory.bin"), 65536u);
  // Identity byte of profile 0; no identity block for the regular product id.
  EXPECT_EQ(MemoryBytes(0, 3), (Bytes{0, 0x03, 0}));
  // Profile 0: left, right, middle, back, forward, DPI up, DPI down.
  EXPECT_EQ(MemoryBytes(8, 9), (Bytes{0x21, 0x22, 0x23, 0x24, 0x25, 0x2B, 0x2C, 0, 0}));
  EXPECT_EQ(MemoryBytes(24, 1), Bytes{0x18 + 1});
  // Offset 118 is 0x76, the address ReadPrintsTheMemory reads back as "41 71 aa".
  EXPECT_EQ(MemoryBytes(118, 3), (Bytes{0x41, 0x71, 0xAA}));
  // Profile 2 plays two built-in macros: their entries point into the macro area.
  const Bytes entry = MemoryBytes(160 + 10 * (2 * 14 + 3), 10);
  // Byte 5 is the low byte and the low six bits of byte 6 are the high part of a 14-bit address,
  // which must come out as 1024.
  EXPECT_EQ(entry[5] | ((entry[6] & 0x3F) << 8), 1024);
  // The profiles were saved first.
  EXPECT_EQ(ini::ReadInt(ProductFile(), u"Init", u"CurConfig", 5), 0);
  EXPECT_EQ(ini::ReadString(ProductFile(), u"ShareData", u"LED_CYC_TIME", u"", 5), u"2");
}

TEST_F(CliDeviceTest, AlternativeProductIdGetsTheIdentityBlock) {
  const auto r = Cli({"--simulate=" + Memory(), "--simulate-alt", "apply"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Only the --simulate-alt run writes these eight bytes; the regular run leaves offsets 0 and 2
  // at zero.
  EXPECT_EQ(MemoryBytes(0, 8), (Bytes{0x5A, 0x03, 0xA5, 0x01, 0x00, 0x09, 0x12, 0x10}));
}

TEST_F(CliDeviceTest, ReadPrintsTheMemory) {
  // The first run fills memory.bin, so the read below sees downloaded values.
  ASSERT_EQ(Cli({"--simulate=" + Memory(), "apply"}).exit_code, 0);
  const auto r = Cli({"--simulate=" + Memory(), "read", "0x76", "4"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Four bytes from 0x76 are printed on one line as lowercase hex separated by spaces: the three
  // bytes checked after apply, then the next byte.
  EXPECT_EQ(r.out, "41 71 aa 38\n");
  // A bare --simulate names no file, so this read sees zeros and leaves memory.bin alone.
  EXPECT_EQ(Cli({"--simulate", "read", "8", "3"}).out, "00 00 00\n");
}

TEST_F(CliDeviceTest, TraceHasOneLinePerReportAndDelay) {
  const std::string trace = (root_ / "trace.txt").string();
  // Reading two bytes at 0x10 must give exactly this sequence of set reports (S), 2 ms waits (W)
  // and get reports (G, sent > received).
  const auto r = Cli({"--simulate", "--trace", trace, "read", "0x10", "2"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadFile(trace),
            "S 07 18 03 00 10 00 00 01\nW 2\nS 07 18 03 01 10 00 00 01\nW 2\nW 2\n"
            "S 07 18 00 00 10 00 00 00\n"
            "S 07 18 05 00 10 00 00 01\nW 2\nG 07 18 05 00 10 00 00 01 > 07 00 05 00 10 00 00 01\n"
            "S 07 18 05 01 10 00 00 01\nW 2\nG 07 18 05 01 10 00 00 01 > 07 00 05 01 10 00 00 01\n"
            "W 2\nS 07 18 00 00 00 00 00 00\n");
  // The apply run traces to the same path; its first line being a G line shows the file is
  // rewritten rather than appended to.
  ASSERT_EQ(Cli({"--simulate", "--trace", trace, "apply"}).exit_code, 0);
  std::istringstream lines(ReadFile(trace));
  std::string first, l, last;
  std::getline(lines, first);
  EXPECT_EQ(first, "G 07 00 00 00 00 00 00 00 > 07 00 00 00 00 00 00 00");
  // Starts at 1 because the first line is checked on its own, outside the loop.
  int count = 1;
  while (std::getline(lines, l)) {
    EXPECT_TRUE(IsTraceLine(l)) << l;
    last = l;
    ++count;
  }
  EXPECT_EQ(last, "S 07 18 00 00 00 00 00 00");  // the apply sequence's end report
  // Over a thousand lines, because every report and every delay of a full download gets its own
  // line.
  EXPECT_GT(count, 1000);
}

TEST_F(CliDeviceTest, WithoutAMouseApplyWarnsAndEnds) {
  // Without --simulate and with no mouse attached, apply stops with status 2 and the plug-in
  // warning.
  const auto r = Cli({"apply"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("warning: Please plug-in USB Mouse:  Devero Falcon Gaming Mouse\n"),
            std::string::npos)
      << r.err;
}

TEST_F(CliDeviceTest, TooManyMacrosStopTheDownload) {
  // Two group macros of 275 steps with 10 s delays take 8192 bytes each: more than the area.
  std::string group = "[Init]\r\nDAT_VER=3\r\n[Macros]\r\nmacroNum=12\r\n";
  std::string line;
  // Each macro line has 2621 three-digit decimal fields; fields 81 to 2280 are 2200 fields, which
  // hold 275 steps of 8 fields each.
  for (int v = 0; v < 2621; ++v) {
    int value = 0;
    // Fields 63 and 64 hold the step count low byte first: 19 + 1 * 256 = 275.
    if (v == 63) value = 19;  // stepCount 275 = 0x113
    if (v == 64) value = 1;
    if (v >= 81 && v < 2281) {
      // Within a step, fields 6 and 7 give the delay low byte first: 0x2710 = 10000 ms.
      const int field = (v - 81) % 8;
      if (field == 0) value = 1;     // press
      if (field == 1) value = 65;    // 'A'
      if (field == 6) value = 0x10;  // 10000 ms
      if (field == 7) value = 0x27;
    }
    char buf[4];
    // %03d pads every value to three digits, so each field keeps a fixed position in the line.
    std::snprintf(buf, sizeof buf, "%03d", value);
    line += buf;
  }
  for (int m = 0; m < 12; ++m) {
    std::string named = line;
    // The first field becomes 065 through 076, one value per macro, so the twelve macros differ.
    named.replace(0, 3, "0" + std::to_string(65 + m));
    group += std::to_string(m) + "=" + named + "\r\n";
  }
  WriteFile(root_ / "skins" / "INI_EN" / "macro" / "Long.dat", group);
  WriteFile(root_ / "skins" / "INI_EN" / "macro" / "macroGrp.ini",
            "[MACRO_GROUP_NUM]\r\nmacGrpNum=1\r\n[MACRO_GROUP_NAME]\r\n0=Long\r\n");
  // Two buttons of profile 0 get codes 256 and 257, so the run needs the two long macros described
  // above.
  ini::WriteString(ProductFile(), u"Config0", u"K1", u"256");
  ini::WriteString(ProductFile(), u"Config0", u"K2", u"257");
  const auto r = Cli({"--simulate", "apply"});
  EXPECT_EQ(r.exit_code, 1);
  // The whole stderr is matched, including the space before the newline; status 1 sets this case
  // apart from the no-mouse status 2.
  EXPECT_EQ(r.err, "warning: Please reduce the number of macros \n");
}

TEST_F(CliDeviceTest, BadArgumentsGetTheUsage) {
  // Each list must give status 64, the sysexits.h EX_USAGE value, and the usage text. read needs
  // an address and a count from 1 to 256 that stays within 0 to 0xffff, so 0xfff0 with 32 fails.
  // --simulate-alt needs --simulate, and apply takes no extra word.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--simulate", "read"},
           {"--simulate", "read", "0"},
           {"--simulate", "read", "0x10000", "1"},
           {"--simulate", "read", "0", "0"},
           {"--simulate", "read", "0", "257"},
           {"--simulate", "read", "zz", "1"},
           {"--simulate", "read", "-1", "1"},
           {"--simulate", "read", "0xfff0", "32"},
           {"--simulate-alt", "apply"},
           {"apply", "extra"},
       }) {
    const auto r = Cli(args);
    EXPECT_EQ(r.exit_code, 64) << ::testing::PrintToString(args);
    EXPECT_NE(r.err.find("Usage"), std::string::npos);
  }
}

TEST_F(CliDeviceTest, UnusableFilesAreReported) {
  // A nine-byte file cannot be the 65536-byte image, so apply stops with 66 (EX_NOINPUT) and names
  // the file.
  WriteFile(root_ / "short.bin", "too short");
  const auto bad_image = Cli({"--simulate=" + (root_ / "short.bin").string(), "apply"});
  EXPECT_EQ(bad_image.exit_code, 66);
  EXPECT_NE(bad_image.err.find("short.bin"), std::string::npos) << bad_image.err;
  // A trace file that cannot be created gives 73 (EX_CANTCREAT) and names the path.
  const auto bad_trace = Cli({"--simulate", "--trace", "/no/such/dir/t.txt", "apply"});
  EXPECT_EQ(bad_trace.exit_code, 73);
  EXPECT_NE(bad_trace.err.find("/no/such/dir/t.txt"), std::string::npos) << bad_trace.err;
}

}  // namespace
}  // namespace devero
