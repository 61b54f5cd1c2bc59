#pragma once

// The key capture dialog's table ("BUTTONPOS" of skin_keyset). No Qt: the skin generator writes
// the same entries.

namespace devero::ui {

struct KeyCaptureControl {
  enum Entry : int { kKeyName = 0, kOk = 1, kCancel = 2, kPrompt = 3 };
  static constexpr int kCount = 4;
};

}  // namespace devero::ui
