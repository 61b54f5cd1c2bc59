/*
 * Tests ProfileTransfer's import, export and reset of the product INI file against fakes for the
 * file chooser, the warnings and the clock. Import copies a chosen file over the product file and
 * then loads its four profiles and shared data into ProfileSettings through ProfileStore. Export
 * copies the file on disk, not the settings in memory. Reset loads configReset.ini and saves what
 * the store makes of it. Import and ResetWhenConfirmed first ask a question that the fake warnings
 * answer. Import also waits for a running BackgroundSave before it copies.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/clock/virtual_clock.h"
#include "platform/ini/ini_file.h"
#include "profile/background_save.h"
#include "profile/profile_transfer.h"
#include "support/fake_file_chooser.h"
#include "support/fake_warnings.h"
#include "support/temp_dir.h"

namespace devero {
namespace {

using testing::FakeFileChooser;
using testing::FakeWarnings;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Builds a product file with CRLF line ends. Profile n gets K0 = k0 + n, so ProfileFile(20, 3)
// gives K0 values 20 to 23 and DPI_LEVEL 3. DPI_SET0 holds a value too large for 32 bits.
std::string ProfileFile(int k0, int dpi_level) {
  std::string text = "[Init]\r\nVER_SEL=0\r\nCurConfig=1\r\n";
  for (int n = 0; n < 4; ++n) {
    text += "[Config" + std::to_string(n) + "]\r\nK0=" + std::to_string(k0 + n) +
            "\r\nLED_REACT_EN0=0\r\nWHEEL_STATUS=4\r\n";
  }
  return text + "[ShareData]\r\nDPI_LEVEL=" + std::to_string(dpi_level) +
         "\r\nLED_USER_COLER_EN=0\r\nDPI_SET0=1234567890123\r\n";
}

class ProfileTransferTest : public ::testing::Test {
 protected:
  // The config directory keeps a trailing "/" because ResetFile appends the file name to it
  // directly.
  static ProfilePaths MakePaths(const TempDir& dir) {
    std::filesystem::create_directories(dir / "skins" / "config");
    ProfilePaths paths;
    paths.module_directory = dir.path();
    paths.config_directory = Path((dir / "skins" / "config").native() + "/");
    paths.product_file = dir / "skins" / "config" / "config.ini";
    WriteFile(paths.product_file, ProfileFile(10, 1));
    return paths;
  }
  // Builds the path by plain concatenation, relying on the trailing "/" set in MakePaths.
  Path ResetFile() const { return paths_.config_directory.native() + "configReset.ini"; }

  TempDir dir_;
  // Members initialise in declaration order, so dir_ exists before paths_ is made from it, and
  // store_ exists before transfer_ takes it.
  ProfilePaths paths_ = MakePaths(dir_);
  ProfileSettings settings_;
  FakeWarnings warnings_;
  FakeFileChooser chooser_;
  VirtualClock clock_;
  BackgroundSave background_;
  ProfileStore store_{settings_, warnings_};
  ProfileTransfer transfer_{store_, background_, warnings_, chooser_, clock_, paths_};
};

TEST_F(ProfileTransferTest, ImportCopiesTheWholeFileAndLoadsItsProfiles) {
  const Path chosen = dir_ / "mine.ini";
  WriteFile(chosen, ProfileFile(20, 3));
  chooser_.answers.push_back(chosen);
  // This value is checked afterwards to show that Import does not reread CurConfig from [Init].
  settings_.currentProfile = 2;
  EXPECT_TRUE(transfer_.Import());
  ASSERT_EQ(chooser_.requests.size(), 1u);
  EXPECT_EQ(chooser_.requests[0].mode, FileChoiceRequest::Mode::kOpen);
  // The chooser opens in the module directory with an .ini filter.
  EXPECT_EQ(chooser_.requests[0].filter, u"All Files(*.ini)|*.ini||");
  EXPECT_EQ(chooser_.requests[0].initial_directory, dir_.path());
  EXPECT_EQ(ReadFile(paths_.product_file), ProfileFile(20, 3));
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(settings_.buttonFunction[n][0], 20 + n);
  EXPECT_EQ(settings_.dpiLevel, 3);
  EXPECT_EQ(settings_.currentProfile, 2);  // [Init] is not read again
  EXPECT_TRUE(warnings_.warnings.empty());
}

TEST_F(ProfileTransferTest, ImportOfAFileWithoutAProfileLoadsZeros) {
  const Path chosen = dir_ / "partial.ini";
  // Only Config0 is present, so the other profiles read missing keys as 0.
  WriteFile(chosen, "[Config0]\r\nK0=5\r\n");
  chooser_.answers.push_back(chosen);
  settings_.buttonFunction[1][0] = 9;
  settings_.buttonLedReactType[1][3] = 2;
  EXPECT_TRUE(transfer_.Import());
  EXPECT_EQ(settings_.buttonFunction[1][0], 0);
  EXPECT_EQ(settings_.buttonLedReactType[1][3], 0);
  // After the import this enable reads 1 even though the file never set it.
  EXPECT_EQ(settings_.buttonLedReactEnable[1][3], 1);
}

TEST_F(ProfileTransferTest, ImportRefusals) {
  // A cancelled choice fails without any warning.
  chooser_.answers.push_back(std::nullopt);  // cancelled
  EXPECT_FALSE(transfer_.Import());
  EXPECT_TRUE(warnings_.warnings.empty());
  chooser_.answers.push_back(dir_ / "missing.ini");
  EXPECT_FALSE(transfer_.Import());
  // A missing file fails with "Error " (note the trailing space).
  EXPECT_EQ(warnings_.warnings, std::vector<std::u16string>{u"Error "});
  // A directory passes for no file at all; the product file stays.
  chooser_.answers.push_back(dir_.path());
  EXPECT_FALSE(transfer_.Import());
  EXPECT_EQ(warnings_.warnings.size(), 2u);
  EXPECT_EQ(ReadFile(paths_.product_file), ProfileFile(10, 1));
}

TEST_F(ProfileTransferTest, ImportThatCannotReplaceTheProductFileSaysSo) {
  const Path chosen = dir_ / "mine.ini";
  WriteFile(chosen, ProfileFile(20, 3));
  chooser_.answers.push_back(chosen);
  // With skins removed, the copy has no target directory. The failed import must then leave the
  // in-memory settings as they were.
  std::filesystem::remove_all(dir_ / "skins");  // nowhere to copy to
  settings_.buttonFunction[0][0] = 77;
  EXPECT_FALSE(transfer_.Import());
  EXPECT_EQ(warnings_.warnings, std::vector<std::u16string>{u"Error "});
  EXPECT_EQ(settings_.buttonFunction[0][0], 77);
}

TEST_F(ProfileTransferTest, ExportCopiesTheFileOnDiskAndWaits) {
  const Path target = dir_ / "out.ini";
  chooser_.answers.push_back(target);
  settings_.buttonFunction[0][0] = 99;  // not yet saved: not exported
  // The unsaved 99 is not in the exported file, because Export copies the product file as it
  // stands on disk.
  EXPECT_TRUE(transfer_.Export());
  EXPECT_EQ(ReadFile(target), ProfileFile(10, 1));
  // The export records one sleep of 10 on the virtual clock.
  EXPECT_EQ(clock_.Sleeps(), std::vector<int>{10});
  const FileChoiceRequest& r = chooser_.requests.at(0);
  EXPECT_EQ(r.mode, FileChoiceRequest::Mode::kSave);
  EXPECT_EQ(r.default_extension, u"ini");
  EXPECT_TRUE(r.overwrite_prompt);
  EXPECT_TRUE(warnings_.warnings.empty());
}

TEST_F(ProfileTransferTest, ExportFailureIsReportedEvenOverAnOldFile) {
  chooser_.answers.push_back(std::nullopt);
  EXPECT_FALSE(transfer_.Export());
  EXPECT_TRUE(warnings_.warnings.empty());

  const Path old_target = dir_ / "old.ini";
  WriteFile(old_target, "old");
  // With the product file gone, both exports fail. The first one would otherwise overwrite
  // old.ini; the second has no directory to write into.
  std::filesystem::remove(paths_.product_file);  // nothing to copy
  chooser_.answers.push_back(old_target);
  chooser_.answers.push_back(dir_ / "no" / "dir.ini");
  EXPECT_FALSE(transfer_.Export());
  EXPECT_FALSE(transfer_.Export());
  // Export warns "Error" with no trailing space, unlike Import.
  EXPECT_EQ(warnings_.warnings, (std::vector<std::u16string>{u"Error", u"Error"}));
  EXPECT_EQ(ReadFile(old_target), "old");
}

TEST_F(ProfileTransferTest, ResetSavesTheFactoryProfilesAsTheStoreTransformsThem) {
  WriteFile(ResetFile(), ProfileFile(30, 2));
  settings_.currentProfile = 3;
  transfer_.Reset();
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(settings_.buttonFunction[n][0], 30 + n);
  EXPECT_EQ(settings_.dpiLevel, 2);
  // Reset loads the profiles and shared data but keeps the current profile selection.
  EXPECT_EQ(settings_.currentProfile, 3);
  const ini::IniDocument saved = ini::Load(paths_.product_file);
  EXPECT_EQ(saved.GetInt(u"Init", u"CurConfig", 5), 1);  // untouched
  for (int n = 0; n < 4; ++n) {
    const std::u16string section = u"Config" + std::u16string(1, char16_t(u'0' + n));
    EXPECT_EQ(saved.GetInt(section, u"K0", 5), 30 + n);
    // The reset file has LED_REACT_EN0=0 and WHEEL_STATUS=4, but the saved values are 1 and 0. The
    // save writes what the store made of the file, not a copy of it.
    EXPECT_EQ(saved.GetInt(section, u"LED_REACT_EN0", 5), 1);
    EXPECT_EQ(saved.GetInt(section, u"WHEEL_STATUS", 5), 0);
  }
  EXPECT_EQ(saved.GetInt(u"ShareData", u"LED_USER_COLER_EN", 5), 1);
  EXPECT_EQ(saved.Get(u"ShareData", u"DPI_SET0", u"", 20), u"21");  // 123456789 & 0xFF
  EXPECT_TRUE(warnings_.warnings.empty());
}

TEST_F(ProfileTransferTest, ResetWithoutFactoryFileWarnsFourTimesAndKeepsTheSettings) {
  settings_.buttonFunction[2][0] = 42;
  transfer_.Reset();
  // Without configReset.ini, four identical warnings appear. The settings in memory are then saved
  // as they stand, so 42 reaches Config2.
  EXPECT_EQ(warnings_.warnings, std::vector<std::u16string>(4, u"Error：ConfigReset.ini"));
  EXPECT_EQ(settings_.buttonFunction[2][0], 42);
  EXPECT_EQ(ini::Load(paths_.product_file).GetInt(u"Config2", u"K0", 5), 42);
}

// Import and the header's reset replace the profiles: they ask first, and Cancel leaves the
// product file and the record as they were.
TEST_F(ProfileTransferTest, ImportAndResetAskFirst) {
  WriteFile(ResetFile(), ProfileFile(30, 2));
  const Path chosen = dir_ / "mine.ini";
  WriteFile(chosen, ProfileFile(20, 3));
  struct Case {
    const char* what;
    std::function<bool(ProfileTransfer&)> run;
    std::u16string question;
    int k0_after_ok;
  };
  const std::vector<Case> cases = {
      {"import",
       [&](ProfileTransfer& t) {
         chooser_.answers.push_back(chosen);
         return t.Import();
       },
       u"The four profiles and the shared settings will be replaced by those in mine.ini.\n"
       u"Import it?",
       20},
      {"reset", [](ProfileTransfer& t) { return t.ResetWhenConfirmed(); },
       u"All four profiles and the shared settings will be set back to the factory values.\n"
       u"Reset them?",
       30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(paths_.product_file, ProfileFile(10, 1));
    settings_.buttonFunction[0][0] = 77;  // changed, not saved
    warnings_.questions.clear();
    // Answer 2 declines the question: the run returns false and neither the product file nor the
    // unsaved 77 changes.
    warnings_.answer = 2;
    EXPECT_FALSE(c.run(transfer_));
    EXPECT_EQ(warnings_.questions, std::vector<std::u16string>{c.question});
    EXPECT_EQ(ReadFile(paths_.product_file), ProfileFile(10, 1));
    EXPECT_EQ(settings_.buttonFunction[0][0], 77);

    // Answer 1 accepts: Import takes K0 20 from mine.ini and reset takes 30 from the factory file,
    // both in memory and on disk.
    warnings_.answer = 1;
    EXPECT_TRUE(c.run(transfer_));
    EXPECT_EQ(settings_.buttonFunction[0][0], c.k0_after_ok);
    EXPECT_EQ(ini::Load(paths_.product_file).GetInt(u"Config0", u"K0", 5), c.k0_after_ok);
  }
  EXPECT_TRUE(warnings_.warnings.empty());
  // The check-and-repair reset asks nothing.
  warnings_.questions.clear();
  // Plain Reset, unlike ResetWhenConfirmed, asks nothing.
  transfer_.Reset();
  EXPECT_TRUE(warnings_.questions.empty());
}

TEST(ImportQuestion, ALongFileNameIsShortened) {
  const std::u16string name(60, u'x');
  const std::u16string question = ImportQuestion(name + u".ini");
  // A 60-character stem is cut to 39 characters followed by an ellipsis before the ".ini"
  // extension.
  EXPECT_NE(question.find(std::u16string(39, u'x') + u"\u2026."), std::u16string::npos);
  EXPECT_EQ(question.find(std::u16string(40, u'x')), std::u16string::npos);
}

TEST_F(ProfileTransferTest, ImportWaitsForARunningBackgroundSave) {
  const Path chosen = dir_ / "mine.ini";
  WriteFile(chosen, ProfileFile(20, 3));
  chooser_.answers.push_back(chosen);
  std::atomic<bool> release{false};
  settings_.buttonFunction[0][0] = 55;
  // The save stays blocked until release turns true, which the helper thread sets after about 30
  // ms.
  background_.Start(settings_, paths_.product_file, [&] {
    while (!release)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  });
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    release = true;
  });
  // Import waits for that save to finish before it copies. Otherwise the save of 55 could land
  // after the copy and overwrite the imported file.
  EXPECT_TRUE(transfer_.Import());
  releaser.join();
  // The save ran to its end before the import copied: the imported file is what stays.
  EXPECT_EQ(ReadFile(paths_.product_file), ProfileFile(20, 3));
  EXPECT_EQ(settings_.buttonFunction[0][0], 20);
}

}  // namespace
}  // namespace devero
