#include "ui/menu_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace devero::ui {
namespace {

TEST(PlaceMenu, KeepsEveryMenuInsideTheScreen) {
  struct Case {
    std::string name;
    QPoint wanted;
    QSize size;
    std::optional<int> bottom_when_above;
    std::optional<int> right_when_left;
    bool prefer_left;
    QRect screen;
    QPoint placed;
  };
  const QRect full_hd(0, 0, 1920, 1080);
  const QRect small(0, 0, 800, 600);
  // A second screen to the right, with a panel along its top.
  const QRect second(1920, 30, 1280, 994);
  constexpr int kFar = 1 << 30;
  const Case cases[] = {
      {"fits where wanted", {100, 100}, {200, 360}, 60, std::nullopt, false, full_hd, {100, 100}},
      {"touches the bottom right corner",
       {1720, 720},
       {200, 360},
       680,
       1720,
       false,
       full_hd,
       {1720, 720}},
      {"off the bottom: above its control",
       {500, 884},
       {200, 360},
       840,
       {},
       false,
       full_hd,
       {500, 480}},
      {"off the bottom without a control: up",
       {500, 884},
       {200, 360},
       {},
       {},
       false,
       full_hd,
       {500, 720}},
      {"no room above the control: up", {10, 300}, {200, 360}, 250, {}, false, small, {10, 240}},
      {"control below the screen: up", {10, 700}, {200, 360}, 650, {}, false, small, {10, 240}},
      {"off the right edge: left", {1800, 100}, {200, 360}, 60, {}, false, full_hd, {1720, 100}},
      {"cascade off the right: left of its parent",
       {1900, 100},
       {180, 240},
       {},
       1700,
       false,
       full_hd,
       {1520, 100}},
      {"cascade without room on either side",
       {700, 0},
       {180, 240},
       {},
       100,
       false,
       small,
       {620, 0}},
      {"cascade off the bottom: up beside its parent",
       {1000, 950},
       {180, 240},
       {},
       820,
       false,
       full_hd,
       {1000, 840}},
      {"cascade going on to the left", {500, 100}, {180, 240}, {}, 320, true, full_hd, {140, 100}},
      {"cascade to the left without room there",
       {200, 100},
       {180, 240},
       {},
       20,
       true,
       full_hd,
       {200, 100}},
      {"above the top", {100, -40}, {144, 96}, 10, {}, false, full_hd, {100, 0}},
      {"left of the screen", {-50, 100}, {200, 360}, 60, {}, false, full_hd, {0, 100}},
      {"taller than the screen: its first rows on it",
       {0, 100},
       {200, 700},
       60,
       {},
       false,
       small,
       {0, 0}},
      {"second screen with a panel", {3100, 900}, {200, 360}, 860, {}, false, second, {3000, 500}},
      {"second screen: under the panel", {2000, 10}, {200, 100}, {}, {}, false, second, {2000, 30}},
      {"far off", {kFar, kFar}, {200, 360}, kFar, {}, false, full_hd, {1720, 720}},
      {"far off the other way", {-kFar, -kFar}, {200, 360}, -kFar, -kFar, false, full_hd, {0, 0}},
      {"no screen known", {5000, 5000}, {200, 360}, {}, {}, false, QRect(), {5000, 5000}},
  };
  for (const Case& c : cases) {
    MenuOpening opening{c.wanted, c.size, c.bottom_when_above, c.right_when_left, c.prefer_left};
    EXPECT_EQ(PlaceMenu(opening, c.screen), c.placed) << c.name;
  }
}

}  // namespace
}  // namespace devero::ui
