#pragma once

// The macro page's tables in skin_mac: "BUTTONPOS", the "EDIT" box and the "MACRODISPLAY"
// lists. No Qt: the skin generator writes the same entries.

namespace devero::ui {

struct MacroControl {
  enum Entry : int {
    kGroupsHeading = 0,
    kStepsHeading = 1,
    kRepeatHeading = 2,
    kLightingHeading = 3,
    kRecord = 4,
    kInsertStep = 5,
    // Repeat modes 2, 1 and 0 of the selected macro.
    kRepeatWhileHeld = 6,
    kRepeatUntilPressedAgain = 7,
    kRepeatCount = 8,
    kRapidFire = 13,
    kNewMacro = 14,
    kDelete = 15,
    kModifyStep = 16,
    kDeleteStep = 17,
  };

  static constexpr int kCount = 20;

  // The repeat mode choice for mode 0..2; -1 for other modes.
  static constexpr int OfRepeatMode(int mode) {
    switch (mode) {
      case 0:
        return kRepeatCount;
      case 1:
        return kRepeatUntilPressedAgain;
      case 2:
        return kRepeatWhileHeld;
      default:
        return -1;
    }
  }
};

// Keys of the "EDIT" section: only the repeat count box is placed.
struct MacroEditBox {
  enum Entry : int { kRepeatCount = 2 };
};

// Keys of the "MACRODISPLAY" section, from 1: the three lists in order.
struct MacroDisplay {
  enum Entry : int { kGroupList = 1, kStepList = 2, kLightingList = 3 };
};

}  // namespace devero::ui
