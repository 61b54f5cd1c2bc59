#pragma once

#include <QObject>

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
// window move. What they change in place (the record, the view) goes through the context; what
// the user asks of the program leaves as a signal.
class MainWindowClicks final : public QObject {
  Q_OBJECT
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

 Q_SIGNALS:
  // The header's controls, on the button-up.
  void minimiseRequested();
  void closeRequested();
  void hideToTrayRequested();
  void applyRequested();
  void languageRequested(int language_is_english);
  void importRequested();
  void exportRequested();
  void resetRequested();
  void supportPageRequested();
  // A tab, on the button-down.
  void pageRequested(int page);
  // The pointer went down on an empty part of a page: the window follows it.
  void windowMoveRequested();
  // The macro page: its in-place edits end before any click on it; a click on its own entry.
  void listEditsEnding();
  void macroEntryPressed(int entry);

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
