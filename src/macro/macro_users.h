#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace devero {

// A macro's place in the library: its group and its index in that group, both from 0.
struct MacroPlace {
  int group = 0;
  int macro = 0;
  bool operator==(const MacroPlace&) const = default;
};

// Where the macro that was at a place is after a change of the library; nothing when it is
// gone.
using MacroMove = std::function<std::optional<MacroPlace>(MacroPlace)>;

inline constexpr int kAnyMacro = -1;

// Whatever refers to the library's macros by their place: the buttons of the profiles. Deleting
// a group or a macro moves the ones behind it, so the users are asked before and told after,
// and no reference silently names another macro.
class MacroUsers {
 public:
  virtual ~MacroUsers() = default;
  // The users of macro `macro` of group `group` (kAnyMacro: of any macro of it), named as the
  // window names them ("Profile 2: Back Button").
  virtual std::vector<std::u16string> UsersOf(int group, int macro) const = 0;
  virtual void MacrosMoved(const MacroMove& move) = 0;
};

// For a library that nothing refers to (the command line, tests of the library alone).
class NoMacroUsers final : public MacroUsers {
 public:
  std::vector<std::u16string> UsersOf(int, int) const override { return {}; }
  void MacrosMoved(const MacroMove&) override {}
};

// "A", "A and B", "A, B and C"; past `shown` names the rest is counted: "A, B and 3 more". Two
// names of buttons with the rest of a question fit the warning dialog.
std::u16string NameList(const std::vector<std::u16string>& names, size_t shown = 2);

}  // namespace devero
