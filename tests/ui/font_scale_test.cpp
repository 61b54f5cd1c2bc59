/*
 * Checks the font base picked for each display scale, and that the tenths-of-a-point size is that
 * base plus ten; scales such as 1.1, 0.5 and 3.0 get 30.
 */
#include "ui/font_scale.h"

#include <gtest/gtest.h>

namespace devero {
namespace {

TEST(FontSize, BaseFollowsTheDisplayScale) {
  struct Case {
    float scale;
    int base;
  };
  for (const Case& c : {Case{1.0f, 87}, Case{1.25f, 63}, Case{1.5f, 53}, Case{1.75f, 43},
                        Case{2.0f, 43}, Case{1.1f, 30}, Case{0.5f, 30}, Case{3.0f, 30}}) {
    EXPECT_EQ(FontBaseForScale(c.scale), c.base) << c.scale;
    EXPECT_EQ(FontTenthsOfPointForScale(c.scale), c.base + 10) << c.scale;
  }
  EXPECT_EQ(FontTenthsOfPointForScale(105.6f / 96.0f), 40);  // 110 %: 4.0 points
}

}  // namespace
}  // namespace devero
