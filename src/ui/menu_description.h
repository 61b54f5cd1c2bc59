#pragma once

#include <QColor>
#include <QSize>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "macro/macro_library.h"
#include "macro/macro_record.h"
#include "profile/profile_settings.h"
#include "ui/menu_kind.h"
#include "ui/skin_tables.h"

namespace devero::ui {

// Hover values of the menus besides the 1-based rows. A first-level menu opens with 254 and a
// remembered 253 so that the first pointer move always repaints.
inline constexpr int kMenuNoRow = 255;
inline constexpr int kFirstLevelHoverAtOpen = 254;
inline constexpr int kLowerLevelHoverAtOpen = 253;
// Rows a first-level menu tests the pointer against.
inline constexpr int kMaxFirstLevelRows = 16;

// A menu's pictures by skin name; empty names load nothing. The mask only gives the size.
struct MenuPictures {
  const char* mask = "";
  const char* normal = "";
  const char* over = "";
  const char* down = "";
};

// The visible rectangle and rows of a menu.
struct MenuGeometry {
  int width = 0;
  int height = 0;
  int rowHeight = 0;
  // Rows a choice can name: the kind's rows that lie in the visible rectangle.
  int rows = 0;
};

// What a menu shows where its normal picture is missing.
inline const QColor kMenuFallbackColor{30, 34, 41};

// The lists of the second level.
enum class Submenu { kMedia, kMacroGroups, kShortcut, kProfile, kInsertBefore, kInsertAfter };

// The three levels of a cascade: a first-level menu, a list beside one of its rows, the macros
// of a group beside the list of groups.
enum class MenuLevel { kFirst, kSecond, kThird };

// What choosing a row stands for.
struct MenuAction {
  enum class Type {
    kNone,               // the row only opens a list: the menu stays open
    kClose,              // the menus close, nothing else happens
    kChooseProfile,      // value: the profile index
    kAssignFunction,     // value: the function code, for the button of `button`
    kMoreOptions,        // value: the row
    kLightingMode,       // value: the lighting mode
    kLightingStepMode,   // value: the row - 1
    kLightingStepValue,  // value: the row
    kRapidFireItem,      // value: the item index
    kHeader,             // value: the row
    kGroupCommand,       // value: the row of the group popup
    kMacroCommand,       // value: the row of the macro popup
    kInsert,             // value: the insert code
  };
  Type type = Type::kNone;
  int value = 0;
  // kAssignFunction: the main-table entry of the button, and whether the code is a media key.
  int button = -1;
  bool media = false;

  friend bool operator==(const MenuAction&, const MenuAction&) = default;
};

// One row: its text, what a click chooses, and what hovering it opens beside the menu.
struct MenuRow {
  MenuRow(std::u16string text_in, MenuAction action_in)
      : text(std::move(text_in)), action(action_in) {}

  std::u16string text;
  MenuAction action;
  std::optional<Submenu> opensList;
  // The group row (1-based) whose macros hovering opens; 0 for none.
  int opensMacrosOf = 0;
  // How many rows below the menu's top the opened list starts.
  int opensRowsDown = 0;
};

// Everything a menu window shows and does: the look of its kind, the rows, and the
// behaviour of its level.
struct MenuDescription {
  MenuLevel level = MenuLevel::kFirst;
  MenuKind kind = MenuKind::kHeader;  // the first level's kind, on every level
  std::optional<Submenu> list;        // the second level's list
  int groupRow = 0;                   // the third level's group
  // The main-table entry of the button a function menu and its lists write to; -1 for none.
  int button = -1;
  MenuPictures pictures;
  MenuGeometry geometry;
  std::vector<MenuRow> rows;
  // Kind 7 fills its rows with the user colours instead of texts.
  std::vector<QColor> colours;
  // Rows 1..choosableRows choose: rows past `rows` choose `pastRows`.
  int choosableRows = 0;
  MenuAction pastRows;

  // The action of row `row`; nothing for a row that cannot be chosen.
  std::optional<MenuAction> ActionOf(int row) const;
  // The row `row` (1-based), or null.
  const MenuRow* Row(int row) const;
};

// What the descriptions are made of. Everything outlives the call.
struct MenuInputs {
  const std::array<std::u16string, kFunctionNameCount>& functionNames;
  int languageIsEnglish;
  const MacroLibraryState& library;
  const RapidFireTable& rapidFire;
  const ProfileSettings& settings;
  // The size of a skin picture; invalid when it is missing or cannot be decoded.
  std::function<QSize(const char* picture)> pictureSize;
};

// A first-level menu of `kind`; `button` is the main-table entry a function menu writes to. A
// mask that is missing or too small for one row gives rows of a fallback size, so that the menu
// can still be seen and used.
MenuDescription DescribeMenu(MenuKind kind, const MenuInputs& in, int button = -1);
// The list that `row` of `parent` opens.
MenuDescription DescribeSubmenu(Submenu list, const MenuInputs& in, const MenuDescription& parent);
// The macros of group row `group_row` of the list of groups `parent`.
MenuDescription DescribeMacroList(int group_row, const MenuInputs& in,
                                  const MenuDescription& parent);

// The number the opener records for the list: 1 macro groups, 141 and 142 the insert lists,
// 0 the others.
int SubmenuTopic(Submenu list);

}  // namespace devero::ui
