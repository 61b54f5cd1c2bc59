/*
 * Shows a modal, frameless, skinned warning dialog. The constructor sizes and shapes the window
 * from a mask, moves it to the anchor, and overwrites the button and message rectangles in its
 * copy of the table for the chosen form, keeping the labels. Render paints the normal picture, the
 * over picture on the hovered button, the labels and the message. Mouse moves track the hover over
 * OK or Cancel, and a release over a button ends the dialog with that value; Enter ends it with 1
 * and Escape with 2.
 */
#include "ui/warning_dialog.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/hit_test.h"
#include "ui/mask_region.h"
#include "ui/skin_painter.h"

namespace devero::ui {

WarningDialog::WarningDialog(SkinImages& images,
                             const std::array<SkinEntry, kWarningEntries>& table, QString text,
                             Form form, QPoint anchor, QFont font, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      images_(images),
      entries_(table),
      text_(std::move(text)),
      form_(form),
      font_(std::move(font)) {
  setWindowTitle(QStringLiteral("WarningDlg"));
  setModal(true);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QImage& mask = images_.Get("\\warning_mask.jpg");
  // Without a mask the dialog takes a fixed fallback size and keeps a plain rectangular shape.
  if (mask.isNull()) {
    setFixedSize(kFallbackSize);
  } else {
    setFixedSize(mask.size());
    setMask(RegionFromMask(mask));
  }
  move(anchor);
  if (form_ == kQuestion) {
    // The question form puts two buttons side by side; the plain form gives both entries one
    // rectangle, so they act as a single button.
    entries_[WarningControl::kOk] = {82, 88, 64, 24, entries_[WarningControl::kOk].label};
    entries_[WarningControl::kCancel] = {216, 88, 64, 24, entries_[WarningControl::kCancel].label};
  } else {
    entries_[WarningControl::kOk] = {148, 88, 64, 24, entries_[WarningControl::kOk].label};
    entries_[WarningControl::kCancel] = {148, 88, 64, 24, entries_[WarningControl::kCancel].label};
  }
  entries_[WarningControl::kMessage] = {80, 18, 196, 38, entries_[WarningControl::kMessage].label};
}

void WarningDialog::Render(QPainter& p) {
  const bool question = form_ == kQuestion;
  const QImage& normal = images_.Get(question ? "\\warning2_normal.jpg" : "\\warning_normal.jpg");
  const QImage& over = images_.Get(question ? "\\warning2_over.jpg" : "\\warning_over.jpg");
  if (normal.isNull()) {
    p.fillRect(rect(), QColor(30, 34, 41));
  } else {
    p.drawImage(0, 0, normal);
  }
  // In the plain form both rectangles are equal and OK is tested first on a move, so only
  // kAnsweredOk lights there.
  if (hover_ == kAnsweredOk) CopyControl(p, over, entries_[WarningControl::kOk]);
  if (hover_ == kAnsweredCancel) CopyControl(p, over, entries_[WarningControl::kCancel]);
  auto draw = [&](const SkinEntry& e, const QString& text) {
    DrawCentredLabel(p, font_, kLabelWhite, e.x, e.y, e.width, e.height, text);
  };
  if (question) {
    // The question form draws fixed texts; the plain form draws both table labels into the same
    // rectangle.
    draw(entries_[WarningControl::kOk], QStringLiteral("OK"));
    draw(entries_[WarningControl::kCancel], QStringLiteral("CANCEL"));
  } else {
    draw(entries_[WarningControl::kOk],
         QString::fromStdU16String(entries_[WarningControl::kOk].label));
    draw(entries_[WarningControl::kCancel],
         QString::fromStdU16String(entries_[WarningControl::kCancel].label));
  }
  const SkinEntry& e = entries_[WarningControl::kMessage];
  // A one-line text that fits is centred in the message entry.
  if (!text_.contains(u'\n') && QFontMetrics(font_).horizontalAdvance(text_) <= e.width) {
    draw(e, text_);
    return;
  }
  // A text wider than its place (a long path, a line break) wraps over the dialog's width
  // above the buttons instead of running off the dialog.
  const QRect area(kTextMargin, kTextTop, width() - 2 * kTextMargin,
                   std::max(entries_[WarningControl::kOk].y, e.y + e.height) - kTextTop - 6);
  p.setFont(font_);
  p.setPen(kLabelWhite);
  p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text_);
}

void WarningDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Render(p);
}

void WarningDialog::SetHover(int hover) {
  if (hover == hover_) return;
  hover_ = hover;
  update();
}

void WarningDialog::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (EntryContains(entries_[WarningControl::kOk], pos.x(), pos.y())) {
    SetHover(kAnsweredOk);
  } else if (EntryContains(entries_[WarningControl::kCancel], pos.x(), pos.y())) {
    SetHover(kAnsweredCancel);
  } else {
    SetHover(kNoHover);
  }
}

void WarningDialog::mouseReleaseEvent(QMouseEvent* event) {
  // The release re-runs the hit test, so a release with no earlier move still counts at its own
  // point.
  mouseMoveEvent(event);
  if (hover_ == kAnsweredOk || hover_ == kAnsweredCancel) done(hover_);
}

void WarningDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      done(1);
      return;
    case Qt::Key_Escape:
      done(2);
      return;
    default:
      // Any other key gets the dialog's default handling.
      QDialog::keyPressEvent(event);
  }
}

}  // namespace devero::ui
