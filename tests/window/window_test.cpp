// The devero program in a real window under a private X server, driven with xdotool.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <map>
#include <string>

#include <QImageReader>
#include <algorithm>
#include "hostile_skins.h"

#include "keys/key_codes.h"
#include "macro/macro_file.h"
#include "platform/ini/ini_file.h"
#include "platform/text/utf.h"
#include "profile/product_description.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "ui/skin_tables.h"
#include "window/window_process.h"

namespace devero {
namespace {

using testing::TempDir;
using testing::WindowProcess;

constexpr int kStartMs = 15000;
constexpr int kEndMs = 10000;

class NoReport : public ui::SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path&) override { return false; }
  void OnTooManyCommas(const std::filesystem::path&) override {}
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xvfb_.running());
    ::setenv("DISPLAY", xvfb_.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // A private runtime directory: the single-instance socket of this test alone.
    std::filesystem::create_directories(dir_ / "run");
    std::filesystem::permissions(dir_ / "run", std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    ::setenv("HOME", dir_.path().c_str(), 1);
    ::unsetenv("DEVERO_SIMULATE");
    // The private X server's pointer, never the desktop's.
    ::setenv("DEVERO_POINTER_BACKEND", "x11-core", 1);
    testing::CopyTree(DEVERO_SKIN_DIR, root_ / "skins");
    testing::InstallFactoryData(root_);
    const ProductDescription product = ReadProductDescription(ProductFile());
    title_ = std::string(product.productNameEn.begin(), product.productNameEn.end());
    NoReport report;
    ASSERT_TRUE(ui::LoadMainWindowSkin(root_ / "skins", 1, report, skin_));
  }

  std::filesystem::path ProductFile() const { return root_ / "skins/config/config.ini"; }

  std::unique_ptr<WindowProcess> Start(std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", root_.string()});
    return std::make_unique<WindowProcess>(DEVERO_WINDOW, args,
                                           dir_ / ("stderr" + std::to_string(runs_++)));
  }

  // The centre of a main-table entry.
  void ClickMain(const std::string& window, int entry) {
    const ui::SkinEntry& e = skin_.main[static_cast<size_t>(entry)];
    testing::ClickIn(window, e.x + e.width / 2, e.y + e.height / 2);
  }

  // The plain warning's button (its rectangle is fixed).
  static void ConfirmWarning(const std::string& dialog) { testing::ClickIn(dialog, 180, 100); }

  std::string Trace() const { return testing::ReadFile(dir_ / "trace.txt"); }

  testing::Xvfb xvfb_;
  TempDir dir_;
  std::filesystem::path root_ = dir_ / "root";
  std::string title_;
  ui::MainWindowSkin skin_;
  int runs_ = 0;
};

bool EndsWithCloseReport(const std::string& trace) {
  const size_t last = trace.rfind("S 07 20");
  return last != std::string::npos && trace.find("\nS ", last + 1) == std::string::npos;
}

TEST_F(WindowTest, OpensOnTheSimulatedMouseAndTheCloseButtonEndsIt) {
  auto devero = Start({"--simulate", "--trace", (dir_ / "trace.txt").string()});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  // A normal start writes nothing to the mouse.
  EXPECT_EQ(Trace().find("S 07 "), std::string::npos);
  ClickMain(window, 1);
  EXPECT_EQ(devero->Wait(kEndMs), 0) << devero->Stderr();
  EXPECT_TRUE(EndsWithCloseReport(Trace())) << Trace();
  EXPECT_TRUE(testing::WaitUntilNoWindow(title_, 2000));
}

TEST_F(WindowTest, WithoutAMouseItWarnsAndEndsWithStatus2) {
  auto devero = Start({});
  const std::string dialog = testing::WaitForWindow("WarningDlg", kStartMs);
  ASSERT_FALSE(dialog.empty()) << devero->Stderr();
  EXPECT_TRUE(testing::FindWindows(title_).empty() || testing::WaitForWindow(title_, 200).empty());
  ConfirmWarning(dialog);
  EXPECT_EQ(devero->Wait(kEndMs), 2);
  EXPECT_NE(devero->Stderr().find("warning: Please plug-in USB Mouse:  " + title_),
            std::string::npos)
      << devero->Stderr();
  EXPECT_TRUE(testing::WaitUntilNoWindow(title_, 2000));
}

