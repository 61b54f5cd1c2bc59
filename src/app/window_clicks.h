#pragma once

#include "app/window_context.h"
#include "ui/main_controls.h"
#include "ui/slider.h"

namespace devero {

inline constexpr char16_t kRecordingWarning[] = u"Recording";
inline constexpr char16_t kLeftClickWarning[] =
    u"At least one button must be configured as \"Left Click\"!";

// Toggles DPI stage s; the last enabled stage stays enabled and dpiLevel always names an
// enabled stage.
void ToggleDpiStage(ProfileSettings& settings, int stage);
// Whether a lighting entry's click works in mode `led_type`.
bool LightingClickAvailable(int entry, int led_type);

// The main window's pointer handlers on all four pages: hover, clicks, slider drags and the
// window move.
class MainWindowClicks {
 public:
  explicit MainWindowClicks(WindowContext& ctx) : ctx_(ctx) {}

  void OnPointerMove(int x, int y);
  void OnButtonDown(int x, int y);
  void OnButtonUp(int x, int y);
  // The pointer left the window; a drag ends unless the left button is still down.
  void OnPointerLeave(bool left_button_down);
  // Escape: every open menu level closes. True when a menu was open.
  bool CloseMenus();
  // A modal dialog opens over the window: no menu stays on the screen above it. The menus are
  // only hidden: the menu whose choice opened the dialog is still in its handler, and closes
  // itself when the dialog is over.
  void OnDialogOpening();

  // The four hit tests; true when any hover index changed.
  bool UpdateHover(int x, int y);

  ui::SliderMode dragMode() const { return drag_; }

 private:
  bool RecordingBlocks();
  bool AllHoversEmpty() const;
  // Where a menu below entry `e` opens: its top-left corner on the screen, and the entry's
  // rectangle on the screen.
  QPoint BelowEntry(const ui::SkinEntry& e, int dx, int dy) const;
  QRect OnScreen(const ui::SkinEntry& e) const;
  // Each returns false when a warning ended the click.
  bool MainPage(int x);
  void AdvancedPage(int x);
  void MacroPage();
  void LightingPage(int x);
  void StartDrag(ui::SliderMode mode, int x);
  void Drag(int x);

  WindowContext& ctx_;
  ui::SliderMode drag_ = ui::SliderMode::kNone;
};

}  // namespace devero
