/*
 * Reads an X server's screen and its top-level windows through Xlib. XScreen holds one display
 * connection for its lifetime. Capture converts the root window's image to RGB32: it copies rows
 * directly when the server's pixel layout already matches QRgb, and otherwise converts each pixel
 * through Channel. ViewableWindows lists the root's mapped children, with titles read by
 * TextProperty. Each method returns an empty result when the connection failed.
 */
#include "support/root_capture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace devero::testing {
namespace {

// Returns an 8-bit property of the given type as bytes. The length of 4096 is in 32-bit units, as
// Xlib counts it, so up to 16 KiB is read. Any other type or format, or a missing property, gives
// an empty string.
std::string TextProperty(Display* display, ::Window window, const char* name, Atom type) {
  const Atom property = XInternAtom(display, name, False);
  Atom actual = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual, &format, &items,
                         &after, &data) == Success &&
      data != nullptr) {
    if (actual == type && format == 8) text.assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
  }
  return text;
}

// Bits of one colour channel as its mask shifts them.
int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0)
    ++shift;
  const unsigned long bits = mask >> shift;
  // Scales the channel to 0..255. With mask 0xF800 the shift is 11 and bits is 31, so the field
  // value 31 becomes 255 and 16 becomes 16 * 255 / 31 = 131.
  return static_cast<int>(((pixel >> shift) & bits) * 255 / bits);
}

}  // namespace

XScreen::XScreen(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XScreen::~XScreen() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

QSize XScreen::size() const {
  if (display_ == nullptr) return {};
  const int screen = DefaultScreen(display_);
  return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

QImage XScreen::Capture() const {
  if (display_ == nullptr) return {};
  const QSize s = size();
  XImage* image =
      XGetImage(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(s.width()),
                static_cast<unsigned>(s.height()), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  QImage out(s, QImage::Format_RGB32);
  // Fast path for when each pixel is already 0x00RRGGBB in 32 little-endian bits, the layout that
  // QRgb has on a little-endian host.
  const bool native = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                      image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                      image->byte_order == LSBFirst;
  for (int y = 0; y < s.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    if (native) {
      // Rows are bytes_per_line apart, which can exceed width * 4, so each row is copied on its
      // own. The alpha byte is then set to 0xFF, as RGB32 requires.
      std::memcpy(line, image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line,
                  static_cast<size_t>(s.width()) * 4);
      for (int x = 0; x < s.width(); ++x)
        line[x] |= 0xFF000000u;
      continue;
    }
    for (int x = 0; x < s.width(); ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      line[x] = qRgb(Channel(p, image->red_mask), Channel(p, image->green_mask),
                     Channel(p, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return out;
}

std::vector<XScreen::Window> XScreen::ViewableWindows() const {
  std::vector<Window> windows;
  if (display_ == nullptr) return windows;
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  // XQueryTree gives the children in stacking order, bottom-most first, and that order is kept.
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0)
    return windows;
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes a;
    // IsViewable means the window and all its ancestors are mapped; other windows are skipped.
    if (XGetWindowAttributes(display_, children[i], &a) == 0 || a.map_state != IsViewable) continue;
    Window w;
    w.id = children[i];
    w.title = TextProperty(display_, children[i], "_NET_WM_NAME", utf8);
    if (w.title.empty()) w.title = TextProperty(display_, children[i], "WM_NAME", XA_STRING);
    // Without a window manager a top-level window's position is its own.
    w.rect = QRect(a.x + a.border_width, a.y + a.border_width, a.width, a.height);
    windows.push_back(w);
  }
  if (children != nullptr) XFree(children);
  return windows;
}

}  // namespace devero::testing