TEST_F(WindowTest, HideStartsMinimisedAndASecondStartRestoresIt) {
  auto devero = Start({"--simulate", "--trace", (dir_ / "trace.txt").string(), "-HIDE"});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  EXPECT_NE(testing::WindowProperty(window, "_NET_WM_STATE").find("_NET_WM_STATE_HIDDEN"),
            std::string::npos);

  auto second = Start({"--simulate"});
  EXPECT_EQ(second->Wait(kEndMs), 0) << second->Stderr();
  EXPECT_TRUE(devero->Running());
  // Without a window manager restoring shows nothing new; the running window taking the
  // keyboard focus tells that it was asked to show itself.
  std::string focus;
  for (int i = 0; i < 40 && focus != window; ++i) {
    focus = testing::FocusedWindow();
    usleep(50000);
  }
  EXPECT_EQ(focus, window);

  // A logout's SIGTERM ends the program as its close button does.
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0);
  EXPECT_TRUE(EndsWithCloseReport(Trace())) << Trace();
}

TEST_F(WindowTest, AMouseThatNeedsRepairIsResetAndDownloaded) {
  ini::WriteString(ProductFile(), u"Init", u"CurConfig", u"2");
  ini::WriteString(ProductFile(), u"Config0", u"K1", u"7");
  auto devero = Start({"--simulate", "--simulate-alt", "--trace", (dir_ / "trace.txt").string()});
  const std::string first = testing::WaitForWindow("WarningDlg", kStartMs);
  ASSERT_FALSE(first.empty()) << devero->Stderr();
  ConfirmWarning(first);
  // The second warning comes after the download.
  for (int i = 0; i < 300; ++i) {
    if (devero->Stderr().find("Check and repair is over") != std::string::npos) break;
    usleep(50000);
  }
  const std::string second = testing::WaitForWindow("WarningDlg", kStartMs);
  ASSERT_FALSE(second.empty()) << devero->Stderr();
  ConfirmWarning(second);
  ASSERT_FALSE(testing::WaitForWindow(title_, kStartMs).empty()) << devero->Stderr();
  const std::string err = devero->Stderr();
  EXPECT_NE(err.find("warning: Note: The mouse function will be tested"), std::string::npos) << err;
  EXPECT_NE(err.find("warning: Check and repair is over ,replug the mouse"), std::string::npos)
      << err;
  // Profiles back to the factory's, profile 0, and the download in the trace.
  EXPECT_EQ(ini::ReadString(ProductFile(), u"Init", u"CurConfig", u"", 5), u"0");
  const std::filesystem::path reset = root_ / "skins/config/configReset.ini";
  EXPECT_EQ(ini::ReadString(ProductFile(), u"Config0", u"K1", u"", 16),
            ini::ReadString(reset, u"Config0", u"K1", u"", 16));
  EXPECT_GT(Trace().size(), 1000u);
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0);
}

// The size of a skin picture, for where a menu's rows lie.
QSize PictureSize(const std::filesystem::path& file) {
  return QImageReader(QString::fromStdString(file.string())).size();
}

std::string WaitForFileValue(const std::filesystem::path& file, std::u16string_view section,
                             std::u16string_view key, const std::u16string& wanted) {
  std::u16string value;
  for (int i = 0; i < 200; ++i) {
    value = ini::ReadString(file, section, key, u"", 16);
    if (value == wanted) break;
    usleep(50000);
  }
  return std::string(value.begin(), value.end());
}

