#include "app/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/text/utf.h"
#include "ui/label_font.h"
#include "ui/main_controls.h"
#include "ui/mask_region.h"
#include "ui/on_worker.h"
#include "ui/page_pictures.h"

namespace devero {
namespace {

constexpr char kMaskPicture[] = "\\main_mask.jpg";
// The shown page's over look decodes this long after a paint of the shown window: the window
// is on the screen by then and the processors are free again.
constexpr int kOverLookAfterMs = 250;

}  // namespace

MainWindow::MainWindow(const ui::MainWindowSkin& skin, ui::SkinImages& images,
                       const ProfileSettings& settings, const ProductDescription& product,
                       const MacroLibraryState& library, const MacroPageState& macro_page,
                       WindowContext& context)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      skin_(skin),
      images_(images),
      settings_(settings),
      product_(product),
      library_(library),
      macro_page_(macro_page),
      clicks_(context) {
  setMouseTracking(true);
  // Every paint covers the window: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  resize(kFallbackSize);
  apply_result_.setSingleShot(true);
  connect(&apply_result_, &QTimer::timeout, this, [this] {
    view_.applyLabel.clear();
    update();
  });
}

void MainWindow::PrefetchStartPictures(ui::SkinImages& images) {
  ui::PrefetchPage(images, ui::kMainPage, false);
}

void MainWindow::StartShaping(const std::filesystem::path& cache_directory) {
  const std::filesystem::path file = ui::SkinImages::Resolve(images_.directory(), kMaskPicture);
  // The mask is needed for nothing else: it is decoded (when it must be) and dropped there.
  shape_ = ui::OnWorker<ui::MaskShape>(
      [file, cache_directory] { return ui::ShapeOfMask(file, cache_directory); });
}

void MainWindow::ShapeFromMask() {
  if (!shape_.valid()) StartShaping({});
  const ui::MaskShape shape = shape_.get();
  shape_ = {};
  if (shape.size.isEmpty()) {
    // Without a mask the window keeps a plain rectangle, so it can still be used.
    window_region_ = QRegion(QRect(QPoint(), kFallbackSize));
    setFixedSize(kFallbackSize);
  } else {
    window_region_ = shape.region;
    setFixedSize(shape.size);
    setMask(window_region_);
  }
  other_pages_region_ = window_region_;
  for (const ui::SkinRect& r : skin_.mainEdit)
    other_pages_region_ = ui::ToggleRect(other_pages_region_, r);
  macro_page_region_ = window_region_;
  for (const ui::SkinRect& r : skin_.macroEdit)
    macro_page_region_ = ui::ToggleRect(macro_page_region_, r);
  for (const ui::SkinRect& r : skin_.macroDisplay)
    macro_page_region_ = ui::ToggleRect(macro_page_region_, r);
}

QFont MainWindow::LabelFont() const {
  return ui::LabelFont(logicalDpiX());
}

void MainWindow::InvalidatePage() {
  update(view_.page == ui::kMacroPage ? macro_page_region_ : other_pages_region_);
}

void MainWindow::RepaintPageNow() {
  repaint(view_.page == ui::kMacroPage ? macro_page_region_ : other_pages_region_);
}

void MainWindow::ShowDownloadProgress(int step, int total) {
  const int permille = total > 0 ? std::clamp(step * 1000 / total, 0, 1000) : 0;
  view_.applyProgress = permille;
  const std::u16string percent = ToU16(permille / 10);
  view_.applyLabel = (view_.languageIsEnglish != 0 ? u"Applying " : u"\u6B63\u5728\u5E94\u7528 ") +
                     percent + u" %";
  apply_result_.stop();
  update();
}

void MainWindow::ShowDownloadResult(SettingsDownload::Result result) {
  view_.applyProgress = -1;
  const bool english = view_.languageIsEnglish != 0;
  if (result == SettingsDownload::Result::kDone) {
    view_.applyLabel = english ? u"Done" : u"\u5B8C\u6210";
  } else {
    view_.applyLabel = english ? u"Stopped" : u"\u5DF2\u4E2D\u6B62";
  }
  apply_result_.start(kApplyResultShownMs);
  update();
}

void MainWindow::SetPage(int page) {
  if (page < ui::kMainPage || page > ui::kLightingPage) return;
  view_.page = static_cast<uint8_t>(page);
  // Whatever the page's tab did not start yet decodes on the workers while the paint comes.
  ui::PrefetchPage(images_, page, true);
  update();
}

QImage MainWindow::Render() {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  Paint(p);
  return image;
}

void MainWindow::Paint(QPainter& p) {
  const std::optional<int> repeat = macro_page_.SelectedMacroRepeatMode();
  view_.recording = macro_page_.Recording();
  view_.groupLocked = macro_page_.GroupLocked();
  view_.macroSelected = repeat.has_value();
  view_.selectedRepeatMode = repeat.value_or(0);
  const QFont font = LabelFont();
  const ui::MainPaintInput input{skin_, settings_, product_, library_, view_, font};
  ui::PaintMainWindow(p, images_, input);
}

void MainWindow::paintEvent(QPaintEvent*) {
  if (close_menu_flag_) {
    close_menu_flag_ = false;
    if (view_.page == ui::kMainPage && before_paint_) before_paint_();
  }
  QPainter p(this);
  Paint(p);
  ReportTiming("paint");
  if (after_first_paint_) {
    // The paint reaches the screen when this returns; the hook runs after that.
    QTimer::singleShot(0, this, std::exchange(after_first_paint_, nullptr));
  }
  if (!looks_prefetched_) {
    looks_prefetched_ = true;
    // The first hover then only paints.
    QTimer::singleShot(kOverLookAfterMs, this, [this] {
      if (isVisible()) ui::PrefetchPage(images_, view_.page, true);
    });
  }
}

void MainWindow::ReleasePictures() {
  // The menus' and dialogs' pictures too: none of them shows without the window.
  images_.ReleaseAll();
  looks_prefetched_ = false;
}

void MainWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The program spends most of its life in the tray: it holds no pictures there, and the
  // next paint decodes what it shows.
  ReleasePictures();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Back from the tray: the page's pictures decode on the workers while the paint comes.
  if (!isMinimized()) ui::PrefetchPage(images_, view_.page, false);
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  if (isMinimized()) {
    ReleasePictures();
  } else if (isVisible()) {
    ui::PrefetchPage(images_, view_.page, false);
  }
}

