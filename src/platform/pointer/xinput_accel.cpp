/*
 * Converts the driver's acceleration between the raw 32-bit property item and a float, and picks
 * the devices to write.
 */
#include "platform/pointer/xinput_accel.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace devero {

std::optional<float> DecodeAccelSpeed(const XiPropertyValue& value) {
  if (!value.is_float || value.format != 32 || value.items < 1 || value.data == nullptr)
    return std::nullopt;
  uint32_t bits = 0;
  // memcpy avoids reading the bytes through a misaligned float pointer; NaN and infinities are
  // refused below.
  std::memcpy(&bits, value.data, sizeof bits);
  const float acceleration = std::bit_cast<float>(bits);
  if (!std::isfinite(acceleration)) return std::nullopt;
  return acceleration;
}

uint32_t EncodeAccelSpeed(float acceleration) {
  return std::bit_cast<uint32_t>(acceleration);
}

std::vector<int> AccelDeviceIds(const std::vector<XiAccelDevice>& devices) {
  std::vector<int> ids;
  for (const XiAccelDevice& d : devices) {
    if (!d.master && d.acceleration) ids.push_back(d.id);
  }
  return ids;
}

}  // namespace devero
