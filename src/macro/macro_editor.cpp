/*
 * Edits the selected macro's steps and lighting data from the macro page. Each editing entry point
 * first gets the macro through EditableMacro, which refuses while the recorder records, with no
 * macro selected or with a slot out of range. Most entry points then refuse a Locked() group
 * before changing the record's step arrays. The step list shows two rows for each step, one of
 * them a delay row, so rows map to steps through StepOfRow and stay below twice the used step
 * count. Cursor-move, DPI and lighting steps are counted on the record, and each lighting step
 * names its data block by index in step order.
 */
#include "macro/macro_editor.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "keys/key_codes.h"
#include "macro/lighting_rows.h"
#include "macro/macro_steps.h"
#include "platform/text/leading_int.h"
#include "platform/text/utf.h"

namespace devero {

namespace {

// Indexed by item / 2 in HandleInsertMenu: left, middle, right.
constexpr uint8_t kButtonCodes[] = {kLeftButton, kMiddleButton, kRightButton};

// The integer after the first ':' of a text, or of the whole text when it has none.
int NumberAfterColon(const std::u16string& text) {
  // "DPI:800" and "800" both give 800.
  const size_t colon = text.find(u':');
  return LeadingInt(colon == std::u16string::npos ? std::u16string_view(text)
                                                  : std::u16string_view(text).substr(colon + 1));
}

// "[X-]:10,[Y+]:20": X between the first ':' and the next ',', Y after the ':' that follows
// that ','. A part that is missing reads as 0.
void ParseCursorMove(const std::u16string& text, int& x, int& y) {
  // "X:5" has no comma and gives x 5, y 0; text without any ':' gives 0, 0.
  x = y = 0;
  const std::u16string_view view(text);
  const size_t colon = view.find(u':');
  if (colon == std::u16string_view::npos) return;
  const size_t comma = view.find(u',', colon + 1);
  x = LeadingInt(view.substr(colon + 1, comma == std::u16string_view::npos
                                            ? std::u16string_view::npos
                                            : comma - colon - 1));
  if (comma == std::u16string_view::npos) return;
  const size_t second_colon = view.find(u':', comma + 1);
  if (second_colon == std::u16string_view::npos) return;
  y = LeadingInt(view.substr(second_colon + 1));
}

bool ValidSlot(int index) {
  return index >= 0 && index < kMaxMacrosPerGroup;
}

bool EditsInPlace(uint8_t code) {
  // These kinds are edited by typing in their row; every other step gets its key through key
  // capture.
  return code == kStepCursorMove || code == kStepDpi || code == kStepLighting;
}

}  // namespace

MacroRecord* MacroEditor::EditableMacro() {
  if (recorder_.recording()) return nullptr;
  if (!context_.SelectedMacro()) return nullptr;
  if (!ValidSlot(macros_.macroTable.currentMacro)) return nullptr;
  return &macros_.macroTable.slots[macros_.macroTable.currentMacro];
}

int MacroEditor::SelectedStepRow(const MacroRecord& macro) const {
  const int row = step_list_.view().SelectedRow();
  // Rows are two per step, so a selection past twice the used steps, or no selection, reads as -1.
  if (row < 0 || row >= 2 * UsedStepCount(macro)) return -1;
  return row;
}

void MacroEditor::RefreshStepList() {
  MacroRecord* macro = macros_.macroTable.Current();
  if (!macro) {
    step_list_.ResetCounters();
    step_list_.Clear();
    return;
  }
  RefreshSteps(*macro);
}

void MacroEditor::RefreshSteps(MacroRecord& macro) {
  step_list_.Refresh(macro, Locked(), field_update_, context_.LanguageIsEnglish());
}

DataBlock* MacroEditor::ShownBlock(MacroRecord& macro) {
  const int block = lighting_list_.block();
  if (block < 0 || block >= kDataBlockCount) return nullptr;
  return &macro.ledData[block];
}

void MacroEditor::RefillLighting(MacroRecord& macro, int row) {
  // Refilling rewrites every row's text from the block; the row is selected and remembered so a
  // popup chosen later applies to it.
  lighting_list_.Fill(macro, lighting_list_.block(), context_.LanguageIsEnglish());
  lighting_list_.view().SelectRow(row);
  lighting_list_.RememberRow(row);
}

// ---- Insertions ----

int MacroEditor::InsertPosition(MacroRecord& macro, InsertAt at) {
  // Gives -1 after a warning for a locked group or a full macro; callers then insert nothing.
  if (Locked()) {
    warnings_.ShowWarning(kLockedStepEditWarning);
    return -1;
  }
  if (macro.stepCount >= kMaxSteps) {
    warnings_.ShowWarning(kStepLimitWarning);
    return -1;
  }
  MacroListView& view = step_list_.view();
  // An empty list with kAfter inserts at step 0.
  if (at == InsertAt::kAfter && view.RowCount() == 0) return 0;
  const int step = StepOfRow(view.SelectedRow());
  const int p = at == InsertAt::kBefore ? step : step + 1;
  // Clamped to the used count, the end of the macro: kAfter on the last of 5 steps gives 5.
  return std::min(p, UsedStepCount(macro));
}

void MacroEditor::PlaceStep(MacroRecord& macro, int p, uint8_t code, uint8_t action) {
  // Nothing is set when OpenStepAt refuses; a new step starts with delay 1.
  if (!OpenStepAt(macro, p)) return;
  macro.stepAction[p] = action;
  macro.stepCode[p] = code;
  macro.stepDelay[p] = 1;
}

void MacroEditor::InsertMouseButton(uint8_t code, uint8_t action, InsertAt at) {
  MacroRecord* macro = EditableMacro();
  if (!macro) return;
  const int p = InsertPosition(*macro, at);
  if (p < 0) return;
  PlaceStep(*macro, p, code, action);
  RefreshSteps(*macro);
}

void MacroEditor::InsertDelay() {
  MacroRecord* macro = EditableMacro();
  if (!macro) return;
  const int p = InsertPosition(*macro, InsertAt::kAfter);
  if (p < 0) return;
  PlaceStep(*macro, p, kStepDelay, kActionDelay);
  RefreshSteps(*macro);
}

void MacroEditor::InsertCursorMove(uint8_t direction) {
  // A direction outside the move actions is ignored without a warning.
  if (direction < kActionMoveXMinusYMinus || direction > kActionMoveXPlusYPlus) return;
  MacroRecord* macro = EditableMacro();
  if (!macro) return;
  const int p = InsertPosition(*macro, InsertAt::kAfter);
  if (p < 0) return;
  // Checked after InsertPosition, so the locked and step-limit warnings come first, and before
  // PlaceStep, so a refused move changes nothing.
  if (macro->xyStepCount >= kMaxXySteps) {
    warnings_.ShowWarning(kCursorMoveLimitWarning);
    return;
  }
  PlaceStep(*macro, p, kStepCursorMove, direction);
  macro->stepParam[p] = {kNewCursorMoveDistance, kNewCursorMoveDistance};
  ++macro->xyStepCount;
  RefreshSteps(*macro);
}

void MacroEditor::InsertDpi(uint8_t action) {
  if (action != kActionDpiSet && action != kActionDpiReturn) return;
  MacroRecord* macro = EditableMacro();
  if (!macro) return;
  const int p = InsertPosition(*macro, InsertAt::kAfter);
  if (p < 0) return;
  if (macro->dpiStepCount >= kMaxCountedSteps) {
    warnings_.ShowWarning(kCountedStepWarning);
    return;
  }
  PlaceStep(*macro, p, kStepDpi, action);
  macro->stepParam[p] = {kDefaultDpiLevelCode, 0};
  ++macro->dpiStepCount;
  RefreshSteps(*macro);
}

void MacroEditor::InsertLighting() {
  MacroRecord* macro = EditableMacro();
  if (!macro) return;
  const int p = InsertPosition(*macro, InsertAt::kAfter);
  if (p < 0) return;
  if (macro->ledDataCount >= kDataBlockCount) {
    warnings_.ShowWarning(kStepLimitWarning);
    return;
  }
  // Every check comes before the first change, so a refused insertion leaves the macro whole.
  const int used = UsedStepCount(*macro);
  // A later lighting step whose block is already at or past the count would be shifted to a block
  // the new count does not cover, so the insertion is refused.
  for (int i = p; i < used; ++i) {
    if (macro->stepCode[i] == kStepLighting && macro->stepParam[i].param1 >= macro->ledDataCount) {
      warnings_.ShowWarning(kCountedStepWarning);
      return;
    }
  }
  int block = 0;
  // The new step takes the block after the nearest earlier lighting step's, or block 0 when there
  // is none: a previous block 2 gives 3, and 255 gives 0.
  for (int i = p - 1; i >= 0; --i) {
    if (macro->stepCode[i] != kStepLighting) continue;
    const int k = macro->stepParam[i].param1;
    block = k == 255 ? 0 : k + 1;
    break;
  }
  if (block >= kDataBlockCount) {
    warnings_.ShowWarning(kCountedStepWarning);
    return;
  }

  PlaceStep(*macro, p, kStepLighting, kActionLed0);
  // OpenStepAt moved steps p onward up by one; each later lighting step moves its block up one,
  // from the end backward, so each block is copied before it is overwritten. With blocks 1 and 2
  // after an insert at block 1, block 2 goes to 3 first, then 1 goes to 2.
  for (int i = used; i > p; --i) {
    if (macro->stepCode[i] != kStepLighting) continue;
    const int k = macro->stepParam[i].param1;
    macro->stepParam[i].param1 = static_cast<uint16_t>(k + 1);
    macro->ledData[k + 1] = macro->ledData[k];
  }
  // Only then is the new block set up, over the old copy left at its index.
  InitLightingBlock(macro->ledData[block]);
  macro->stepParam[p] = {static_cast<uint16_t>(block), 0};
  ++macro->ledDataCount;
  RefreshSteps(*macro);
}

void MacroEditor::HandleInsertMenu(int choice) {
  // The menu's own insertions leave the repeat-count field as it is.
  const RepeatFieldUpdate previous = std::exchange(field_update_, RepeatFieldUpdate::kLeaveAlone);
  if (choice == kInsertMenuDelay) {
    InsertDelay();
  } else if (choice >= kInsertMenuFirstBefore && choice <= kInsertMenuLastAfter) {
    const int index = choice - kInsertMenuFirstBefore;
    // Items 0..5 insert before and 6..11 after; within each six, pairs are left, middle, right,
    // and even means press. Index 9 gives after, item 3, the middle button's release.
    const InsertAt at = index < 6 ? InsertAt::kBefore : InsertAt::kAfter;
    const int item = index % 6;
    InsertMouseButton(kButtonCodes[item / 2], item % 2 == 0 ? kActionPress : kActionRelease, at);
  }
  // Restored here, so the caller's setting survives the menu's insertions.
  field_update_ = previous;
}

// ---- Delete, modify, captured key ----

void MacroEditor::DeleteStep() {
  // The lighting list is emptied on every call, even when nothing gets deleted.
  lighting_list_.Clear();
  MacroRecord* macro = EditableMacro();
  if (!macro || Locked()) return;
  const int row = SelectedStepRow(*macro);
  if (row < 0) return;
  const int step = StepOfRow(row);
  // The count and data block are released while the step is still in place, and only then is the
  // step removed.
  ForgetStepData(*macro, step);
  RemoveStepAt(*macro, step);
  RefreshSteps(*macro);
}

void MacroEditor::Modify() {
  MacroRecord* macro = EditableMacro();
  if (!macro || Locked()) return;
  const int row = SelectedStepRow(*macro);
  if (row < 0) return;
  const uint8_t code = macro->stepCode[StepOfRow(row)];
  // Delay rows and in-place kinds open the row's editor; any other step opens key capture with its
  // current key's name.
  if (IsDelayRow(row) || EditsInPlace(code)) {
    step_list_.view().StartEdit(row);
    return;
  }
  page_.OpenKeyCapture(StepKeyName(code, context_.LanguageIsEnglish()));
}

void MacroEditor::ChangeParameters() {
  MacroRecord* macro = EditableMacro();
  if (!macro || Locked()) return;
  const int row = SelectedStepRow(*macro);
  // Only the step row of a cursor-move, DPI or lighting step has parameters to edit.
  if (row < 0 || IsDelayRow(row) || !EditsInPlace(macro->stepCode[StepOfRow(row)])) return;
  step_list_.view().StartEdit(row);
}

void MacroEditor::EditDelay() {
  MacroRecord* macro = EditableMacro();
  if (!macro || Locked()) return;
  const int row = SelectedStepRow(*macro);
  if (IsDelayRow(row)) step_list_.view().StartEdit(row);
}

void MacroEditor::ApplyCapturedKey(uint8_t device_key) {
  MacroRecord* macro = EditableMacro();
  if (!macro || Locked()) return;
  const int row = SelectedStepRow(*macro);
  if (row < 0 || IsDelayRow(row)) return;
  if (device_key == 0) return;  // OK without a key pressed
  // Only codes that a key step can hold are taken; any other code warns and leaves the step as it
  // was.
  if (!IsKeyStepCode(device_key)) {
    warnings_.ShowWarning(kUnusableKeyWarning);
    return;
  }
  const int step = StepOfRow(row);
  // A counted step that becomes a key step gives up its count and data block.
  ForgetStepData(*macro, step);
  macro->stepCode[step] = device_key;
  RefreshSteps(*macro);
}

// ---- In-place edits ----

void MacroEditor::ApplyStepListEdit(int row) {
  MacroRecord* macro = EditableMacro();
  if (!macro || Locked()) return;
  // The row is checked against the current step count before its text is read.
  if (row < 0 || row >= 2 * UsedStepCount(*macro)) return;
  const std::u16string text = step_list_.view().RowText(row);
  const int step = StepOfRow(row);
  if (IsDelayRow(row)) {
    // Text before "ms" is read, so "250ms" gives 250; above the maximum it is clamped with a
    // warning, and below 0 it is stored as 0.
    const size_t ms = text.find(u"ms");
    int delay = LeadingInt(ms == std::u16string::npos ? std::u16string_view(text)
                                                      : std::u16string_view(text).substr(0, ms));
    if (delay > kMaxStepDelayMs) {
      warnings_.ShowWarning(kValueLimitWarning);
      delay = kMaxStepDelayMs;
    }
    macro->stepDelay[step] = static_cast<uint16_t>(std::max(delay, 0));
  } else {
    StepParam& param = macro->stepParam[step];
    switch (macro->stepCode[step]) {
      case kStepDpi: {
        // DPI return steps carry no level, so their text is not read.
        if (macro->stepAction[step] != kActionDpiSet) break;
        // A value LevelCodeOfDpi does not know gives a negative code, which is replaced by the
        // default after a warning.
        int code = LevelCodeOfDpi(NumberAfterColon(text));
        if (code < 0) {
          warnings_.ShowWarning(kDpiValueWarning);
          code = kDefaultDpiLevelCode;
        }
        param.param1 = static_cast<uint16_t>(code);
        break;
      }
      case kStepCursorMove: {
        int x = 0;
        int y = 0;
        ParseCursorMove(text, x, y);
        // Each axis over the maximum is clamped with its own warning; negative values are stored
        // as 0.
        if (x > kMaxMoveDistance) {
          warnings_.ShowWarning(kXLimitWarning);
          x = kMaxMoveDistance;
        }
        if (y > kMaxMoveDistance) {
          warnings_.ShowWarning(kYLimitWarning);
          y = kMaxMoveDistance;
        }
        param = {static_cast<uint16_t>(std::max(x, 0)), static_cast<uint16_t>(std::max(y, 0))};
        break;
      }
      case kStepLighting: {
        // The step's own row has nothing to parse: it opens the step's block in the lighting
        // list, where its values are edited.
        const int previous = lighting_list_.block();
        lighting_list_.Fill(*macro, param.param1, context_.LanguageIsEnglish());
        // Opening a different block forgets the remembered row; reopening the same block reselects
        // it.
        if (lighting_list_.block() != previous) lighting_list_.RememberRow(-1);
        lighting_list_.view().SelectRow(lighting_list_.remembered_row());
        break;
      }
      default:
        break;
    }
  }
  // Refreshed even when nothing changed, so the edited row is rewritten from the record.
  RefreshSteps(*macro);
  context_.RebuildGroupList();
}

void MacroEditor::ApplyLightingListEdit(int row) {
  MacroRecord* macro = EditableMacro();
  if (!macro || Locked()) return;
  DataBlock* block = ShownBlock(*macro);
  if (!block) return;
  if (!LightingRowEditable(*block, row)) {
    // Length, mode and colour are not typed: the row gets its text back.
    RefillLighting(*macro, row);
    return;
  }
  // The number after the colon, clamped to the maximum with a warning and raised to at least 1
  // when stored.
  int value = NumberAfterColon(lighting_list_.view().RowText(row));
  if (value > kMaxLightingValue) {
    warnings_.ShowWarning(kValueLimitWarning);
    value = kMaxLightingValue;
  }
  (*block)[LightingRowByte(row)] = static_cast<uint8_t>(std::max(value, 1));
  RefillLighting(*macro, row);
  RefreshSteps(*macro);
  context_.RebuildGroupList();
}

bool MacroEditor::LightingRowEditableInPlace(int row) const {
  if (recorder_.recording() || Locked()) return false;
  if (!ValidSlot(macros_.macroTable.currentMacro)) return false;
  const int block = lighting_list_.block();
  if (block < 0 || block >= kDataBlockCount) return false;
  return LightingRowEditable(
      macros_.macroTable.slots[macros_.macroTable.currentMacro].ledData[block], row);
}

LightingPopup MacroEditor::LightingPopupForRow(int row) {
  MacroRecord* macro = EditableMacro();
  if (!macro || Locked()) return LightingPopup::kNone;
  const int step = StepOfRow(step_list_.view().SelectedRow());
  // Popups only open while the selected step is a lighting step.
  if (step >= UsedStepCount(*macro) || macro->stepCode[step] != kStepLighting) {
    return LightingPopup::kNone;
  }
  DataBlock* block = ShownBlock(*macro);
  if (!block || row < 0 || row >= lighting_list_.view().RowCount()) return LightingPopup::kNone;
  // Selected and remembered here; ApplyLightingModeChoice and ApplyLightingColourChoice read the
  // row back through remembered_row.
  lighting_list_.view().SelectRow(row);
  lighting_list_.RememberRow(row);
  switch (LightingRowKindOf(*block, row)) {
    case LightingRowKind::kMode:
      return LightingPopup::kMode;
    case LightingRowKind::kColour:
      return LightingColourChoosable(*block, row) ? LightingPopup::kColour : LightingPopup::kNone;
    default:
      return LightingPopup::kNone;
  }
}

void MacroEditor::ApplyLightingModeChoice(int menu_row) {
  MacroRecord* macro = EditableMacro();
  if (!macro || Locked()) return;
  DataBlock* block = ShownBlock(*macro);
  const int row = lighting_list_.remembered_row();
  if (!block || menu_row < 0 || menu_row >= static_cast<int>(std::size(kLightingMenuModes))) return;
  if (LightingRowKindOf(*block, row) != LightingRowKind::kMode) return;
  (*block)[LightingRowByte(row)] = kLightingMenuModes[menu_row];
  RefillLighting(*macro, row);
}

void MacroEditor::ApplyLightingColourChoice(int colour) {
  MacroRecord* macro = EditableMacro();
  if (!macro || Locked()) return;
  DataBlock* block = ShownBlock(*macro);
  const int row = lighting_list_.remembered_row();
  // Only colours 1..7, and only on a row where a colour is choosable.
  if (!block || colour < 1 || colour > 7) return;
  if (!LightingColourChoosable(*block, row)) return;
  (*block)[LightingRowByte(row)] = static_cast<uint8_t>(colour);
  RefillLighting(*macro, row);
}

// ---- Repeat mode and count ----

void MacroEditor::SetRepeatMode(int mode) {
  if (mode < 0 || mode > 2) return;
  MacroRecord* macro = EditableMacro();
  if (!macro) return;
  if (Locked()) {
    warnings_.ShowWarning(kLockedGroupWarning);
    return;
  }
  if (mode == 0) {
    // Mode 0 clears bits 0, 1 and 3 and keeps the rest, so 0x13 becomes 0x10, then re-enables the
    // count field with the stored count.
    macro->repeatMode &= 0xF4;
    page_.SetRepeatCountField(ToU16(macro->repeatCount), true);
    return;
  }
  // Modes 1 and 2 replace the low three bits and force the count to 1 in a disabled field: 0x13
  // with mode 2 becomes 0x12.
  macro->repeatMode = static_cast<uint8_t>((macro->repeatMode & 0xF8) | mode);
  macro->repeatCount = 1;
  page_.SetRepeatCountField(u"1", false);
}

void MacroEditor::OnRepeatCountTextChanged(const std::u16string& text) {
  page_.ClosePopupMenu();
  // The field is clamped to 1..65535 and rewritten even when no macro is selected.
  int value = LeadingInt(text);
  // Only an enabled field can hold a number out of range.
  if (value < 1) {
    value = 1;
    page_.SetRepeatCountField(u"1", true);
  } else if (value > 65535) {
    value = 65535;
    page_.SetRepeatCountField(u"65535", true);
  }
  if (!context_.SelectedMacro() || !ValidSlot(macros_.macroTable.currentMacro)) return;
  // A locked group's macros stay as its file has them.
  if (Locked()) return;
  macros_.macroTable.slots[macros_.macroTable.currentMacro].repeatCount =
      static_cast<uint16_t>(value);
  // Each accepted change is saved at once through SaveMacro.
  context_.SaveMacro(macros_.macroTable.currentMacro);
}

}  // namespace devero
