/*
 * Reads and sets the libinput driver's pointer acceleration over XInput2. Each call opens its own
 * display through Open, which succeeds only when the server has XInput 2 and both the property
 * atom and the FLOAT atom already exist. QueryDevices then lists every device with the float it
 * holds. Reads take the first physical device's value, and writes replace the value on every
 * physical device that holds one. An ErrorTrap held for the whole call turns X errors on that
 * display into a failed result instead of ending the process.
 */
#include "platform/pointer/libinput_pointer_settings.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/pointer/pointer_acceleration.h"
#include "platform/pointer/xinput_accel.h"

namespace devero {
namespace {

constexpr char kAccelProperty[] = "libinput Accel Speed";

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Xlib's default error handler ends the program; a device unplugged between the query and the
// change must only fail the change. The handler is process-wide: other displays' errors go on
// to the handler that was there before.
class ErrorTrap {
 public:
  // The lock is taken in the initializer list, before the shared static state is reset, so traps
  // on different threads never mix their display, flag or previous handler.
  explicit ErrorTrap(Display* display) : lock_(Mutex()) {
    display_ = display;
    failed_ = false;
    previous_ = XSetErrorHandler(&ErrorTrap::Handle);
  }
  // The previous handler is restored while the lock is still held; lock_ is released only after
  // this body has run.
  ~ErrorTrap() { XSetErrorHandler(previous_); }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  bool failed() const { return failed_; }

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  // Errors from the trapped display are swallowed and recorded; errors from any other display go
  // to the earlier handler, or are dropped when there was none.
  static int Handle(Display* display, XErrorEvent* event) {
    if (display == display_) {
      failed_ = true;
      return 0;
    }
    return previous_ != nullptr ? previous_(display, event) : 0;
  }

  std::lock_guard<std::mutex> lock_;
  static inline Display* display_ = nullptr;
  static inline bool failed_ = false;
  static inline XErrorHandler previous_ = nullptr;
};

struct Session {
  DisplayPtr display;
  Atom accel = None;
  Atom float_type = None;
};

// A display with XInput 2 on which some device has the property.
std::optional<Session> Open() {
  Session s;
  s.display.reset(XOpenDisplay(nullptr));
  if (!s.display) return std::nullopt;
  int opcode = 0;
  int event = 0;
  int error = 0;
  if (!XQueryExtension(s.display.get(), "XInputExtension", &opcode, &event, &error))
    return std::nullopt;
  int major = 2;
  int minor = 0;
  // Requests XInput 2.0; any status but Success refuses the session.
  if (XIQueryVersion(s.display.get(), &major, &minor) != Success) return std::nullopt;
  // Atoms that nobody made yet mean that no driver offers the property.
  s.accel = XInternAtom(s.display.get(), kAccelProperty, True);
  s.float_type = XInternAtom(s.display.get(), "FLOAT", True);
  if (s.accel == None || s.float_type == None) return std::nullopt;
  return s;
}

std::vector<XiAccelDevice> QueryDevices(const Session& s) {
  std::vector<XiAccelDevice> out;
  int count = 0;
  XIDeviceInfo* info = XIQueryDevice(s.display.get(), XIAllDevices, &count);
  if (info == nullptr) return out;
  for (int i = 0; i < count; ++i) {
    XiAccelDevice device;
    device.id = info[i].deviceid;
    device.master = info[i].use == XIMasterPointer || info[i].use == XIMasterKeyboard;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytes_after = 0;
    unsigned char* data = nullptr;
    // Reads one 32-bit item from offset 0 without deleting the property; a device without it still
    // goes into the list, with no acceleration.
    if (XIGetProperty(s.display.get(), device.id, s.accel, 0, 1, False, AnyPropertyType, &type,
                      &format, &items, &bytes_after, &data) == Success) {
      device.acceleration =
          DecodeAccelSpeed(XiPropertyValue{type == s.float_type, format, items, data});
    }
    if (data != nullptr) XFree(data);
    out.push_back(device);
  }
  XIFreeDeviceInfo(info);
  return out;
}

}  // namespace

X11PointerKind ProbeX11Pointer() {
  // A reachable display without XInput 2 or the atoms counts as kCore, not kNoDisplay; this first
  // connection only tells the two apart and is closed before Open makes its own.
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) return X11PointerKind::kNoDisplay;
  display.reset();
  std::optional<Session> s = Open();
  if (!s) return X11PointerKind::kCore;
  ErrorTrap trap(s->display.get());
  const bool any = !AccelDeviceIds(QueryDevices(*s)).empty();
  return any ? X11PointerKind::kLibinput : X11PointerKind::kCore;
}

std::optional<int> X11LibinputPointerSettings::GetMouseSpeed() {
  std::optional<Session> s = Open();
  if (!s) return std::nullopt;
  ErrorTrap trap(s->display.get());
  for (const XiAccelDevice& d : QueryDevices(*s)) {
    if (!d.master && d.acceleration) return SpeedForAcceleration(*d.acceleration);
  }
  return std::nullopt;
}

bool X11LibinputPointerSettings::SetMouseSpeed(int speed) {
  std::optional<Session> s = Open();
  if (!s) return false;
  ErrorTrap trap(s->display.get());
  const std::vector<int> ids = AccelDeviceIds(QueryDevices(*s));
  uint32_t item = EncodeAccelSpeed(static_cast<float>(AccelerationForSpeed(speed)));
  for (int id : ids) {
    // The float's bits go out as one 32-bit FLOAT item: for speed 14, acceleration 0.4 goes to
    // every listed device.
    XIChangeProperty(s->display.get(), id, s->accel, s->float_type, 32, XIPropModeReplace,
                     reinterpret_cast<unsigned char*>(&item), 1);
  }
  // XSync waits for the server to process the requests, so errors reach the trap before failed()
  // is checked; no device or any error gives false.
  XSync(s->display.get(), False);
  return !ids.empty() && !trap.failed();
}

}  // namespace devero
