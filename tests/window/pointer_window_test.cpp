// Apply in the real window sets the desktop's pointer speed; a desktop that refuses it gets the
// warning dialog, and the window goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/ini/ini_file.h"
#include "profile/product_description.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "ui/skin_tables.h"
#include "window/window_process.h"

namespace devero {
namespace {

using testing::ScopedEnv;
using testing::TempDir;
using testing::WindowProcess;

// kStartMs is how long to wait for the window to appear, kEndMs how long to wait for exit after
// SIGTERM, and kApplyControl is Apply's entry in skin_.main.
constexpr int kStartMs = 15000;
constexpr int kEndMs = 10000;
constexpr int kApplyControl = 3;

class NoReport : public ui::SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path&) override { return false; }
  void OnTooManyCommas(const std::filesystem::path&) override {}
};

class PointerWindowTest : public ::testing::Test {
 protected:
  // The runtime folder is owner-only because the XDG base-directory rules require XDG_RUNTIME_DIR
  // to be mode 0700.
  void SetUp() override {
    ASSERT_TRUE(xvfb_.running());
    std::filesystem::create_directories(dir_ / "run");
    std::filesystem::permissions(dir_ / "run", std::filesystem::perms::owner_all);
    testing::CopyTree(DEVERO_SKIN_DIR, root_ / "skins");
    testing::InstallFactoryData(root_);
    // Step 8 of the speed table is speed 14, acceleration 0.4.
    ini::WriteString(root_ / "skins/config/config.ini", u"ShareData", u"DPI_SPEED", u"8");
    const ProductDescription product = ReadProductDescription(root_ / "skins/config/config.ini");
    // The window is found by this title, which is read from the same config the program uses.
    title_ = std::string(product.productNameEn.begin(), product.productNameEn.end());
    NoReport report;
    ASSERT_TRUE(ui::LoadMainWindowSkin(root_ / "skins", 1, report, skin_));
  }

  std::unique_ptr<WindowProcess> Start() {
    // The child's stderr goes to a file, so the failure messages can quote it.
    return std::make_unique<WindowProcess>(
        DEVERO_WINDOW, std::vector<std::string>{"--root", root_.string(), "--simulate"},
        dir_ / "stderr");
  }
  void ClickApply(const std::string& window) {
    const ui::SkinEntry& e = skin_.main[kApplyControl];
    // The click goes to the centre of the Apply control's skin rectangle.
    testing::ClickIn(window, e.x + e.width / 2, e.y + e.height / 2);
  }

  // The speed in GSettings' keyfile, once written.
  std::optional<std::string> WaitForGnomeSpeed() const {
    // GSettings' keyfile backend keeps its values in this file under XDG_CONFIG_HOME.
    const auto file = dir_ / "config" / "glib-2.0" / "settings" / "keyfile";
    // The file is polled 200 times, 50 ms apart, so the wait gives up after about 10 s.
    for (int i = 0; i < 200; ++i) {
      const std::string text = std::filesystem::exists(file) ? testing::ReadFile(file) : "";
      const size_t at = text.find("\nspeed=");
      // The value starts 7 characters after the match, which is the length of "\nspeed=".
      // Searching from at + 1 skips the leading newline, so the search finds the end of the speed
      // line.
      if (at != std::string::npos) return text.substr(at + 7, text.find('\n', at + 1) - at - 7);
      usleep(50000);
    }
    return std::nullopt;
  }

  testing::Xvfb xvfb_;
  TempDir dir_;
  std::filesystem::path root_ = dir_ / "root";
  ui::MainWindowSkin skin_;
  std::string title_;
  ScopedEnv display_{"DISPLAY", xvfb_.display()};
  ScopedEnv platform_{"QT_QPA_PLATFORM", "xcb"};
  ScopedEnv runtime_{"XDG_RUNTIME_DIR", (dir_ / "run").string()};
  ScopedEnv home_{"HOME", dir_.path().string()};
  ScopedEnv config_{"XDG_CONFIG_HOME", (dir_ / "config").string()};
  // A nullptr value unsets the variable, so only --simulate turns on the simulated mouse.
  ScopedEnv simulate_{"DEVERO_SIMULATE", nullptr};
  ScopedEnv backend_{"DEVERO_POINTER_BACKEND", "gnome"};
};

TEST_F(PointerWindowTest, ApplySetsTheDesktopsPointerSpeed) {
  ScopedEnv store("GSETTINGS_BACKEND", "keyfile");
  auto devero = Start();
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  ClickApply(window);
  const std::optional<std::string> speed = WaitForGnomeSpeed();
  ASSERT_TRUE(speed) << devero->Stderr();
  // 0.4 is the acceleration that step 8 of the speed table maps to.
  EXPECT_DOUBLE_EQ(std::stod(*speed), 0.4);
  EXPECT_TRUE(testing::FindWindows("WarningDlg").empty());
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0);
  EXPECT_EQ(devero->Stderr().find("warning:"), std::string::npos) << devero->Stderr();
}

// GIO without a store that keeps values cannot reach the desktop.
TEST_F(PointerWindowTest, ASpeedTheDesktopRefusesIsAWarningAndTheWindowGoesOn) {
  // The memory backend keeps nothing outside the process, so setting the speed fails.
  ScopedEnv store("GSETTINGS_BACKEND", "memory");
  auto devero = Start();
  const std::string window = testing::WaitForWindow(title_, kStartMs);
  ASSERT_FALSE(window.empty()) << devero->Stderr();
  ClickApply(window);
  const std::string warning = testing::WaitForWindow("WarningDlg", 10000);
  ASSERT_FALSE(warning.empty()) << devero->Stderr();
  EXPECT_NE(devero->Stderr().find("warning: Could not set the pointer speed\n"), std::string::npos)
      << devero->Stderr();
  // Return closes the warning, and the main window must still be running afterwards.
  testing::PressKey(warning, "Return");
  EXPECT_TRUE(testing::WaitUntilNoWindow("WarningDlg", 5000));
  EXPECT_TRUE(devero->Running());
  devero->Signal(SIGTERM);
  EXPECT_EQ(devero->Wait(kEndMs), 0);
}

}  // namespace
}  // namespace devero
