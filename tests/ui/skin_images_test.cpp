/*
 * Tests StatePicture and SkinImages with noise pictures, so that any pixel taken from the wrong
 * place shows. A StatePicture is built from a state look and its normal picture. The tests expect
 * it to hold only the tiles where the look differs, and to keep the look whole when the normal
 * picture is null or differs in size or pixel format, or when every pixel differs. Either way,
 * Pixels(area) must equal look.copy(area). SkinImages, rooted in a temporary directory, is checked
 * for prefetching, looks, releasing, byte accounting and picking up files rewritten with later
 * modification times.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <filesystem>
#include <random>

#include "support/temp_dir.h"
#include "ui/skin_images.h"
#include "ui/state_picture.h"

namespace devero::ui {
namespace {

namespace fs = std::filesystem;

// A picture of noise, so that any pixel taken from the wrong place shows.
QImage Noise(QSize size, unsigned seed) {
  QImage image(size, QImage::Format_RGB32);
  // A fixed seed gives the same picture on every run, so a failure can be reproduced.
  std::mt19937 random(seed);
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x)
      line[x] = 0xFF000000u | (random() & 0xFFFFFFu);
  }
  return image;
}

// `normal` with rectangles of other noise, as a skin's over or down look has its controls.
QImage WithControls(const QImage& normal, const std::vector<QRect>& controls, unsigned seed) {
  QImage look = normal.copy();
  QPainter p(&look);
  for (const QRect& r : controls)
    p.drawImage(r.topLeft(), Noise(r.size(), seed++));
  return look;
}

// Areas that start and end inside tiles, on tile edges, on the picture's last row and column.
std::vector<QRect> Areas(QSize size) {
  // The fixed areas are the whole picture, its first and last pixel, a 2x2 square at (15, 15) and
  // a 16-wide full-height strip at x 16.
  std::vector<QRect> areas{QRect(QPoint(), size), QRect(0, 0, 1, 1),
                           QRect(size.width() - 1, size.height() - 1, 1, 1), QRect(15, 15, 2, 2),
                           QRect(16, 0, 16, size.height())};
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    const int x = static_cast<int>(random() % size.width());
    const int y = static_cast<int>(random() % size.height());
    // Widths and heights run from 1 up to the space left, so each area stays inside the picture:
    // at x 200 of width 203, w is 1 to 3.
    const int w = 1 + static_cast<int>(random() % (size.width() - x));
    const int h = 1 + static_cast<int>(random() % (size.height() - y));
    areas.emplace_back(x, y, w, h);
  }
  return areas;
}

struct LookCase {
  const char* name;
  QImage normal;
  QImage look;
  bool whole;
};

TEST(StatePicture, ReadsExactlyAsTheWholeLook) {
  const QSize size(203, 77);  // no multiple of the tile size
  const QImage normal = Noise(size, 1);
  // Only the first two cases, where the look and normal share size and format, are expected to be
  // held in parts.
  const std::vector<LookCase> cases{
      {"a few controls", normal,
       WithControls(normal, {{3, 5, 40, 20}, {150, 60, 53, 17}, {100, 30, 1, 1}}, 2), false},
      {"no control", normal, normal.copy(), false},
      {"every pixel differs", normal, Noise(size, 3), true},
      {"another size", normal, Noise(QSize(50, 40), 4), true},
      {"no normal picture", QImage(), WithControls(normal, {{0, 0, 10, 10}}, 5), true},
      {"another pixel layout", normal.convertToFormat(QImage::Format_ARGB32), Noise(size, 6), true},
  };
  for (const LookCase& c : cases) {
    // The look comes first and the normal picture second.
    const StatePicture picture(c.look, c.normal);
    EXPECT_EQ(picture.size(), c.look.size()) << c.name;
    EXPECT_EQ(picture.keptWhole(), c.whole) << c.name;
    for (const QRect& area : Areas(c.look.size())) {
      if (!c.look.rect().contains(area)) continue;
      ASSERT_EQ(picture.Pixels(area), c.look.copy(area))
          << c.name << " at " << area.x() << "," << area.y() << " " << area.width() << "x"
          << area.height();
    }
  }
}

TEST(StatePicture, HoldsOnlyTheTilesThatDiffer) {
  const QImage normal = Noise(QSize(1000, 660), 1);
  const QImage look = WithControls(normal, {{20, 20, 120, 30}, {500, 400, 200, 40}}, 2);
  const StatePicture picture(look, normal);
  // The two controls cover a small part of the 1000x660 picture, so the held tiles must take less
  // than a tenth of the look's bytes.
  EXPECT_LT(picture.HeldBytes(), look.sizeInBytes() / 10);
  // A look equal to its normal picture holds no bytes, and a null look gives a null picture.
  EXPECT_EQ(StatePicture(normal, normal).HeldBytes(), 0);
  EXPECT_TRUE(StatePicture(QImage(), normal).isNull());
}

class SkinImagesTest : public ::testing::Test {
 protected:
  // Each save gets a later file time, so that a rewrite of the same size is seen too.
  void Save(const char* name, const QImage& image) {
    const fs::path file = dir_.path() / name;
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
    stamp_ += std::chrono::seconds(1);
    fs::last_write_time(file, stamp_);
  }

  testing::TempDir dir_;
  // dir_ is declared first, so the directory exists before images_ is built on its path.
  SkinImages images_{dir_.path()};
  fs::file_time_type stamp_ = fs::file_time_type::clock::now();
};

TEST_F(SkinImagesTest, PrefetchedPicturesAreThoseOfTheFiles) {
  const QImage normal = Noise(QSize(64, 48), 1);
  const QImage down = WithControls(normal, {{5, 5, 20, 10}}, 2);
  Save("page_normal.png", normal);
  Save("page_down.png", down);
  // Paths start with a separator and are taken inside the directory; tests use both backslash and
  // slash.
  images_.Prefetch("\\page_normal.png");
  images_.PrefetchLook("\\page_down.png", "\\page_normal.png");
  EXPECT_EQ(images_.Get("\\page_normal.png"), normal);
  const StatePicture& look = images_.Look("\\page_down.png", "\\page_normal.png");
  EXPECT_FALSE(look.keptWhole());
  EXPECT_EQ(look.Pixels(look.rect()), down);
  // Nothing to decode: a missing picture stays null.
  images_.Prefetch("\\missing.png");
  EXPECT_TRUE(images_.Get("\\missing.png").isNull());
}

// A file changed on disk is what the next lookup shows, whether it changed after its decode,
// between a prefetch and the lookup, or (for a look) through its normal picture only.
TEST_F(SkinImagesTest, AChangedFileIsPickedUp) {
  const QImage first = Noise(QSize(64, 48), 1);
  const QImage second = Noise(QSize(64, 48), 2);
  Save("page_normal.png", first);
  EXPECT_EQ(images_.Get("/page_normal.png"), first);
  Save("page_normal.png", second);
  EXPECT_EQ(images_.Get("/page_normal.png"), second);

  images_.Prefetch("/page_normal.png");
  Save("page_normal.png", first);
  EXPECT_EQ(images_.Get("/page_normal.png"), first);

  const QImage over = WithControls(first, {{0, 0, 30, 20}}, 3);
  Save("page_over.png", over);
  // After the prefetch the normal picture is rewritten, yet the look still reads as the over
  // picture on disk, and again after a second change.
  images_.PrefetchLook("/page_over.png", "/page_normal.png");
  Save("page_normal.png", second);
  const StatePicture& look = images_.Look("/page_over.png", "/page_normal.png");
  EXPECT_EQ(look.Pixels(look.rect()), over);
  Save("page_normal.png", first);
  const StatePicture& again = images_.Look("/page_over.png", "/page_normal.png");
  EXPECT_EQ(again.Pixels(again.rect()), over);
}

TEST_F(SkinImagesTest, ReleasedPicturesHoldNothingAndComeBack) {
  const QImage normal = Noise(QSize(64, 48), 1);
  const QImage down = WithControls(normal, {{5, 5, 20, 10}}, 2);
  Save("page_normal.png", normal);
  Save("page_down.png", down);
  Save("other.png", Noise(QSize(8, 8), 3));
  images_.Look("\\page_down.png", "\\page_normal.png");
  images_.Get("\\other.png");
  const qsizetype other = images_.Get("\\other.png").sizeInBytes();
  // The held bytes are the decoded normal picture, the other picture and the look's own tiles.
  EXPECT_EQ(images_.HeldBytes(),
            normal.sizeInBytes() + other +
                images_.Look("\\page_down.png", "\\page_normal.png").HeldBytes());
  // Releasing the look and its normal picture by path leaves only the other picture held.
  images_.Release("\\page_normal.png");
  images_.Release("\\page_down.png");
  EXPECT_EQ(images_.HeldBytes(), other);
  images_.PrefetchLook("\\page_down.png", "\\page_normal.png");
  images_.ReleaseAll();
  EXPECT_EQ(images_.HeldBytes(), 0);
  // After ReleaseAll the look is decoded again from the files and reads as before.
  const StatePicture& look = images_.Look("\\page_down.png", "\\page_normal.png");
  EXPECT_EQ(look.Pixels(look.rect()), down);
}

}  // namespace
}  // namespace devero::ui
