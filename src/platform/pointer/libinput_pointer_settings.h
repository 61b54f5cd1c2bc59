#pragma once

#include "platform/pointer/pointer_settings.h"

namespace devero {

// What the X display offers for the pointer speed.
enum class X11PointerKind { kNoDisplay, kCore, kLibinput };

// kLibinput when a device has the libinput driver's acceleration property, kCore for any other
// reachable display.
X11PointerKind ProbeX11Pointer();

// The pointer speed on an Xorg server with the libinput driver: the XInput2 property
// "libinput Accel Speed" of every device that has it (the driver ignores the core pointer
// control). The speed read is the first such device's. No wheel lines setting.
class X11LibinputPointerSettings final : public PointerSettings {
 public:
  std::optional<int> GetMouseSpeed() override;
  bool SetMouseSpeed(int speed) override;
  std::optional<int> GetWheelScrollLines() override { return std::nullopt; }
  bool SetWheelScrollLines(int) override { return false; }
};

}  // namespace devero
