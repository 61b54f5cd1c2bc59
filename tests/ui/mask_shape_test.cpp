#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <functional>
#include <string>

#include "support/temp_dir.h"
#include "ui/mask_region.h"
#include "ui/mask_shape.h"
#include "ui/skin_images.h"

namespace devero::ui {
namespace {

namespace fs = std::filesystem;

// A mask as skins have them: dark inside, light outside, rounded, with two holes.
QImage Mask(int holes_at) {
  QImage mask(120, 80, QImage::Format_RGB32);
  mask.fill(Qt::white);
  QPainter p(&mask);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRect(0, 0, 120, 80), 12, 12);
  p.setBrush(Qt::white);
  p.drawEllipse(QPoint(holes_at, 30), 6, 6);
  p.drawEllipse(QPoint(90, holes_at / 2), 5, 5);
  return mask;
}

class MaskShapeTest : public ::testing::Test {
 protected:
  fs::path MaskFile() const { return dir_.path() / "main_mask.png"; }
  fs::path Cache() const { return dir_.path() / "cache"; }

  void SaveMask(const QImage& mask) {
    ASSERT_TRUE(mask.save(QString::fromStdString(MaskFile().string()), "PNG"));
    time_ += std::chrono::seconds(1);
    fs::last_write_time(MaskFile(), time_);
  }

  // The one entry the cache holds.
  fs::path Entry() const {
    for (const auto& e : fs::directory_iterator(Cache()))
      return e.path();
    return {};
  }

  QRegion Decoded() const { return RegionFromMask(SkinImages::Decode(MaskFile())); }

  testing::TempDir dir_;
  fs::file_time_type time_ = fs::file_time_type::clock::now();
};

TEST_F(MaskShapeTest, TheShapeIsKeptAndReadBack) {
  SaveMask(Mask(30));
  const MaskShape first = ShapeOfMask(MaskFile(), Cache());
  EXPECT_EQ(first.region, Decoded());
  EXPECT_EQ(first.size, QSize(120, 80));
  ASSERT_FALSE(Entry().empty());

  // The entry answers for the mask as long as its path, size and time stay: a mask of the same
  // size and time that no longer decodes still gets the kept shape.
  const auto size = fs::file_size(MaskFile());
  testing::WriteFile(MaskFile(), std::string(size, 'x'));
  fs::last_write_time(MaskFile(), time_);
  const MaskShape kept = ShapeOfMask(MaskFile(), Cache());
  EXPECT_EQ(kept.region, first.region);
  EXPECT_EQ(kept.size, first.size);
}

TEST_F(MaskShapeTest, AChangedMaskIsWorkedOutAgain) {
  SaveMask(Mask(30));
  const MaskShape first = ShapeOfMask(MaskFile(), Cache());
  SaveMask(Mask(60));
  const MaskShape second = ShapeOfMask(MaskFile(), Cache());
  EXPECT_NE(second.region, first.region);
  EXPECT_EQ(second.region, Decoded());
}

TEST_F(MaskShapeTest, DamagedEntriesAreWorkedOutAgain) {
  SaveMask(Mask(30));
  const QRegion expected = Decoded();
  ASSERT_GT(expected.rectCount(), 3);
  struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
  };
  const Damage damages[] = {
      {"cut short", [](std::string& b) { b.resize(b.size() - 4); }},
      {"another format", [](std::string& b) { b[0] = 'X'; }},
      {"a byte too many", [](std::string& b) { b.push_back('\0'); }},
      {"rectangles out of order",
       [](std::string& b) {
         // The last two rectangles (16 bytes each) swapped.
         const std::string last = b.substr(b.size() - 16);
         b.replace(b.size() - 16, 16, b.substr(b.size() - 32, 16));
         b.replace(b.size() - 32, 16, last);
       }},
      {"a rectangle outside the mask",
       [](std::string& b) {
         const int32_t far = 5000;
         b.replace(b.size() - 16, 4, reinterpret_cast<const char*>(&far), 4);
       }},
      {"more rectangles than pixels",
       [count = expected.rectCount()](std::string& b) {
         // The count sits just before the rectangles.
         const uint32_t huge = 0xFFFFFFFFu;
         b.replace(b.size() - 16 * static_cast<size_t>(count) - 4, 4,
                   reinterpret_cast<const char*>(&huge), 4);
       }},
  };
  for (const Damage& d : damages) {
    ShapeOfMask(MaskFile(), Cache());
    std::string bytes = testing::ReadFile(Entry());
    d.apply(bytes);
    testing::WriteFile(Entry(), bytes);
    const MaskShape shape = ShapeOfMask(MaskFile(), Cache());
    EXPECT_EQ(shape.region, expected) << d.name;
    EXPECT_EQ(shape.size, QSize(120, 80)) << d.name;
    // And the entry is whole again.
    EXPECT_EQ(ShapeOfMask(MaskFile(), Cache()).region, expected) << d.name;
  }
}

TEST_F(MaskShapeTest, WithoutCacheOrMask) {
  SaveMask(Mask(30));
  EXPECT_EQ(ShapeOfMask(MaskFile(), {}).region, Decoded());
  EXPECT_FALSE(fs::exists(Cache()));
  const MaskShape none = ShapeOfMask(dir_.path() / "missing.png", Cache());
  EXPECT_TRUE(none.size.isEmpty());
  EXPECT_TRUE(none.region.isEmpty());
  // A directory that cannot be made is no reason to fail.
  testing::WriteFile(dir_.path() / "file", "x");
  EXPECT_EQ(ShapeOfMask(MaskFile(), dir_.path() / "file" / "cache").region, Decoded());
}

}  // namespace
}  // namespace devero::ui