TEST_F(WindowTest, AFunctionChosenInTheMenuReachesTheMouseWithApply) {
  const std::filesystem::path memory = dir_ / "mouse.bin";
  auto devero = Start({"--simulate=" + memory.string()});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  // Button 4's function field opens the function menu below it; row 8 is Rapid Fire.
  const ui::SkinEntry& field = skin_.main[23];
  ClickMain(window, 23);
  ASSERT_FALSE(testing::WaitForWindow("MainMenuDlg", 3000).empty());
  const QSize menu = PictureSize(root_ / "skins/menu1_mask.jpg");
  const int row = menu.height() / 15;
  testing::ClickIn(window, field.x + 1 + menu.width() / 2,
                   field.y + field.height + 7 * row + row / 2);
  EXPECT_TRUE(testing::WaitUntilNoWindow("MainMenuDlg", 3000));
  ClickMain(window, 3);  // Apply
  EXPECT_EQ(WaitForFileValue(ProductFile(), u"Config0", u"K3", u"14"), "14");
  // The memory image is written after the download; wait for it to settle.
  for (int i = 0; i < 200 && !std::filesystem::exists(memory); ++i)
    usleep(50000);
  usleep(500000);
  devero->Signal(SIGTERM);
  ASSERT_EQ(devero->Wait(kEndMs), 0) << devero->Stderr();

  // The command line's download of the same product file gives the same memory.
  TempDir other;
  testing::CopyTree(root_ / "skins/config", other / "skins/config");
  testing::CopyTree(root_ / "skins/INI_EN", other / "skins/INI_EN");
  testing::CopyTree(root_ / "skins/INI_CN", other / "skins/INI_CN");
  const std::filesystem::path cli_memory = other / "cli.bin";
  const testing::CommandResult cli = testing::RunCommand(
      DEVERO_CLI, {"--root", other.path().string(), "--simulate=" + cli_memory.string(), "apply"});
  ASSERT_EQ(cli.exit_code, 0) << cli.err;
  const std::string ours = testing::ReadFile(memory);
  EXPECT_EQ(ours.size(), 65536u);
  EXPECT_TRUE(ours == testing::ReadFile(cli_memory));
}

TEST_F(WindowTest, DraggingTheDpiSliderSetsTheStageAndApplySavesIt) {
  auto devero = Start({"--simulate"});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  ClickMain(window, 7);  // the advanced page
  const int level = ini::ReadInt(ProductFile(), u"ShareData", u"DPI_LEVEL", 5);
  const std::u16string key = u"DPI_SET" + ToU16(level);
  const ui::SkinEntry& slider = skin_.advanced[66];
  const int y = slider.y + slider.height / 2;
  testing::MoveIn(window, slider.x + 2, y);
  testing::RunCommand("/usr/bin/xdotool", {"mousedown", "1"});
  for (int x = slider.x + 2; x <= slider.x + ui::kDpiSliderWidth + 40; x += 30)
    testing::MoveIn(window, x, y);
  testing::RunCommand("/usr/bin/xdotool", {"mouseup", "1"});
  ClickMain(window, 3);  // Apply saves it
  EXPECT_EQ(WaitForFileValue(ProductFile(), u"ShareData", key, u"16"), "16");
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0);
}

TEST_F(WindowTest, TheLanguageSwitchChangesTheTitleAndIsSaved) {
  auto devero = Start({"--simulate"});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  const ProductDescription product = ReadProductDescription(ProductFile());
  const std::string chinese = Utf16ToUtf8(product.productNameCn);
  ClickMain(window, 4);
  EXPECT_FALSE(testing::WaitForWindow(chinese, 3000).empty());
  EXPECT_EQ(ini::ReadString(ProductFile(), u"Init", u"VER_SEL", u"", 5), u"0");
  ClickMain(window, 5);
  EXPECT_FALSE(testing::WaitForWindow(title_, 3000).empty());
  EXPECT_EQ(ini::ReadString(ProductFile(), u"Init", u"VER_SEL", u"", 5), u"1");
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0);
}

