// The settings document's names of button functions, both ways.
#include "cli/function_names.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "cli/json_text.h"
#include "document_fixture.h"

namespace devero::cli {
namespace {

using Json = nlohmann::ordered_json;

// Returns the shipped function texts by value, so a test may overwrite entries in its own array,
// as the two-menu test does, without changing what other tests read.
std::array<std::u16string, ui::kFunctionNameCount> ShippedNames() {
  return ShippedSkinNames().functions;
}

// Group 0 "Shooter" with "Burst" and "Spray", group 1 "中文" with "宏一".
MacroLibraryState TwoGroups() {
  MacroLibraryState library;
  library.groupCount = 2;
  library.groupNames[0] = u"Shooter";
  library.groupNames[1] = u"\u4E2D\u6587";
  // Macro codes follow from these counts: the tests expect group g's macro m at 256 × (g + 1) + m,
  // so Burst is 256, Spray 257 and group 1's only macro 512, while 258 and 513 name nothing.
  library.groupMacroCounts = {2, 1};
  library.macroNames[0][0] = u"Burst";
  library.macroNames[0][1] = u"Spray";
  library.macroNames[1][0] = u"\u5B8F\u4E00";
  return library;
}

// Parses a value that must be accepted; a refusal records a non-fatal failure with the value's
// text and returns {-1, -1}, a code no case here expects, so the caller's comparison fails too.
FunctionChoice Choice(const FunctionNames& names, const Json& value) {
  const auto parsed = names.Parse(value);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    ADD_FAILURE() << JsonText(value) << ": " << *error;
    return {-1, -1};
  }
  return std::get<FunctionChoice>(parsed);
}

// The reverse of Choice: returns the refusal message, and if the value parses, fails the test with
// the code it gave and returns an empty string, which no expected message start matches.
std::string Error(const FunctionNames& names, const Json& value) {
  const auto parsed = names.Parse(value);
  if (const auto* error = std::get_if<std::string>(&parsed)) return *error;
  ADD_FAILURE() << JsonText(value) << " parsed as " << std::get<FunctionChoice>(parsed).code;
  return {};
}

// One row of the table below: the code, what NameOf gives for it (a text, or the code itself as a
// JSON number when no menu row has it), and the companion Parse returns, 1 here only for the codes
// from 23 to 32.
struct NameCase {
  int32_t code;
  Json name;
  int32_t companion;
};

TEST(FunctionNames, EveryKindOfFunctionBothWays) {
  const FunctionNames names(ShippedNames(), TwoGroups());
  const NameCase cases[] = {
      {0, "Off", 0},
      {1, "Left Click", 0},
      {6, "DPI Loop", 0},
      {13, "Double Click", 0},
      {14, "Rapid Fire", 0},
      {15, "Led Loop", 0},  // the menu's word, not the table's "LED Loop"
      {16, "DPI +", 0},
      {17, "DPI -", 0},
      {12, "Desktop", 0},
      {19, "Profile 1", 0},
      {22, "Profile 4", 0},
      {23, "Web Home", 1},
      {26, "Volume Up", 1},
      {32, "Calculator", 1},
      {33, "Copy", 0},
      {40, "Find", 0},
      {256, "Macro: Shooter/Burst", 0},
      {257, "Macro: Shooter/Spray", 0},
      {512, "Macro: \u4E2D\u6587/\u5B8F\u4E00", 0},
      // No menu row: the number.
      {7, 7, 0},
      {11, 11, 0},
      {18, 18, 0},
      {41, 41, 0},
      {49, 49, 0},
      {50, 50, 0},
      {255, 255, 0},
  };
  // Each case goes both ways, code to name and name back to code and companion, so the numeric
  // rows also prove that a bare number parses to itself.
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(names.NameOf(c.code), c.name);
    const FunctionChoice choice = Choice(names, c.name);
    EXPECT_EQ(choice.code, c.code);
    EXPECT_EQ(choice.companion, c.companion);
  }
}

// None of these has a name: -5 is negative, 258 and 513 pass the macro counts of groups 0 and 1,
// 768 would be a third group while groupCount is 2, and 9999 lies past every group.
TEST(FunctionNames, CodesThatNameNothingAreNumbers) {
  const FunctionNames names(ShippedNames(), TwoGroups());
  for (int32_t code : {-5, 258, 513, 768, 9999})
    EXPECT_EQ(names.NameOf(code), code) << code;
}

