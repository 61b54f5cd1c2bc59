#pragma once

#include <QMenu>

namespace devero::ui {

// The tray icon's menu in the program's own colours: items on RGB(0, 120, 153) in white, the
// selected item in a blue-to-cyan gradient, 20 pixels high, the text 10 pixels from the left.
class TrayMenu : public QMenu {
 public:
  explicit TrayMenu(QWidget* parent = nullptr);
};

}  // namespace devero::ui
