/*
 * Resolves which button a main-table entry names, writes a chosen function into the current
 * profile's button table, and keeps Left Click on some button of the first profile; it also maps
 * menu rows to function codes. ButtonCount clamps the product's keyNum to 0..kSlotCount, so no
 * loop indexes past the slot arrays. AssignFunction is the write path: it checks the entry and the
 * profile, stores the function and the media flag, then runs ApplyLeftClickGuard.
 */
#include "ui/function_assignment.h"

#include <algorithm>

#include "device/function_codes.h"
#include "device/function_menu.h"
#include "ui/main_controls.h"

namespace devero::ui {
namespace {

int ButtonCount(const ProductDescription& product) {
  return std::clamp(product.keyNum, 0, kSlotCount);
}

bool ProfileInRange(const ProfileSettings& settings) {
  return settings.currentProfile >= 0 && settings.currentProfile < kProfileCount;
}

}  // namespace

int ButtonOfEntry(const ProductDescription& product, int entry) {
  return MainControl::ButtonOfField(entry, ButtonCount(product));
}

bool OtherButtonHasLeftClick(const ProfileSettings& settings, const ProductDescription& product,
                             int button) {
  // An out-of-range profile would index past buttonFunction, so it reports no other Left Click.
  if (!ProfileInRange(settings)) return false;
  const auto& functions = settings.buttonFunction[static_cast<size_t>(settings.currentProfile)];
  for (int i = 0; i < ButtonCount(product); ++i) {
    if (i != button && functions[static_cast<size_t>(i)] == kLeftClickFunction) return true;
  }
  return false;
}

void ApplyLeftClickGuard(ProfileSettings& settings, const ProductDescription& product, int entry) {
  // Only profile 0 is guarded, and an out-of-range profile also returns here.
  if (settings.currentProfile != 0) return;
  const int button = ButtonOfEntry(product, entry);
  if (button < 0) return;
  auto& functions = settings.buttonFunction[0];
  const int count = ButtonCount(product);
  // A button of profile 0 that still holds Left Click, the changed one included, ends the guard.
  for (int i = count - 1; i >= 0; --i) {
    if (functions[static_cast<size_t>(i)] == kLeftClickFunction) return;
  }
  // Example: with 5 buttons, changing button 2 gives Left Click to button 3, and changing button 4
  // puts it back on button 4, overwriting the function just assigned.
  const int target = button == count - 1 ? button : button + 1;
  functions[static_cast<size_t>(target)] = kLeftClickFunction;
}

bool AssignFunction(ProfileSettings& settings, const ProductDescription& product, int entry,
                    int32_t function, bool media) {
  const int button = ButtonOfEntry(product, entry);
  if (button < 0 || !ProfileInRange(settings)) return false;
  const auto p = static_cast<size_t>(settings.currentProfile);
  const auto b = static_cast<size_t>(button);
  settings.buttonFunction[p][b] = function;
  settings.buttonMacro[p][b] = media ? 1 : 0;
  ApplyLeftClickGuard(settings, product, entry);
  return true;
}

int32_t FunctionMenuCode(int row) {
  return FunctionCodeOfRow(FunctionList::kFirstLevel, row);
}

int32_t MediaCode(int row) {
  return FunctionCodeOfRow(FunctionList::kMedia, row);
}

int32_t ShortcutCode(int row) {
  return FunctionCodeOfRow(FunctionList::kShortcut, row);
}

int32_t ProfileSwitchCode(int row) {
  return FunctionCodeOfRow(FunctionList::kProfile, row);
}

// Rows are 1-based while GroupMacroCode takes indices from 0, hence the -1 on both.
int32_t MacroCode(int group_row, int macro_row) {
  return GroupMacroCode(group_row - 1, macro_row - 1);
}

}  // namespace devero::ui
