/*
 * Checks the mapping between speeds on the 1 to 20 scale and accelerations from -1 to 1, in steps
 * of 0.1 with 10 at 0. Out-of-range speeds clamp to the ends. An acceleration maps to the nearest
 * speed within 1 to 20, so 0.06 gives 11 and -0.96 gives 1. Non-finite accelerations give no
 * speed.
 */
#include "platform/pointer/pointer_acceleration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace devero {
namespace {

TEST(PointerAcceleration, SpeedsBecomeAccelerations) {
  struct Case {
    int speed;
    double acceleration;
  };
  for (const Case& c : {Case{1, -0.9}, Case{6, -0.4}, Case{10, 0.0}, Case{14, 0.4}, Case{20, 1.0},
                        // what the download sends for step 0, and values beyond the scale
                        Case{0, -1.0}, Case{-7, -1.0}, Case{21, 1.0}, Case{255, 1.0}}) {
    EXPECT_DOUBLE_EQ(AccelerationForSpeed(c.speed), c.acceleration) << c.speed;
  }
}

TEST(PointerAcceleration, AccelerationsBecomeTheNearestSpeed) {
  struct Case {
    double acceleration;
    int speed;
  };
  for (const Case& c : {Case{-0.9, 1}, Case{-0.4, 6}, Case{0.0, 10}, Case{0.4, 14}, Case{1.0, 20},
                        Case{-1.0, 1}, Case{-0.96, 1}, Case{0.04, 10}, Case{0.06, 11},
                        Case{-0.44, 6}, Case{0.36, 14}, Case{1.5, 20}, Case{-3.0, 1}}) {
    EXPECT_EQ(SpeedForAcceleration(c.acceleration), c.speed) << c.acceleration;
  }
  // Neither NaN nor infinity has a nearest speed.
  EXPECT_FALSE(SpeedForAcceleration(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(SpeedForAcceleration(std::numeric_limits<double>::infinity()));
}

TEST(PointerAcceleration, EverySpeedReadsBackAsItself) {
  for (int speed = 1; speed <= 20; ++speed) {
    // The round trip must also survive narrowing to float.
    EXPECT_EQ(SpeedForAcceleration(AccelerationForSpeed(speed)), speed);
    // The X driver keeps a float.
    EXPECT_EQ(SpeedForAcceleration(static_cast<float>(AccelerationForSpeed(speed))), speed);
  }
}

}  // namespace
}  // namespace devero
