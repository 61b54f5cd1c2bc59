/*
 * Keeps button functions in step with the group macro library. Free functions find the product's
 * buttons, in every profile, whose codes name a given group macro; map a code to its macro's new
 * place; and find codes that name no existing macro. ButtonMacros answers the library's questions
 * with button names, rewrites codes in the live record and then the product file when macros move,
 * and clears missing macros before Apply.
 */
#include "app/button_macros.h"

#include <algorithm>

#include "device/function_codes.h"
#include "macro/macro_library.h"
#include "profile/profile_store.h"

namespace devero {
namespace {

// A code that could name a macro: no group or index beyond what the library can hold.
bool NamesMacroPlace(int32_t code) {
  // Codes below kFirstGroupMacroCode are not macros, and a decoded group or index outside the
  // library's limits names no place, so such codes are left as they are.
  return code >= kFirstGroupMacroCode && GroupOfCode(code) < kMaxGroups &&
         MacroOfCode(code) < kMaxMacrosPerGroup;
}

template <typename Pick>
std::vector<ProfileButton> ButtonsWhere(const ProfileSettings& settings,
                                        const ProductDescription& product, Pick pick) {
  std::vector<ProfileButton> buttons;
  // Only the product's buttons count; clamping keyNum to 0..kSlotCount keeps the loop inside each
  // profile's array.
  const int count = std::clamp(product.keyNum, 0, kSlotCount);
  for (int p = 0; p < kProfileCount; ++p) {
    for (int i = 0; i < count; ++i) {
      if (pick(settings.buttonFunction[p][i])) buttons.push_back({p, i});
    }
  }
  return buttons;
}

}  // namespace

int32_t MovedMacroCode(int32_t code, const MacroMove& move) {
  if (!NamesMacroPlace(code)) return code;
  const std::optional<MacroPlace> to = move({GroupOfCode(code), MacroOfCode(code)});
  // A move that gives nothing means the macro was deleted, and the button gets kMissingMacroCode
  // in place of its old code.
  return to ? GroupMacroCode(to->group, to->macro) : kMissingMacroCode;
}

std::vector<ProfileButton> ButtonsPlaying(const ProfileSettings& settings,
                                          const ProductDescription& product, int group, int macro) {
  return ButtonsWhere(settings, product, [&](int32_t code) {
    return NamesMacroPlace(code) && GroupOfCode(code) == group &&
           (macro == kAnyMacro || MacroOfCode(code) == macro);
  });
}

std::vector<ProfileButton> ButtonsWithMissingMacro(const ProfileSettings& settings,
                                                   const ProductDescription& product,
                                                   const GroupMacroSource& groups) {
  // NamesMacroPlace is not applied here; whether a code's macro exists is left to
  // GroupMacroExists, given the group count and each group's macro count.
  return ButtonsWhere(settings, product, [&](int32_t code) {
    return code >= kFirstGroupMacroCode && !GroupMacroExists(code, groups.GroupCount(), [&](int g) {
             return groups.GroupMacroCount(g);
           });
  });
}

std::vector<std::u16string> ButtonMacros::Names(const std::vector<ProfileButton>& buttons) const {
  std::vector<std::u16string> names;
  for (const ProfileButton& b : buttons)
    names.push_back(name_(b));
  return names;
}

std::vector<std::u16string> ButtonMacros::UsersOf(int group, int macro) const {
  return Names(ButtonsPlaying(settings_, product_, group, macro));
}

void ButtonMacros::MacrosMoved(const MacroMove& move) {
  const auto change = [&](int32_t code) { return MovedMacroCode(code, move); };
  for (auto& profile : settings_.buttonFunction) {
    for (int32_t& code : profile)
      code = change(code);
  }
  // A save still running writes the codes as they were: it goes first.
  background_save_.Wait();
  // The same mapping rewrites the stored codes, so the file matches the record.
  ProfileStore::ChangeStoredButtonFunctions(product_file_, change);
}

int ButtonMacros::ClearMissingMacros(const GroupMacroSource& groups, WarningService& warnings) {
  const std::vector<ProfileButton> lost = ButtonsWithMissingMacro(settings_, product_, groups);
  if (lost.empty()) return 0;
  const std::u16string list = NameList(Names(lost));
  warnings.ShowWarning(lost.size() == 1
                           ? u"The macro assigned to " + list +
                                 u" no longer exists.\nThe button is set to no function."
                           : u"The macros assigned to " + list +
                                 u" no longer exist.\nThese buttons are set to no function.");
  // Only the record changes here; the file gets the zeros from Apply's save that follows.
  for (const ProfileButton& b : lost)
    settings_.buttonFunction[b.profile][b.button] = 0;
  return static_cast<int>(lost.size());
}

}  // namespace devero
