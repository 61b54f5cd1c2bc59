/*
 * Builds the description of each popup menu: its rows, each with a text and either the action that
 * a release on it chooses or the list it opens, plus its picture set and geometry. DescribeMenu
 * finds a first-level kind in kKinds, whose row maker fills the rows and whose Look turns the
 * mask's size into width, height and row height. DescribeSubmenu and DescribeMacroList build the
 * second and third levels from a parent description and take over its kind and button. Counts
 * taken from the macro library are clamped to its limits before any name is indexed. Choosable
 * rows are capped at the rows the geometry holds.
 */
#include "ui/menu_description.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "device/function_menu.h"
#include "macro/lighting_mode_names.h"
#include "macro/macro_editor.h"
#include "ui/function_assignment.h"
#include "ui/skin_painter.h"

namespace devero::ui {
namespace {

using Type = MenuAction::Type;

// Each set names the mask, normal, over and down pictures in that order, which is how
// DescribeMacroList reads them.
constexpr MenuPictures kMenuSet{"\\menu_mask.jpg", "\\menu_normal.jpg", "\\menu_over.jpg",
                                "\\menu_down.jpg"};
constexpr MenuPictures kFunctionSet{"\\menu1_mask.jpg", "\\menu1_normal.jpg", "\\menu1_over.jpg",
                                    "\\menu1_down.jpg"};
constexpr MenuPictures kMoreSet{"\\more_mask.jpg", "\\more_normal.jpg", "\\more_over.jpg",
                                "\\more_down.jpg"};
constexpr MenuPictures kGroupSet{"\\MacMenu\\MacG_mask.jpg", "\\MacMenu\\MacG_normal.jpg",
                                 "\\MacMenu\\MacG_over.jpg", "\\MacMenu\\MacG_down.jpg"};
constexpr MenuPictures kMacroSet{"\\MacMenu\\MacR_mask.jpg", "\\MacMenu\\MacR_normal.jpg",
                                 "\\MacMenu\\MacR_over.jpg", "\\MacMenu\\MacR_down.jpg"};
constexpr MenuPictures kInsertSet{"\\MacMenu\\Insert_mask.jpg", "\\MacMenu\\Insert_normal.jpg",
                                  "\\MacMenu\\Insert_over.jpg", "\\MacMenu\\Insert_down.jpg"};
constexpr MenuPictures kInsertListSet{
    "\\MacMenu\\Insert2th_mask.jpg", "\\MacMenu\\Insert2th_normal.jpg",
    "\\MacMenu\\Insert2th_over.jpg", "\\MacMenu\\Insert2th_down.jpg"};
// The macro group list reuses the generic mask but has its own normal, over and down pictures.
constexpr MenuPictures kGroupListSet{"\\menu_mask.jpg", "\\Macro_menu_normal.jpg",
                                     "\\Macro_menu_over.jpg", "\\Macro_menu_down.jpg"};

// Most masks hold 15 rows; the row height is the mask's height over its rows.
constexpr int kMaskRows = 15;
// One mask row for each of the six rows of kInsertListTexts.
constexpr int kInsertListMaskRows = 6;
constexpr int kMacroMenuMaskRows = 2;
// Used by popups whose height is fixed, so the mask gives only a width.
constexpr int kOneRowMask = 1;
// A fixed row height for the macro-editor popups, used whatever their mask's height.
constexpr int kMacroMenuRowHeight = 20;
// The profile and lighting mode menus show only the left part of the picture.
constexpr int kNarrowMenuWidth = 144;
// A mask that is missing or cannot be decoded: the menu still opens, in the fallback colour
// with its texts, at a size that holds them.
constexpr int kFallbackMenuWidth = 180;
// A 15-row fallback mask is therefore 180 × 300.
constexpr int kFallbackRowHeight = 20;

// Rows 12..15 of the function menu: the lists they open. The assigning rows' words come from the
// function table the command line names functions with.
const std::u16string_view kFunctionListWords[] = {SubmenuWord(FunctionList::kMedia), u"Macro",
                                                  SubmenuWord(FunctionList::kShortcut),
                                                  SubmenuWord(FunctionList::kProfile)};
// Row r chooses kGroupCommand r, counting from 1.
const char16_t* const kGroupMenuTexts[] = {u"New macro group",         u"Rename",
                                           u"Import macro group",      u"Export macro group",
                                           u"Reset all macro  groups", u"Delete macro group"};
const char16_t* const kMoreOptionsTexts[] = {u"Import macro group", u"Export macro group",
                                             u"Reset all macro  groups"};
const char16_t* const kMacroMenuTexts[] = {u"Rename", u"Delete option"};
const char16_t* const kInsertMenuTexts[] = {u"Insert Previous", u"Insert After", u"Insert Delay"};
// Each of three buttons appears twice, with a down arrow and then an up arrow. The six rows map in
// order to six consecutive insert codes.
const char16_t* const kInsertListTexts[] = {u"Left     Click \u2193", u"Left     Click \u2191",
                                            u"Middle Click  \u2193",  u"Middle Click  \u2191",
                                            u"Right   Click \u2193",  u"Right   Click \u2191"};

// Indexes into functionNames: profiles start at 19, media at 23 for 10 rows, and shortcuts at 33
// for 8. The function menu's first 6 rows use names 1..6.
constexpr int kFirstProfileName = 19;
constexpr int kFirstMediaName = 23;
constexpr int kMediaRows = 10;
constexpr int kFirstShortcutName = 33;
constexpr int kShortcutNames = 8;
constexpr int kFunctionNameRows = 6;
constexpr int kLightingStepModeFirstName = 14;
constexpr int kLightingStepModes = 5;
constexpr int kLightingModeMenuRows = 13;
constexpr int kInsertDelayRow = 3;
// Insert-after codes follow the six insert-before codes, one per row of the insert list.
constexpr int kFirstInsertAfterCode = kInsertMenuFirstBefore + 6;

// The first-level rows 12..15 of the function menu and the rows below the menu's top where
// their lists open.
struct FunctionMenuList {
  Submenu list;
  int rowsDown;
};
// The Macro list's 0 is replaced by FunctionRows with a value centred on its groups.
constexpr FunctionMenuList kFunctionMenuLists[] = {{Submenu::kMedia, 5},
                                                   {Submenu::kMacroGroups, 0},
                                                   {Submenu::kShortcut, 6},
                                                   {Submenu::kProfile, 11}};
// The Macro list is centred on row 12.
constexpr int kMacroGroupsCentreRow = 12;

int GroupRows(int group_count) {
  // Keeps a library count inside 0..kMaxGroups, so group rows never index past the library's
  // arrays.
  return std::clamp(group_count, 0, kMaxGroups);
}

int MacroRows(int macro_count) {
  return std::clamp(macro_count, 0, kMaxMacrosPerGroup);
}

// The macro count of the group on row `group_row` (1-based), 0 when there is none.
int GroupMacroCount(const MacroLibraryState& library, int group_row) {
  // Groups are 1-based here. Row 0, or a row past the clamped group count, gives 0 macros.
  if (group_row < 1 || group_row > GroupRows(library.groupCount)) return 0;
  return MacroRows(library.groupMacroCounts[static_cast<size_t>(group_row - 1)]);
}

MenuAction Action(Type type, int value = 0) {
  return MenuAction{type, value};
}

// The media flag marks assignments made from the media list.
MenuAction Assign(int32_t code, int button, bool media = false) {
  return MenuAction{Type::kAssignFunction, static_cast<int>(code), button, media};
}

std::u16string Digits(int value) {
  // Decimal digits are ASCII, so each char widens to one UTF-16 unit.
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

// Rows of fixed texts; row r chooses make(r).
template <size_t N, typename Make>
std::vector<MenuRow> FixedRows(const char16_t* const (&texts)[N], Make make) {
  std::vector<MenuRow> rows;
  for (size_t i = 0; i < N; ++i)
    rows.push_back({texts[i], make(static_cast<int>(i) + 1)});
  return rows;
}

// `count` rows showing function names from `first` on; row r chooses make(r).
template <typename Make>
std::vector<MenuRow> NameRows(const MenuInputs& in, int first, int count, Make make) {
  std::vector<MenuRow> rows;
  for (int r = 1; r <= count; ++r)
    rows.push_back({in.functionNames[static_cast<size_t>(first + r - 1)], make(r)});
  return rows;
}

// --- The rows of each first-level kind -------------------------------------------------------

std::vector<MenuRow> ProfileRows(const MenuInputs& in, int) {
  return NameRows(in, kFirstProfileName, kProfileCount,
                  [](int r) { return Action(Type::kChooseProfile, r - 1); });
}

std::vector<MenuRow> FunctionRows(const MenuInputs& in, int button) {
  // The first six rows show function names 1..6, and later rows up to kFirstLevelAssigningRows
  // take fixed texts. Both assign to `button`.
  std::vector<MenuRow> rows = NameRows(
      in, 1, kFunctionNameRows, [button](int r) { return Assign(FunctionMenuCode(r), button); });
  for (int r = kFunctionNameRows + 1; r <= kFirstLevelAssigningRows; ++r) {
    rows.push_back({std::u16string(FixedRowText(FunctionList::kFirstLevel, r)),
                    Assign(FunctionMenuCode(r), button)});
  }
  // The four list rows come last and carry no action of their own.
  for (std::u16string_view word : kFunctionListWords)
    rows.push_back({std::u16string(word), MenuAction{}});
  // The last four rows are matched, in order, with kFunctionMenuLists.
  const size_t first_list_row = rows.size() - std::size(kFunctionMenuLists);
  for (size_t i = 0; i < std::size(kFunctionMenuLists); ++i) {
    MenuRow& row = rows[first_list_row + i];
    row.opensList = kFunctionMenuLists[i].list;
    // The Macro list is centred on row 12 by its group count: with 6 groups it opens 12 - 3 = 9
    // rows down.
    row.opensRowsDown = kFunctionMenuLists[i].list == Submenu::kMacroGroups
                            ? kMacroGroupsCentreRow - GroupRows(in.library.groupCount) / 2
                            : kFunctionMenuLists[i].rowsDown;
  }
  return rows;
}

std::vector<MenuRow> MoreOptionsRows(const MenuInputs&, int) {
  return FixedRows(kMoreOptionsTexts, [](int r) { return Action(Type::kMoreOptions, r); });
}

std::vector<MenuRow> LightingModeRows(const MenuInputs& in, int) {
  std::vector<MenuRow> rows;
  // Offers modes 1..13. Mode 0 has no row.
  for (int mode = 1; mode <= kLightingModeMenuRows; ++mode)
    rows.push_back(
        {LightingModeName(mode, in.languageIsEnglish), Action(Type::kLightingMode, mode)});
  return rows;
}

std::vector<MenuRow> LightingStepModeRows(const MenuInputs& in, int) {
  std::vector<MenuRow> rows;
  for (int r = 1; r <= kLightingStepModes; ++r) {
    // Names 14..18, while the actions carry the step mode counted from 0.
    rows.push_back({LightingModeName(kLightingStepModeFirstName + r - 1, in.languageIsEnglish),
                    Action(Type::kLightingStepMode, r - 1)});
  }
  return rows;
}

std::vector<MenuRow> LightingStepColourRows(const MenuInputs&, int) {
  std::vector<MenuRow> rows;
  // These rows have no text. DescribeMenu supplies the user colours for this kind.
  for (int r = 1; r <= kUserColorCount; ++r)
    rows.push_back({u"", Action(Type::kLightingStepValue, r)});
  return rows;
}

std::vector<MenuRow> LightingStepValueRows(const MenuInputs&, int) {
  std::vector<MenuRow> rows;
  for (int r = 1; r <= kUserColorCount; ++r)
    rows.push_back({Digits(r), Action(Type::kLightingStepValue, r)});
  return rows;
}

std::vector<MenuRow> RapidFireItemRows(const MenuInputs& in, int) {
  std::vector<MenuRow> rows;
  // A count outside 0..kRapidFireSlots is clamped before names are indexed.
  const int count = std::clamp<int>(in.rapidFire.rapidFireCount, 0, kRapidFireSlots);
  for (int r = 1; r <= count; ++r) {
    rows.push_back({in.rapidFire.rapidFireNames[static_cast<size_t>(r - 1)],
                    Action(Type::kRapidFireItem, r - 1)});
  }
  return rows;
}

std::vector<MenuRow> HeaderRows(const MenuInputs&, int) {
  std::vector<MenuRow> rows;
  // Textless rows. The header kind has no look, so every row stays choosable.
  for (int r = 1; r <= kMaxFirstLevelRows; ++r)
    rows.push_back({u"", Action(Type::kHeader, r)});
  return rows;
}

std::vector<MenuRow> GroupPopupRows(const MenuInputs&, int) {
  return FixedRows(kGroupMenuTexts, [](int r) { return Action(Type::kGroupCommand, r); });
}

std::vector<MenuRow> MacroPopupRows(const MenuInputs&, int) {
  return FixedRows(kMacroMenuTexts, [](int r) { return Action(Type::kMacroCommand, r); });
}

std::vector<MenuRow> InsertRows(const MenuInputs&, int) {
  // Only the third row acts directly, inserting a delay. The first two rows open the before and
  // after lists.
  std::vector<MenuRow> rows = FixedRows(kInsertMenuTexts, [](int r) {
    return r == kInsertDelayRow ? Action(Type::kInsert, kInsertMenuDelay) : MenuAction{};
  });
  rows[0].opensList = Submenu::kInsertBefore;
  rows[1].opensList = Submenu::kInsertAfter;
  // The after list opens one row lower, level with its own row.
  rows[1].opensRowsDown = 1;
  return rows;
}

// --- The looks -----------------------------------------------------------------------------

// How a menu's height follows from its mask.
enum class Height { kRows, kMask, kFixed };

struct Look {
  MenuPictures pictures;
  // The rows a fallback mask holds, when the mask gives no row.
  int maskRows = kMaskRows;
  // When 0, the width is the mask's width.
  int width = 0;  // 0: the mask's
  Height height = Height::kRows;
  int fixedHeight = 0;
  // When 0, the row height is the mask's height divided by maskRows.
  int rowHeight = 0;  // 0: the mask's height over maskRows
};

struct KindEntry {
  MenuKind kind;
  // Without a look, the menu has no pictures or geometry, and all of its rows are choosable.
  std::optional<Look> look;  // none: the menu opens unseen
  std::vector<MenuRow> (*rows)(const MenuInputs&, int button);
};

// The first-level menus: one entry per kind.
const KindEntry kKinds[] = {
    {MenuKind::kProfile, Look{kMenuSet, kMaskRows, kNarrowMenuWidth}, ProfileRows},
    {MenuKind::kFunction, Look{kFunctionSet}, FunctionRows},
    {MenuKind::kMoreOptions, Look{kMoreSet}, MoreOptionsRows},
    {MenuKind::kLightingMode, Look{kMenuSet, kMaskRows, kNarrowMenuWidth}, LightingModeRows},
    {MenuKind::kLightingStepMode, Look{kMenuSet}, LightingStepModeRows},
    {MenuKind::kLightingStepColor, Look{kMenuSet}, LightingStepColourRows},
    {MenuKind::kLightingStepValue, Look{kMenuSet}, LightingStepValueRows},
    {MenuKind::kRapidFireItem, Look{kMenuSet}, RapidFireItemRows},
    {MenuKind::kHeader, std::nullopt, HeaderRows},
    {MenuKind::kGroupPopup,
     Look{kGroupSet, kOneRowMask, 0, Height::kFixed, 120, kMacroMenuRowHeight}, GroupPopupRows},
    {MenuKind::kMacroPopup,
     Look{kMacroSet, kMacroMenuMaskRows, 0, Height::kMask, 0, kMacroMenuRowHeight}, MacroPopupRows},
    {MenuKind::kInsert, Look{kInsertSet, kOneRowMask, 0, Height::kFixed, 60, kMacroMenuRowHeight},
     InsertRows},
};

struct ListEntry {
  Submenu list;
  // Returned by SubmenuTopic for the list.
  int topic;
  MenuPictures pictures;
  int maskRows;
};

const ListEntry kLists[] = {
    {Submenu::kMedia, 0, kMenuSet, kMaskRows},
    {Submenu::kMacroGroups, 1, kGroupListSet, kMaskRows},
    {Submenu::kShortcut, 0, kMenuSet, kMaskRows},
    {Submenu::kProfile, 0, kMenuSet, kMaskRows},
    {Submenu::kInsertBefore, 141, kInsertListSet, kInsertListMaskRows},
    {Submenu::kInsertAfter, 142, kInsertListSet, kInsertListMaskRows},
};

const ListEntry& ListOf(Submenu list) {
  for (const ListEntry& entry : kLists) {
    if (entry.list == list) return entry;
  }
  // A list not in the table falls back to the first entry.
  return kLists[0];
}

// The mask's size, or the fallback size of a mask of `mask_rows` rows when it gives no row.
QSize UsableMask(const MenuInputs& in, const char* mask, int mask_rows) {
  const QSize size = in.pictureSize ? in.pictureSize(mask) : QSize();
  // A mask is kept only if it gives at least one pixel per row. A 180 × 14 mask of 15 rows gives 0
  // and falls back to 180 × 300.
  if (size.isValid() && size.width() > 0 && size.height() / mask_rows > 0) return size;
  return {kFallbackMenuWidth, kFallbackRowHeight * mask_rows};
}

MenuGeometry Geometry(int width, int height, int row_height, int defined_rows) {
  // Negative sizes clamp to 0. The row count is the smaller of the defined rows and what the
  // height holds, or 0 when the row height is 0.
  MenuGeometry g{std::max(width, 0), std::max(height, 0), std::max(row_height, 0), 0};
  if (g.rowHeight > 0) g.rows = std::min(defined_rows, g.height / g.rowHeight);
  return g;
}

MenuGeometry GeometryOf(const Look& look, const MenuInputs& in, int rows) {
  const QSize mask = UsableMask(in, look.pictures.mask, look.maskRows);
  // For a 200 × 300 mask of 15 rows, rh is 20.
  const int rh = look.rowHeight > 0 ? look.rowHeight : mask.height() / look.maskRows;
  const int width = look.width > 0 ? look.width : mask.width();
  int height = rows * rh;
  // kMask takes the mask's height. The macro popup then holds min(2, height / 20) rows.
  if (look.height == Height::kMask) height = mask.height();
  // kFixed ignores the row count: the group popup's 120 pixels at 20 per row hold all 6 rows.
  if (look.height == Height::kFixed) height = look.fixedHeight;
  return Geometry(width, height, rh, rows);
}

// --- The lists of the second level ---------------------------------------------------------

std::vector<MenuRow> ListRows(Submenu list, const MenuInputs& in, int button) {
  switch (list) {
    case Submenu::kMedia:
      return NameRows(in, kFirstMediaName, kMediaRows,
                      [button](int r) { return Assign(MediaCode(r), button, true); });
    case Submenu::kMacroGroups: {
      std::vector<MenuRow> rows;
      for (int r = 1; r <= GroupRows(in.library.groupCount); ++r) {
        MenuRow row(in.library.groupNames[static_cast<size_t>(r - 1)], MenuAction{});
        row.opensMacrosOf = r;
        // Centres the group's macro list on its row: group 3 with 4 macros opens 3 - 2 - 1 = 0
        // rows down.
        row.opensRowsDown = r - GroupMacroCount(in.library, r) / 2 - 1;
        rows.push_back(std::move(row));
      }
      return rows;
    }
    case Submenu::kShortcut: {
      std::vector<MenuRow> rows = NameRows(in, kFirstShortcutName, kShortcutNames, [button](int r) {
        return Assign(ShortcutCode(r), button);
      });
      // A ninth shortcut row whose text is fixed rather than taken from functionNames.
      rows.push_back({u"Desktop", Assign(ShortcutCode(kShortcutNames + 1), button)});
      return rows;
    }
    case Submenu::kProfile:
      return NameRows(in, kFirstProfileName, kProfileCount,
                      [button](int r) { return Assign(ProfileSwitchCode(r), button); });
    case Submenu::kInsertBefore:
      return FixedRows(kInsertListTexts,
                       [](int r) { return Action(Type::kInsert, kInsertMenuFirstBefore + r - 1); });
    case Submenu::kInsertAfter:
      return FixedRows(kInsertListTexts,
                       [](int r) { return Action(Type::kInsert, kFirstInsertAfterCode + r - 1); });
  }
  // Reached only for a value not listed above, which gets no rows.
  return {};
}

}  // namespace

std::optional<MenuAction> MenuDescription::ActionOf(int row) const {
  // Rows past choosableRows choose nothing. A choosable row with no row entry falls back to
  // pastRows.
  if (row < 1 || row > choosableRows) return std::nullopt;
  const MenuRow* r = Row(row);
  return r != nullptr ? r->action : pastRows;
}

const MenuRow* MenuDescription::Row(int row) const {
  if (row < 1 || row > static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(row - 1)];
}

MenuDescription DescribeMenu(MenuKind kind, const MenuInputs& in, int button) {
  MenuDescription d;
  d.kind = kind;
  // Only the function menu assigns to a button. Every other kind carries -1.
  d.button = kind == MenuKind::kFunction ? button : -1;
  for (const KindEntry& entry : kKinds) {
    if (entry.kind != kind) continue;
    d.rows = entry.rows(in, d.button);
    if (entry.look) {
      d.pictures = entry.look->pictures;
      d.geometry = GeometryOf(*entry.look, in, static_cast<int>(d.rows.size()));
      // Rows that do not fit in the geometry cannot be chosen.
      d.choosableRows = d.geometry.rows;
    } else {
      d.choosableRows = static_cast<int>(d.rows.size());
    }
  }
  if (kind == MenuKind::kLightingStepColor) {
    // One colour per user colour slot, in slot order.
    for (uint32_t ref : in.settings.ledUserColorRef)
      d.colours.push_back(FromColorRef(ref));
  }
  return d;
}

MenuDescription DescribeSubmenu(Submenu list, const MenuInputs& in, const MenuDescription& parent) {
  const ListEntry& entry = ListOf(list);
  MenuDescription d;
  d.level = MenuLevel::kSecond;
  d.kind = parent.kind;
  d.list = list;
  d.button = parent.button;
  d.pictures = entry.pictures;
  // The list's rows assign to the parent's button.
  d.rows = ListRows(list, in, parent.button);
  d.geometry =
      GeometryOf(Look{entry.pictures, entry.maskRows}, in, static_cast<int>(d.rows.size()));
  d.choosableRows = d.geometry.rows;
  return d;
}

MenuDescription DescribeMacroList(int group_row, const MenuInputs& in,
                                  const MenuDescription& parent) {
  MenuDescription d;
  d.level = MenuLevel::kThird;
  d.kind = parent.kind;
  d.groupRow = group_row;
  d.button = parent.button;
  // The macro list has no pressed look.
  const MenuPictures& set = parent.kind == MenuKind::kInsert ? kGroupSet : kMenuSet;
  d.pictures = {set.mask, set.normal, set.over, ""};
  const int count = GroupMacroCount(in.library, group_row);
  if (count > 0) {
    const auto& names = in.library.macroNames[static_cast<size_t>(group_row - 1)];
    for (int r = 1; r <= count; ++r)
      d.rows.push_back(
          {names[static_cast<size_t>(r - 1)], Assign(MacroCode(group_row, r), d.button)});
  }
  const QSize mask = UsableMask(in, d.pictures.mask, kMaskRows);
  const int rh = mask.height() / kMaskRows;
  // One pixel taller than the rows it holds, with rows following the clamped macro count.
  d.geometry = Geometry(mask.width(), count * rh + 1, rh, count);
  // A release anywhere on the list closes the menus, on a macro or below the last one.
  d.choosableRows = kMaxFirstLevelRows;
  d.pastRows = Action(Type::kClose);
  return d;
}

int SubmenuTopic(Submenu list) {
  return ListOf(list).topic;
}

}  // namespace devero::ui
