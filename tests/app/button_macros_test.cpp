// The buttons of the profiles follow their macros when the library deletes or replaces groups
// and macros, and Apply tells about the buttons whose macro is gone.
#include "app/button_macros.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/macro_library_presenter.h"
#include "app/startup_reads.h"
#include "device/function_codes.h"
#include "device/library_group_macros.h"
#include "macro/macro_library.h"
#include "paths/runtime_paths.h"
#include "platform/clock/virtual_clock.h"
#include "platform/ini/ini_file.h"
#include "platform/text/utf.h"
#include "profile/profile_store.h"
#include "support/fake_file_chooser.h"
#include "support/fake_macro_page_view.h"
#include "support/fake_warnings.h"
#include "support/temp_dir.h"

namespace devero {
namespace {

using Texts = std::vector<std::u16string>;

constexpr int32_t kMissing = kMissingMacroCode;

std::optional<MacroPlace> DeleteGroup1(MacroPlace p) {
  if (p.group == 1) return std::nullopt;
  if (p.group > 1) --p.group;
  return p;
}

std::optional<MacroPlace> DeleteMacro2OfGroup1(MacroPlace p) {
  if (p.group != 1 || p.macro < 2) return p;
  if (p.macro == 2) return std::nullopt;
  --p.macro;
  return p;
}

TEST(MovedMacroCode, FollowsTheMacroOrMarksItMissing) {
  struct Case {
    int32_t code;
    int32_t after_group_deleted;
    int32_t after_macro_deleted;
  };
  const Case cases[] = {
      {0, 0, 0},
      {14, 14, 14},
      {255, 255, 255},  // a rapid-fire item, not a macro of a group
      {256, 256, 256},  // group 0, before the change
      {256 + 11, 256 + 11, 256 + 11},
      {512, kMissing, 512},           // group 1: deleted with it
      {512 + 2, kMissing, kMissing},  // the deleted macro itself
      {512 + 3, kMissing, 512 + 2},   // moves up behind it
      {512 + 11, kMissing, 512 + 10},
      {768, 512, 768},  // a later group moves down
      {768 + 5, 512 + 5, 768 + 5},
      {12 * 256 + 4, 11 * 256 + 4, 12 * 256 + 4},
      {256 + 12, 256 + 12, 256 + 12},  // no group holds a 13th macro
      {kMissing, kMissing, kMissing},  // stays missing, in group 0 and anywhere
      {13 * 256, 13 * 256, 13 * 256},  // no 13th group
      {INT32_MAX, INT32_MAX, INT32_MAX},
      {-1, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MovedMacroCode(c.code, DeleteGroup1), c.after_group_deleted) << c.code;
    EXPECT_EQ(MovedMacroCode(c.code, DeleteMacro2OfGroup1), c.after_macro_deleted) << c.code;
  }
}

// Two groups of macros with counts of their own.
class Groups final : public GroupMacroSource {
 public:
  explicit Groups(std::vector<int> counts) : counts_(std::move(counts)) {}
  int GroupCount() const override { return static_cast<int>(counts_.size()); }
  int GroupMacroCount(int group) const override { return counts_.at(static_cast<size_t>(group)); }
  MacroRecord GroupMacro(int, int) const override { return {}; }

 private:
  std::vector<int> counts_;
};

class ButtonMacrosTest : public ::testing::Test {
 protected:
  ButtonMacrosTest() {
    product_.keyNum = 5;
    testing::WriteFile(product_file_,
                       "[Config0]\r\nK0=1\r\nK1=768\r\nK2=512\r\nK3=513\r\nLEFT_MAC1=0\r\n"
                       "[Config1]\r\nK0=1\r\nK4=770\r\n[Config2]\r\nK0=1\r\n[Config3]\r\nK0=1\r\n"
                       "[ShareData]\r\nDPI_LEVEL=2\r\n");
    const ini::IniDocument file = ini::Load(product_file_);
    for (int p = 0; p < kProfileCount; ++p) {
      for (int j = 0; j < kSlotCount; ++j)
        settings_.buttonFunction[p][j] = file.GetInt(u"Config" + ToU16(p), u"K" + ToU16(j), 5);
    }
  }

