/*
 * Maps speed s to (s - 10) / 10 clamped to -1..1, and back with rounding: speed 14 gives 0.4, and
 * 0.43 gives 14.
 */
#include "platform/pointer/pointer_acceleration.h"

#include <algorithm>
#include <cmath>

namespace devero {

double AccelerationForSpeed(int speed) {
  return std::clamp((speed - 10) / 10.0, -1.0, 1.0);
}

std::optional<int> SpeedForAcceleration(double acceleration) {
  if (!std::isfinite(acceleration)) return std::nullopt;
  const double speed = std::round(std::clamp(acceleration, -1.0, 1.0) * 10.0 + 10.0);
  return std::clamp(static_cast<int>(speed), 1, 20);
}

}  // namespace devero
