// The check of the real-window tests: it passes for a window drawn from its pictures with texts
// on them, and fails for a window that is black, blank, missing, somewhere else or cut.
#include "window/screen_compare.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <string>

namespace devero::testing {
namespace {

QImage Picture(const char* name) {
  const QImage image(QStringLiteral(DEVERO_SKIN_DIR) + QString::fromLatin1(name));
  return image.convertToFormat(QImage::Format_RGB32);
}

TEST(CompareWindow, TellsAWindowDrawnFromItsPicturesFromOneThatIsNot) {
  const QImage main = Picture("/main_normal.jpg");
  const QImage menu = Picture("/menu1_normal.jpg");
  const QImage over = Picture("/menu1_over.jpg");
  const QImage other = Picture("/MacMenu/MacG_normal.jpg");
  ASSERT_FALSE(main.isNull());
  ASSERT_FALSE(menu.isNull());
  QImage before(1024, 768, QImage::Format_RGB32);
  before.fill(Qt::black);
  QPainter(&before).drawImage(0, 0, main);
  const QRect where(300, 200, menu.width(), menu.height());
  // Texts may stand in each of the 15 rows.
  const int row = menu.height() / 15;
  WindowLooks looks{{menu, over}, QImage(), {}, {}};
  for (int r = 0; r < 15; ++r)
    looks.textCells.push_back(QRect(0, r * row, menu.width(), row));

  struct Case {
    std::string name;
    std::function<void(QPainter&)> draw;  // onto the screen before
    bool shows;
  };
  const Case cases[] = {
      {"drawn with its texts and a hovered row",
       [&](QPainter& p) {
         p.drawImage(where.topLeft(), menu);
         p.drawImage(where.topLeft() + QPoint(0, 3 * row), over,
                     QRect(0, 3 * row, menu.width(), row));
         // Strokes of white where the texts stand.
         for (int r = 0; r < 15; ++r) {
           for (int x = 60; x < 140; x += 7)
             p.fillRect(where.x() + x, where.y() + r * row + 7, 3, row - 14, Qt::white);
         }
       },
       true},
      {"not shown", [](QPainter&) {}, false},
      {"black", [&](QPainter& p) { p.fillRect(where, Qt::black); }, false},
      {"white", [&](QPainter& p) { p.fillRect(where, Qt::white); }, false},
      // The menu's own background colour, without its lines and marks.
      {"blank", [&](QPainter& p) { p.fillRect(where, QColor(0x1E, 0x22, 0x29)); }, false},
      {"another menu's picture", [&](QPainter& p) { p.drawImage(where.topLeft(), other); }, false},
      {"a little to the right",
       [&](QPainter& p) { p.drawImage(where.topLeft() + QPoint(4, 0), menu); }, false},
      {"somewhere else", [&](QPainter& p) { p.drawImage(where.topLeft() + QPoint(250, 0), menu); },
       false},
      {"its lower half covered",
       [&](QPainter& p) {
         p.drawImage(where.topLeft(), menu);
         p.drawImage(where.topLeft() + QPoint(0, where.height() / 2), main,
                     QRect(where.topLeft() + QPoint(0, where.height() / 2), where.size()));
       },
       false},
  };
  for (const Case& c : cases) {
    QImage after = before.copy();
    QPainter p(&after);
    c.draw(p);
    p.end();
    const ScreenMatch m = CompareWindow(before, after, where, looks);
    EXPECT_EQ(m.Shows(), c.shows) << c.name << ": " << m.matching << " of " << m.telling
                                  << " telling pixels, window " << m.window;
  }
  // Part of it off the screen.
  const ScreenMatch cut = CompareWindow(before, before, where.translated(900, 0), looks);
  EXPECT_GT(cut.offScreen, 0);
  EXPECT_FALSE(cut.Shows());
}

TEST(CompareWindow, OnlyTheMasksShapeCounts) {
  const QImage warning = Picture("/warning_normal.jpg");
  const QImage mask = Picture("/warning_mask.jpg");
  ASSERT_FALSE(warning.isNull());
  ASSERT_EQ(mask.size(), warning.size());
  QImage before(800, 600, QImage::Format_RGB32);
  before.fill(QColor(90, 10, 10));
  QImage after = before.copy();
  const QRect where(100, 100, warning.width(), warning.height());
  // The shaped window: outside its mask the screen keeps what it showed.
  for (int y = 0; y < warning.height(); ++y) {
    for (int x = 0; x < warning.width(); ++x) {
      const QRgb m = mask.pixel(x, y);
      if (!(qRed(m) > 100 && qGreen(m) > 100 && qBlue(m) > 100))
        after.setPixel(where.x() + x, where.y() + y, warning.pixel(x, y));
    }
  }
  const ScreenMatch shaped = CompareWindow(before, after, where, {{warning}, mask, {}, {}});
  EXPECT_TRUE(shaped.Shows()) << shaped.matching << " of " << shaped.telling;
  EXPECT_LT(shaped.window, warning.width() * warning.height());
  // Taken as a rectangle, the corners outside the shape do not show the picture.
  const ScreenMatch square = CompareWindow(before, after, where, {{warning}, QImage(), {}, {}});
  EXPECT_LT(square.matching, square.telling);
}

}  // namespace
}  // namespace devero::testing
