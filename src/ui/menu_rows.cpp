/*
 * Supplies, for each menu kind and each second-level list, the picture names, visible size, row
 * count, row texts and row colours that the menu code draws, plus the macros of one group at the
 * third level. Geometry comes from the mask picture's size: row height is the mask height split
 * into a fixed number of rows, and the rows a choice can name are cut to those that fit in the
 * visible rectangle. Texts come from fixed tables, the function lists, lighting mode names, the
 * rapid-fire table or the macro library. Counts taken from that data are clamped to their table
 * limits before they slice or index anything. All functions keep no state, so they may be called
 * in any order.
 */
#include "ui/menu_rows.h"

#include <algorithm>

#include "device/function_menu.h"
#include "macro/lighting_mode_names.h"
#include "ui/menu_host.h"
#include "ui/skin_painter.h"

namespace devero::ui {
namespace {

// Each set lists mask, normal, over and down pictures in the field order of MenuPictures.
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
// Reuses the standard menu mask, so this list gets its size from the same picture as kMenuSet.
constexpr MenuPictures kGroupListSet{"\\menu_mask.jpg", "\\Macro_menu_normal.jpg",
                                     "\\Macro_menu_over.jpg", "\\Macro_menu_down.jpg"};

// The profile and lighting mode menus show only the left part of the picture.
constexpr int kNarrowMenuWidth = 144;
// Most menus split the mask height into this many rows: a 300-pixel mask gives rows of 20.
constexpr int kMaskRows = 15;
// The insert lists split their mask into six rows, one for each of their six texts.
constexpr int kInsertListMaskRows = 6;
// Fixed row height of the group, macro and insert popups, whatever their mask's height.
constexpr int kMacroMenuRowHeight = 20;
// A mask that is missing or cannot be decoded: the menu still opens, in the fallback colour
// with its texts, at a size that holds them.
constexpr int kFallbackMenuWidth = 180;
constexpr int kFallbackRowHeight = 20;
// The macro popup's fallback mask is two rows high, 180 by 40, room for its two texts.
constexpr int kMacroMenuMaskRows = 2;

// First-level rows 12..15, which open the submenus.
const char16_t* const kSubmenuWords[] = {u"Media", u"Macro", u"Shortcut", u"Profile"};
const char16_t* const kGroupMenuTexts[] = {u"New macro group",         u"Rename",
                                           u"Import macro group",      u"Export macro group",
                                           u"Reset all macro  groups", u"Delete macro group"};
const char16_t* const kMoreOptionsTexts[] = {u"Import macro group", u"Export macro group",
                                             u"Reset all macro  groups"};
const char16_t* const kMacroMenuTexts[] = {u"Rename", u"Delete option"};
const char16_t* const kInsertMenuTexts[] = {u"Insert Previous", u"Insert After", u"Insert Delay"};
const char16_t* const kInsertListTexts[] = {u"Left     Click \u2193", u"Left     Click \u2191",
                                            u"Middle Click  \u2193",  u"Middle Click  \u2191",
                                            u"Right   Click \u2193",  u"Right   Click \u2191"};

// The step mode menu shows lighting mode names 14 to 18, five in a row from this one.
constexpr int kLightingStepModeFirstName = 14;
constexpr int kLightingStepModes = 5;
// The lighting mode menu shows names 1 to 13.
constexpr int kLightingModeMenuRows = 13;
constexpr int kUserColourRows = kUserColorCount;

// Negative counts give 0 and counts above kRapidFireSlots give kRapidFireSlots, so the result can
// slice rapidFireNames.
int RapidFireRows(int count) {
  return std::clamp(count, 0, kRapidFireSlots);
}

// Same bound for groups: the result never exceeds kMaxGroups and is used to slice groupNames.
int GroupRows(int group_count) {
  return std::clamp(group_count, 0, kMaxGroups);
}

// Copies a fixed table into owned strings; N is taken from the array, so the count follows the
// table.
template <size_t N>
std::vector<std::u16string> Texts(const char16_t* const (&texts)[N]) {
  return std::vector<std::u16string>(std::begin(texts), std::end(texts));
}

// The rows of a list that assign functions: the fixed word of the row, else the name of the
// function it assigns.
std::vector<std::u16string> RowTexts(const MenuTextSource& source, FunctionList list) {
  std::vector<std::u16string> texts;
  // Rows are 1-based and run to the list's own row count.
  for (int row = 1; row <= FunctionListRows(list); ++row) {
    // A non-empty fixed word wins; otherwise the row's function code picks the name out of
    // functionNames.
    const std::u16string_view fixed = FixedRowText(list, row);
    texts.emplace_back(
        fixed.empty() ? std::u16string_view(
                            source.functionNames[static_cast<size_t>(FunctionCodeOfRow(list, row))])
                      : fixed);
  }
  return texts;
}

// The mask's size, or the fallback size of a mask of `mask_rows` rows when it gives no row.
QSize UsableMask(QSize mask, int mask_rows) {
  // Needs a valid, non-empty mask tall enough for one whole row: a 200 by 10 mask with 15 rows
  // gives 10 / 15 = 0, so it falls back to 180 by 300.
  if (mask.isValid() && mask.width() > 0 && mask.height() / mask_rows > 0) return mask;
  return {kFallbackMenuWidth, kFallbackRowHeight * mask_rows};
}

MenuGeometry Geometry(int width, int height, int row_height, int defined_rows) {
  // Negative sizes become 0. With a row height of 0, rows stays 0 and nothing is divided.
  // Otherwise rows is the smaller of the defined rows and the rows that fit: height 120, row
  // height 20 and 8 defined rows gives 6.
  MenuGeometry g{std::max(width, 0), std::max(height, 0), std::max(row_height, 0), 0};
  if (g.rowHeight > 0) g.rows = std::min(defined_rows, g.height / g.rowHeight);
  return g;
}

}  // namespace

// Unknown kinds get empty names, which load nothing.
MenuPictures FirstLevelPictures(MenuKind kind) {
  switch (kind) {
    case kProfileMenu:
    case kLightingModeMenu:
    case kLightingStepModeMenu:
    case kLightingStepColorMenu:
    case kLightingStepValueMenu:
    case kRapidFireItemMenu:
      return kMenuSet;
    case kFunctionMenu:
      return kFunctionSet;
    case kMoreOptionsMenu:
      return kMoreSet;
    case kGroupPopupMenu:
      return kGroupSet;
    case kMacroPopupMenu:
      return kMacroSet;
    case kInsertMenu:
      return kInsertSet;
    default:
      return {};
  }
}

// The function menu's 15 rows are the first-level function rows followed by the four submenu rows
// 12 to 15.
int FirstLevelDefinedRows(MenuKind kind, int rapid_fire_count) {
  switch (kind) {
    case kProfileMenu:
      return kProfileCount;
    case kFunctionMenu:
      return 15;
    case kMoreOptionsMenu:
      return static_cast<int>(std::size(kMoreOptionsTexts));
    case kLightingModeMenu:
      return kLightingModeMenuRows;
    case kLightingStepModeMenu:
      return kLightingStepModes;
    case kLightingStepColorMenu:
    case kLightingStepValueMenu:
      return kUserColourRows;
    case kRapidFireItemMenu:
      return RapidFireRows(rapid_fire_count);
    case kGroupPopupMenu:
      return static_cast<int>(std::size(kGroupMenuTexts));
    case kMacroPopupMenu:
      return static_cast<int>(std::size(kMacroMenuTexts));
    case kInsertMenu:
      return static_cast<int>(std::size(kInsertMenuTexts));
    default:
      return 0;
  }
}

// The fallback mask is two rows high for the macro popup, one row for the group and insert popups,
// and 15 rows for every other kind, so each falls back to a size that still yields its rows.
MenuGeometry FirstLevelGeometry(MenuKind kind, QSize mask, int rapid_fire_count) {
  const bool fixed_rows = kind == kGroupPopupMenu || kind == kMacroPopupMenu || kind == kInsertMenu;
  const QSize usable = UsableMask(mask, kind == kMacroPopupMenu ? kMacroMenuMaskRows
                                        : fixed_rows            ? 1
                                                                : kMaskRows);
  const int w = usable.width();
  const int h = usable.height();
  // Always h / 15, even where the fallback used 1 or 2 rows; only the kinds that size their rows
  // from the mask use it.
  const int rh = h / kMaskRows;
  const int rows = FirstLevelDefinedRows(kind, rapid_fire_count);
  switch (kind) {
    case kProfileMenu:
    case kLightingModeMenu:
      return Geometry(kNarrowMenuWidth, rows * rh, rh, rows);
    case kFunctionMenu:
    case kMoreOptionsMenu:
    case kLightingStepModeMenu:
    case kLightingStepColorMenu:
    case kLightingStepValueMenu:
    case kRapidFireItemMenu:
      return Geometry(w, rows * rh, rh, rows);
    case kGroupPopupMenu:
      // 120 pixels at 20 per row holds exactly the six group menu texts; a fallback mask still
      // yields width 180.
      return Geometry(w, 120, kMacroMenuRowHeight, rows);
    case kMacroPopupMenu:
      // Uses the whole mask height: the 40-pixel fallback gives 40 / 20 = 2 rows.
      return Geometry(w, h, kMacroMenuRowHeight, rows);
    case kInsertMenu:
      // 60 pixels at 20 per row holds the three insert menu texts.
      return Geometry(w, 60, kMacroMenuRowHeight, rows);
    default:
      return {};
  }
}

std::vector<std::u16string> FirstLevelTexts(MenuKind kind, const MenuTextSource& source) {
  switch (kind) {
    case kProfileMenu:
      return RowTexts(source, FunctionList::kProfile);
    case kFunctionMenu: {
      // The four words follow the list's rows, so they take rows 12 to 15, the rows SubmenuOfRow
      // maps to submenus.
      std::vector<std::u16string> texts = RowTexts(source, FunctionList::kFirstLevel);
      for (const char16_t* word : kSubmenuWords)
        texts.emplace_back(word);
      return texts;
    }
    case kMoreOptionsMenu:
      return Texts(kMoreOptionsTexts);
    case kLightingModeMenu: {
      std::vector<std::u16string> texts;
      for (int mode = 1; mode <= kLightingModeMenuRows; ++mode)
        texts.push_back(LightingModeName(mode, source.languageIsEnglish));
      return texts;
    }
    case kLightingStepModeMenu: {
      std::vector<std::u16string> texts;
      for (int i = 0; i < kLightingStepModes; ++i)
        texts.push_back(LightingModeName(kLightingStepModeFirstName + i, source.languageIsEnglish));
      return texts;
    }
    case kLightingStepColorMenu:
      // The colour menu draws colours from FirstLevelColours, so its texts stay empty, one per
      // row.
      return std::vector<std::u16string>(kUserColourRows);
    case kLightingStepValueMenu: {
      std::vector<std::u16string> texts;
      // Labels "1" to N; the ASCII digits of to_string widen one by one into UTF-16.
      for (int v = 1; v <= kUserColourRows; ++v) {
        const std::string digits = std::to_string(v);
        texts.emplace_back(digits.begin(), digits.end());
      }
      return texts;
    }
    case kRapidFireItemMenu: {
      // Clamped so that the slice never runs past rapidFireNames.
      const int n = RapidFireRows(source.rapidFire.rapidFireCount);
      return std::vector<std::u16string>(source.rapidFire.rapidFireNames.begin(),
                                         source.rapidFire.rapidFireNames.begin() + n);
    }
    case kGroupPopupMenu:
      return Texts(kGroupMenuTexts);
    case kMacroPopupMenu:
      return Texts(kMacroMenuTexts);
    case kInsertMenu:
      return Texts(kInsertMenuTexts);
    default:
      return {};
  }
}

// Only the step colour menu has colours: one per ledUserColorRef entry, through FromColorRef.
// Every other kind gets none.
std::vector<QColor> FirstLevelColours(MenuKind kind, const ProfileSettings& settings) {
  if (kind != kLightingStepColorMenu) return {};
  std::vector<QColor> colours;
  for (uint32_t ref : settings.ledUserColorRef)
    colours.push_back(FromColorRef(ref));
  return colours;
}

// In the insert menu, rows 1 and 2 open the before and after lists; row 3, Insert Delay, opens
// nothing.
std::optional<Submenu> SubmenuOfRow(MenuKind kind, int row) {
  if (kind == kFunctionMenu) {
    switch (row) {
      case 12:
        return Submenu::kMedia;
      case 13:
        return Submenu::kMacroGroups;
      case 14:
        return Submenu::kShortcut;
      case 15:
        return Submenu::kProfile;
      default:
        return std::nullopt;
    }
  }
  if (kind == kInsertMenu) {
    if (row == 1) return Submenu::kInsertBefore;
    if (row == 2) return Submenu::kInsertAfter;
  }
  return std::nullopt;
}

// Macro groups are centred on the first level's Macro row: 6 groups, within kMaxGroups, give 12 -
// 3 = 9. The insert lists open level with the row that opened them, at 0 and 1.
int SubmenuRowOffset(Submenu list, int group_count) {
  switch (list) {
    case Submenu::kMedia:
      return 5;
    case Submenu::kMacroGroups:
      return 12 - GroupRows(group_count) / 2;
    case Submenu::kShortcut:
      return 6;
    case Submenu::kProfile:
      return 11;
    case Submenu::kInsertBefore:
      return 0;
    case Submenu::kInsertAfter:
      return 1;
  }
  return 0;
}

int SubmenuTopic(Submenu list) {
  switch (list) {
    case Submenu::kMacroGroups:
      return 1;
    case Submenu::kInsertBefore:
      return 141;
    case Submenu::kInsertAfter:
      return 142;
    default:
      return 0;
  }
}

MenuPictures SubmenuPictures(Submenu list) {
  switch (list) {
    case Submenu::kMacroGroups:
      return kGroupListSet;
    case Submenu::kInsertBefore:
    case Submenu::kInsertAfter:
      return kInsertListSet;
    default:
      return kMenuSet;
  }
}

// Insert lists split their mask, or a six-row fallback of 180 by 120, into six rows; the others
// split theirs into 15. The height is exactly rows times row height.
MenuGeometry SubmenuGeometry(Submenu list, QSize mask, int group_count) {
  const bool insert = list == Submenu::kInsertBefore || list == Submenu::kInsertAfter;
  const QSize usable = UsableMask(mask, insert ? kInsertListMaskRows : kMaskRows);
  const int w = usable.width();
  const int h = usable.height();
  // The default split; the insert lists replace it below.
  int rh = h / kMaskRows;
  int rows = 0;
  switch (list) {
    case Submenu::kMedia:
      rows = FunctionListRows(FunctionList::kMedia);
      break;
    case Submenu::kMacroGroups:
      rows = GroupRows(group_count);
      break;
    case Submenu::kShortcut:
      rows = FunctionListRows(FunctionList::kShortcut);
      break;
    case Submenu::kProfile:
      rows = FunctionListRows(FunctionList::kProfile);
      break;
    case Submenu::kInsertBefore:
    case Submenu::kInsertAfter:
      rh = h / kInsertListMaskRows;
      rows = static_cast<int>(std::size(kInsertListTexts));
      break;
  }
  return Geometry(w, rows * rh, rh, rows);
}

std::vector<std::u16string> SubmenuTexts(Submenu list, const MenuTextSource& source) {
  switch (list) {
    case Submenu::kMedia:
      return RowTexts(source, FunctionList::kMedia);
    case Submenu::kMacroGroups:
      // Only the first GroupRows(groupCount) names, so a stored count above kMaxGroups never
      // slices past the table.
      return std::vector<std::u16string>(
          source.library.groupNames.begin(),
          source.library.groupNames.begin() + GroupRows(source.library.groupCount));
    case Submenu::kShortcut:
      return RowTexts(source, FunctionList::kShortcut);
    case Submenu::kProfile:
      return RowTexts(source, FunctionList::kProfile);
    case Submenu::kInsertBefore:
    case Submenu::kInsertAfter:
      return Texts(kInsertListTexts);
  }
  return {};
}

// Rows outside 1 to 6 send 0. Otherwise the code is a base plus the row: row 3 of the after list
// gives 346 + 3 = 349.
int InsertCode(Submenu list, int row) {
  if (row < 1 || row > 6) return 0;
  if (list == Submenu::kInsertBefore) return 340 + row;
  if (list == Submenu::kInsertAfter) return 346 + row;
  return 0;
}

// A list opened from the insert menu uses the group pictures, and any other origin, or none, uses
// the standard set. The down name stays empty, so no down picture is loaded.
MenuPictures MacroListPictures(std::optional<MenuKind> kind) {
  if (kind == kInsertMenu) {
    return {kGroupSet.mask, kGroupSet.normal, kGroupSet.over, ""};
  }
  return {kMenuSet.mask, kMenuSet.normal, kMenuSet.over, ""};
}

// One pixel taller than the rows: a 300-pixel mask gives rows of 20, and 5 macros give height 101,
// still 101 / 20 = 5 rows.
MenuGeometry MacroListGeometry(QSize mask, int macro_count) {
  const QSize usable = UsableMask(mask, kMaskRows);
  const int w = usable.width();
  const int rh = usable.height() / kMaskRows;
  const int rows = std::clamp(macro_count, 0, kMaxMacrosPerGroup);
  return Geometry(w, rows * rh + 1, rh, rows);
}

// Centres the list on its group row: group row 4 with 5 macros gives 4 - 2 - 1 = 1. Low rows with
// many macros give negatives, e.g. row 1 with 6 macros gives -3.
int MacroListRowOffset(int group_row, int macro_count) {
  return group_row - std::clamp(macro_count, 0, kMaxMacrosPerGroup) / 2 - 1;
}

// Group rows outside 1 to the clamped group count give 0, and the stored count is clamped to
// kMaxMacrosPerGroup, so it can slice that group's names.
int GroupMacroCount(const MacroLibraryState& library, int group_row) {
  if (group_row < 1 || group_row > GroupRows(library.groupCount)) return 0;
  return std::clamp(library.groupMacroCounts[static_cast<size_t>(group_row - 1)], 0,
                    kMaxMacrosPerGroup);
}

std::vector<std::u16string> MacroListTexts(const MacroLibraryState& library, int group_row) {
  const int count = GroupMacroCount(library, group_row);
  // Returns early so that an out-of-range row never reaches the macroNames lookup with group_row -
  // 1.
  if (count == 0) return {};
  const auto& names = library.macroNames[static_cast<size_t>(group_row - 1)];
  return std::vector<std::u16string>(names.begin(), names.begin() + count);
}

}  // namespace devero::ui
