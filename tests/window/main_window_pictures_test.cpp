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

class NoMacroPage : public MacroPageState {
 public:
  bool Recording() const override { return false; }
  std::optional<int> SelectedMacroRepeatMode() const override { return std::nullopt; }
  bool GroupLocked() const override { return false; }
};

class SilentReport : public ui::SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path&) override { return false; }
  void OnTooManyCommas(const std::filesystem::path&) override {}
};

class MainWindowPicturesTest : public ::testing::Test {
 protected:
  MainWindowPicturesTest() {
    FixtureSkin::Write(dir_.path());
    SilentReport report;
    EXPECT_TRUE(ui::LoadMainWindowSkin(dir_.path() / "skins", 1, report, context_.skin));
    window_.ShapeFromMask();
  }

  // Lets the window paint what it shows.
  void Settle() {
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
  CQEL_DEveroDlg window_{context_.skin, images_,     context_.settings, context_.product,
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
    void (CQEL_DEveroDlg::*hide)();
  };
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
  for (int page = ui::kMainPage; page <= ui::kLightingPage; ++page) {
    window_.SetPage(page);
    Settle();
    const QImage image = window_.Render();
    const ui::SkinEntry& tab =
        context_.skin.main[static_cast<size_t>(ui::MainControl::TabOfPage(page))];
    EXPECT_EQ(QColor(image.pixel(tab.x + 1, tab.y + 1)), FixtureSkin::kDown) << page;
  }
}

}  // namespace
}  // namespace devero
