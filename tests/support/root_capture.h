#pragma once

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

struct _XDisplay;

namespace devero::testing {

// What an X server shows. Pictures come from one XGetImage of the root window, which reads the
// screen as composed: `xwd -root` reads every window with its own colormap apart, and Qt gives
// its windows one, so overlapping menus and dialogs would come out as black boxes.
class XScreen {
 public:
  // A top-level window that the server shows.
  struct Window {
    unsigned long id = 0;
    std::string title;  // _NET_WM_NAME, else WM_NAME
    QRect rect;         // on the screen
  };

  explicit XScreen(const std::string& display);
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  bool connected() const { return display_ != nullptr; }
  QSize size() const;
  // The whole screen, RGB32.
  QImage Capture() const;
  // The mapped top-level windows, bottom-most first.
  std::vector<Window> ViewableWindows() const;

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace devero::testing