// The macro page: a new group from the group list's popup, named in place, recorded into, and
// deleted through the question.
TEST_F(WindowTest, MacroPageGroupsAndRecording) {
  auto devero = Start({"--simulate"});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  ClickMain(window, 8);
  const ui::SkinRect& groups = skin_.macroDisplay[0];
  // A right-button release on the first group opens the group popup; its row 1 makes a group.
  const int gx = static_cast<int>(groups.left) + 40;
  const int gy = static_cast<int>(groups.top) + 8;
  testing::MoveIn(window, gx, gy);
  testing::RunCommand("/usr/bin/xdotool", {"click", "3"});
  const std::string popup = testing::WaitForWindow("MainMenuDlg", 3000);
  ASSERT_FALSE(popup.empty()) << devero->Stderr();
  testing::ClickIn(popup, 20, 10);
  // The new group's name is edited in place.
  usleep(300000);
  testing::RunCommand("/usr/bin/xdotool", {"key", "ctrl+a"});
  testing::RunCommand("/usr/bin/xdotool", {"type", "--delay", "20", "Mine"});
  testing::RunCommand("/usr/bin/xdotool", {"key", "Return"});
  const std::filesystem::path macros = root_ / "skins/INI_EN/macro";
  for (int i = 0; i < 60 && !std::filesystem::exists(macros / "Mine.dat"); ++i)
    usleep(50000);
  ASSERT_TRUE(std::filesystem::exists(macros / "Mine.dat")) << devero->Stderr();
  EXPECT_NE(testing::ReadFile(macros / "macroGrp.ini").find("Mine"), std::string::npos);

  // New macro, then record Enter, Escape and a letter into it.
  const ui::SkinEntry& new_macro = skin_.macro[14];
  testing::ClickIn(window, new_macro.x + new_macro.width / 2, new_macro.y + new_macro.height / 2);
  // The group list keeps the keyboard: the new macro is the row below its group's.
  testing::RunCommand("/usr/bin/xdotool", {"key", "Down"});
  usleep(200000);
  const ui::SkinEntry& record = skin_.macro[4];
  testing::ClickIn(window, record.x + record.width / 2, record.y + record.height / 2);
  usleep(300000);
  for (const char* key : {"Return", "Escape", "a"}) {
    testing::RunCommand("/usr/bin/xdotool", {"key", "--delay", "60", key});
    usleep(80000);
  }
  testing::ClickIn(window, record.x + record.width / 2, record.y + record.height / 2);
  usleep(300000);
  const std::vector<MacroRecord> recorded = ReadMacrosFromFile(macros / "Mine.dat", 1);
  ASSERT_EQ(recorded.size(), 1u) << testing::ReadFile(macros / "Mine.dat");
  const MacroRecord& m = recorded[0];
  ASSERT_EQ(m.stepCount, 6);
  // Enter, Escape and A, each pressed and released, as the mouse's key codes.
  const std::vector<uint8_t> codes(m.stepCode.begin(), m.stepCode.begin() + 6);
  const uint8_t enter = VkToDeviceKey(0x0D, 1);
  const uint8_t escape = VkToDeviceKey(0x1B, 1);
  const uint8_t a = VkToDeviceKey('A', 1);
  EXPECT_EQ(codes, (std::vector<uint8_t>{enter, enter, escape, escape, a, a}));
  EXPECT_EQ(m.stepAction[0], 1);
  EXPECT_EQ(m.stepAction[1], 2);
  for (int i = 0; i < 5; ++i)
    EXPECT_LT(m.stepDelay[static_cast<size_t>(i)], 5000) << i;

  // The delete button asks about a group row; OK deletes it. The new group's row is above its
  // macro's.
  testing::RunCommand("/usr/bin/xdotool", {"key", "Up"});
  usleep(200000);
  const ui::SkinEntry& del = skin_.macro[15];
  testing::ClickIn(window, del.x + del.width / 2, del.y + del.height / 2);
  const std::string question = testing::WaitForWindow("WarningDlg", 3000);
  ASSERT_FALSE(question.empty()) << devero->Stderr();
  testing::ClickIn(question, 82 + 32, 88 + 12);
  for (int i = 0; i < 60 && std::filesystem::exists(macros / "Mine.dat"); ++i)
    usleep(50000);
  EXPECT_FALSE(std::filesystem::exists(macros / "Mine.dat"));
  EXPECT_EQ(testing::ReadFile(macros / "macroGrp.ini").find("Mine"), std::string::npos);
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0) << devero->Stderr();
}

