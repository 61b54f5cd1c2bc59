/*
 * Tests the X11 pointer-speed backends: the core pointer control, and the libinput path that works
 * through the "libinput Accel Speed" device property. Tests that need a server start their own
 * Xvfb and skip when it is missing, pointing DISPLAY at it. ProbeX11Pointer and MakePointerBackend
 * choose between the two controls, or "none" without a display. The fixture gives Xvfb's XTEST
 * pointer the libinput property through its own connection, so the libinput backend can be driven
 * and its stored float checked directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/pointer/libinput_pointer_settings.h"
#include "platform/pointer/pointer_backend.h"
#include "platform/pointer/x11_pointer_settings.h"
#include "support/xvfb.h"

// After gtest: Xlib defines None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace devero {
namespace {

TEST(X11PointerSettings, WithoutADisplayNothingIsSet) {
  // DISPLAY is saved before it is changed, so later tests in the same process still see the
  // caller's value; an unset variable is unset again rather than set to "".
  const char* old = std::getenv("DISPLAY");
  const std::string saved = old ? old : "";
  ::setenv("DISPLAY", ":9999", 1);
  // Display :9999 is assumed to have no server, so every getter yields no value and every setter
  // fails.
  X11PointerSettings pointer;
  EXPECT_FALSE(pointer.GetMouseSpeed());
  EXPECT_FALSE(pointer.SetMouseSpeed(10));
  EXPECT_FALSE(pointer.GetWheelScrollLines());
  if (old) {
    ::setenv("DISPLAY", saved.c_str(), 1);
  } else {
    ::unsetenv("DISPLAY");
  }
}

TEST(X11PointerSettings, SpeedIsTheServersAcceleration) {
  testing::Xvfb server;
  if (!server.running()) GTEST_SKIP() << "Xvfb is not installed";
  ::setenv("DISPLAY", server.display().c_str(), 1);
  X11PointerSettings pointer;
  ASSERT_TRUE(pointer.GetMouseSpeed());
  // On the core control each speed reads back exactly as it was set.
  for (int speed : {1, 6, 10, 20}) {
    EXPECT_TRUE(pointer.SetMouseSpeed(speed));
    EXPECT_EQ(pointer.GetMouseSpeed(), speed);
  }
  EXPECT_TRUE(pointer.SetMouseSpeed(0));  // the server takes no zero acceleration
  EXPECT_EQ(pointer.GetMouseSpeed(), 1);
  // The core control has no wheel-lines setting, so both the get and the set fail.
  EXPECT_FALSE(pointer.GetWheelScrollLines());
  EXPECT_FALSE(pointer.SetWheelScrollLines(3));
  ::unsetenv("DISPLAY");
}

// Xvfb's devices have no libinput driver: the choice falls back to the core pointer control,
// which then does set the speed.
TEST(X11PointerSettings, WithoutLibinputDevicesTheCorePointerIsChosen) {
  testing::Xvfb server;
  if (!server.running()) GTEST_SKIP() << "Xvfb is not installed";
  ::setenv("DISPLAY", server.display().c_str(), 1);
  // The probe must run after DISPLAY is set, because it opens its own connection.
  EXPECT_EQ(ProbeX11Pointer(), X11PointerKind::kCore);
  X11LibinputPointerSettings libinput;
  EXPECT_FALSE(libinput.GetMouseSpeed());
  EXPECT_FALSE(libinput.SetMouseSpeed(14));

  // The session below is not one that selects another backend, so the X11 probe decides.
  PointerBackend backend = MakePointerBackend(PointerSession{"XFCE", "", "/nonexistent"});
  EXPECT_EQ(backend.name(), "x11-core");
  EXPECT_TRUE(backend.problem.empty());
  ASSERT_TRUE(backend.settings->GetMouseSpeed());
  EXPECT_TRUE(backend.settings->SetMouseSpeed(14));
  EXPECT_EQ(backend.settings->GetMouseSpeed(), 14);
  EXPECT_FALSE(backend.settings->GetWheelScrollLines());
  ::unsetenv("DISPLAY");

  // Once DISPLAY is gone, the probe and the backend factory both report that there is nothing to
  // control.
  EXPECT_EQ(ProbeX11Pointer(), X11PointerKind::kNoDisplay);
  EXPECT_EQ(MakePointerBackend(PointerSession{"XFCE", "", "/nonexistent"}).name(), "none");
}

// Xvfb has no libinput driver, but any client may give a device a property: the XTEST pointer
// gets the driver's acceleration property, and the backend works with it as with a real one.
class LibinputPropertyOnXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << "Xvfb is not installed";
    ::setenv("DISPLAY", server_.display().c_str(), 1);
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    // XI 2.0 must be announced before the XI2 property calls below.
    int major = 2;
    int minor = 0;
    ASSERT_EQ(XIQueryVersion(display_, &major, &minor), Success);
    accel_ = XInternAtom(display_, "libinput Accel Speed", False);
    float_ = XInternAtom(display_, "FLOAT", False);
    int count = 0;
    XIDeviceInfo* info = XIQueryDevice(display_, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
      // Only the XTEST slave pointer gets the property; master devices and keyboards are skipped.
      if (info[i].use == XISlavePointer && std::strstr(info[i].name, "XTEST") != nullptr)
        device_ = info[i].deviceid;
    }
    XIFreeDeviceInfo(info);
    // A device id of 0 means that no XTEST pointer was found.
    ASSERT_GT(device_, 0);
  }
  void TearDown() override {
    if (display_ != nullptr) XCloseDisplay(display_);
    ::unsetenv("DISPLAY");
  }

  void Store(float acceleration) {
    uint32_t item = 0;
    // The float's bits are copied into a 32-bit item, since XI properties carry raw items of the
    // declared format.
    std::memcpy(&item, &acceleration, sizeof item);
    XIChangeProperty(display_, device_, accel_, float_, 32, XIPropModeReplace,
                     reinterpret_cast<unsigned char*>(&item), 1);
    // XSync makes the change reach the server before the code under test reads it over another
    // connection.
    XSync(display_, False);
  }
  std::optional<float> Stored() {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<float> value;
    // Only one FLOAT item of format 32 counts; anything else leaves the result empty.
    if (XIGetProperty(display_, device_, accel_, 0, 1, False, AnyPropertyType, &type, &format,
                      &items, &after, &data) == Success &&
        type == float_ && format == 32 && items == 1) {
      float f = 0;
      std::memcpy(&f, data, sizeof f);
      value = f;
    }
    // Data that XIGetProperty returns is freed even when the checks fail.
    if (data != nullptr) XFree(data);
    return value;
  }

  testing::Xvfb server_;
  Display* display_ = nullptr;
  Atom accel_ = None;
  Atom float_ = None;
  int device_ = 0;
};

TEST_F(LibinputPropertyOnXvfb, TheSpeedIsTheDevicesAccelSpeed) {
  // The stored -0.4 reads as speed 6. The cases fit stored = (speed − 10) / 10, so 14 gives 0.4
  // and 20 gives 1.0.
  Store(-0.4f);
  EXPECT_EQ(ProbeX11Pointer(), X11PointerKind::kLibinput);
  EXPECT_EQ(MakePointerBackend(PointerSession{"XFCE", "", "/nonexistent"}).name(), "x11-libinput");
  X11LibinputPointerSettings pointer;
  EXPECT_EQ(pointer.GetMouseSpeed(), 6);
  struct Case {
    int speed;
    float stored;
  };
  for (const Case& c :
       {Case{14, 0.4f}, Case{1, -0.9f}, Case{20, 1.0f}, Case{10, 0.0f}, Case{0, -1.0f}}) {
    ASSERT_TRUE(pointer.SetMouseSpeed(c.speed)) << c.speed;
    EXPECT_EQ(Stored(), c.stored) << c.speed;
    // Speed 0 is stored as -1.0 but reads back as 1, the same floor the core control has.
    EXPECT_EQ(pointer.GetMouseSpeed(), std::max(c.speed, 1)) << c.speed;
  }
  EXPECT_FALSE(pointer.GetWheelScrollLines());
}

TEST_F(LibinputPropertyOnXvfb, APropertyOfAnotherTypeIsNoAcceleration) {
  // An INTEGER property with the right name is not taken as acceleration, so the probe falls back
  // to the core control and the libinput settings refuse to work.
  uint32_t item = 1;
  XIChangeProperty(display_, device_, accel_, XInternAtom(display_, "INTEGER", False), 32,
                   XIPropModeReplace, reinterpret_cast<unsigned char*>(&item), 1);
  XSync(display_, False);
  EXPECT_EQ(ProbeX11Pointer(), X11PointerKind::kCore);
  X11LibinputPointerSettings pointer;
  EXPECT_FALSE(pointer.GetMouseSpeed());
  EXPECT_FALSE(pointer.SetMouseSpeed(14));
}

}  // namespace
}  // namespace devero
