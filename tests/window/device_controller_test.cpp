// The window program's mouse on the simulated mouse: what its signals say and when, and what
// reaches the record and the files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/device_controller.h"
#include "app/startup_reads.h"
#include "macro/macro_file.h"
#include "platform/clock/virtual_clock.h"
#include "platform/hid/simulated_mouse.h"
#include "platform/ini/ini_file.h"
#include "support/fake_file_chooser.h"
#include "support/fake_macro_page_view.h"
#include "support/fake_warnings.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace devero {
namespace {

using Result = SettingsDownload::Result;

class DeviceControllerTest : public ::testing::Test {
 protected:
  DeviceControllerTest() {
    testing::InstallFactoryData(root_.path());
    RunStartupReads(paths_, product_, settings_, warnings_);
    library_.LoadLibrary();
    ReadBuiltInMacroFile(paths_.BuiltInMacroFile(), *macros_, warnings_, 1);
  }

  // The controller on a simulated mouse that keeps its memory in `memory_file_`, found.
  void Open() {
    DeviceOptions options;
    options.simulate = true;
    options.simulate_file = memory_file_;
    std::string error;
    controller_ = DeviceController::Open(
        options,
        DeviceController::Model{settings_, product_, store_, paths_, library_, *macros_, warnings_},
        err_, &error);
    ASSERT_TRUE(controller_) << error;
    ASSERT_TRUE(controller_->Discover().connected);
    ASSERT_NE(controller_->simulated_mouse(), nullptr);
  }

  // Runs the window thread's events until the condition holds; false after 20 s.
  static bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
  }

  // Downloads what the record holds and waits for the end.
  void Download() {
    bool ended = false;
    ASSERT_TRUE(controller_->StartDownload([&ended](Result) { ended = true; }));
    ASSERT_TRUE(RunUntil([&] { return ended; }));
  }

  testing::ScopedEnv pointer_{"DEVERO_POINTER_BACKEND", "none"};
  testing::TempDir root_;
  std::filesystem::path memory_file_ = root_.path() / "mouse.bin";
  RuntimePaths paths_{root_.path()};
  ProductDescription product_;
  ProfileSettings settings_;
  testing::FakeWarnings warnings_;
  ProfileStore store_{settings_, warnings_};
  std::unique_ptr<MacroState> macros_ = std::make_unique<MacroState>();
  MacroLibraryState library_state_;
  VirtualClock library_clock_;
  NoMacroUsers users_;
  MacroLibrary library_{*macros_, library_state_, paths_, warnings_, library_clock_, users_};
  std::ostringstream err_;
  std::unique_ptr<DeviceController> controller_;
};

// The window shows the progress from 0 to the end, then the result, and only then does what
// the request asked to follow (the Apply's save check, the repair notice).
TEST_F(DeviceControllerTest, ADownloadReportsItsStepsThenItsEndThenWhatFollows) {
  Open();
  std::vector<std::string> events;
  std::vector<std::pair<int, int>> steps;
  QObject::connect(controller_.get(), &DeviceController::downloadProgress,
                   [&](int step, int total) { steps.emplace_back(step, total); });
  QObject::connect(controller_.get(), &DeviceController::downloadFinished, [&](Result result) {
    events.push_back(result == Result::kDone ? "finished done" : "finished other");
  });
  ASSERT_FALSE(std::filesystem::exists(memory_file_));
  ASSERT_TRUE(controller_->StartDownload([&](Result) { events.push_back("after"); }));
  EXPECT_TRUE(controller_->DownloadRunning());
  // A second request while one runs is refused and changes nothing.
  EXPECT_FALSE(controller_->StartDownload([&](Result) { events.push_back("second"); }));
  ASSERT_TRUE(RunUntil([&] { return !events.empty() && events.back() == "after"; }));

  EXPECT_EQ(events, (std::vector<std::string>{"finished done", "after"}));
  EXPECT_FALSE(controller_->DownloadRunning());
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps.front(), std::make_pair(0, 1));
  for (size_t i = 2; i < steps.size(); ++i)
    EXPECT_GE(steps[i].first, steps[i - 1].first) << i;
  EXPECT_EQ(steps.back().first, steps.back().second);
  // The memory image follows each download.
  EXPECT_TRUE(std::filesystem::exists(memory_file_));
}

// A profile button pressed on the mouse switches the record's profile on the window's thread
// and says so; the program's end stops the threads and keeps the simulated memory.
TEST_F(DeviceControllerTest, TheMousesOwnButtonsChangeTheRecordAndSaySo) {
  settings_.buttonFunction[0][3] = 22;  // slot 4 switches to profile 3
  settings_.buttonFunction[3][3] = 19;  // and back
  store_.SaveAll(paths_.ProductFile());
  Open();
  Download();
  int changes = 0;
  QObject::connect(controller_.get(), &DeviceController::settingsChangedOnMouse,
                   [&] { ++changes; });
  controller_->StartThreads();
  controller_->simulated_mouse()->PressButton(4);
  ASSERT_TRUE(RunUntil([&] { return settings_.currentProfile == 3 && changes > 0; }));
  EXPECT_EQ(ini::ReadInt(paths_.ProductFile(), u"Init", u"CurConfig", 5), 3);

  std::filesystem::remove(memory_file_);
  controller_->Stop();
  EXPECT_TRUE(std::filesystem::exists(memory_file_));
  // Stopped: a press is no longer heard.
  const int before = changes;
  controller_->simulated_mouse()->PressButton(4);
  for (int i = 0; i < 20; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(changes, before);
  EXPECT_EQ(settings_.currentProfile, 3);
}

}  // namespace
}  // namespace devero
