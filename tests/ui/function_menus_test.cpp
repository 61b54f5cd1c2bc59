/*
 * Tests FunctionMenus, which opens a first-level skinned menu of a given kind at an anchor and,
 * when rows are hovered, second- and third-level lists beside them; choices write button functions
 * into the bed's settings and report host calls, which the host records as strings. Each test runs
 * against a MenuTestBed that supplies settings, skins, macro names and that recording host. The
 * fixture clears the recorded calls right after opening, so a test compares only the calls its
 * choice sends. Input is simulated with SendMove, SendPress, SendRelease and SendClick. Looks are
 * checked by rendering a menu into an image and comparing pixels with the bed's normal, over and
 * down colours. FlushDeletes runs deletions queued for closed windows, so QPointers to them turn
 * null only after it.
 */
#include "ui/function_menus.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <memory>
#include <string>
#include <vector>

#include "ui/menu_test_bed.h"

namespace devero::ui {
namespace {

using testing::FlushDeletes;
using testing::MenuTestBed;
using testing::SendClick;
using testing::SendMove;
using testing::SendPress;
using testing::SendRelease;
using Calls = std::vector<std::string>;

// Every menu here opens at this point unless a test passes its own, and list positions are checked
// as offsets from it.
const QPoint kAnchor{100, 50};

// Rows are numbered from 1, and sending a pointer event to a row's centre keeps it off the row's
// borders.
QPoint RowCentre(const SkinnedMenu* menu, int row) {
  return menu->RowRect(row).center();
}

// Paints the menu through its own Render into an image of the menu's size and reads one pixel, so
// looks are checked without showing anything on screen.
QColor PixelOf(SkinnedMenu* menu, QPoint at) {
  QImage image(menu->size(), QImage::Format_RGB32);
  QPainter p(&image);
  menu->Render(p);
  p.end();
  return image.pixelColor(at);
}

// Row texts in order, as std::string, so they compare directly with the string literals in the
// cases.
std::vector<std::string> Texts(const SkinnedMenu* menu) {
  std::vector<std::string> out;
  for (const QString& t : menu->texts())
    out.push_back(t.toStdString());
  return out;
}

class FunctionMenusTest : public ::testing::Test {
 protected:
  FunctionMenusTest() : menus_(bed_.Context()) {}
  // The destructor body runs before the members are destroyed, so windows queued for deletion
  // during the test go while the manager and bed still exist.
  ~FunctionMenusTest() override { FlushDeletes(); }

  // Opens at kAnchor with no parent, then empties the recorded host calls, so the expected calls
  // hold only what a later choice sends.
  CMenuDlg* Open(MenuKind kind) {
    CMenuDlg* menu = menus_.Open(kind, kAnchor, nullptr);
    bed_.host.calls.clear();
    return menu;
  }
  // The function menu of button `button` (entry 20 + button).
  CMenuDlg* OpenFunctionMenu(int button) {
    menus_.setSelectedButton(20 + button);
    return Open(kFunctionMenu);
  }
  // The function stored for `button` under the current profile; tests that switch currentProfile
  // read that profile's row through it.
  int32_t Function(int button) const {
    return bed_.settings.buttonFunction[static_cast<size_t>(bed_.settings.currentProfile)]
                                       [static_cast<size_t>(button)];
  }
  // The buttonMacro value of the same profile and button; the tests expect choices to set it to 0,
  // or to 1 for the Media list.
  int32_t Companion(int button) const {
    return bed_.settings.buttonMacro[static_cast<size_t>(bed_.settings.currentProfile)]
                                    [static_cast<size_t>(button)];
  }

