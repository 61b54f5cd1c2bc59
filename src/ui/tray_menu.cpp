/*
 * Gives the menu a style sheet: a teal background with white text and no padding, items at least
 * 20 pixels high with 10 pixels of padding on the left and 16 on the right, selected items in a
 * vertical blue-to-cyan gradient, and separators as one-pixel red lines starting 25 pixels in.
 */
#include "ui/tray_menu.h"

namespace devero::ui {

TrayMenu::TrayMenu(QWidget* parent) : QMenu(parent) {
  setStyleSheet(QStringLiteral(
      "QMenu { background: rgb(0, 120, 153); color: white; border: 1px solid rgb(0, 90, 115); "
      "padding: 0px; }"
      "QMenu::item { background: rgb(0, 120, 153); color: white; min-height: 20px; "
      "padding: 0px 16px 0px 10px; }"
      "QMenu::item:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
      "stop:0 rgb(0, 0, 255), stop:1 rgb(0, 255, 255)); }"
      "QMenu::separator { height: 1px; background: rgb(255, 0, 0); margin-left: 25px; }"));
}

}  // namespace devero::ui
