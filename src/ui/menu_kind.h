#pragma once

namespace devero::ui {

// The first-level menus. The macro library's popup handler takes the values of the popups.
enum class MenuKind : int {
  kProfile = 0,
  kFunction = 1,
  kMoreOptions = 3,
  kLightingMode = 4,
  kLightingStepMode = 6,
  kLightingStepColor = 7,
  kLightingStepValue = 8,
  kRapidFireItem = 9,
  // The header menu has no look: it opens unseen and takes any row its handler is given.
  kHeader = 10,
  kGroupPopup = 11,
  kMacroPopup = 12,
  kInsert = 14,
};

}  // namespace devero::ui
