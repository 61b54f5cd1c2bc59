/*
 * Tests how the main window handles its pictures, using a FakeWindowContext and a fixture skin.
 * The fixture writes the skin, loads the main-window table into the context and shapes the window
 * from the mask. It then covers three cases: a hidden window must release its pictures and look
 * the same once shown again; each page's tab must show its down picture; and the Apply control's
 * label and progress must track download steps and results in both languages.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/main_window.h"
#include "support/temp_dir.h"
#include "ui/fixture_skin.h"
#include "ui/main_controls.h"
#include "window/fake_window_context.h"

namespace devero {
namespace {

using testing::FixtureSkin;

// A macro page that is not recording, has no selected macro and no locked group.
class NoMacroPage : public MacroPageState {
 public:
  bool Recording() const override { return false; }
  std::optional<int> SelectedMacroRepeatMode() const override { return std::nullopt; }
  bool GroupLocked() const override { return false; }
};

// Skin read problems are neither reported nor retried.
class SilentReport : public ui::SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path&) override { return false; }
  void OnTooManyCommas(const std::filesystem::path&) override {}
};

class MainWindowPicturesTest : public ::testing::Test {
 protected:
  // window_ is the last member, so dir_, context_ and images_ exist when it is built. The skin,
  // however, is only loaded here, which is why ShapeFromMask has to wait until after the load.
  MainWindowPicturesTest() {
    FixtureSkin::Write(dir_.path());
    SilentReport report;
    EXPECT_TRUE(ui::LoadMainWindowSkin(dir_.path() / "skins", 1, report, context_.skin));
    window_.ShapeFromMask();
  }

  // Lets the window paint what it shows.
  void Settle() {
    // Runs events for a fixed 200 ms instead of waiting for a condition, since there is no signal
    // that painting has finished.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  testing::TempDir dir_;
  testing::FakeWindowContext context_;
  ui::SkinImages images_{dir_.path() / "skins"};
  MacroLibraryState library_;
  NoMacroPage macro_page_;
  MainWindow window_{context_.skin, images_,     context_.settings, context_.product,
                     library_,      macro_page_, context_};
};

// Minimised or in the tray the window holds no pictures, and shows the same once it is back.
TEST_F(MainWindowPicturesTest, AHiddenWindowHoldsNoPicturesAndComesBackTheSame) {
  window_.show();
  Settle();
  EXPECT_GT(images_.HeldBytes(), 0);
  const QImage shown = window_.Render();
  struct Way {
    const char* name;
    void (MainWindow::*hide)();
  };
  // The tray case is a plain hide; &QWidget::hide converts to a MainWindow member pointer because
  // MainWindow derives from QWidget.
  for (const Way& way : {Way{"tray", &QWidget::hide}, Way{"minimised", &QWidget::showMinimized}}) {
    (window_.*way.hide)();
    Settle();
    EXPECT_EQ(images_.HeldBytes(), 0) << way.name;
    window_.showNormal();
    Settle();
    EXPECT_EQ(window_.Render(), shown) << way.name;
  }
}

TEST_F(MainWindowPicturesTest, EveryPageShowsItsPictures) {
  window_.show();
  Settle();
  // Covers every page from kMainPage to kLightingPage, inclusive. One pixel inside the active
  // tab's top-left corner must show the down colour.
  for (int page = ui::kMainPage; page <= ui::kLightingPage; ++page) {
    window_.SetPage(page);
    Settle();
    const QImage image = window_.Render();
    const ui::SkinEntry& tab =
        context_.skin.main[static_cast<size_t>(ui::MainControl::TabOfPage(page))];
    EXPECT_EQ(QColor(image.pixel(tab.x + 1, tab.y + 1)), FixtureSkin::kDown) << page;
  }
}

// The Apply control says how far a download is, then how it ended, in the window's language.
TEST_F(MainWindowPicturesTest, TheApplyControlFollowsTheDownload) {
  using Result = SettingsDownload::Result;
  struct Case {
    int english;
    int step;
    int total;
    std::u16string label;
    int progress;
  };
  // Progress is step / total in thousandths, capped at 1000, with a total of 0 giving 0. The label
  // shows the same value as a percent: 1 of 4 gives 250 and 25 %.
  const std::vector<Case> steps = {
      {1, 0, 1, u"Applying 0 %", 0},
      {1, 1, 4, u"Applying 25 %", 250},
      {1, 7, 7, u"Applying 100 %", 1000},
      {1, 9, 7, u"Applying 100 %", 1000},  // past the end: still 100
      {1, 3, 0, u"Applying 0 %", 0},       // no steps known
      {0, 1, 2, u"\u6B63\u5728\u5E94\u7528 50 %", 500},
  };
  for (const Case& c : steps) {
    window_.view().languageIsEnglish = c.english;
    window_.ShowDownloadProgress(c.step, c.total);
    EXPECT_EQ(window_.view().applyLabel, c.label) << c.step << '/' << c.total;
    EXPECT_EQ(window_.view().applyProgress, c.progress) << c.step << '/' << c.total;
  }
  struct End {
    int english;
    Result result;
    std::u16string label;
  };
  for (const End& e : std::vector<End>{{1, Result::kDone, u"Done"},
                                       {1, Result::kStopped, u"Stopped"},
                                       {1, Result::kBusy, u"Stopped"},
                                       {0, Result::kDone, u"\u5B8C\u6210"},
                                       {0, Result::kStopped, u"\u5DF2\u4E2D\u6B62"}}) {
    window_.view().languageIsEnglish = e.english;
    // Progress is set before each result so that the result must replace it. Afterwards
    // applyProgress is always -1, and kBusy shows the same label as kStopped.
    window_.ShowDownloadProgress(1, 2);
    window_.ShowDownloadResult(e.result);
    EXPECT_EQ(window_.view().applyLabel, e.label) << static_cast<int>(e.result);
    EXPECT_EQ(window_.view().applyProgress, -1);
  }
}

}  // namespace
}  // namespace devero