  // Declared before menus_, so the bed is built before the manager takes its context, and it is
  // destroyed after the manager.
  MenuTestBed bed_;
  FunctionMenus menus_;
};

TEST_F(FunctionMenusTest, EveryKindHasItsSizeRowsAndTexts) {
  struct Case {
    MenuKind kind;
    QSize size;
    int row_height;
    int rows;
    std::vector<std::string> some_texts;  // the first ones
    std::string last_text;
  };
  // Two named items give the rapid-fire item menu exactly two rows, Burst and Sniper; with the
  // table empty, as at start, that menu has no rows (see RapidFireItemList).
  bed_.headless.macros->rapidFireTable.rapidFireCount = 2;
  bed_.headless.macros->rapidFireTable.rapidFireNames[0] = u"Burst";
  bed_.headless.macros->rapidFireTable.rapidFireNames[1] = u"Sniper";
  // Each height is the row count times the row height: the function menu's 15 rows of 24 give 360,
  // and the group popup's 6 rows of 20 give 120.
  const Case cases[] = {
      {kProfileMenu, {144, 96}, 24, 4, {"F19", "F20"}, "F22"},
      {kFunctionMenu,
       {200, 360},
       24,
       15,
       {"F1", "F2", "F3", "F4", "F5", "F6", "Double Click", "Rapid Fire", "Led Loop", "DPI +",
        "DPI -", "Media", "Macro", "Shortcut"},
       "Profile"},
      {kMoreOptionsMenu, {180, 72}, 24, 3, {"Import macro group"}, "Reset all macro  groups"},
      {kLightingModeMenu, {144, 312}, 24, 13, {"Breathing", "Static", "Tail"}, "LED Off"},
      {kLightingStepModeMenu, {180, 120}, 24, 5, {"Space", "Static"}, "Rainbow Wave"},
      {kLightingStepColorMenu, {180, 168}, 24, 7, {"", ""}, ""},
      {kLightingStepValueMenu, {180, 168}, 24, 7, {"1", "2"}, "7"},
      {kRapidFireItemMenu, {180, 48}, 24, 2, {"Burst"}, "Sniper"},
      {kGroupPopupMenu,
       {180, 120},
       20,
       6,
       {"New macro group", "Rename", "Import macro group", "Export macro group",
        "Reset all macro  groups"},
       "Delete macro group"},
      {kMacroPopupMenu, {140, 40}, 20, 2, {"Rename"}, "Delete option"},
      {kInsertMenu, {150, 60}, 20, 3, {"Insert Previous", "Insert After"}, "Insert Delay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)));
    CMenuDlg* menu = Open(c.kind);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->kind(), c.kind);
    EXPECT_EQ(menu->size(), c.size);
    EXPECT_EQ(menu->rowHeight(), c.row_height);
    EXPECT_EQ(menu->rowCount(), c.rows);
    EXPECT_TRUE(menu->isVisible());
    // Without a control rectangle, the menu's top-left corner sits exactly on the anchor.
    EXPECT_EQ(menu->pos(), kAnchor);
    const std::vector<std::string> texts = Texts(menu);
    // ASSERT rather than EXPECT, so texts.back() and the indexed reads below never run on a list
    // shorter than the case expects.
    ASSERT_EQ(static_cast<int>(texts.size()), c.rows);
    for (size_t i = 0; i < c.some_texts.size(); ++i)
      EXPECT_EQ(texts[i], c.some_texts[i]) << "row " << i + 1;
    EXPECT_EQ(texts.back(), c.last_text);
  }
}

TEST_F(FunctionMenusTest, ChineseTextsOfTheLanguageDependentKinds) {
  // Switches the bed to Chinese texts; only the first rows of the two lighting kinds and one
  // function menu row are checked.
  bed_.languageIsEnglish = 0;
  EXPECT_EQ(Texts(Open(kLightingModeMenu)).front(), "循环呼吸");
  EXPECT_EQ(Texts(Open(kLightingStepModeMenu)).front(), "单色呼吸");
  // The words of rows 7 to 15 stay English in both languages.
  EXPECT_EQ(Texts(Open(kFunctionMenu))[7], "Rapid Fire");
}

TEST_F(FunctionMenusTest, MenusAreToolTipWindowsThatNeverGrabThePointer) {
  // Hovering row 13 (the macro groups) of button 3's function menu opens the groups list, and
  // hovering the second group opens its macros, so all three levels exist.
  CMenuDlg* first = OpenFunctionMenu(3);
  SendMove(first, RowCentre(first, 13));
  CSubMenuDlg* second = menus_.secondLevel();
  ASSERT_NE(second, nullptr);
  SendMove(second, RowCentre(second, 2));
  MacSelMenuDlg* third = menus_.thirdLevel();
  ASSERT_NE(third, nullptr);
  struct Level {
    QWidget* window;
    const char* title;
    QWidget* parent;
  };
  // Each level is its own frameless tool-tip window with mouse tracking that shows without
  // activation, and is parented to the level above; the first level has no parent because Open was
  // given nullptr.
  for (const Level& level :
       {Level{first, "MainMenuDlg", nullptr}, Level{second, "SubMenuDlg", first},
        Level{third, "MacSelMenuDlg", second}}) {
    SCOPED_TRACE(level.title);
    EXPECT_EQ(level.window->windowTitle().toStdString(), level.title);
    EXPECT_EQ(level.window->windowType(), Qt::ToolTip);
    EXPECT_TRUE(level.window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(level.window->isWindow());
    EXPECT_EQ(level.window->parentWidget(), level.parent);
    EXPECT_TRUE(level.window->hasMouseTracking());
    EXPECT_TRUE(level.window->testAttribute(Qt::WA_ShowWithoutActivating));
  }
  // The levels opened by hovering alone: no widget holds the mouse or keyboard afterwards.
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

TEST_F(FunctionMenusTest, TheParentIsTheOpenersWindow) {
  QWidget main_window;
  // Given the opener's window, the menu takes it as parent yet stays a separate top-level window.
  CMenuDlg* menu = menus_.Open(kProfileMenu, kAnchor, &main_window);
  EXPECT_EQ(menu->parentWidget(), &main_window);
  EXPECT_TRUE(menu->isWindow());
}

TEST_F(FunctionMenusTest, FirstLevelChoices) {
  struct Case {
    MenuKind kind;
    int row;
    Calls calls;
    bool closes;
  };
  // Step mode row 5 reports 4, one below the row, while step colour and step value rows report
  // their own number; profile row 3 sends only Profile and stores profile 2.
  const Case cases[] = {
      {kProfileMenu, 3, {"Profile"}, true},
      {kFunctionMenu, 12, {}, false},  // the rows of lists do nothing when clicked
      {kFunctionMenu, 15, {}, false},
      {kMoreOptionsMenu, 2, {"More 2"}, true},
      {kLightingModeMenu, 13, {"Repaint"}, true},
      {kLightingStepModeMenu, 5, {"StepMode 4"}, true},
      {kLightingStepColorMenu, 7, {"StepValue 7"}, true},
      {kLightingStepValueMenu, 3, {"StepValue 3"}, true},
      {kGroupPopupMenu, 6, {"Macro 11 6"}, true},
      {kMacroPopupMenu, 2, {"Macro 12 2"}, true},
      {kInsertMenu, 1, {}, false},
      {kInsertMenu, 2, {}, false},
      {kInsertMenu, 3, {"Macro 14 146"}, true},
      {kHeaderMenu, 2, {"Header 2"}, true},
      // Rows the kind does not have, and the values for no row.
      {kProfileMenu, 5, {}, false},
      {kGroupPopupMenu, 7, {}, false},
      {kLightingModeMenu, 0, {}, false},
      {kLightingModeMenu, 255, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " row " +
                 std::to_string(c.row));
    CMenuDlg* menu = Open(c.kind);
    menu->Choose(c.row);
    EXPECT_EQ(bed_.host.calls, c.calls);
    EXPECT_EQ(menus_.IsOpen(), !c.closes);
    FlushDeletes();
  }
  // Of all the cases, only the profile menu's row 3 changed the profile; the out-of-range row 5
  // left it at 2.
  EXPECT_EQ(bed_.settings.currentProfile, 2);
}

TEST_F(FunctionMenusTest, LightingModeMenuSetsModesOneToThirteen) {
  for (int row = 1; row <= 13; ++row) {
    // Reset to 2 before every choice, so the reset to 0 is checked on each of the 13 rows.
    bed_.settings.ledFeatureDirection = 2;
    CMenuDlg* menu = Open(kLightingModeMenu);
    menu->Choose(row);
    // Row n stores lighting mode n.
    EXPECT_EQ(bed_.settings.ledType, row);
    EXPECT_EQ(bed_.settings.ledFeatureDirection, 0);
  }
  // No row reaches mode 0: the pointer cannot name a row above the first.
  CMenuDlg* menu = Open(kLightingModeMenu);
  bed_.settings.ledType = 5;
  // y = -1 lies above row 1, and y = height lies one past the last pixel line, so neither click
  // hits a row.
  SendClick(menu, QPoint(10, -1));
  SendClick(menu, QPoint(10, menu->height()));
  EXPECT_EQ(bed_.settings.ledType, 5);
  EXPECT_TRUE(menus_.IsOpen());
}

TEST_F(FunctionMenusTest, ClicksChooseTheRowUnderThePointer) {
  CMenuDlg* menu = Open(kProfileMenu);
  // Profile row 4 stores profile 3, sends Profile and closes the menu.
  SendClick(menu, RowCentre(menu, 4));
  EXPECT_EQ(bed_.settings.currentProfile, 3);
  EXPECT_EQ(bed_.host.calls, Calls{"Profile"});
  EXPECT_FALSE(menus_.IsOpen());
  // The manager still points to the first level until its queued deletion has run.
  FlushDeletes();
  EXPECT_EQ(menus_.firstLevel(), nullptr);
}

TEST_F(FunctionMenusTest, FunctionMenuRowsWriteTheirFunctions) {
  struct Case {
    int row;
    int32_t function;
  };
  // Rows 1 to 6 store their own number; from row 7 the values jump: Double Click at row 7 stores
  // 13, and DPI - at row 11 stores 17.
  const Case cases[] = {{1, 1}, {6, 6}, {7, 13}, {8, 14}, {9, 15}, {10, 16}, {11, 17}};
  for (const Case& c : cases) {
    // Set to 1 before every choice, so each row is seen to clear it.
    bed_.settings.buttonMacro[0][3] = 1;
    OpenFunctionMenu(3)->Choose(c.row);
    EXPECT_EQ(Function(3), c.function) << "row " << c.row;
    EXPECT_EQ(Companion(3), 0);
    // A first-level choice sends only Repaint, while a choice in a list also sends CloseFlag.
    EXPECT_EQ(bed_.host.calls, Calls{"Repaint"});
    EXPECT_FALSE(menus_.IsOpen());
  }
}

TEST_F(FunctionMenusTest, RapidFireForButtonThree) {
  bed_.settings.currentProfile = 2;
  bed_.settings.buttonMacro[2][3] = 1;
  CMenuDlg* menu = OpenFunctionMenu(3);
  // Row 8 is Rapid Fire, stored as 14 in profile 2's row for button 3.
  SendClick(menu, RowCentre(menu, 8));
  EXPECT_EQ(bed_.settings.buttonFunction[2][3], 14);
  EXPECT_EQ(bed_.settings.buttonMacro[2][3], 0);
  EXPECT_EQ(bed_.settings.buttonFunction[0][3], 4);  // other profiles untouched
}

TEST_F(FunctionMenusTest, HoverOpensTheListsBesideTheirRows) {
  struct Case {
    int row;
    Submenu list;
    int topic;
    int rows_down;
    int rows;
    std::string first_text;
  };
  // Three groups: the Macro list opens 12 - 3 / 2 = 11 rows down.
  const Case cases[] = {
      {12, Submenu::kMedia, 0, 5, 10, "F23"},
      {13, Submenu::kMacroGroups, 1, 11, 3, "Group1"},
      {14, Submenu::kShortcut, 0, 6, 9, "F33"},
      {15, Submenu::kProfile, 0, 11, 4, "F19"},
  };
  CMenuDlg* menu = OpenFunctionMenu(1);
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    // The same first level is hovered across all four rows, so each hover replaces the list opened
    // by the one before.
    SendMove(menu, RowCentre(menu, c.row));
    CSubMenuDlg* sub = menus_.secondLevel();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->list(), c.list);
    EXPECT_EQ(sub->topic(), c.topic);
    // x is the function menu's width of 200. The offsets fit rows_down = row - rows / 2 - 1,
    // pulled up so the list ends no lower than the menu's 15th row: Media gives 12 - 5 - 1 = 6,
    // but 6 + 10 passes 15, so 5; Profile gives 15 - 2 - 1 = 12, pulled up to 15 - 4 = 11.
    EXPECT_EQ(sub->pos(), kAnchor + QPoint(200, c.rows_down * 24));
    EXPECT_EQ(sub->rowCount(), c.rows);
    EXPECT_EQ(sub->size(), QSize(180, c.rows * 24));
    EXPECT_EQ(Texts(sub).front(), c.first_text);
    // A new list does not light the row under the pointer, because the pointer is still on the
    // first level when the list opens.
    EXPECT_EQ(sub->hover(), kLowerLevelHoverAtOpen);
    EXPECT_TRUE(sub->isVisible());
  }
  // The loop ended on the Profile list, whose fourth and last row is F22; the Shortcut list's
  // ninth row reads Desktop.
  EXPECT_EQ(Texts(menus_.secondLevel()).back(), "F22");
  SendMove(menu, RowCentre(menu, 14));
  EXPECT_EQ(Texts(menus_.secondLevel()).back(), "Desktop");
  // A row without a list closes the open one.
  SendMove(menu, RowCentre(menu, 2));
  EXPECT_EQ(menus_.secondLevel(), nullptr);
}

TEST_F(FunctionMenusTest, MovingFromMediaToShortcutReplacesTheList) {
  CMenuDlg* menu = OpenFunctionMenu(1);
  SendMove(menu, RowCentre(menu, 12));
  QPointer<CSubMenuDlg> media = menus_.secondLevel();
  ASSERT_NE(media, nullptr);
  SendMove(menu, RowCentre(menu, 14));
  ASSERT_NE(menus_.secondLevel(), nullptr);
  EXPECT_EQ(menus_.secondLevel()->list(), Submenu::kShortcut);
  // The replaced list is hidden at once but deleted only later, so the QPointer stays valid until
  // the flush.
  EXPECT_FALSE(media->isVisible());
  FlushDeletes();
  EXPECT_TRUE(media.isNull());
  // The same row again keeps the list.
  QPointer<CSubMenuDlg> shortcut = menus_.secondLevel();
  // A move of a few pixels inside the same row keeps the very same list object, and the flush
  // shows that no replacement was queued.
  SendMove(menu, RowCentre(menu, 14) + QPoint(5, 3));
  FlushDeletes();
  EXPECT_EQ(menus_.secondLevel(), shortcut.data());
}

TEST_F(FunctionMenusTest, LowerLevelsKeepTheirLastRowLit) {
  CMenuDlg* menu = OpenFunctionMenu(1);
  SendMove(menu, RowCentre(menu, 14));
  CSubMenuDlg* sub = menus_.secondLevel();
  SendMove(sub, RowCentre(sub, 3));
  EXPECT_EQ(sub->hover(), 3);
  // Points beyond the right edge, and left of the left edge at row 5's height, hit no row, yet the
  // lit row stays 3.
  SendMove(sub, QPoint(sub->width() + 10, 5));  // off the list
  SendMove(sub, QPoint(-3, RowCentre(sub, 5).y()));
  EXPECT_EQ(sub->hover(), 3);
  // 60 px right of a row's centre is off its text, so the pixel shows only the row's look.
  EXPECT_EQ(PixelOf(sub, RowCentre(sub, 3) + QPoint(60, 0)), MenuTestBed::kOver);
  EXPECT_EQ(PixelOf(sub, RowCentre(sub, 5) + QPoint(60, 0)), MenuTestBed::kNormal);
  // Hovering the list leaves the first level with row 14 lit and keeps the list open.
  EXPECT_EQ(menu->hover(), 14);
  EXPECT_EQ(menus_.secondLevel(), sub);
}

TEST_F(FunctionMenusTest, HoverAndPressedLooks) {
  CMenuDlg* menu = Open(kProfileMenu);
  EXPECT_EQ(menu->hover(), kFirstLevelHoverAtOpen);
  // 65 px right of row 2's centre misses the text, so this pixel tells the normal, over and down
  // pictures apart.
  const QPoint text_free = RowCentre(menu, 2) + QPoint(65, 0);
  EXPECT_EQ(PixelOf(menu, text_free), MenuTestBed::kNormal);
  SendMove(menu, RowCentre(menu, 2));
  EXPECT_EQ(menu->hover(), 2);
  EXPECT_EQ(PixelOf(menu, text_free), MenuTestBed::kOver);
  EXPECT_EQ(PixelOf(menu, RowCentre(menu, 1) + QPoint(65, 0)), MenuTestBed::kNormal);
  // A press on the lit row switches it to the down picture; the release on the same row makes the
  // choice, storing profile 1 for row 2.
  SendPress(menu, RowCentre(menu, 2));
  EXPECT_TRUE(menu->pressed());
  EXPECT_EQ(PixelOf(menu, text_free), MenuTestBed::kDown);
  SendRelease(menu, RowCentre(menu, 2));
  EXPECT_FALSE(menu->pressed());
  EXPECT_EQ(bed_.settings.currentProfile, 1);
}

TEST_F(FunctionMenusTest, AReleaseOffTheMenuChoosesNothing) {
  CMenuDlg* menu = Open(kProfileMenu);
  SendMove(menu, RowCentre(menu, 2));
  SendPress(menu, RowCentre(menu, 2));
  SendMove(menu, QPoint(300, 300));  // dragged away: the move is not the menu's
  // The press is cleared and row 2 stays lit, but nothing is chosen, reported or closed.
  SendRelease(menu, QPoint(300, 300));
  EXPECT_FALSE(menu->pressed());
  EXPECT_EQ(menu->hover(), 2);
  EXPECT_TRUE(bed_.host.calls.empty());
  EXPECT_TRUE(menus_.IsOpen());
}

TEST_F(FunctionMenusTest, ListChoicesWriteTheirFunctions) {
  struct Case {
    int first_row;
    int row;
    int32_t function;
    int32_t companion;
  };
  // Media row 1 stores 23 and row 10 stores 32, both with companion 1; Shortcut rows 1 and 8 store
  // 33 and 40, its ninth row, Desktop, stores 12; Profile rows 1 to 4 give 19 to 22.
  const Case cases[] = {
      {12, 1, 23, 1}, {12, 10, 32, 1},                  // Media
      {14, 1, 33, 0}, {14, 8, 40, 0},  {14, 9, 12, 0},  // Shortcut, Desktop
      {15, 1, 19, 0}, {15, 4, 22, 0},                   // Profile
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.first_row) + "/" + std::to_string(c.row));
    // The companion starts opposite to the expected value, so each case proves the choice wrote
    // it.
    bed_.settings.buttonMacro[0][2] = 1 - c.companion;
    CMenuDlg* menu = OpenFunctionMenu(2);
    SendMove(menu, RowCentre(menu, c.first_row));
    CSubMenuDlg* sub = menus_.secondLevel();
    ASSERT_NE(sub, nullptr);
    SendClick(sub, RowCentre(sub, c.row));
    EXPECT_EQ(Function(2), c.function);
    EXPECT_EQ(Companion(2), c.companion);
    // A list choice sends Repaint and then CloseFlag, in that order.
    EXPECT_EQ(bed_.host.calls, (Calls{"Repaint", "CloseFlag"}));
    EXPECT_FALSE(menus_.IsOpen());
    FlushDeletes();
  }
}

