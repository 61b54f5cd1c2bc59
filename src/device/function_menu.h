#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace devero {

// The lists of the function menu whose rows assign a function: the first level and the
// Media, Shortcut and Profile submenus. The Macro submenu lists the macro groups instead.
enum class FunctionList { kFirstLevel, kMedia, kShortcut, kProfile };

inline constexpr FunctionList kFunctionLists[] = {FunctionList::kFirstLevel, FunctionList::kMedia,
                                                  FunctionList::kShortcut, FunctionList::kProfile};

// Rows 12..15 of the first level open the submenus; only rows 1..11 assign.
inline constexpr int kFirstLevelAssigningRows = 11;

// The rows of a list that assign a function.
int FunctionListRows(FunctionList list);

// The function code that row `row` (1-based) assigns; 0 for a row the list does not have.
int32_t FunctionCodeOfRow(FunctionList list, int row);

// The companion value (buttonMacro) stored with a function from the list: 1 for a media key.
int32_t CompanionOfList(FunctionList list);

// The text of a row that shows a fixed word in both languages ("Double Click", "Desktop", ...);
// empty for a row that shows the function name table entry of its code.
std::u16string_view FixedRowText(FunctionList list, int row);

// The English word of a submenu's row on the first level ("Media", "Shortcut", "Profile");
// empty for the first level itself.
std::u16string_view SubmenuWord(FunctionList list);

struct FunctionRow {
  FunctionList list = FunctionList::kFirstLevel;
  int row = 0;
};

// The row that assigns a function code; nothing for codes no row assigns (0, 7..11, 18,
// 41 and above).
std::optional<FunctionRow> RowOfFunctionCode(int32_t code);

}  // namespace devero
