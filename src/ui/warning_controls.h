#pragma once

// The warning dialog's table ("BUTTONPOS" of LBWarning). No Qt: the skin generator writes the
// same entries.

namespace devero::ui {

struct WarningControl {
  enum Entry : int {
    // The plain form draws both labels in the one button; the question form has two.
    kOk = 0,
    kCancel = 1,
    kMessage = 2,
  };
  static constexpr int kCount = 3;
};

}  // namespace devero::ui
