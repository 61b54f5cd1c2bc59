#pragma once

// Which first-level menu is open: what it lists and where its choices go. No Qt.

namespace devero::ui {

enum class MenuKind : int {
  kProfileMenu = 0,
  kFunctionMenu = 1,
  kMoreOptionsMenu = 3,
  kLightingModeMenu = 4,
  kLightingStepModeMenu = 6,
  kLightingStepColorMenu = 7,
  kLightingStepValueMenu = 8,
  kRapidFireItemMenu = 9,
  kHeaderMenu = 10,
  kGroupPopupMenu = 11,
  kMacroPopupMenu = 12,
  kInsertMenu = 14,
};

// The kinds read as their own names where menus are opened and dispatched.
using enum MenuKind;

}  // namespace devero::ui