void MainWindow::StartMove() {
  move_pending_ = true;
  moving_by_hand_ = false;
  move_press_global_ = last_press_global_;
  move_window_start_ = pos();
}

void MainWindow::ContinueMove(QPoint global) {
  if (moving_by_hand_) {
    move(move_window_start_ + (global - move_press_global_));
    return;
  }
  if ((global - move_press_global_).manhattanLength() < QApplication::startDragDistance()) return;
  move_pending_ = false;
  // The window manager moves the window; without one, follow the pointer here.
  if (windowHandle() == nullptr || !windowHandle()->startSystemMove()) {
    moving_by_hand_ = true;
    move(move_window_start_ + (global - move_press_global_));
  }
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  last_press_global_ = event->globalPosition().toPoint();
  const QPoint pos = event->position().toPoint();
  clicks_.OnButtonDown(pos.x(), pos.y());
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  move_pending_ = false;
  moving_by_hand_ = false;
  const QPoint pos = event->position().toPoint();
  clicks_.OnButtonUp(pos.x(), pos.y());
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  if ((move_pending_ || moving_by_hand_) && (event->buttons() & Qt::LeftButton)) {
    ContinueMove(event->globalPosition().toPoint());
    return;
  }
  const QPoint pos = event->position().toPoint();
  const int hover_before = view_.hoverMain;
  clicks_.OnPointerMove(pos.x(), pos.y());
  // The pointer reached another page's tab: that page's pictures decode while the click comes,
  // so that the switch only paints.
  const int tab_page = ui::MainControl::PageOfTab(view_.hoverMain);
  if (view_.hoverMain != hover_before && tab_page >= ui::kMainPage &&
      tab_page <= ui::kLightingPage && tab_page != view_.page)
    ui::PrefetchPage(images_, tab_page, true);
}

void MainWindow::leaveEvent(QEvent*) {
  clicks_.OnPointerLeave(QApplication::mouseButtons() & Qt::LeftButton);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // The menus never take the focus: Escape reaches the window, or one of its lists, which
  // passes it on.
  if (event->key() == Qt::Key_Escape && clicks_.CloseMenus()) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool MainWindow::event(QEvent* event) {
  // A modal dialog (a warning, a question, a file or colour chooser, the key capture or the
  // rapid-fire dialog) opens over the window: no menu stays open on top of it.
  if (event->type() == QEvent::WindowBlocked) clicks_.OnDialogOpening();
  return QWidget::event(event);
}

}  // namespace devero