TEST_F(FunctionMenusTest, MacroListsFollowTheHoveredGroup) {
  CMenuDlg* menu = OpenFunctionMenu(4);
  SendMove(menu, RowCentre(menu, 13));
  CSubMenuDlg* groups = menus_.secondLevel();
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(Texts(groups), (std::vector<std::string>{"Group1", "Group2", "Group3"}));
  // Clicking a group does nothing; hovering it opens its macros.
  SendClick(groups, RowCentre(groups, 1));
  EXPECT_TRUE(menus_.IsOpen());
  EXPECT_TRUE(bed_.host.calls.empty());
  struct Case {
    int group;
    std::vector<std::string> macros;
    int rows_down;  // group - macros / 2 - 1
  };
  const Case cases[] = {
      {1, {"G1M1"}, 0}, {2, {"G2M1", "G2M2"}, 0}, {3, {"G3M1", "G3M2", "G3M3"}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    SendMove(groups, RowCentre(groups, c.group));
    MacSelMenuDlg* macros = menus_.thirdLevel();
    ASSERT_NE(macros, nullptr);
    EXPECT_EQ(macros->groupRow(), c.group);
    EXPECT_EQ(Texts(macros), c.macros);
    // A macro list is one pixel taller than its rows: 3 macros give 24 * 3 + 1 = 73.
    EXPECT_EQ(macros->size(), QSize(180, 24 * static_cast<int>(c.macros.size()) + 1));
    // The list opens at the groups list's right edge, rows_down rows below its top: group 2 with 2
    // macros gives 2 - 1 - 1 = 0.
    EXPECT_EQ(macros->pos(), groups->pos() + QPoint(180, 24 * c.rows_down));
  }
}

TEST_F(FunctionMenusTest, TheSecondMacroOfTheThirdGroup) {
  // Set to 1 so the macro choice is seen to clear it.
  bed_.settings.buttonMacro[0][4] = 1;
  CMenuDlg* menu = OpenFunctionMenu(4);
  SendMove(menu, RowCentre(menu, 13));
  CSubMenuDlg* groups = menus_.secondLevel();
  SendMove(groups, RowCentre(groups, 3));
  MacSelMenuDlg* macros = menus_.thirdLevel();
  ASSERT_NE(macros, nullptr);
  SendMove(macros, RowCentre(macros, 2));
  EXPECT_EQ(PixelOf(macros, RowCentre(macros, 2) + QPoint(70, 0)), MenuTestBed::kOver);
  SendPress(macros, RowCentre(macros, 2));
  // The macro list has no pressed look.
  EXPECT_EQ(PixelOf(macros, RowCentre(macros, 2) + QPoint(70, 0)), MenuTestBed::kOver);
  SendRelease(macros, RowCentre(macros, 2));
  EXPECT_EQ(Function(4), 769);
  EXPECT_EQ(Companion(4), 0);
  // A macro choice sends only Repaint, without the CloseFlag that the media and shortcut lists
  // add.
  EXPECT_EQ(bed_.host.calls, Calls{"Repaint"});
  EXPECT_FALSE(menus_.IsOpen());
  // After the flush, the second and third levels are gone as well, not only the first.
  FlushDeletes();
  EXPECT_EQ(menus_.secondLevel(), nullptr);
  EXPECT_EQ(menus_.thirdLevel(), nullptr);
}

TEST_F(FunctionMenusTest, TheLeftClickGuardFollowsEveryLevel) {
  // Button 0 holds the only Left Click; the window let its menu open because of button 1.
  bed_.settings.buttonFunction[0] = {1, 1, 3, 4, 5};
  // Row 8 gives button 1 Rapid Fire (14), and button 2's unchanged 3 shows that nothing else was
  // rewritten.
  OpenFunctionMenu(1)->Choose(8);
  EXPECT_EQ(bed_.settings.buttonFunction[0][1], 14);
  EXPECT_EQ(bed_.settings.buttonFunction[0][2], 3);
  // Now button 0 gives its Left Click away through a macro: button 1 gets it back.
  CMenuDlg* menu = OpenFunctionMenu(0);
  SendMove(menu, RowCentre(menu, 13));
  SendMove(menus_.secondLevel(), RowCentre(menus_.secondLevel(), 1));
  SendClick(menus_.thirdLevel(), RowCentre(menus_.thirdLevel(), 1));
  // The guard works at the third level too: button 0 takes group 1's first macro, and Left Click
  // (function 1) goes back to button 1.
  EXPECT_EQ(bed_.settings.buttonFunction[0][0], 256);
  EXPECT_EQ(bed_.settings.buttonFunction[0][1], 1);
}

TEST_F(FunctionMenusTest, AMenuWithoutASelectedButtonWritesNothing) {
  bed_.product.keyNum = 0;  // a product file without buttons
  const auto before = bed_.settings.buttonFunction;
  // With no buttons, row 8 still closes the menu but writes no function and sends no host call.
  OpenFunctionMenu(0)->Choose(8);
  EXPECT_EQ(bed_.settings.buttonFunction, before);
  EXPECT_TRUE(bed_.host.calls.empty());
  EXPECT_FALSE(menus_.IsOpen());
}

TEST_F(FunctionMenusTest, InsertListsSendTheirCodes) {
  struct Case {
    int first_row;
    int topic;
    int rows_down;
    int row;
    std::string call;
  };
  // The insert menu's rows 1 and 2 open lists with topics 141 and 142; row n of the first sends
  // 340 + n and of the second 346 + n, as the end rows show.
  const Case cases[] = {{1, 141, 0, 1, "Macro 14 341"},
                        {1, 141, 0, 6, "Macro 14 346"},
                        {2, 142, 1, 1, "Macro 14 347"},
                        {2, 142, 1, 6, "Macro 14 352"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    CMenuDlg* menu = Open(kInsertMenu);
    SendMove(menu, RowCentre(menu, c.first_row));
    CSubMenuDlg* list = menus_.secondLevel();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topic(), c.topic);
    // Six rows of 20, in a list as wide as the 150-wide insert menu beside it.
    EXPECT_EQ(list->size(), QSize(150, 120));
    // The list's top lines up with the hovered row: row 2 opens one 20 px row down.
    EXPECT_EQ(list->pos(), kAnchor + QPoint(150, 20 * c.rows_down));
    EXPECT_EQ(Texts(list).front(), "Left     Click \u2193");
    EXPECT_EQ(Texts(list).back(), "Right   Click \u2191");
    SendClick(list, RowCentre(list, c.row));
    EXPECT_EQ(bed_.host.calls, (Calls{c.call, "CloseFlag"}));
    EXPECT_FALSE(menus_.IsOpen());
    FlushDeletes();
  }
}

TEST_F(FunctionMenusTest, RapidFireItemList) {
  auto& table = bed_.headless.macros->rapidFireTable;
  // Empty, as at start: no rows, nothing shown, nothing chosen.
  CMenuDlg* menu = Open(kRapidFireItemMenu);
  // With a count of 0, the menu exists but has no rows and stays hidden, and Choose on it changes
  // nothing.
  EXPECT_EQ(menu->rowCount(), 0);
  EXPECT_FALSE(menu->isVisible());
  menu->Choose(1);
  EXPECT_TRUE(bed_.host.calls.empty());
  EXPECT_EQ(menus_.rapidFireItem(), 0);

  table.rapidFireCount = 3;
  menus_.setRapidFireItem(0);
  // Rows sit one above the item indices: row 3 makes item 2 current, sends one RapidFire call and
  // closes.
  Open(kRapidFireItemMenu)->Choose(3);
  EXPECT_EQ(menus_.rapidFireItem(), 2);
  EXPECT_EQ(bed_.host.calls, Calls{"RapidFire 0"});
  EXPECT_FALSE(menus_.IsOpen());

  // The current item again only closes.
  Open(kRapidFireItemMenu)->Choose(3);
  EXPECT_TRUE(bed_.host.calls.empty());
  EXPECT_FALSE(menus_.IsOpen());

  // A count beyond the table's slots lists only the slots.
  table.rapidFireCount = 300;
  // rowCount stops at kRapidFireSlots instead of following the count of 300.
  EXPECT_EQ(Open(kRapidFireItemMenu)->rowCount(), kRapidFireSlots);
}

TEST_F(FunctionMenusTest, HeaderMenuHasNoLookButKeepsItsHandler) {
  // The header menu has no rows and is never shown, yet it counts as open; Choose forwards the row
  // to the host as Header 4 and closes.
  CMenuDlg* menu = Open(kHeaderMenu);
  EXPECT_TRUE(menus_.IsOpen());
  EXPECT_EQ(menus_.OpenKind(), kHeaderMenu);
  EXPECT_EQ(menu->rowCount(), 0);
  EXPECT_FALSE(menu->isVisible());
  menu->Choose(4);
  EXPECT_EQ(bed_.host.calls, Calls{"Header 4"});
  EXPECT_FALSE(menus_.IsOpen());
}

TEST_F(FunctionMenusTest, ColourRowsShowTheUserColours) {
  // Stored colours keep red in the low byte, so 0x0000FF paints (255, 0, 0) and 0xFF0000 paints
  // (0, 0, 255).
  bed_.settings.ledUserColorRef[0] = 0x0000FF;  // red
  bed_.settings.ledUserColorRef[6] = 0xFF0000;  // blue
  CMenuDlg* menu = Open(kLightingStepColorMenu);
  EXPECT_EQ(PixelOf(menu, RowCentre(menu, 1)), QColor(255, 0, 0));
  EXPECT_EQ(PixelOf(menu, RowCentre(menu, 7)), QColor(0, 0, 255));
  // One pixel shorter than the row.
  EXPECT_EQ(PixelOf(menu, QPoint(50, 23)), MenuTestBed::kNormal);
  // The hovered row keeps a frame of its hovered look around the colour.
  SendMove(menu, RowCentre(menu, 7));
  EXPECT_EQ(PixelOf(menu, RowCentre(menu, 7)), QColor(0, 0, 255));
  // x = 1 lies inside the hovered frame of row 7, while the unhovered row 1 shows its colour right
  // to its left edge.
  EXPECT_EQ(PixelOf(menu, QPoint(1, RowCentre(menu, 7).y())), MenuTestBed::kOver);
  EXPECT_EQ(PixelOf(menu, QPoint(1, RowCentre(menu, 1).y())), QColor(255, 0, 0));
}

TEST_F(FunctionMenusTest, CloseAllTakesEveryLevel) {
  CMenuDlg* menu = OpenFunctionMenu(1);
  SendMove(menu, RowCentre(menu, 13));
  SendMove(menus_.secondLevel(), RowCentre(menus_.secondLevel(), 2));
  // QPointers follow the three windows, so their hiding and later deletion can be checked without
  // dangling pointers.
  QPointer<QWidget> levels[] = {menus_.firstLevel(), menus_.secondLevel(), menus_.thirdLevel()};
  // Shuts every level at once: each is hidden now and deleted at the next flush.
  menus_.CloseAll();
  EXPECT_FALSE(menus_.IsOpen());
  EXPECT_FALSE(menus_.OpenKind().has_value());
  for (auto& level : levels) {
    ASSERT_FALSE(level.isNull());
    EXPECT_FALSE(level->isVisible());
  }
  FlushDeletes();
  for (auto& level : levels)
    EXPECT_TRUE(level.isNull());
  menus_.CloseAll();  // nothing open: nothing happens
  EXPECT_TRUE(bed_.host.calls.empty());
}

TEST_F(FunctionMenusTest, OpeningAgainReplacesTheOpenMenu) {
  QPointer<CMenuDlg> first = Open(kProfileMenu);
  // Opening a second kind hides the first menu, and OpenKind reports the newer one.
  Open(kLightingModeMenu);
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(menus_.OpenKind(), kLightingModeMenu);
}

TEST_F(FunctionMenusTest, OpeningRereadsTheMacroNames) {
  auto& library = bed_.headless.state;
  // Names and a count are altered for group 3 (index 2) before opening; the third level still
  // lists G3M1 to G3M3, so these values do not reach it.
  library.macroNames[2][1] = u"stale";
  library.groupMacroCounts[2] = 0;
  CMenuDlg* menu = OpenFunctionMenu(1);
  SendMove(menu, RowCentre(menu, 13));
  SendMove(menus_.secondLevel(), RowCentre(menus_.secondLevel(), 3));
  EXPECT_EQ(Texts(menus_.thirdLevel()), (std::vector<std::string>{"G3M1", "G3M2", "G3M3"}));
}

// A picture that is missing or cannot be decoded still gives a menu that can be seen and
// used: rows of the fallback height, the fallback colour where the normal picture is missing,
// the texts in white, and choices that work.
TEST_F(FunctionMenusTest, MissingOrDamagedPicturesStillGiveUsableMenus) {
  struct Case {
    std::string name;
    std::vector<std::string> missing;
    std::vector<std::string> damaged;
    MenuKind kind;
    QSize size;
    QColor background;
    int row;
    Calls calls;
  };
  const QColor fallback = kMenuFallbackColor;
  const Case cases[] = {
      {"profile menu without its mask",
       {"menu_mask.jpg"},
       {},
       kProfileMenu,
       {144, 80},
       MenuTestBed::kNormal,
       3,
       {"Profile"}},
      {"function menu without any picture",
       {"menu1_mask.jpg", "menu1_normal.jpg", "menu1_over.jpg", "menu1_down.jpg"},
       {},
       kFunctionMenu,
       {180, 300},
       fallback,
       2,
       {"Repaint"}},
      {"macro menu with a damaged mask",
       {},
       {"MacMenu/MacR_mask.jpg"},
       kMacroPopupMenu,
       {180, 40},
       MenuTestBed::kNormal,
       2,
       {"Macro 12 2"}},
      {"insert menu with damaged pictures",
       {},
       {"MacMenu/Insert_mask.jpg", "MacMenu/Insert_normal.jpg"},
       kInsertMenu,
       {180, 60},
       fallback,
       3,
       {"Macro 14 146"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own bed and manager, so removing or damaging skin files here leaves the
    // fixture's bed alone.
    MenuTestBed bed;
    for (const std::string& file : c.missing)
      std::filesystem::remove(bed.skins() / file);
    for (const std::string& file : c.damaged)
      testing::WriteFile(bed.skins() / file, "\xFF\xD8 not a picture");
    FunctionMenus menus(bed.Context());
    // Entry 23 selects button 3, so the function menu's row 2 has a button to write to.
    menus.setSelectedButton(23);
    CMenuDlg* menu = menus.Open(c.kind, kAnchor, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->size(), c.size);
    // The row height falls back to 20 in every case: the profile menu's 4 rows take 80 instead of
    // 96, and the function menu's 15 rows take 300, at a width of 180.
    EXPECT_EQ(menu->rowHeight(), 20);
    // The left edge of row 1 holds no text; the texts are drawn in white.
    EXPECT_EQ(PixelOf(menu, RowCentre(menu, 1) - QPoint(menu->width() / 2 - 2, 0)), c.background);
    QImage image(menu->size(), QImage::Format_RGB32);
    QPainter p(&image);
    menu->Render(p);
    p.end();
    // Counts bright pixels along row 1's middle line; any at all shows that text was drawn.
    int white = 0;
    for (int x = 0; x < menu->width(); ++x)
      white += image.pixelColor(x, RowCentre(menu, 1).y()).lightness() > 200 ? 1 : 0;
    EXPECT_GT(white, 0);
    SendClick(menu, RowCentre(menu, c.row));
    EXPECT_EQ(bed.host.calls, c.calls);
    EXPECT_FALSE(menus.IsOpen());
    FlushDeletes();
  }
}

// Near the screen's bottom right corner the function menu opens above its control, its lists to
// its left, and the macros of a group to the left of the groups.
TEST_F(FunctionMenusTest, MenusNearTheScreensCornerStayOnIt) {
  // The real primary screen's usable area, so the control is 100 px wide at its bottom right
  // corner.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect control(screen.right() - 100, screen.bottom() - 40, 100, 30);
  menus_.setSelectedButton(21);
  // The control's rectangle goes in as a fourth argument, in addition to the anchor below its
  // bottom left corner.
  CMenuDlg* menu = menus_.Open(kFunctionMenu, QPoint(control.left() + 1, control.bottom() + 1),
                               nullptr, control);
  // The right edge is screen.right() - 199 + 199 = screen.right(), and the bottom is control.top()
  // - 360 + 359 = control.top() - 1, just above the control.
  EXPECT_EQ(menu->geometry(), QRect(screen.right() - 199, control.top() - 360, 200, 360));
  SendMove(menu, RowCentre(menu, 13));
  CSubMenuDlg* groups = menus_.secondLevel();
  ASSERT_NE(groups, nullptr);
  // Flipped to the left with no gap: the groups list's right edge sits one pixel left of the menu.
  EXPECT_EQ(groups->geometry().right(), menu->geometry().left() - 1);
  // Vertical placement matches the normal case: 11 rows down, as in
  // HoverOpensTheListsBesideTheirRows.
  EXPECT_EQ(groups->y(), menu->y() + 11 * 24);
  SendMove(groups, RowCentre(groups, 3));
  MacSelMenuDlg* macros = menus_.thirdLevel();
  ASSERT_NE(macros, nullptr);
  EXPECT_EQ(macros->geometry().right(), groups->geometry().left() - 1);
  for (const SkinnedMenu* level :
       {static_cast<const SkinnedMenu*>(menu), static_cast<const SkinnedMenu*>(groups),
        static_cast<const SkinnedMenu*>(macros)}) {
    EXPECT_TRUE(screen.contains(level->geometry())) << level->windowTitle().toStdString();
  }
  // The third group's macros (3 rows) open at the groups' top + (3 - 3 / 2 - 1) rows.
  EXPECT_EQ(macros->y(), groups->y() + 1 * 24);
}

TEST_F(FunctionMenusTest, DestroyingTheManagerTakesItsWindows) {
  QPointer<QWidget> first;
  QPointer<QWidget> second;
  {
    FunctionMenus menus(bed_.Context());
    menus.setSelectedButton(21);
    CMenuDlg* menu = menus.Open(kFunctionMenu, kAnchor, nullptr);
    SendMove(menu, RowCentre(menu, 12));
    first = menus.firstLevel();
    second = menus.secondLevel();
    SendMove(menu, RowCentre(menu, 14));  // queues the Media list's deletion
  }
  // Destroying the manager took both windows at once, including the Media list whose deletion was
  // already queued.
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
  FlushDeletes();
}

}  // namespace
}  // namespace devero::ui
