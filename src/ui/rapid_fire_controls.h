#pragma once

// The rapid-fire dialog's tables in skin_gun: "BUTTONPOS" and the "EDIT" boxes. No Qt: the skin
// generator writes the same entries.

namespace devero::ui {

struct RapidFireControl {
  enum Entry : int {
    kClose = 0,
    kCancel = 1,
    kSave = 2,
    kCloseToo = 3,
    kPicture = 4,
    kItemName = 5,
    kItemList = 6,
    kTitle = 7,
    kRepeatCount = 8,
    kRepeatWhileHeld = 9,
    kCountCaption = 10,
    kDistanceCaption = 11,
    kDelayCaption = 12,
  };
  static constexpr int kCount = 14;
};

struct RapidFireEditBox {
  enum Entry : int { kDistance = 0, kCount = 1, kDelay = 2 };
};

}  // namespace devero::ui
