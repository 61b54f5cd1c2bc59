#pragma once

#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <future>
#include <optional>

#include "app/report_timing.h"
#include "app/window_clicks.h"
#include "app/window_context.h"
#include "device/settings_download.h"
#include "macro/macro_library.h"
#include "profile/product_description.h"
#include "profile/profile_settings.h"
#include "ui/main_window_paint.h"
#include "ui/mask_shape.h"
#include "ui/skin_images.h"
#include "ui/skin_tables.h"

namespace devero {

// What the paint needs to know of the macro page.
class MacroPageState {
 public:
  virtual ~MacroPageState() = default;
  virtual bool Recording() const = 0;
  // The repeat mode of the selected macro, when a macro row is selected.
  virtual std::optional<int> SelectedMacroRepeatMode() const = 0;
  virtual bool GroupLocked() const = 0;
};

// How long "Done" stays on the Apply control after a download.
inline constexpr int kApplyResultShownMs = 2500;

// The main window: one frameless top-level widget shaped by the main mask, painted from the
// skin, with four pages. Pointer events go to the click handlers.
class MainWindow : public QWidget {
 public:
  static constexpr QSize kFallbackSize{1000, 660};

  MainWindow(const ui::MainWindowSkin& skin, ui::SkinImages& images,
             const ProfileSettings& settings, const ProductDescription& product,
             const MacroLibraryState& library, const MacroPageState& macro_page,
             WindowContext& context);

  // Starts decoding, on worker threads, the main page's pictures of the first paint.
  static void PrefetchStartPictures(ui::SkinImages& images);
  // Starts working out the window's shape from "\main_mask.jpg" on a worker thread; the shape
  // is kept in `cache_directory` for the next start.
  void StartShaping(const std::filesystem::path& cache_directory);
  // Shapes the window from the mask and builds the page regions (once, at start-up).
  void ShapeFromMask();

  ui::MainViewState& view() { return view_; }
  const ui::MainViewState& view() const { return view_; }
  MainWindowClicks& clicks() { return clicks_; }
  int page() const { return view_.page; }
  void SetPage(int page);

  // Repaints through the page's region: on the macro page the list boxes are left alone.
  void InvalidatePage();
  void RepaintPageNow();

  // Follows the pointer from the current button-down until the button is released.
  void StartMove();
  // The Apply control's label while a download runs, and its result for a while after it.
  void ShowDownloadProgress(int step, int total);
  void ShowDownloadResult(SettingsDownload::Result result);
  // The whole window as it paints now.
  QImage Render();
  QFont LabelFont() const;
  // Set when a menu choice below the first level closed the menus: the next paint of the main
  // page closes the first level.
  void SetCloseMenuFlag() { close_menu_flag_ = true; }
  void SetBeforePaint(std::function<void()> hook) { before_paint_ = std::move(hook); }
  // Runs once, when the first paint is on the screen.
  void SetAfterFirstPaint(std::function<void()> hook) { after_first_paint_ = std::move(hook); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ContinueMove(QPoint global);
  // Minimised or in the tray: nothing shown, no pictures held.
  void ReleasePictures();
  void Paint(QPainter& p);

  const ui::MainWindowSkin& skin_;
  ui::SkinImages& images_;
  const ProfileSettings& settings_;
  const ProductDescription& product_;
  const MacroLibraryState& library_;
  const MacroPageState& macro_page_;
  MainWindowClicks clicks_;

  std::shared_future<ui::MaskShape> shape_;

  ui::MainViewState view_;
  QRegion window_region_;
  QRegion other_pages_region_;
  QRegion macro_page_region_;
  bool close_menu_flag_ = false;
  QTimer apply_result_;
  // Set once the shown page's over look is on its way after a paint of the shown window.
  bool looks_prefetched_ = false;
  std::function<void()> before_paint_;
  std::function<void()> after_first_paint_;

  // Moving the window by an empty part of a page.
  bool move_pending_ = false;
  bool moving_by_hand_ = false;
  QPoint move_press_global_;
  QPoint move_window_start_;
  QPoint last_press_global_;
};

}  // namespace devero
