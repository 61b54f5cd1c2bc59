#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

#include "platform/user/warning_service.h"
#include "profile/product_description.h"
#include "profile/profile_settings.h"
#include "ui/main_window_paint.h"
#include "ui/menu_kind.h"
#include "ui/skin_tables.h"

namespace devero {

// What the main window's click handlers read and change in place: the record, the product,
// the skin, the view and the window's drawing, the colour choice and the menus. What the user
// asks of the program leaves as MainWindowClicks' signals. The window program implements it;
// tests fake it.
class WindowContext {
 public:
  virtual ~WindowContext() = default;

  virtual ProfileSettings& Settings() = 0;
  virtual const ProductDescription& Product() const = 0;
  virtual const ui::MainWindowSkin& Skin() const = 0;
  virtual ui::MainViewState& View() = 0;
  virtual WarningService& Warnings() = 0;
  virtual bool Recording() const = 0;

  // The window.
  virtual QPoint WindowTopLeft() const = 0;
  // Repaints through the page's region (the macro page keeps its lists), or everything.
  virtual void InvalidatePage() = 0;
  virtual void InvalidateAll() = 0;
  // Paints what is invalid now rather than at the next turn of the event loop.
  virtual void RepaintNow() = 0;

  // The menus. `control`: the control clicked, on the screen; the menu opens above it when there is
  // no room below. `width` and `height` are the room the menu is given; it sizes itself from its
  // pictures.
  virtual void OpenMenu(ui::MenuKind kind, QPoint screen_position, const QRect& control, int width,
                        int height) = 0;
  // The function menu of the button of main-table entry `button_entry`.
  virtual void OpenFunctionMenu(int button_entry, QPoint screen_position, const QRect& control,
                                int width, int height) = 0;
  virtual bool MenuOpen() const = 0;
  virtual void CloseMenu() = 0;
  // Takes the open menus off the screen without destroying them.
  virtual void HideMenu() = 0;

  // The colour dialog; nothing when it was cancelled.
  virtual std::optional<uint32_t> ChooseColour() = 0;
};

}  // namespace devero
