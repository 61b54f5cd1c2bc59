/*
 * Tests the pure encoding and selection helpers behind the libinput pointer speed.
 * EncodeAccelSpeed and DecodeAccelSpeed map a float to one 32-bit property item and back, and
 * DecodeAccelSpeed rejects anything that is not a single numeric float item. AccelDeviceIds picks
 * the devices whose speed should be written.
 */
#include "platform/pointer/xinput_accel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace devero {
namespace {

TEST(XinputAccel, TheAccelerationIsOneIeeeFloatItem) {
  struct Case {
    float acceleration;
    uint32_t bits;
  };
  // Each pair gives a float and the bit pattern the test requires for it; decoding reads that
  // pattern back as the same float.
  for (const Case& c : {Case{0.0f, 0x00000000}, Case{0.4f, 0x3ECCCCCD}, Case{-1.0f, 0xBF800000},
                        Case{1.0f, 0x3F800000}, Case{-0.9f, 0xBF666666}}) {
    EXPECT_EQ(EncodeAccelSpeed(c.acceleration), c.bits) << c.acceleration;
    // The item points into the case's own bits, so it stays valid for the duration of the decode.
    const XiPropertyValue value{true, 32, 1, reinterpret_cast<const unsigned char*>(&c.bits)};
    EXPECT_EQ(DecodeAccelSpeed(value), c.acceleration) << c.acceleration;
  }
}

TEST(XinputAccel, OtherPropertiesAreNotAnAcceleration) {
  const uint32_t half = EncodeAccelSpeed(0.5f);
  const uint32_t nan = EncodeAccelSpeed(std::numeric_limits<float>::quiet_NaN());
  const auto* data = reinterpret_cast<const unsigned char*>(&half);
  struct Case {
    const char* what;
    XiPropertyValue value;
  };
  // Each case differs from the accepted value at the end in only one respect. "an integer" differs
  // only in its first field, so that field is what marks a float-typed property.
  for (const Case& c : {
           Case{"missing", XiPropertyValue{false, 0, 0, nullptr}},
           Case{"an integer", XiPropertyValue{false, 32, 1, data}},
           Case{"8-bit items", XiPropertyValue{true, 8, 4, data}},
           Case{"no item", XiPropertyValue{true, 32, 0, data}},
           Case{"not a number",
                XiPropertyValue{true, 32, 1, reinterpret_cast<const unsigned char*>(&nan)}},
       }) {
    // NaN is rejected even though it is a well-formed single float item.
    EXPECT_FALSE(DecodeAccelSpeed(c.value)) << c.what;
  }
  EXPECT_EQ(DecodeAccelSpeed(XiPropertyValue{true, 32, 1, data}), 0.5f);
}

TEST(XinputAccel, EveryPhysicalDeviceWithThePropertyIsSet) {
  const std::vector<XiAccelDevice> devices{
      {2, true, std::nullopt},    // the virtual core pointer
      {3, true, std::nullopt},    // the virtual core keyboard
      {4, false, std::nullopt},   // XTEST pointer
      {9, false, 0.0f},           // a mouse
      {10, false, std::nullopt},  // a keyboard
      {11, false, -0.5f},         // a touchpad
      {12, true, 0.0f},           // a master would only stand for its slaves
  };
  // Only ids 9 and 11 remain: the entries whose second field is false and that carry a value. Id
  // 12 has a value but is excluded by its true second field.
  EXPECT_EQ(AccelDeviceIds(devices), (std::vector<int>{9, 11}));
  // An empty device list gives an empty result.
  EXPECT_TRUE(AccelDeviceIds({}).empty());
}

}  // namespace
}  // namespace devero
