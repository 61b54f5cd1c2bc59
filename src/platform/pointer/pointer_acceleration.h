#pragma once

#include <optional>

namespace devero {

// Desktops keep the pointer speed as an acceleration from -1 to 1 with 0 unaccelerated; the
// mouse's settings use speeds 1..20 with 10 the neutral speed.
double AccelerationForSpeed(int speed);

// The nearest speed in 1..20; nothing for a value that is not a number.
std::optional<int> SpeedForAcceleration(double acceleration);

}  // namespace devero
