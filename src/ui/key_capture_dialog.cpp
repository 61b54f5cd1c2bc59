/*
 * Runs a skinned modal dialog that waits for a key press, shows the captured key's name, and hands
 * the key to on_ok when OK is clicked. Key messages arrive through grab_, whose callback converts
 * the virtual key and repaints; when installing the grab fails on show, a timer retries every 50
 * ms, up to 40 times. The done and closeEvent overrides stop the retry and remove the grab, and
 * the destructor removes the grab too. Hover and press pick entries of the skin table read in the
 * constructor, and Run refuses to open when that table could not be read.
 */
#include "ui/key_capture_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "keys/key_codes.h"
#include "macro/macro_recorder.h"
#include "ui/hit_test.h"
#include "ui/mask_region.h"
#include "ui/skin_painter.h"

namespace devero::ui {
namespace {

constexpr int kGrabRetryMs = 50;
constexpr int kGrabTries = 40;

// A missing file stops the reading; the dialog then closes at once.
class QuietReport : public SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path&) override { return false; }
  void OnTooManyCommas(const std::filesystem::path&) override {}
};

}  // namespace

KeyCaptureDialog::KeyCaptureDialog(SkinImages& images, int language_is_english, QString title,
                                   std::u16string key_name, QFont font, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      images_(images),
      font_(std::move(font)),
      key_name_(std::move(key_name)),
      grab_(this, [this](int message, uint8_t vk) { OnKeyMessage(message, vk); }) {
  setWindowTitle(title);
  grab_retry_.setInterval(kGrabRetryMs);
  QObject::connect(&grab_retry_, &QTimer::timeout, this, [this] {
    // The timer stops on success, after 40 failed tries (about two seconds), or once the dialog is
    // hidden.
    if (grab_.Install() || ++grab_tries_ >= kGrabTries || !isVisible()) grab_retry_.stop();
  });
  setModal(true);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  QuietReport report;
  SkinFile file(SkinFilePath(images_.directory(), "skin_keyset", language_is_english), report,
                false);
  // Both the file and its BUTTONPOS table are needed, and Run checks this flag before showing.
  skin_loaded_ = file.exists() && file.ReadTable(u"BUTTONPOS", entries_);
  const QImage& mask = images_.Get("\\keyset_mask.jpg");
  // Without a mask image the dialog keeps a fixed fallback size and a plain rectangular shape.
  if (mask.isNull()) {
    setFixedSize(kFallbackSize);
  } else {
    setFixedSize(mask.size());
    setMask(RegionFromMask(mask));
  }
}

KeyCaptureDialog::~KeyCaptureDialog() {
  grab_.Remove();
}

int KeyCaptureDialog::Run() {
  if (!skin_loaded_) return 0;
  return exec();
}

void KeyCaptureDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without the grab the keys that reach the dialog are still captured.
  grab_tries_ = 0;
  if (!grab_.Install()) grab_retry_.start();
}

void KeyCaptureDialog::done(int result) {
  grab_retry_.stop();
  grab_.Remove();
  // done runs inside the press handler, before any release arrives, so pressed_ is cleared here.
  pressed_ = false;
  QDialog::done(result);
}

void KeyCaptureDialog::closeEvent(QCloseEvent* event) {
  grab_retry_.stop();
  grab_.Remove();
  QDialog::closeEvent(event);
}

void KeyCaptureDialog::OnKeyMessage(int message, uint8_t vk) {
  if (!IsKeyMessage(message)) return;
  // The converted key is kept even when the dialog ends with Cancel; only OK passes it on.
  captured_key_ = CaptureVkToDeviceKey(vk);
  key_name_ = CaptureKeyName(captured_key_);
  update();
}

// The first entry containing the point wins when skin rectangles overlap; kNoEntry when none does.
int KeyCaptureDialog::EntryAt(QPoint pos) const {
  for (int i = 0; i < kEntries; ++i) {
    if (EntryContains(entries_[static_cast<size_t>(i)], pos.x(), pos.y())) return i;
  }
  return kNoEntry;
}

void KeyCaptureDialog::SetHover(int hover) {
  // Every mouse move calls this, so a repaint happens only when the hovered entry changes.
  if (hover == hover_) return;
  hover_ = hover;
  update();
}

void KeyCaptureDialog::Render(QPainter& p) {
  const QImage& normal = images_.Get("\\keyset_normal.jpg");
  if (normal.isNull()) {
    p.fillRect(rect(), QColor(30, 34, 41));
  } else {
    p.drawImage(0, 0, normal);
  }
  if (hover_ != kNoEntry) {
    // Only the hovered control's rectangle is copied from the over or down image onto the normal
    // background.
    const QImage& look = images_.Get(pressed_ ? "\\keyset_down.jpg" : "\\keyset_over.jpg");
    CopyControl(p, look, entries_[static_cast<size_t>(hover_)]);
  }
  for (int i = 0; i < kEntries; ++i) {
    const SkinEntry& e = entries_[static_cast<size_t>(i)];
    // The key name entry shows the captured key in red, the others their skin labels in white.
    const bool key = i == kKeyName;
    DrawCentredLabel(p, font_, key ? kValueRed : kLabelWhite, e.x, e.y, e.width, e.height,
                     QString::fromStdU16String(key ? key_name_ : e.label));
  }
}

void KeyCaptureDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Render(p);
}

void KeyCaptureDialog::mouseMoveEvent(QMouseEvent* event) {
  SetHover(EntryAt(event->position().toPoint()));
}

void KeyCaptureDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int entry = EntryAt(event->position().toPoint());
  SetHover(entry);
  if (entry == kNoEntry) return;
  pressed_ = true;
  // repaint draws at once, so the pressed look shows before on_ok runs and done closes the dialog.
  repaint();
  if (entry == kOk && on_ok) on_ok(captured_key_);
  // Both buttons end with result 0; whether a key was taken is known only through on_ok.
  if (entry == kOk || entry == kCancel) done(0);
}

void KeyCaptureDialog::mouseReleaseEvent(QMouseEvent* event) {
  pressed_ = false;
  update();
  QDialog::mouseReleaseEvent(event);
}

void KeyCaptureDialog::keyPressEvent(QKeyEvent* event) {
  // Keys that get past the key filter (none while it is installed) still never close the dialog.
  event->accept();
}

}  // namespace devero::ui