// Step editing on a factory macro: a delay inserted after the first step through the insert
// menu, and the first step's key replaced through the key-capture dialog; Apply saves both.
TEST_F(WindowTest, InsertADelayAndCaptureAKey) {
  auto devero = Start({"--simulate"});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  const std::filesystem::path office = root_ / "skins/INI_EN/macro/Office.dat";
  const MacroRecord before = ReadMacrosFromFile(office, 1).at(0);
  ClickMain(window, 8);
  // The remembered group opens expanded: its first macro is the second row.
  const ui::SkinRect& groups = skin_.macroDisplay[0];
  testing::ClickIn(window, static_cast<int>(groups.left) + 60, static_cast<int>(groups.top) + 30);
  const ui::SkinRect& steps = skin_.macroDisplay[1];
  testing::ClickIn(window, static_cast<int>(steps.left) + 60, static_cast<int>(steps.top) + 10);

  // Modify on a key step opens the key-capture dialog; B and OK make it the step's key.
  const ui::SkinEntry& modify = skin_.macro[16];
  std::vector<std::string> before_windows = testing::FindWindows(title_);
  testing::ClickIn(window, modify.x + modify.width / 2, modify.y + modify.height / 2);
  std::string dialog;
  for (int i = 0; i < 60 && dialog.empty(); ++i) {
    for (const std::string& id : testing::FindWindows(title_)) {
      if (id != window &&
          std::find(before_windows.begin(), before_windows.end(), id) == before_windows.end())
        dialog = id;
    }
    usleep(50000);
  }
  ASSERT_FALSE(dialog.empty()) << devero->Stderr();
  usleep(300000);
  testing::RunCommand("/usr/bin/xdotool", {"key", "b"});
  NoReport report;
  ui::SkinFile keyset(root_ / "skins/INI_EN/skin_keyset_en.ini", report, false);
  std::array<ui::SkinEntry, 4> keys{};
  ASSERT_TRUE(keyset.ReadTable(u"BUTTONPOS", keys));
  testing::ClickIn(dialog, keys[1].x + keys[1].width / 2, keys[1].y + keys[1].height / 2);

  // The insert menu below its control: its third row inserts a delay after the selected step.
  const ui::SkinEntry& insert = skin_.macro[5];
  testing::ClickIn(window, insert.x + insert.width / 2, insert.y + insert.height / 2);
  const std::string menu = testing::WaitForWindow("MainMenuDlg", 3000);
  ASSERT_FALSE(menu.empty()) << devero->Stderr();
  testing::ClickIn(menu, 20, 2 * 20 + 10);
  ClickMain(window, 3);  // Apply saves the selected macro
  MacroRecord after;
  for (int i = 0; i < 100; ++i) {
    after = ReadMacrosFromFile(office, 1).at(0);
    if (after.stepCount != before.stepCount) break;
    usleep(50000);
  }
  EXPECT_EQ(after.stepCount, before.stepCount + 1);
  EXPECT_EQ(after.stepCode[0], VkToDeviceKey('B', 1));
  EXPECT_EQ(after.stepAction[0], before.stepAction[0]);
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0) << devero->Stderr();
}

// Every file below a directory with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), directory).string()] =
          testing::ReadFile(entry.path());
  }
  return files;
}

// The question form's buttons, OK and CANCEL, sit at fixed places.
void Answer(const std::string& question, bool ok) {
  testing::ClickIn(question, ok ? 82 + 32 : 216 + 32, 88 + 12);
}

bool WaitForStderr(WindowProcess& devero, const std::string& text, int times = 1) {
  for (int i = 0; i < 100; ++i) {
    const std::string err = devero.Stderr();
    int found = 0;
    for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1))
      ++found;
    if (found >= times) return true;
    usleep(50000);
  }
  return false;
}

// A misclick on Reset, even one that closes a menu, loses nothing: the question comes first
// and Cancel leaves the product file as it was.
TEST_F(WindowTest, ResetAsksFirstEvenWithAMenuOpen) {
  ini::WriteString(ProductFile(), u"Config0", u"K3", u"14");
  auto devero = Start({"--simulate"});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  const std::string product = testing::ReadFile(ProductFile());
  ClickMain(window, 23);
  ASSERT_FALSE(testing::WaitForWindow("MainMenuDlg", 3000).empty());
  ClickMain(window, 16);
  const std::string question = testing::WaitForWindow("WarningDlg", 3000);
  ASSERT_FALSE(question.empty()) << devero->Stderr();
  EXPECT_FALSE(testing::WindowShown("MainMenuDlg"));
  const std::string asked =
      "warning: All four profiles and the shared settings will be set back to the factory "
      "values.\\nReset them?";
  EXPECT_TRUE(WaitForStderr(*devero, asked)) << devero->Stderr();
  Answer(question, false);
  ASSERT_TRUE(testing::WaitUntilHidden("WarningDlg", 3000));
  usleep(300000);
  EXPECT_EQ(testing::ReadFile(ProductFile()), product);

  // OK resets, as Enter does in the question.
  ClickMain(window, 16);
  const std::string again = testing::WaitForWindow("WarningDlg", 3000);
  ASSERT_FALSE(again.empty()) << devero->Stderr();
  testing::PressKey(again, "Return");
  const std::u16string factory =
      ini::ReadString(root_ / "skins/config/configReset.ini", u"Config0", u"K3", u"", 16);
  EXPECT_EQ(WaitForFileValue(ProductFile(), u"Config0", u"K3", factory), Utf16ToUtf8(factory));
  EXPECT_TRUE(WaitForStderr(*devero, asked, 2));
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0) << devero->Stderr();
}

