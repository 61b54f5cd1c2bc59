/*
 * Compares a look with its normal picture in kTile squares, band by band. Neighbouring differing
 * tiles in a band join into strips copied from the look. Pixels then rebuilds any area by copying
 * the normal pixels and pasting the overlapping strips on top. When the layouts differ, or too
 * many tiles differ, the whole look is kept and Pixels copies straight from it.
 */
#include "ui/state_picture.h"

#include <algorithm>
#include <cstring>

namespace devero::ui {
namespace {

bool SameLayout(const QImage& a, const QImage& b) {
  // The raw byte compares and copies below assume 4 bytes per pixel, so only 32-bit images
  // qualify.
  return a.size() == b.size() && a.format() == b.format() && a.depth() == 32;
}

bool TileDiffers(const QImage& a, const QImage& b, int left, int top, int width, int height) {
  // Compares width * 4 bytes per scan line, starting left * 4 bytes into it.
  const size_t bytes = static_cast<size_t>(width) * 4;
  for (int y = top; y < top + height; ++y) {
    if (std::memcmp(a.constScanLine(y) + left * 4, b.constScanLine(y) + left * 4, bytes) != 0)
      return true;
  }
  return false;
}

// Copies `from` of `source` into `target` at `to`; both 32 bits per pixel.
void CopyPixels(QImage& target, QPoint to, const QImage& source, const QRect& from) {
  const size_t bytes = static_cast<size_t>(from.width()) * 4;
  for (int row = 0; row < from.height(); ++row) {
    std::memcpy(target.scanLine(to.y() + row) + to.x() * 4,
                source.constScanLine(from.y() + row) + from.x() * 4, bytes);
  }
}

}  // namespace

StatePicture::StatePicture(const QImage& look, const QImage& normal) : size_(look.size()) {
  if (look.isNull()) return;
  if (!SameLayout(look, normal)) {
    whole_ = look;
    return;
  }
  const int w = look.width();
  const int h = look.height();
  // Rounds up: h 40 with kTile 16 gives 3 bands, the last 8 rows high.
  const int bands = (h + kTile - 1) / kTile;
  const int columns = (w + kTile - 1) / kTile;
  std::vector<QRect> runs;
  size_t differing = 0;
  std::vector<size_t> run_start{0};
  for (int band = 0; band < bands; ++band) {
    const int top = band * kTile;
    const int height = std::min(kTile, h - top);
    int run_left = -1;
    // The extra pass at column == columns counts as not differing, which closes a run reaching the
    // right edge.
    for (int column = 0; column <= columns; ++column) {
      const int left = column * kTile;
      const bool differs = column < columns &&
                           TileDiffers(look, normal, left, top, std::min(kTile, w - left), height);
      differing += differs ? 1 : 0;
      if (differs && run_left < 0) run_left = left;
      if (!differs && run_left >= 0) {
        // min(left, w) trims a run to the image: with w 40, a run from 32 closed at left 48 is 8
        // wide.
        runs.emplace_back(run_left, top, std::min(left, w) - run_left, height);
        run_left = -1;
      }
    }
    // After band b this holds the runs found so far, so band b's strips lie between entries b and
    // b + 1.
    run_start.push_back(runs.size());
  }
  // With 3 x 3 tiles the limit is 6.75, so 7 or more differing tiles keep the look whole.
  if (static_cast<double>(differing) > kWholeShare * bands * columns) {
    whole_ = look;
    return;
  }
  normal_ = normal;
  band_start_ = std::move(run_start);
  strips_.reserve(runs.size());
  for (const QRect& r : runs)
    strips_.push_back({r, look.copy(r)});
}

QImage StatePicture::Pixels(const QRect& requested) const {
  // Requests are clipped to the picture; one wholly outside gives a null image.
  const QRect area = requested.intersected(rect());
  if (area.isEmpty()) return {};
  if (!whole_.isNull()) return whole_.copy(area);
  QImage out(area.size(), normal_.format());
  CopyPixels(out, QPoint(), normal_, area);
  const int first_band = area.top() / kTile;
  // Capped at the last band, since band_start_ holds one more entry than there are bands.
  const int last_band = std::min(area.bottom() / kTile, static_cast<int>(band_start_.size()) - 2);
  for (int band = first_band; band <= last_band; ++band) {
    for (size_t i = band_start_[static_cast<size_t>(band)];
         i < band_start_[static_cast<size_t>(band) + 1]; ++i) {
      const Strip& strip = strips_[i];
      const QRect part = strip.rect.intersected(area);
      if (part.isEmpty()) continue;
      // The destination is relative to the area and the source is relative to the strip's own
      // pixels.
      CopyPixels(out, part.topLeft() - area.topLeft(), strip.pixels,
                 part.translated(-strip.rect.topLeft()));
    }
  }
  return out;
}

qsizetype StatePicture::HeldBytes() const {
  // The normal picture is not counted; a picture kept as strips has a null whole_, which adds 0.
  qsizetype bytes = whole_.sizeInBytes();
  for (const Strip& s : strips_)
    bytes += s.pixels.sizeInBytes();
  return bytes;
}

}  // namespace devero::ui