  int32_t Stored(int profile, int button) const {
    return ini::ReadInt(product_file_, u"Config" + ToU16(profile), u"K" + ToU16(button), 5);
  }

  static std::u16string Name(ProfileButton b) {
    return u"P" + ToU16(b.profile + 1) + u"B" + ToU16(b.button + 1);
  }

  testing::TempDir dir_;
  std::filesystem::path product_file_ = dir_ / "config.ini";
  ProfileSettings settings_;
  ProductDescription product_;
  BackgroundSave background_save_;
  ButtonMacros buttons_{settings_, product_, background_save_, product_file_, Name};
};

TEST_F(ButtonMacrosTest, NamesTheProductsButtonsThatPlayAMacro) {
  settings_.buttonFunction[2][1] = 512 + 7;
  settings_.buttonFunction[3][6] = 512;  // past the product's five buttons
  settings_.buttonFunction[3][2] = kMissing;
  EXPECT_EQ(buttons_.UsersOf(1, kAnyMacro), (Texts{u"P1B3", u"P1B4", u"P3B2"}));
  EXPECT_EQ(buttons_.UsersOf(1, 1), Texts{u"P1B4"});
  EXPECT_EQ(buttons_.UsersOf(2, kAnyMacro), (Texts{u"P1B2", u"P2B5"}));
  EXPECT_TRUE(buttons_.UsersOf(1, 2).empty());
  // A button whose macro is already gone plays none of group 0's.
  EXPECT_TRUE(buttons_.UsersOf(0, kAnyMacro).empty());
}

// The library on disk changed at once, so the product file's codes change with the record's;
// what the user changed without Apply stays unsaved.
TEST_F(ButtonMacrosTest, MovedMacrosChangeTheRecordAndTheProductFile) {
  settings_.buttonFunction[0][4] = 769;  // chosen, not applied yet
  settings_.dpiLevel = 5;
  // A save started earlier with the codes as they were finishes first.
  ProfileSettings earlier = settings_;
  background_save_.Start(earlier, dir_ / "elsewhere.ini");
  buttons_.MacrosMoved(DeleteGroup1);

  EXPECT_EQ(settings_.buttonFunction[0][1], 512);
  EXPECT_EQ(settings_.buttonFunction[0][2], kMissing);
  EXPECT_EQ(settings_.buttonFunction[0][3], kMissing);
  EXPECT_EQ(settings_.buttonFunction[0][4], 513);
  EXPECT_EQ(settings_.buttonFunction[1][4], 514);
  EXPECT_EQ(settings_.buttonFunction[0][0], 1);

  EXPECT_EQ(Stored(0, 1), 512);
  EXPECT_EQ(Stored(0, 2), kMissing);
  EXPECT_EQ(Stored(0, 3), kMissing);
  EXPECT_EQ(Stored(0, 4), 0);  // the unsaved choice is not written
  EXPECT_EQ(Stored(1, 4), 514);
  const std::string text = testing::ReadFile(product_file_);
  EXPECT_NE(text.find("LEFT_MAC1=0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("DPI_LEVEL=2\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("K5="), std::string::npos) << text;
}

TEST_F(ButtonMacrosTest, NothingMovedWritesNothing) {
  const auto before = std::filesystem::last_write_time(product_file_);
  const std::string text = testing::ReadFile(product_file_);
  buttons_.MacrosMoved([](MacroPlace p) { return std::optional<MacroPlace>(p); });
  EXPECT_EQ(testing::ReadFile(product_file_), text);
  EXPECT_EQ(std::filesystem::last_write_time(product_file_), before);
}

TEST_F(ButtonMacrosTest, ApplyWarnsOnceAboutButtonsWhoseMacroIsGone) {
  testing::FakeWarnings warnings;
  // Group 0 has 2 macros, group 1 has 1: 513 exists, 768 and 514 do not.
  const Groups groups({2, 1});
  settings_.buttonFunction[0][2] = 257;
  settings_.buttonFunction[0][3] = 514;
  settings_.buttonFunction[2][4] = kMissing;
  EXPECT_EQ(buttons_.ClearMissingMacros(groups, warnings), 4);
  EXPECT_EQ(warnings.warnings,
            Texts{u"The macros assigned to P1B2, P1B4 and 2 more no longer exist.\n"
                  u"These buttons are set to no function."});
  EXPECT_EQ(settings_.buttonFunction[0][1], 0);
  EXPECT_EQ(settings_.buttonFunction[0][2], 257);
  EXPECT_EQ(settings_.buttonFunction[0][3], 0);
  EXPECT_EQ(settings_.buttonFunction[1][4], 0);
  EXPECT_EQ(settings_.buttonFunction[2][4], 0);

  // Once: the buttons have no function now.
  EXPECT_EQ(buttons_.ClearMissingMacros(groups, warnings), 0);
  EXPECT_EQ(warnings.warnings.size(), 1u);

  settings_.buttonFunction[3][0] = kMissing;
  buttons_.ClearMissingMacros(groups, warnings);
  EXPECT_EQ(warnings.warnings.back(),
            u"The macro assigned to P4B1 no longer exists.\nThe button is set to no function.");
}

TEST(NameList, CountsWhatItDoesNotShow) {
  EXPECT_EQ(NameList({}), u"");
  EXPECT_EQ(NameList({u"A"}), u"A");
  EXPECT_EQ(NameList({u"A", u"B"}), u"A and B");
  EXPECT_EQ(NameList({u"A", u"B", u"C"}), u"A, B and 1 more");
  EXPECT_EQ(NameList({u"A", u"B", u"C"}, 3), u"A, B and C");
  EXPECT_EQ(NameList({u"A", u"B", u"C", u"D", u"E"}, 3), u"A, B, C and 2 more");
}

// The library and the buttons together on the factory groups (Office: 3 macros, Games: 4):
// deleting moves every button that stays onto the macro it had, by name.
class LibraryWithButtonsTest : public ::testing::Test {
 protected:
  LibraryWithButtonsTest() {
    testing::InstallFactoryData(root_.path());
    RunStartupReads(paths_, product_, settings_, warnings_);
    store_.LoadLibrary();
    lib_.RebuildGroupList();
  }

  // The group and macro names a code names now.
  std::u16string NameOf(int32_t code) const {
    const int g = GroupOfCode(code);
    if (!GroupMacroExists(code, state_.groupCount,
                          [&](int group) { return state_.groupMacroCounts[group]; })) {
      return u"(missing)";
    }
    return state_.groupNames[g] + u"/" + state_.macroNames[g][MacroOfCode(code)];
  }

  int RowOf(int group, int macro) const {
    for (size_t r = 0; r < state_.groupRows.size(); ++r) {
      if (state_.groupRows[r].group == group && state_.groupRows[r].macro == macro)
        return static_cast<int>(r);
    }
    return -1;
  }

  int32_t Stored(int profile, int button) const {
    return ini::ReadInt(paths_.ProductFile(), u"Config" + ToU16(profile), u"K" + ToU16(button), 5);
  }

  testing::TempDir root_;
  RuntimePaths paths_{root_.path(), 1};
  ProductDescription product_;
  ProfileSettings settings_;
  testing::FakeWarnings warnings_;
  BackgroundSave background_save_;
  ButtonMacros buttons_{
      settings_, product_, background_save_, paths_.ProductFile(), [](ProfileButton b) {
        return u"Profile " + ToU16(b.profile + 1) + u": Button " + ToU16(b.button + 1);
      }};
  std::unique_ptr<MacroState> macros_ = std::make_unique<MacroState>();
  MacroLibraryState state_;
  testing::FakeFileChooser chooser_;
  VirtualClock clock_;
  testing::FakeMacroPageView view_;
  testing::FakeRecording recording_;
  MacroLibrary store_{*macros_, state_, paths_, warnings_, clock_, buttons_};
  MacroLibraryPresenter lib_{store_, warnings_, chooser_, view_, recording_, buttons_};
};

TEST_F(LibraryWithButtonsTest, DeletingAGroupKeepsTheOtherButtonsOnTheirMacros) {
  ASSERT_EQ(state_.groupCount, 2);
  settings_.buttonFunction[0][3] = GroupMacroCode(0, 1);  // Office
  settings_.buttonFunction[1][4] = GroupMacroCode(1, 3);  // Games, the later group
  settings_.buttonFunction[2][2] = GroupMacroCode(1, 0);
  ASSERT_TRUE(ProfileStore(settings_, warnings_).SaveAll(paths_.ProductFile()));
  const std::u16string games_3 = NameOf(settings_.buttonFunction[1][4]);
  const std::u16string games_0 = NameOf(settings_.buttonFunction[2][2]);

  // The popup deletes without asking, unless buttons play the group's macros.
  warnings_.answer = 2;
  lib_.HandleMenuAction(kGroupPopup, kDeleteGroupItem, RowOf(0, -1));
  EXPECT_EQ(warnings_.questions,
            Texts{u"Macros of this group are assigned to Profile 1: Button 4.\n"
                  u"Delete the group anyway?"});
  EXPECT_EQ(state_.groupCount, 2);
  EXPECT_EQ(settings_.buttonFunction[0][3], GroupMacroCode(0, 1));

  warnings_.answer = 1;
  lib_.HandleMenuAction(kGroupPopup, kDeleteGroupItem, RowOf(0, -1));
  ASSERT_EQ(state_.groupCount, 1);
  EXPECT_EQ(settings_.buttonFunction[0][3], kMissingMacroCode);
  EXPECT_EQ(NameOf(settings_.buttonFunction[1][4]), games_3);
  EXPECT_EQ(NameOf(settings_.buttonFunction[2][2]), games_0);
  EXPECT_EQ(Stored(0, 3), kMissingMacroCode);
  EXPECT_EQ(Stored(1, 4), settings_.buttonFunction[1][4]);
  EXPECT_EQ(Stored(2, 2), settings_.buttonFunction[2][2]);

  // Apply names the button that lost its macro once, and it gets no function.
  EXPECT_EQ(buttons_.ClearMissingMacros(LibraryGroupMacros(store_), warnings_), 1);
  EXPECT_EQ(warnings_.warnings.back(),
            u"The macro assigned to Profile 1: Button 4 no longer exists.\n"
            u"The button is set to no function.");
  EXPECT_EQ(settings_.buttonFunction[0][3], 0);
}

TEST_F(LibraryWithButtonsTest, DeletingAMacroMovesTheLaterMacrosButtonsUp) {
  state_.groupExpanded[1] = 1;
  lib_.RebuildGroupList();
  settings_.buttonFunction[0][1] = GroupMacroCode(1, 0);
  settings_.buttonFunction[0][2] = GroupMacroCode(1, 1);
  settings_.buttonFunction[3][3] = GroupMacroCode(1, 3);
  settings_.buttonFunction[3][4] = GroupMacroCode(0, 2);  // another group: stays
  const std::u16string games_0 = NameOf(settings_.buttonFunction[0][1]);
  const std::u16string games_3 = NameOf(settings_.buttonFunction[3][3]);
  const std::u16string office_2 = NameOf(settings_.buttonFunction[3][4]);

  // An unused macro goes without a question, and the buttons behind it follow.
  state_.selectedRow = RowOf(1, 2);
  lib_.DeleteSelected(RowOf(1, 2));
  EXPECT_TRUE(warnings_.questions.empty());
  EXPECT_EQ(state_.groupMacroCounts[1], 3);
  EXPECT_EQ(NameOf(settings_.buttonFunction[0][1]), games_0);
  EXPECT_EQ(NameOf(settings_.buttonFunction[3][3]), games_3);
  EXPECT_EQ(NameOf(settings_.buttonFunction[3][4]), office_2);
  EXPECT_EQ(settings_.buttonFunction[3][3], GroupMacroCode(1, 2));

  // A used one asks, naming its buttons; Cancel keeps the file and the buttons.
  const std::string games_file = testing::ReadFile(paths_.MacroDirectory() / "Games.dat");
  warnings_.answer = 2;
  lib_.HandleMenuAction(kMacroPopup, kDeleteMacroItem, RowOf(1, 1));
  EXPECT_EQ(warnings_.questions,
            Texts{u"This macro is assigned to Profile 1: Button 3.\nDelete it anyway?"});
  EXPECT_EQ(testing::ReadFile(paths_.MacroDirectory() / "Games.dat"), games_file);
  EXPECT_EQ(settings_.buttonFunction[0][2], GroupMacroCode(1, 1));

  warnings_.answer = 1;
  lib_.HandleMenuAction(kMacroPopup, kDeleteMacroItem, RowOf(1, 1));
  EXPECT_EQ(settings_.buttonFunction[0][2], kMissingMacroCode);
  EXPECT_EQ(NameOf(settings_.buttonFunction[0][1]), games_0);
  EXPECT_EQ(NameOf(settings_.buttonFunction[3][3]), games_3);
  EXPECT_EQ(settings_.buttonFunction[3][3], GroupMacroCode(1, 1));
}

// The factory copy replaces every group: buttons keep a macro whose group and macro names the
// factory groups have, wherever it now is; the others lose theirs.
TEST_F(LibraryWithButtonsTest, ResettingTheGroupsKeepsButtonsOnMacrosOfTheSameName) {
  const std::u16string games_1 = NameOf(GroupMacroCode(1, 1));
  const std::u16string office_0 = NameOf(GroupMacroCode(0, 0));
  // The user's own group and a factory macro the user renamed.
  lib_.NewGroup();
  lib_.Rename(state_.selectedRow, u"Mine");
  lib_.NewMacro(state_.selectedRow);
  ASSERT_EQ(state_.groupNames[2], u"Mine");
  state_.groupExpanded[0] = 1;
  lib_.RebuildGroupList();
  lib_.Rename(RowOf(0, 2), u"Renamed");

  settings_.buttonFunction[0][1] = GroupMacroCode(2, 0);  // Mine/NEW1
  settings_.buttonFunction[0][2] = GroupMacroCode(1, 1);  // a factory macro
  settings_.buttonFunction[0][3] = GroupMacroCode(0, 2);  // renamed by the user
  settings_.buttonFunction[0][4] = GroupMacroCode(0, 0);

  warnings_.answer = 2;
  lib_.ResetAllGroups();
  ASSERT_EQ(warnings_.questions.size(), 1u);
  EXPECT_EQ(state_.groupCount, 3);
  EXPECT_EQ(settings_.buttonFunction[0][1], GroupMacroCode(2, 0));

  warnings_.answer = 1;
  lib_.ResetAllGroups();
  ASSERT_EQ(state_.groupCount, 2);
  EXPECT_EQ(settings_.buttonFunction[0][1], kMissingMacroCode);
  EXPECT_EQ(NameOf(settings_.buttonFunction[0][2]), games_1);
  EXPECT_EQ(settings_.buttonFunction[0][3], kMissingMacroCode);
  EXPECT_EQ(NameOf(settings_.buttonFunction[0][4]), office_0);
}

}  // namespace
}  // namespace devero