// Entries 23 and 33 share the text "Home", and 34 repeats first-level entry 1's text. A shared
// text is written with its menu, "Media: " or "Shortcut: ", while the first-level row keeps the
// bare text, so 34 takes the prefix and 1 does not.
TEST(FunctionNames, ASubmenuTextUnderTwoMenusTakesItsMenu) {
  auto english = ShippedNames();
  english[23] = u"Home";
  english[33] = u"Home";
  english[34] = u"Left Click";  // also a first-level text
  const FunctionNames names(english, MacroLibraryState{});
  EXPECT_EQ(names.NameOf(23), "Media: Home");
  EXPECT_EQ(names.NameOf(33), "Shortcut: Home");
  EXPECT_EQ(names.NameOf(1), "Left Click");
  EXPECT_EQ(names.NameOf(34), "Shortcut: Left Click");
  EXPECT_EQ(Choice(names, "Media: Home").code, 23);
  EXPECT_EQ(Choice(names, "Shortcut: Home").code, 33);
  EXPECT_EQ(Choice(names, "Left Click").code, 1);
  // A unique text may carry its menu too.
  EXPECT_EQ(Choice(names, "Media: Volume Up").code, 26);
  EXPECT_EQ(Error(names, "Home"),
            "\"Home\" is a row of more than one menu; write \"Media: Home\" or \"Shortcut: Home\"");
}

// Group "a/b" with macro "c" and group "a" with macro "b/c" both spell "Macro: a/b/c", so neither
// macro gets a name: NameOf gives 256 and 512, the number still parses, and the text is refused
// with both numbers.
TEST(FunctionNames, MacroNamesThatCollideAreNumbers) {
  MacroLibraryState library;
  library.groupCount = 2;
  library.groupNames[0] = u"a/b";
  library.groupNames[1] = u"a";
  library.groupMacroCounts = {1, 1};
  library.macroNames[0][0] = u"c";
  library.macroNames[1][0] = u"b/c";
  const FunctionNames names(ShippedNames(), library);
  EXPECT_EQ(names.NameOf(256), 256);
  EXPECT_EQ(names.NameOf(512), 512);
  EXPECT_EQ(Choice(names, 512).code, 512);
  EXPECT_EQ(Error(names, "Macro: a/b/c"),
            "\"Macro: a/b/c\" names more than one macro; write its number: 256 512");
}

// Only each message's start is checked, since the rest lists the accepted names. Matching keeps
// case, a prefix must be the text's own menu (Copy is no Media row), even the largest unsigned
// 64-bit number gets the range message, and a whole float, a bool or null is no name at all.
TEST(FunctionNames, WhatCannotBeAFunction) {
  const FunctionNames names(ShippedNames(), TwoGroups());
  struct Case {
    Json value;
    std::string expected_start;
  };
  const Case cases[] = {
      {"Rapid fire",
       "no function is named \"Rapid fire\"; the functions are \"Off\", \"Left Click\""},
      {"Macro: Shooter/Nope",
       "the macro library holds no \"Macro: Shooter/Nope\"; its macros are \"Macro: "
       "Shooter/Burst\""},
      {"Media: Copy", "no function is named \"Media: Copy\""},
      {258, "a function number is 0 to 255 or the number of a macro of the library, not 258"},
      {-1, "a function number is 0 to 255"},
      {uint64_t{18446744073709551615u}, "a function number is 0 to 255"},
      {1.0, "expects the name of a function"},
      {true, "expects the name of a function"},
      {nullptr, "expects the name of a function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(JsonText(c.value));
    EXPECT_TRUE(Error(names, c.value).starts_with(c.expected_start)) << Error(names, c.value);
  }
  const FunctionNames no_macros(ShippedNames(), MacroLibraryState{});
  EXPECT_EQ(Error(no_macros, "Macro: Shooter/Burst"),
            "the macro library holds no macro, so there is no \"Macro: Shooter/Burst\"");
}

// The rows in menu order with no macros: "Off", then runs of 11, 10, 9 and 4 rows, 35 in all,
// ending with "Profile 4".
TEST(FunctionNames, TheMenusNamesInTheirOrder) {
  const FunctionNames names(ShippedNames(), MacroLibraryState{});
  const std::vector<std::string> all = names.MenuNames();
  ASSERT_EQ(all.size(), 1u + 11 + 10 + 9 + 4);
  EXPECT_EQ(all.front(), "Off");
  EXPECT_EQ(all[7], "Double Click");
  EXPECT_EQ(all.back(), "Profile 4");
}

}  // namespace
}  // namespace devero::cli
