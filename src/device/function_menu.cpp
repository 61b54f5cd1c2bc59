/*
 * Translates between the rows of the function menu's assigning lists and the function codes those
 * rows assign. Each list numbers its rows from 1, and FunctionCodeOfRow maps a row to a code by a
 * rule for that list. FixedRowText and SubmenuWord give the words that do not come from the name
 * table. RowOfFunctionCode inverts the mapping by scanning every row of every list.
 */
#include "device/function_menu.h"

#include <array>

#include "device/function_codes.h"

namespace devero {
namespace {

constexpr int kMediaRows = kLastMediaCode - kFirstMediaCode + 1;
constexpr int kBuiltInRows = 8;  // built-in macros 0..7; 8..16 have no row
// One row per built-in macro, plus the Desktop row last.
constexpr int kShortcutRows = kBuiltInRows + 1;
constexpr int kProfileRows = kLastProfileCode - kFirstProfileCode + 1;
// First-level rows 7..11 assign these codes and show these words.
constexpr int kFirstWordRow = 7;
// Row 7 assigns code 13 and row 11 assigns 17; rows 1..6 assign their own number.
constexpr int32_t kFirstWordCode = 13;
constexpr std::array<std::u16string_view, 5> kFirstLevelWords = {u"Double Click", u"Rapid Fire",
                                                                 u"Led Loop", u"DPI +", u"DPI -"};

bool InRows(FunctionList list, int row) {
  return row >= 1 && row <= FunctionListRows(list);
}

}  // namespace

int FunctionListRows(FunctionList list) {
  switch (list) {
    case FunctionList::kFirstLevel:
      return kFirstLevelAssigningRows;
    case FunctionList::kMedia:
      return kMediaRows;
    case FunctionList::kShortcut:
      return kShortcutRows;
    case FunctionList::kProfile:
      return kProfileRows;
  }
  return 0;
}

int32_t FunctionCodeOfRow(FunctionList list, int row) {
  // Rows outside 1..FunctionListRows give 0, so the formulas below only see rows the list has.
  if (!InRows(list, row)) return 0;
  switch (list) {
    case FunctionList::kFirstLevel:
      return row < kFirstWordRow ? row : kFirstWordCode + (row - kFirstWordRow);
    case FunctionList::kMedia:
      return kFirstMediaCode + row - 1;
    case FunctionList::kShortcut:
      // With 8 built-in rows, row 9 is the Desktop row.
      return row <= kBuiltInRows ? kFirstBuiltInCode + row - 1 : kDesktopCode;
    case FunctionList::kProfile:
      return kFirstProfileCode + row - 1;
  }
  return 0;
}

int32_t CompanionOfList(FunctionList list) {
  return list == FunctionList::kMedia ? 1 : 0;
}

std::u16string_view FixedRowText(FunctionList list, int row) {
  if (!InRows(list, row)) return {};
  if (list == FunctionList::kFirstLevel && row >= kFirstWordRow) {
    // Row 8 reads index 1, "Rapid Fire".
    return kFirstLevelWords[static_cast<size_t>(row - kFirstWordRow)];
  }
  if (list == FunctionList::kShortcut && row == kShortcutRows) return u"Desktop";
  return {};
}

std::u16string_view SubmenuWord(FunctionList list) {
  switch (list) {
    case FunctionList::kFirstLevel:
      return {};
    case FunctionList::kMedia:
      return u"Media";
    case FunctionList::kShortcut:
      return u"Shortcut";
    case FunctionList::kProfile:
      return u"Profile";
  }
  return {};
}

std::optional<FunctionRow> RowOfFunctionCode(int32_t code) {
  for (FunctionList list : kFunctionLists) {
    for (int row = 1; row <= FunctionListRows(list); ++row) {
      // Lists are scanned in kFunctionLists order, so a code on two lists resolves to the first.
      if (FunctionCodeOfRow(list, row) == code) return FunctionRow{list, row};
    }
  }
  return std::nullopt;
}

}  // namespace devero