TEST_F(WindowTest, ImportAsksBeforeReplacingTheProductFile) {
  const std::filesystem::path other = dir_ / "other.ini";
  std::filesystem::copy_file(ProductFile(), other);
  ini::WriteString(other, u"Config0", u"K3", u"13");
  auto devero = Start({"--simulate"});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  const std::string product = testing::ReadFile(ProductFile());
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ClickMain(window, 14);
    const std::string chooser = testing::WaitForWindow("Open", 5000);
    ASSERT_FALSE(chooser.empty()) << devero->Stderr();
    testing::RunCommand("/usr/bin/xdotool", {"windowfocus", "--sync", chooser});
    testing::RunCommand("/usr/bin/xdotool", {"type", "--delay", "10", other.string()});
    testing::RunCommand("/usr/bin/xdotool", {"key", "Return"});
    const std::string question = testing::WaitForWindow("WarningDlg", 5000);
    ASSERT_FALSE(question.empty()) << devero->Stderr();
    EXPECT_TRUE(WaitForStderr(*devero,
                              "warning: The four profiles and the shared settings will be "
                              "replaced by those in other.ini.\\nImport it?"))
        << devero->Stderr();
    if (!ok) {
      testing::PressKey(question, "Escape");
      ASSERT_TRUE(testing::WaitUntilHidden("WarningDlg", 3000));
      usleep(300000);
      EXPECT_EQ(testing::ReadFile(ProductFile()), product);
    } else {
      Answer(question, true);
      EXPECT_EQ(WaitForFileValue(ProductFile(), u"Config0", u"K3", u"13"), "13");
      EXPECT_EQ(testing::ReadFile(ProductFile()), testing::ReadFile(other));
    }
  }
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0) << devero->Stderr();
}

// The group popup's entries that open a dialog close the popup first; "Reset all macro groups"
// asks, and Cancel leaves the macro directory as it was.
TEST_F(WindowTest, TheGroupPopupClosesBeforeItsDialogsAndResetAsks) {
  const std::filesystem::path macros = root_ / "skins/INI_EN/macro";
  std::filesystem::copy_file(macros / "Office.dat", macros / "Mine.dat");
  ini::WriteString(macros / "macroGrp.ini", u"MACRO_GROUP_NUM", u"macGrpNum", u"3");
  ini::WriteString(macros / "macroGrp.ini", u"MACRO_GROUP_NAME", u"2", u"Mine");
  auto devero = Start({"--simulate"});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  ClickMain(window, 8);
  const ui::SkinRect& groups = skin_.macroDisplay[0];
  auto open_popup = [&] {
    testing::MoveIn(window, static_cast<int>(groups.left) + 40, static_cast<int>(groups.top) + 8);
    testing::RunCommand("/usr/bin/xdotool", {"click", "3"});
    return testing::WaitForWindow("MainMenuDlg", 3000);
  };

  // Escape reaches the window through the focused list and closes the popup.
  ASSERT_FALSE(open_popup().empty()) << devero->Stderr();
  testing::PressKey(window, "Escape");
  EXPECT_TRUE(testing::WaitUntilHidden("MainMenuDlg", 3000));

  // Row 3 imports a group: the file chooser opens with no popup over it.
  std::string popup = open_popup();
  ASSERT_FALSE(popup.empty());
  testing::ClickIn(popup, 20, 2 * 20 + 10);
  const std::string chooser = testing::WaitForWindow("Open", 5000);
  ASSERT_FALSE(chooser.empty()) << devero->Stderr();
  EXPECT_FALSE(testing::WindowShown("MainMenuDlg"));
  testing::PressKey(chooser, "Escape");
  ASSERT_TRUE(testing::WaitUntilHidden("Open", 3000));

  const auto before = Snapshot(macros);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    popup = open_popup();
    ASSERT_FALSE(popup.empty());
    testing::ClickIn(popup, 20, 4 * 20 + 10);
    const std::string question = testing::WaitForWindow("WarningDlg", 3000);
    ASSERT_FALSE(question.empty()) << devero->Stderr();
    EXPECT_FALSE(testing::WindowShown("MainMenuDlg"));
    Answer(question, ok);
    ASSERT_TRUE(testing::WaitUntilHidden("WarningDlg", 3000));
    usleep(300000);
  }
  EXPECT_TRUE(WaitForStderr(*devero,
                            "warning: All macro groups go back to the factory copy; your macros "
                            "and changes are lost.\\nReset all macro groups?",
                            2))
      << devero->Stderr();
  for (int i = 0; i < 60 && std::filesystem::exists(macros / "Mine.dat"); ++i)
    usleep(50000);
  EXPECT_FALSE(std::filesystem::exists(macros / "Mine.dat"));
  EXPECT_EQ(Snapshot(macros), Snapshot(root_ / "skins/INI_EN/macroReset"));
  EXPECT_NE(before, Snapshot(macros));
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0) << devero->Stderr();
}

