#pragma once

#include <QImage>
#include <QRect>
#include <vector>

namespace devero::ui {

// A skinned window's over, down or unavailable look, held as the tiles that differ from the
// window's normal picture (controls cover a part of the window only; the rest is the normal
// picture's pixels, shared with it). It reads exactly as the whole picture would.
class StatePicture {
 public:
  // Square tiles of this many pixels are kept or left out.
  static constexpr int kTile = 16;
  // A look that differs in more of its tiles than this share is kept whole.
  static constexpr double kWholeShare = 0.75;

  StatePicture() = default;
  // A look of another size or pixel layout than its normal picture is kept whole; a null look
  // gives a null picture.
  StatePicture(const QImage& look, const QImage& normal);

  bool isNull() const { return size_.isEmpty(); }
  QSize size() const { return size_; }
  QRect rect() const { return QRect(QPoint(), size_); }
  bool keptWhole() const { return !whole_.isNull(); }
  // The look's pixels in `area` (the part of it inside rect()).
  QImage Pixels(const QRect& area) const;
  // Bytes of pixels held besides the normal picture's.
  qsizetype HeldBytes() const;

 private:
  struct Strip {
    QRect rect;
    QImage pixels;
  };

  QImage normal_;
  QImage whole_;
  // Runs of differing tiles, band (kTile rows) by band, left to right; band b's strips are
  // strips_[band_start_[b]] up to strips_[band_start_[b + 1]].
  std::vector<Strip> strips_;
  std::vector<size_t> band_start_;
  QSize size_;
};

}  // namespace devero::ui
