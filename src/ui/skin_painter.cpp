/*
 * Turns skin entries into Qt geometry and draws pictures and labels at it. Coordinates arrive as
 * 64-bit numbers and are clamped to ±2^24 (16777216) before they become ints, so sums of any
 * 32-bit skin values neither overflow nor reach Qt out of range. Pictures are copied one to one at
 * their own place and cut to the image's bounds. Labels are placed from font metrics.
 */
#include "ui/skin_painter.h"

#include <QFontMetrics>
#include <algorithm>

namespace devero::ui {
namespace {

constexpr int64_t kCoordinateLimit = 1 << 24;

int Clamp(int64_t v) {
  return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

void DrawAt(QPainter& p, const QFont& font, const QColor& color, int64_t x, int64_t y,
            const QString& text) {
  // The text is skipped only when x and y are both at or below 0; one of them above 0 is enough to
  // draw.
  if (x <= 0 && y <= 0) return;
  const QFontMetrics metrics(font);
  p.setFont(font);
  p.setPen(color);
  // drawText takes a baseline, so adding the ascent puts the top of the text at y.
  p.drawText(Clamp(x), Clamp(y) + metrics.ascent(), text);
}

}  // namespace

QRect EntryRect(int64_t x, int64_t y, int64_t width, int64_t height) {
  // Each corner is clamped on its own, so a huge or negative width still gives sane corners.
  const int64_t left = std::clamp<int64_t>(x, -kCoordinateLimit, kCoordinateLimit);
  const int64_t top = std::clamp<int64_t>(y, -kCoordinateLimit, kCoordinateLimit);
  const int64_t right = std::clamp<int64_t>(x + width, -kCoordinateLimit, kCoordinateLimit);
  const int64_t bottom = std::clamp<int64_t>(y + height, -kCoordinateLimit, kCoordinateLimit);
  // Example: x 10 with width -5 gives right 5, which is not past left 10, so the rectangle is
  // empty.
  if (right <= left || bottom <= top) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

QRect EntryRect(const SkinEntry& e) {
  return EntryRect(e.x, e.y, e.width, e.height);
}

void CopyControl(QPainter& p, const QImage& source, const QRect& rect) {
  if (source.isNull()) return;
  // Cutting to the image's bounds keeps the source rectangle inside the picture.
  const QRect r = rect.intersected(source.rect());
  if (r.isEmpty()) return;
  p.drawImage(r.topLeft(), source, r);
}

void CopyControl(QPainter& p, const QImage& source, const SkinEntry& entry) {
  CopyControl(p, source, EntryRect(entry));
}

void CopyControl(QPainter& p, const StatePicture& look, const QRect& rect) {
  if (look.isNull()) return;
  const QRect r = rect.intersected(look.rect());
  if (r.isEmpty()) return;
  p.drawImage(r.topLeft(), look.Pixels(r));
}

void CopyControl(QPainter& p, const StatePicture& look, const SkinEntry& entry) {
  CopyControl(p, look, EntryRect(entry));
}

void DrawKnob(QPainter& p, const QImage& knob, int64_t x, int64_t y) {
  if (knob.isNull()) return;
  p.drawImage(QPoint(Clamp(x), Clamp(y)), knob);
}

QColor FromColorRef(uint32_t rgb) {
  // Example: 0x00FF8000 gives red 0, green 128, blue 255.
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

void DrawCentredLabel(QPainter& p, const QFont& font, const QColor& color, int64_t x, int64_t y,
                      int64_t width, int64_t height, const QString& text) {
  if (text.isEmpty()) return;
  const QFontMetrics metrics(font);
  const int64_t tw = metrics.horizontalAdvance(text);
  const int64_t th = metrics.height();
  // Example: width 100 with text 40 wide gives x + 30. Text wider than the box gets a negative
  // offset and starts left of x.
  DrawAt(p, font, color, x + (width - tw) / 2, y + (height - th) / 2, text);
}

void DrawLeftLabel(QPainter& p, const QFont& font, const QColor& color, int64_t x, int64_t y,
                   int64_t height, const QString& text) {
  if (text.isEmpty()) return;
  const QFontMetrics metrics(font);
  DrawAt(p, font, color, x, y + (height - metrics.height()) / 2, text);
}

}  // namespace devero::ui