// A button whose macro group is deleted shows the loss and gets no function at the next Apply,
// after one warning naming it; a button on a later group stays on its macro.
TEST_F(WindowTest, DeletingAGroupThatAButtonPlaysAsksAndApplyTellsWhatIsMissing) {
  ini::WriteString(ProductFile(), u"Config0", u"K3", u"257");  // Office's second macro
  ini::WriteString(ProductFile(), u"Config1", u"K4", u"514");  // Games' third macro
  const std::filesystem::path macros = root_ / "skins/INI_EN/macro";
  auto devero = Start({"--simulate"});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  ClickMain(window, 8);
  const ui::SkinRect& groups = skin_.macroDisplay[0];
  testing::ClickIn(window, static_cast<int>(groups.left) + 40, static_cast<int>(groups.top) + 8);
  const ui::SkinEntry& del = skin_.macro[15];
  const std::string asked =
      "warning: Macros of this group are assigned to Profile 1: Back Button.\\nDelete the "
      "group anyway?";
  const auto before = Snapshot(macros);
  const std::string product = testing::ReadFile(ProductFile());
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    testing::ClickIn(window, del.x + del.width / 2, del.y + del.height / 2);
    const std::string question = testing::WaitForWindow("WarningDlg", 3000);
    ASSERT_FALSE(question.empty()) << devero->Stderr();
    testing::PressKey(question, ok ? "Return" : "Escape");
    ASSERT_TRUE(testing::WaitUntilHidden("WarningDlg", 3000));
    if (!ok) {
      usleep(300000);
      EXPECT_EQ(Snapshot(macros), before);
      EXPECT_EQ(testing::ReadFile(ProductFile()), product);
    }
  }
  EXPECT_TRUE(WaitForStderr(*devero, asked, 2)) << devero->Stderr();
  for (int i = 0; i < 60 && std::filesystem::exists(macros / "Office.dat"); ++i)
    usleep(50000);
  EXPECT_FALSE(std::filesystem::exists(macros / "Office.dat"));
  // The deleted group's button keeps a code that names no macro; Games moved to the front.
  EXPECT_EQ(WaitForFileValue(ProductFile(), u"Config0", u"K3", u"511"), "511");
  EXPECT_EQ(WaitForFileValue(ProductFile(), u"Config1", u"K4", u"258"), "258");

  ClickMain(window, 3);  // Apply
  const std::string warning = testing::WaitForWindow("WarningDlg", 3000);
  ASSERT_FALSE(warning.empty()) << devero->Stderr();
  EXPECT_TRUE(WaitForStderr(*devero,
                            "warning: The macro assigned to Profile 1: Back Button no longer "
                            "exists.\\nThe button is set to no function."))
      << devero->Stderr();
  ConfirmWarning(warning);
  EXPECT_EQ(WaitForFileValue(ProductFile(), u"Config0", u"K3", u"0"), "0");
  EXPECT_EQ(ini::ReadString(ProductFile(), u"Config1", u"K4", u"", 16), u"258");
  // Once: the next Apply has nothing to tell. Its warning would come before its save.
  usleep(500000);
  const auto saved = std::filesystem::last_write_time(ProductFile());
  ClickMain(window, 3);
  for (int i = 0; i < 100 && std::filesystem::last_write_time(ProductFile()) == saved; ++i)
    usleep(50000);
  EXPECT_NE(std::filesystem::last_write_time(ProductFile()), saved);
  EXPECT_FALSE(testing::WindowShown("WarningDlg"));
  const std::string err = devero->Stderr();
  EXPECT_EQ(err.find("no longer exists"), err.rfind("no longer exists")) << err;
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0) << devero->Stderr();
}

