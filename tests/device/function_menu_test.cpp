#include "device/function_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "device/function_codes.h"

namespace devero {
namespace {

struct RowCase {
  FunctionList list;
  int row;
  int32_t code;
  std::u16string_view fixed_text;
};

// Row numbers and codes need not agree: first-level rows 1 to 6 give 1 to 6 but rows 7 to 11 give
// 13 to 17, media rows 1 to 10 give 23 to 32, shortcut rows 1 to 8 give 33 to 40 and row 9 gives
// 12, and profile rows 1 to 4 give 19 to 22.
TEST(FunctionMenu, EveryRowAssignsItsCode) {
  const RowCase cases[] = {
      {FunctionList::kFirstLevel, 1, 1, u""},
      {FunctionList::kFirstLevel, 6, 6, u""},
      {FunctionList::kFirstLevel, 7, 13, u"Double Click"},
      {FunctionList::kFirstLevel, 8, 14, u"Rapid Fire"},
      {FunctionList::kFirstLevel, 9, 15, u"Led Loop"},
      {FunctionList::kFirstLevel, 10, 16, u"DPI +"},
      {FunctionList::kFirstLevel, 11, 17, u"DPI -"},
      {FunctionList::kMedia, 1, 23, u""},
      {FunctionList::kMedia, 10, 32, u""},
      {FunctionList::kShortcut, 1, 33, u""},
      {FunctionList::kShortcut, 8, 40, u""},
      {FunctionList::kShortcut, 9, 12, u"Desktop"},
      {FunctionList::kProfile, 1, 19, u""},
      {FunctionList::kProfile, 4, 22, u""},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(FunctionCodeOfRow(c.list, c.row), c.code);
    EXPECT_EQ(FixedRowText(c.list, c.row), c.fixed_text);
    const auto row = RowOfFunctionCode(c.code);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->list, c.list);
    EXPECT_EQ(row->row, c.row);
  }
}

TEST(FunctionMenu, RowsOutsideAListAssignNothing) {
  for (FunctionList list : kFunctionLists) {
    EXPECT_EQ(FunctionCodeOfRow(list, 0), 0);
    EXPECT_EQ(FunctionCodeOfRow(list, FunctionListRows(list) + 1), 0);
    EXPECT_EQ(FixedRowText(list, FunctionListRows(list) + 1), u"");
  }
  // Rows 12..15 of the first level open submenus.
  EXPECT_EQ(FunctionCodeOfRow(FunctionList::kFirstLevel, 12), 0);
}

TEST(FunctionMenu, EachCodeHasAtMostOneRow) {
  std::set<int32_t> codes;
  int rows = 0;
  for (FunctionList list : kFunctionLists) {
    for (int row = 1; row <= FunctionListRows(list); ++row) {
      codes.insert(FunctionCodeOfRow(list, row));
      ++rows;
    }
  }
  // There are 34 rows in all. An equal count of distinct codes means no two rows share a code. The
  // sweep from -300 to 1023 checks that RowOfFunctionCode finds a row for just those codes.
  EXPECT_EQ(rows, 11 + 10 + 9 + 4);
  EXPECT_EQ(codes.size(), static_cast<size_t>(rows));
  for (int32_t code = -300; code < 1024; ++code) {
    EXPECT_EQ(RowOfFunctionCode(code).has_value(), codes.count(code) == 1) << code;
  }
}

TEST(FunctionMenu, OnlyMediaKeysCarryACompanion) {
  for (FunctionList list : kFunctionLists)
    EXPECT_EQ(CompanionOfList(list), list == FunctionList::kMedia ? 1 : 0);
}

TEST(FunctionMenu, GroupMacroCodes) {
  // The cases fit 256 × (group + 1) + index: 256 × 1 + 0 = 256, 256 × 3 + 1 = 769, 256 × 12 + 11 =
  // 3083.
  EXPECT_EQ(GroupMacroCode(0, 0), 256);
  EXPECT_EQ(GroupMacroCode(2, 1), 769);  // the second macro of the third group
  EXPECT_EQ(GroupMacroCode(11, 11), 3083);
}

}  // namespace
}  // namespace devero
