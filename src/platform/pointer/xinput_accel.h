#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace devero {

// What the X server answered for one device's "libinput Accel Speed" property.
struct XiPropertyValue {
  bool is_float = false;  // the property's type is the FLOAT atom
  int format = 0;         // 8, 16 or 32 bits per item; 0 when the device has no such property
  unsigned long items = 0;
  const unsigned char* data = nullptr;  // `items` items of `format` bits
};

// One input device with the acceleration it holds, nothing when it has no usable property.
struct XiAccelDevice {
  int id = 0;
  bool master = false;
  std::optional<float> acceleration;
};

// The libinput driver keeps the acceleration as one 32-bit float item of type FLOAT.
std::optional<float> DecodeAccelSpeed(const XiPropertyValue& value);
uint32_t EncodeAccelSpeed(float acceleration);

// The devices whose acceleration is set: every physical device that holds it. Master devices
// only stand for the physical ones.
std::vector<int> AccelDeviceIds(const std::vector<XiAccelDevice>& devices);

}  // namespace devero