// The menus never take the keyboard: Escape on the window closes every open level.
TEST_F(WindowTest, EscapeClosesTheMenus) {
  auto devero = Start({"--simulate"});
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  const ui::SkinEntry& field = skin_.main[23];
  const QSize menu = PictureSize(root_ / "skins/menu1_mask.jpg");
  const int row = menu.height() / 15;
  for (int round = 0; round < 2; ++round) {
    ClickMain(window, 23);
    ASSERT_FALSE(testing::WaitForWindow("MainMenuDlg", 3000).empty());
    // Row 12 opens the Media list beside the menu.
    testing::MoveIn(window, field.x + 1 + menu.width() / 2,
                    field.y + field.height + 11 * row + row / 2);
    ASSERT_FALSE(testing::WaitForWindow("SubMenuDlg", 3000).empty());
    testing::PressKey(window, "Escape");
    EXPECT_TRUE(testing::WaitUntilHidden("SubMenuDlg", 3000));
    EXPECT_TRUE(testing::WaitUntilHidden("MainMenuDlg", 3000));
  }
  ClickMain(window, 10);  // the profile menu
  ASSERT_FALSE(testing::WaitForWindow("MainMenuDlg", 3000).empty());
  testing::PressKey(window, "Escape");
  EXPECT_TRUE(testing::WaitUntilHidden("MainMenuDlg", 3000));
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0) << devero->Stderr();
}

// Every damaged skin: the program either opens its window or ends after its warnings, never
// crashes, and answers within a bounded time.
TEST_F(WindowTest, DamagedSkinsNeverCrashTheProgram) {
  for (const testing::HostileSkinCase& c : testing::HostileSkinCases()) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path root = dir_ / ("hostile_" + c.name);
    testing::WriteHostileSkin(c.name, DEVERO_SKIN_DIR, root / "skins");
    testing::InstallFactoryData(root);
    auto devero = std::make_unique<WindowProcess>(
        DEVERO_WINDOW, std::vector<std::string>{"--root", root.string(), "--simulate"},
        dir_ / ("stderr_" + c.name));
    bool opened = false;
    for (int waited = 0; waited < kStartMs && devero->Running(); waited += 100) {
      if (!testing::WaitForWindow(title_, 50).empty()) {
        opened = true;
        break;
      }
      // A warning about the skin waits for its answer.
      const std::string warning = testing::WaitForWindow("WarningDlg", 50);
      if (!warning.empty()) testing::PressKey(warning, "Return");
    }
    if (c.name == "too_many_commas") {
      EXPECT_TRUE(opened);
      EXPECT_NE(devero->Stderr().find("warning: Erro : file"), std::string::npos)
          << devero->Stderr();
    }
    if (opened) {
      devero->Signal(SIGTERM);
      EXPECT_EQ(devero->Wait(kEndMs), 0) << devero->Stderr();
    } else {
      const int status = devero->Wait(kEndMs);
      // Only a missing skin file ends the start, with its warning.
      EXPECT_EQ(status, 1) << devero->Stderr();
      EXPECT_NE(devero->Stderr().find("warning: No file"), std::string::npos) << devero->Stderr();
    }
  }
}

}  // namespace
}  // namespace devero
