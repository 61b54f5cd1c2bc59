/*
 * Measures how far a screen capture shows a skinned window drawn from its pictures. An AreaMap
 * first collects the pixels to skip: the free areas, and in each text cell the box of text-like
 * pixels plus a margin. The main loop then walks the window's masked pixels and counts those off
 * the screen. It ignores skipped pixels and those where the normal picture already matched the
 * screen before, and counts how many of the rest equal any picture within tolerance. Unmatched
 * pixels are painted red in the optional copy of `after`.
 */
#include "window/screen_compare.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace devero::testing {
namespace {

// Per-channel difference Near allows; e.g. 30 against 32 matches, 30 against 33 does not.
constexpr int kTolerance = 2;
// Text is white or a light colour over the skin's dark pictures; anti-aliased edges are
// covered by the margin.
constexpr int kTextLighter = 40;
constexpr int kTextMargin = 2;

bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= kTolerance &&
         std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

int Lightness(QRgb p) {
  // Lightness is the mean of the largest and smallest channel, rounded down; e.g. (200,100,50)
  // gives 125.
  return (std::max({qRed(p), qGreen(p), qBlue(p)}) + std::min({qRed(p), qGreen(p), qBlue(p)})) / 2;
}

bool InsideMask(const QImage& mask, int x, int y) {
  if (mask.isNull()) return true;
  if (!mask.rect().contains(x, y)) return false;
  const QRgb p = mask.pixel(x, y);
  // A mask pixel above 100 in every channel lies outside the shape.
  return !(qRed(p) > 100 && qGreen(p) > 100 && qBlue(p) > 100);
}

// A pixel of the screen that no picture explains, clearly lighter than the darkest of them:
// text or a colour fill.
bool LooksLikeText(const std::vector<QImage>& pictures, int x, int y, QRgb shown) {
  // Starting at 255 means a pixel that no picture covers would need lightness 295, so it is never
  // taken for text.
  int darkest = 255;
  for (const QImage& picture : pictures) {
    if (!picture.rect().contains(x, y)) continue;
    if (Near(picture.pixel(x, y), shown)) return false;
    darkest = std::min(darkest, Lightness(picture.pixel(x, y)));
  }
  return Lightness(shown) >= darkest + kTextLighter;
}

class AreaMap {
 public:
  explicit AreaMap(QSize size)
      : size_(size), set_(static_cast<size_t>(size.width()) * size.height()) {}
  void Add(const QRect& r) {
    const QRect f = r.intersected(QRect(QPoint(0, 0), size_));
    for (int y = f.top(); y <= f.bottom(); ++y)
      for (int x = f.left(); x <= f.right(); ++x)
        set_[static_cast<size_t>(y) * size_.width() + x] = true;
  }
  bool Has(int x, int y) const { return set_[static_cast<size_t>(y) * size_.width() + x]; }

 private:
  QSize size_;
  std::vector<bool> set_;
};

}  // namespace

ScreenMatch CompareWindow(const QImage& before, const QImage& after, const QRect& where,
                          const WindowLooks& looks, QImage* mismatches) {
  ScreenMatch m;
  // With no pictures or an empty rect every count stays zero, so Shows is false.
  if (looks.pictures.empty() || where.isEmpty()) return m;
  const QImage& normal = looks.pictures.front();
  AreaMap left_out(where.size());
  for (const QRect& r : looks.free)
    left_out.Add(r);
  // Each cell's texts: the bounding box of its light pixels, with a margin.
  for (const QRect& cell : looks.textCells) {
    QRect text;
    const QRect c = cell.intersected(QRect(QPoint(0, 0), where.size()));
    for (int y = c.top(); y <= c.bottom(); ++y) {
      for (int x = c.left(); x <= c.right(); ++x) {
        const QPoint on_screen = where.topLeft() + QPoint(x, y);
        if (!after.rect().contains(on_screen)) continue;
        // The union grows `text` to the bounding box of every text-like pixel in the cell.
        if (LooksLikeText(looks.pictures, x, y, after.pixel(on_screen))) text |= QRect(x, y, 1, 1);
      }
    }
    if (!text.isNull()) {
      // The box is clipped to its cell so the margin never hides a neighbouring cell's pixels.
      left_out.Add(
          text.adjusted(-kTextMargin, -kTextMargin, kTextMargin, kTextMargin).intersected(cell));
    }
  }
  if (mismatches != nullptr) *mismatches = after.copy();
  for (int y = 0; y < where.height(); ++y) {
    for (int x = 0; x < where.width(); ++x) {
      if (!InsideMask(looks.mask, x, y)) continue;
      ++m.window;
      const QPoint on_screen = where.topLeft() + QPoint(x, y);
      if (!after.rect().contains(on_screen)) {
        ++m.offScreen;
        continue;
      }
      if (left_out.Has(x, y) || !normal.rect().contains(x, y)) continue;
      // Where the screen before already looked like the normal picture, a match would prove
      // nothing, so such pixels are not telling.
      if (Near(normal.pixel(x, y), before.pixel(on_screen))) continue;
      ++m.telling;
      const QRgb shown = after.pixel(on_screen);
      const bool found =
          std::any_of(looks.pictures.begin(), looks.pictures.end(), [&](const QImage& picture) {
            return picture.rect().contains(x, y) && Near(picture.pixel(x, y), shown);
          });
      if (found) {
        ++m.matching;
      } else if (mismatches != nullptr) {
        mismatches->setPixel(on_screen, qRgb(255, 0, 0));
      }
    }
  }
  return m;
}

}  // namespace devero::testing
