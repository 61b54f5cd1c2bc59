/*
 * Tests MacroEditor through MacroEditFixture, which supplies the current macro record (Macro()),
 * fake step and lighting views, a warnings sink, a recorder and a context that records saves. A
 * test fills the record with Append or AppendLighting, calls Refresh so the step list shows it,
 * and selects a row. It then calls an editor method and checks the record, the rows and the
 * warnings. The step list shows two rows for each step: row 2i is step i and row 2i+1 is its
 * delay, so selecting either row acts on the same step.
 */
#include "macro/macro_editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "macro/macro_edit_fixture.h"
#include "platform/text/utf.h"

namespace devero::testing {
namespace {

// Helpers shared by the editor tests; LightingEditTest builds on this fixture.
class MacroEditorTest : public MacroEditFixture {
 protected:
  // A, B, C pressed, with delays 10, 20, 30.
  void ThreeKeys() {
    // Codes 0x04 to 0x06 show as A, B and C, and action 1 is a press. The delays come out as 10,
    // 20 and 30. Refresh must follow so that rows exist before a test selects one.
    for (uint8_t i = 0; i < 3; ++i)
      Append(Macro(), 0x04 + i, 1, 10 * (i + 1));
    Refresh();
  }
  // Returns a copy of step i, so comparing it with a MacroStep checks action, code, both
  // parameters and the delay together.
  MacroStep Step(int i) { return *StepAt(Macro(), i); }
  // Types into a row and then applies the edit, the same way the view does when an in-place edit
  // ends.
  void EditStepRow(int row, const std::u16string& text) {
    steps_view.TypeIntoRow(row, text);
    editor.ApplyStepListEdit(row);
  }
};

// ---- Insertions ----

TEST_F(MacroEditorTest, InsertMenuChoicesOnAnEmptyMacro) {
  struct Case {
    int choice;
    uint8_t code;
    uint8_t action;
    std::u16string text;
  };
  // MacroStep fields are action, code, param1, param2 and delay. Choices 341 to 346 and 347 to 352
  // give the same button steps, and 146 gives a delay step with code 0. Each new step gets delay
  // 1, which shows as the row " 1ms".
  const Case cases[] = {
      {146, 0, 0, u"[Delay]"},  {341, 0xF1, 1, u"L-KEY"}, {342, 0xF1, 2, u"L-KEY"},
      {343, 0xF2, 1, u"M-KEY"}, {344, 0xF2, 2, u"M-KEY"}, {345, 0xF3, 1, u"R-KEY"},
      {346, 0xF3, 2, u"R-KEY"}, {347, 0xF1, 1, u"L-KEY"}, {348, 0xF1, 2, u"L-KEY"},
      {349, 0xF2, 1, u"M-KEY"}, {350, 0xF2, 2, u"M-KEY"}, {351, 0xF3, 1, u"R-KEY"},
      {352, 0xF3, 2, u"R-KEY"},
  };
  for (const Case& c : cases) {
    // The macro is cleared and refreshed for each choice, so every insertion lands in an empty
    // list with no selection.
    ClearMacro(Macro());
    Refresh();
    editor.HandleInsertMenu(c.choice);
    ASSERT_EQ(Macro().stepCount, 1) << c.choice;
    EXPECT_EQ(Step(0), (MacroStep{c.action, c.code, 0, 0, 1})) << c.choice;
    EXPECT_EQ(steps_view.Texts(), (std::vector<std::u16string>{c.text, u" 1ms"})) << c.choice;
  }
  EXPECT_TRUE(warnings.warnings.empty());
}

TEST_F(MacroEditorTest, InsertPositionFollowsTheSelectedRow) {
  struct Case {
    int selected_row;
    InsertAt at;
    int position;
  };
  // With no selection (-1) the editor uses step 0. Rows 0 and 1 both mean step 0, and rows 4 and 5
  // both mean step 2. For example, row 4 with kBefore puts the new step at index 2, and row 5 with
  // kAfter puts it at 3.
  const Case cases[] = {
      {-1, InsertAt::kBefore, 0}, {-1, InsertAt::kAfter, 1}, {0, InsertAt::kBefore, 0},
      {0, InsertAt::kAfter, 1},   {1, InsertAt::kBefore, 0}, {1, InsertAt::kAfter, 1},
      {4, InsertAt::kBefore, 2},  {4, InsertAt::kAfter, 3},  {5, InsertAt::kAfter, 3},
  };
  for (const Case& c : cases) {
    ClearMacro(Macro());
    ThreeKeys();
    SelectStepRow(c.selected_row);
    editor.InsertMouseButton(kRightButton, kActionPress, c.at);
    ASSERT_EQ(Macro().stepCount, 4);
    // When the button goes to index 3 it is the appended step with delay 1. Otherwise C is pushed
    // to index 3 and keeps its delay of 30.
    EXPECT_EQ(Macro().stepCode[c.position], kRightButton)
        << "row " << c.selected_row << " at " << int(c.at);
    // The steps after it moved up with all their values.
    EXPECT_EQ(Macro().stepDelay[3], c.position == 3 ? 1 : 30);
  }
}

TEST_F(MacroEditorTest, InsertBeforeOnAnEmptyListInsertsAtZero) {
  // Both choices insert before the selection. With nothing selected each goes to position 0, so
  // the middle button ends up ahead of the left one.
  editor.HandleInsertMenu(341);
  editor.HandleInsertMenu(343);
  EXPECT_EQ(Codes(), (std::vector<uint8_t>{kMiddleButton, kLeftButton}));
}

// A full macro refuses both the menu insertion and the lighting insertion, with one warning each
// that starts with a space.
TEST_F(MacroEditorTest, InsertionsAreRefused) {
  Macro().stepCount = kMaxSteps;
  Refresh();
  editor.HandleInsertMenu(347);
  editor.InsertLighting();
  EXPECT_EQ(Macro().stepCount, kMaxSteps);
  EXPECT_EQ(warnings.warnings,
            (std::vector<std::u16string>{u" More than limit!", u" More than limit!"}));

  // A locked group refuses with a warning that ends in a space.
  warnings.warnings.clear();
  Macro().stepCount = 0;
  state->groupLocked = 1;
  editor.HandleInsertMenu(146);
  EXPECT_EQ(Macro().stepCount, 0);
  EXPECT_EQ(warnings.warnings,
            std::vector<std::u16string>{u"Cryptographic macros cannot be modified "});

  // While the recorder runs, insertions are refused without any warning.
  warnings.warnings.clear();
  state->groupLocked = 0;
  recorder.Start();
  editor.HandleInsertMenu(146);
  editor.InsertDpi(kActionDpiSet);
  recorder.End();
  EXPECT_EQ(Macro().stepCount, 0);
  EXPECT_TRUE(warnings.warnings.empty());

  // With no macro selected, as when a group row is chosen, the insertion does nothing.
  context.selected_macro.reset();  // a group row
  editor.HandleInsertMenu(146);
  EXPECT_EQ(Macro().stepCount, 0);
}

// An insertion through the menu neither rewrites the repeat-count field nor saves. A direct
// insertion refreshes the field from repeatCount (7) and enables it.
TEST_F(MacroEditorTest, TheInsertMenuLeavesTheRepeatCountFieldAlone) {
  Macro().repeatCount = 7;
  view.field_text = u"1";
  editor.HandleInsertMenu(347);
  EXPECT_EQ(view.field_text, u"1");
  EXPECT_TRUE(context.saved.empty());
  // The same insertion outside the menu refreshes the field.
  editor.InsertMouseButton(kLeftButton, kActionPress, InsertAt::kAfter);
  EXPECT_EQ(view.field_text, u"7");
  EXPECT_TRUE(view.field_enabled);
}

TEST_F(MacroEditorTest, CursorMoveDpiAndLightingInsertions) {
  struct Case {
    const char* name;
    std::function<void()> insert;
    MacroStep step;
  };
  // Cursor moves start with parameters 10,10, DPI steps with param1 4, and a lighting step with
  // its block index. The delay step's 77 and 88 must not carry over to the new step.
  const Case cases[] = {
      {"X-Y-", [&] { editor.InsertCursorMove(3); }, {3, kStepCursorMove, 10, 10, 1}},
      {"X-Y+", [&] { editor.InsertCursorMove(4); }, {4, kStepCursorMove, 10, 10, 1}},
      {"X+Y-", [&] { editor.InsertCursorMove(5); }, {5, kStepCursorMove, 10, 10, 1}},
      {"X+Y+", [&] { editor.InsertCursorMove(6); }, {6, kStepCursorMove, 10, 10, 1}},
      {"DPI set", [&] { editor.InsertDpi(kActionDpiSet); }, {9, kStepDpi, 4, 0, 1}},
      {"DPI return", [&] { editor.InsertDpi(kActionDpiReturn); }, {10, kStepDpi, 4, 0, 1}},
      {"lighting", [&] { editor.InsertLighting(); }, {13, kStepLighting, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    ClearMacro(Macro());
    Append(Macro(), kStepDelay, 0, 5, 77, 88);  // parameters a new step must not keep
    Refresh();
    SelectStepRow(0);
    c.insert();
    ASSERT_EQ(Macro().stepCount, 2) << c.name;
    EXPECT_EQ(Step(1), c.step) << c.name;
  }
  // After the final case, which is the lighting one, there is one block, and step 1's row reads as
  // block 0.
  EXPECT_EQ(Macro().ledDataCount, 1);
  EXPECT_EQ(steps_view.RowText(2), u"[LED0]:LED-0 Data");
}

// Each cursor-move or DPI insertion raises its own counter by one.
TEST_F(MacroEditorTest, CountersGrowAndLimitTheirSteps) {
  for (int i = 0; i < 2; ++i)
    editor.InsertCursorMove(3);
  editor.InsertDpi(kActionDpiSet);
  EXPECT_EQ(Macro().xyStepCount, 2);
  EXPECT_EQ(Macro().dpiStepCount, 1);

  // With every counter at its limit, each insertion is refused with its own warning, in call
  // order: cursor move, then DPI, then lighting.
  Macro().xyStepCount = kMaxXySteps;
  Macro().dpiStepCount = kMaxCountedSteps;
  Macro().ledDataCount = kDataBlockCount;
  const int steps = Macro().stepCount;
  editor.InsertCursorMove(4);
  editor.InsertDpi(kActionDpiReturn);
  editor.InsertLighting();
  EXPECT_EQ(Macro().stepCount, steps);
  EXPECT_EQ(warnings.warnings,
            (std::vector<std::u16string>{u"Error! ", u"Error", u" More than limit!"}));
}

// Inserting after step 0 gives the new step block 1. The old step 1 moves to index 2, its block
// index goes from 1 to 2, and its block data (marker 101) moves with it. The new block starts with
// 1 at byte 0 and 10 at byte 6.
TEST_F(MacroEditorTest, LightingInsertionRenumbersTheLaterBlocks) {
  AppendLighting(Macro(), 100);
  AppendLighting(Macro(), 101);
  Refresh();
  SelectStepRow(0);
  editor.InsertLighting();
  ASSERT_EQ(Macro().stepCount, 3);
  EXPECT_EQ(Macro().ledDataCount, 3);
  const uint16_t blocks[] = {0, 1, 2};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Macro().stepParam[i].param1, blocks[i]) << i;
  EXPECT_EQ(Macro().ledData[0][6], 100);
  EXPECT_EQ(Macro().ledData[1][6], 10) << "the new step's block starts fresh";
  EXPECT_EQ(Macro().ledData[1][0], 1);
  EXPECT_EQ(Macro().ledData[2][6], 101) << "the later step took its block along";
}

// Step 1 names block 2, but only two blocks exist, so the insertion warns "Error" and leaves the
// record unchanged.
TEST_F(MacroEditorTest, LightingInsertionWithABadBlockIndexChangesNothing) {
  AppendLighting(Macro(), 100);
  AppendLighting(Macro(), 101);
  Macro().stepParam[1].param1 = 2;  // not below ledDataCount
  Refresh();
  SelectStepRow(0);
  auto before = std::make_unique<MacroRecord>(Macro());
  editor.InsertLighting();
  EXPECT_EQ(warnings.warnings, std::vector<std::u16string>{u"Error"});
  EXPECT_TRUE(SameRecord(*before, Macro()));

  // A step before the position that names block 4 would give the new step block 5.
  warnings.warnings.clear();
  Macro().stepParam[1].param1 = 4;
  SelectStepRow(2);
  *before = Macro();
  editor.InsertLighting();
  EXPECT_EQ(warnings.warnings, std::vector<std::u16string>{u"Error"});
  EXPECT_TRUE(SameRecord(*before, Macro()));
}

// The new step after one naming block 255 gets index 0 and becomes the only block.
TEST_F(MacroEditorTest, LightingInsertionAfterAStepNamingBlock255StartsAtZero) {
  Append(Macro(), kStepLighting, kActionLed0, 0, 255);
  Refresh();
  SelectStepRow(0);
  editor.InsertLighting();
  EXPECT_EQ(Macro().stepParam[1].param1, 0);
  EXPECT_EQ(Macro().ledDataCount, 1);
}

// ---- Delete ----

TEST_F(MacroEditorTest, DeletingTheSecondOfThreeLightingStepsMovesTheThirdBlock) {
  // The three steps hold blocks 0, 1 and 2 with markers 100, 101 and 102, and the lighting list
  // shows block 0 before the delete.
  for (uint8_t marker : {100, 101, 102})
    AppendLighting(Macro(), marker);
  Refresh();
  lighting_list.Fill(Macro(), 0, 1);
  // Row 2 is step 1. Deleting it leaves two blocks, the old step 2 moves to index 1 and now names
  // block 1, which holds marker 102. Block slot 2 is zeroed.
  SelectStepRow(2);
  editor.DeleteStep();
  ASSERT_EQ(Macro().stepCount, 2);
  EXPECT_EQ(Macro().ledDataCount, 2);
  EXPECT_EQ(Macro().stepParam[1].param1, 1);
  EXPECT_EQ(Macro().ledData[1][6], 102);
  EXPECT_EQ(Macro().ledData[2], DataBlock{});
  EXPECT_EQ(Step(2), MacroStep{}) << "the freed slot is cleared";
  EXPECT_EQ(lighting_view.RowCount(), 0);
}

// A member pointer lets one loop check that deleting a step lowers the matching counter of each
// counted code, from 2 to 1.
TEST_F(MacroEditorTest, DeleteLowersTheCounterOfTheStepsCode) {
  struct Case {
    uint8_t code;
    uint16_t MacroRecord::*counter;
  };
  const Case cases[] = {{kStepCursorMove, &MacroRecord::xyStepCount},
                        {kStep247, &MacroRecord::code247Count},
                        {kStepDpi, &MacroRecord::dpiStepCount},
                        {kStep250, &MacroRecord::code250Count}};
  for (const Case& c : cases) {
    ClearMacro(Macro());
    Append(Macro(), c.code, 1);
    Append(Macro(), c.code, 1);
    Macro().*c.counter = 2;
    Refresh();
    SelectStepRow(1);  // the delay row of step 0 deletes step 0
    editor.DeleteStep();
    EXPECT_EQ(Macro().*c.counter, 1) << int(c.code);
    EXPECT_EQ(Macro().stepCount, 1);
  }
}

// Deleting the first code-251 step moves the second one's index from 1 to 0 and its block (value
// 51) down to slot 0. Slot 1 is then cleared.
TEST_F(MacroEditorTest, DeletingCode251StepsMovesTheirBlocks) {
  for (uint8_t i = 0; i < 2; ++i) {
    Append(Macro(), kStep251, 1, 0, i);
    Macro().code251Data[i][1] = 50 + i;
  }
  Macro().code251DataCount = 2;
  Refresh();
  SelectStepRow(0);
  editor.DeleteStep();
  EXPECT_EQ(Macro().code251DataCount, 1);
  EXPECT_EQ(Macro().stepParam[0].param1, 0);
  EXPECT_EQ(Macro().code251Data[0][1], 51);
  EXPECT_EQ(Macro().code251Data[1], DataBlock{});
}

// ledDataCount and xyStepCount start at 0 here. Deleting steps must leave them at 0 instead of
// wrapping, and the index 300 must not be used to move a block.
TEST_F(MacroEditorTest, DeleteWithCountersAlreadyAtZeroStaysInBounds) {
  Append(Macro(), kStepLighting, kActionLed0, 0, 0);
  Append(Macro(), kStepLighting, kActionLed0, 0, 300);
  Append(Macro(), kStepCursorMove, 3);
  Refresh();
  SelectStepRow(0);
  editor.DeleteStep();
  EXPECT_EQ(Macro().ledDataCount, 0);
  EXPECT_EQ(Macro().stepParam[0].param1, 300) << "an index that names no block is left alone";
  // After the first delete, row 2 is the cursor-move step, which is now step 1.
  SelectStepRow(2);
  editor.DeleteStep();
  EXPECT_EQ(Macro().xyStepCount, 0);
  EXPECT_EQ(Macro().stepCount, 1);
}

// With no selection nothing is deleted, but the lighting list is still emptied.
TEST_F(MacroEditorTest, DeleteNeedsASelectedStep) {
  ThreeKeys();
  lighting_view.AddRow(u"[LEN    ]: 1", -1);
  steps_view.selected = -1;
  editor.DeleteStep();
  EXPECT_EQ(Macro().stepCount, 3);
  EXPECT_EQ(lighting_view.RowCount(), 0) << "the lighting list empties in every case";
  // Row 5 is step 2's delay row, so C is deleted.
  SelectStepRow(5);
  editor.DeleteStep();
  EXPECT_EQ(Codes(), (std::vector<uint8_t>{0x04, 0x05}));
}

// ---- Modify and the captured key ----

TEST_F(MacroEditorTest, ModifyStartsAnInPlaceEditOrTheKeyCapture) {
  // Seven steps, so rows 0 to 13. Even rows are the steps, and odd rows are their delays.
  Append(Macro(), 0x04, 1, 5);
  Append(Macro(), kStepCursorMove, 3, 5);
  Append(Macro(), kStepDpi, 9, 5, 4);
  Append(Macro(), kStepLighting, 13, 5);
  Append(Macro(), kStepDelay, 0, 5);
  Append(Macro(), kStep247, 1, 5);
  Append(Macro(), kLeftButton, 2, 5);
  Refresh();
  struct Case {
    int row;
    bool edits;
    std::u16string capture_name;
  };
  // Delay rows and the rows of cursor, DPI and lighting steps start an in-place edit. Key steps,
  // pure delay steps, code-247 steps and button steps open the key capture under the key's name,
  // and the delay and 247 steps use "NULL".
  const Case cases[] = {{0, false, u"A"}, {1, true, u""},       {2, true, u""},
                        {4, true, u""},   {6, true, u""},       {8, false, u"NULL"},
                        {9, true, u""},   {10, false, u"NULL"}, {12, false, u"L-KEY"},
                        {13, true, u""}};
  for (const Case& c : cases) {
    steps_view.edits_started.clear();
    view.captures_opened.clear();
    SelectStepRow(c.row);
    editor.Modify();
    if (c.edits) {
      EXPECT_EQ(steps_view.edits_started, std::vector<int>{c.row}) << c.row;
      EXPECT_TRUE(view.captures_opened.empty()) << c.row;
    } else {
      EXPECT_TRUE(steps_view.edits_started.empty()) << c.row;
      EXPECT_EQ(view.captures_opened, std::vector<std::u16string>{c.capture_name}) << c.row;
    }
  }
  // Without a selected row, Modify does nothing.
  steps_view.edits_started.clear();
  view.captures_opened.clear();
  steps_view.selected = -1;
  editor.Modify();
  EXPECT_TRUE(steps_view.edits_started.empty());
  EXPECT_TRUE(view.captures_opened.empty());
}

TEST_F(MacroEditorTest, ChangeParametersAndEditDelayPickTheirRows) {
  Append(Macro(), 0x04, 1, 5);
  Append(Macro(), kStepDpi, 9, 5, 4);
  Refresh();
  // Across rows 0 to 3, the two calls together start edits only on rows 1, 2 and 3, which are the
  // delay rows and the DPI step's row. The key step's row 0 starts none.
  for (int row : {0, 1, 2, 3}) {
    SelectStepRow(row);
    editor.ChangeParameters();
    editor.EditDelay();
  }
  EXPECT_EQ(steps_view.edits_started, (std::vector<int>{1, 2, 3}));
}

TEST_F(MacroEditorTest, TheCapturedKeyReplacesTheStepsCode) {
  Append(Macro(), kStepDelay, 0, 40);
  Append(Macro(), 0x04, 2, 50);
  Refresh();
  SelectStepRow(0);
  // The captured key replaces only the code. A pure delay step's action 0 and its delay 40 stay.
  editor.ApplyCapturedKey(0xE2);
  EXPECT_EQ(Step(0), (MacroStep{0, 0xE2, 0, 0, 40})) << "a pure delay becomes a key, action 0";
  // Row 2 is step 1, which keeps action 2 and delay 50, and its row is redrawn with the key's
  // name.
  SelectStepRow(2);
  editor.ApplyCapturedKey(0x29);
  EXPECT_EQ(Step(1), (MacroStep{2, 0x29, 0, 0, 50}));
  EXPECT_EQ(steps_view.RowText(2), u"ESCAPE");

  // A capture on a delay row changes nothing.
  SelectStepRow(3);  // a delay row
  editor.ApplyCapturedKey(0x05);
  EXPECT_EQ(Macro().stepCode[1], 0x29);
}

TEST_F(MacroEditorTest, CapturedKeysThatCannotBeKeySteps) {
  Append(Macro(), 0x04, 1, 50);
  Refresh();
  SelectStepRow(0);
  // Code 0 is ignored without a warning.
  editor.ApplyCapturedKey(0);  // OK without a key
  EXPECT_TRUE(warnings.warnings.empty());
  // The codes from kStepCursorMove to kStep251 leave the step as it was and produce six warnings
  // in all.
  for (int code = kStepCursorMove; code <= kStep251; ++code) {
    editor.ApplyCapturedKey(static_cast<uint8_t>(code));
  }
  EXPECT_EQ(Macro().stepCode[0], 0x04);
  EXPECT_EQ(warnings.warnings.size(), 6u);
  EXPECT_EQ(warnings.warnings[0], kUnusableKeyWarning);
}

TEST_F(MacroEditorTest, ACountedStepThatBecomesAKeyGivesUpItsCount) {
  Append(Macro(), kStep247, 1);
  Append(Macro(), kStep251, 1, 0, 0);
  Append(Macro(), kStep251, 1, 0, 1);
  Macro().code247Count = 1;
  Macro().code251DataCount = 2;
  Macro().code251Data[1][0] = 9;
  Refresh();
  SelectStepRow(0);
  // Step 0 was a code-247 step, so code247Count drops from 1 to 0.
  editor.ApplyCapturedKey(0x04);
  // Row 2 is step 1, the code-251 step with block 0. Its block is removed, step 2's index drops
  // from 1 to 0, and that block's byte 0 (9) moves to slot 0.
  SelectStepRow(2);
  editor.ApplyCapturedKey(0x05);
  EXPECT_EQ(Macro().code247Count, 0);
  EXPECT_EQ(Macro().code251DataCount, 1);
  EXPECT_EQ(Macro().stepParam[2].param1, 0);
  EXPECT_EQ(Macro().code251Data[0][0], 9);
}

// ---- In-place edits of the step list ----

TEST_F(MacroEditorTest, DelayRowEdits) {
  struct Case {
    std::u16string text;
    uint16_t delay;
    bool warns;
  };
  // "ms" and spaces are optional. Values above 10000, including overflowing ones, become 10000
  // with a warning. Text without a number, or a negative number, gives 0 without a warning.
  const Case cases[] = {
      {u"   250ms", 250, false},  {u"250", 250, false},    {u"20000ms", 10000, true},
      {u"10000ms", 10000, false}, {u"10001", 10000, true}, {u"abc", 0, false},
      {u"-5ms", 0, false},        {u"7 ms", 7, false},     {u"99999999999ms", 10000, true}};
  ThreeKeys();
  for (const Case& c : cases) {
    warnings.warnings.clear();
    // Row 3 is step 1's delay row, so only stepDelay[1] changes, and step 0 keeps 10.
    EditStepRow(3, c.text);
    EXPECT_EQ(Macro().stepDelay[1], c.delay) << Utf16ToUtf8(c.text);
    EXPECT_EQ(warnings.warnings.size(), c.warns ? 1u : 0u) << Utf16ToUtf8(c.text);
    if (c.warns) {
      EXPECT_EQ(warnings.warnings[0], u"More than limit!");
    }
    EXPECT_EQ(steps_view.RowText(3), DelayRowText(c.delay)) << "the refresh shows what is stored";
  }
  EXPECT_EQ(Macro().stepDelay[0], 10);
  EXPECT_GT(context.group_list_rebuilds, 0);
}

TEST_F(MacroEditorTest, DpiRowEdits) {
  struct Case {
    std::u16string text;
    uint16_t code;
    bool warns;
  };
  // Only the number counts, not the "[DPI]:" prefix: 200, 1600, 2000, 2400 and 4800 map to codes
  // 1, 7, 9, 11 and 15. An unlisted or missing value sets code 4 and warns.
  const Case cases[] = {{u"[DPI]:1500 ", 4, true}, {u"[DPI]:1600", 7, false},
                        {u"[DPI]:2000", 9, false}, {u"[DPI]: 2400", 11, false},
                        {u"4800", 15, false},      {u"[DPI]:200", 1, false},
                        {u"[DPI]:", 4, true}};
  Append(Macro(), kStepDpi, kActionDpiSet, 5, 1);
  Refresh();
  for (const Case& c : cases) {
    warnings.warnings.clear();
    // param1 is reset to 1 before each case, so a 4 in the results was written by the edit, not
    // kept from the previous case.
    Macro().stepParam[0].param1 = 1;
    EditStepRow(0, c.text);
    EXPECT_EQ(Macro().stepParam[0].param1, c.code) << Utf16ToUtf8(c.text);
    EXPECT_EQ(warnings.warnings, c.warns ? std::vector<std::u16string>{kDpiValueWarning}
                                         : std::vector<std::u16string>{})
        << Utf16ToUtf8(c.text);
  }
  // For a DPI-return step, the typed text leaves param1 as it was.
  Macro().stepAction[0] = kActionDpiReturn;
  Macro().stepParam[0].param1 = 1;
  EditStepRow(0, u"[DPI]:4800");
  EXPECT_EQ(Macro().stepParam[0].param1, 1) << "a return step has no DPI to change";
}

TEST_F(MacroEditorTest, CursorMoveRowEdits) {
  struct Case {
    std::u16string text;
    uint16_t x;
    uint16_t y;
    std::vector<std::u16string> warnings;
  };
  // X and Y are limited to 100 separately, and each gives its own warning. A negative value
  // becomes 0, a missing Y is 0, and unreadable text sets both to 0. The direction action 4 never
  // changes.
  const Case cases[] = {
      {u"[X-]:150,[Y+]:20", 100, 20, {u"[X]; Beyond limit"}},
      {u"[X-]:5,[Y+]:250", 5, 100, {u"[Y]; Beyond limit"}},
      {u"[X-]:500,[Y+]:500", 100, 100, {u"[X]; Beyond limit", u"[Y]; Beyond limit"}},
      {u"[X-]:-3,[Y+]:7", 0, 7, {}},
      {u"[X-]:40", 40, 0, {}},
      {u"nothing", 0, 0, {}},
      {u"[X-]:100,[Y+]:100", 100, 100, {}},
  };
  Append(Macro(), kStepCursorMove, 4, 5, 10, 10);
  Refresh();
  for (const Case& c : cases) {
    warnings.warnings.clear();
    EditStepRow(0, c.text);
    EXPECT_EQ(Macro().stepParam[0].param1, c.x) << Utf16ToUtf8(c.text);
    EXPECT_EQ(Macro().stepParam[0].param2, c.y) << Utf16ToUtf8(c.text);
    EXPECT_EQ(warnings.warnings, c.warnings) << Utf16ToUtf8(c.text);
    EXPECT_EQ(Macro().stepAction[0], 4);
  }
}

// Typing into a lighting step's row (row 2, step 1) parses nothing. It opens block 1 in the
// lighting list, which shows four rows with the time row from byte 6 (101), and the step row gets
// its own text back.
TEST_F(MacroEditorTest, EditingALightingStepRowOpensItsBlock) {
  AppendLighting(Macro(), 100);
  AppendLighting(Macro(), 101);
  Refresh();
  const DataBlock block = Macro().ledData[1];
  EditStepRow(2, u"[LED0]:LED-1 Data!");
  EXPECT_EQ(lighting_list.block(), 1);
  EXPECT_EQ(lighting_view.RowCount(), 4);
  EXPECT_EQ(lighting_view.RowText(3), u"[Time   ]: 101*122 ms");
  EXPECT_EQ(Macro().ledData[1][2], block[2]) << "nothing is written into the block";
  EXPECT_EQ(steps_view.RowText(2), u"[LED0]:LED-1 Data");
}

// Row 2 is step 1 (B). A typed key name changes nothing, and the row is redrawn.
TEST_F(MacroEditorTest, KeyStepRowEditsChangeNothing) {
  ThreeKeys();
  auto before = std::make_unique<MacroRecord>(Macro());
  EditStepRow(2, u"Z");
  EXPECT_TRUE(SameRecord(*before, Macro()));
  EXPECT_EQ(steps_view.RowText(2), u"B");
}

TEST_F(MacroEditorTest, StepListEditsOutsideTheStepsAreIgnored) {
  ThreeKeys();
  auto before = std::make_unique<MacroRecord>(Macro());
  // With six rows, the valid rows are 0 to 5, so -1, 6 and 1000 are ignored.
  for (int row : {-1, 6, 1000})
    editor.ApplyStepListEdit(row);
  // A locked group ignores an edit on a valid row.
  state->groupLocked = 1;
  EditStepRow(1, u"5ms");
  EXPECT_TRUE(SameRecord(*before, Macro()));
}

// ---- The lighting list ----

class LightingEditTest : public MacroEditorTest {
 protected:
  // Two lighting steps. Step 1 (row 2) is selected, and the lighting list shows its block 1.
  void SetUp() override {
    AppendLighting(Macro(), 100);
    AppendLighting(Macro(), 101);
    Refresh();
    SelectStepRow(2);
    lighting_list.Fill(Macro(), 1, 1);
  }
  void EditLightingRow(int row, const std::u16string& text) {
    lighting_view.TypeIntoRow(row, text);
    editor.ApplyLightingListEdit(row);
  }
};

TEST_F(LightingEditTest, TimeRowEdits) {
  struct Case {
    std::u16string text;
    uint8_t value;
    bool warns;
  };
  // The time goes to byte 6. Values above 100 become 100 with a warning, and 0 or unreadable text
  // becomes 1 without one. The row is redrawn and stays selected.
  const Case cases[] = {{u"[Time   ]: 20*122 ms", 20, false},
                        {u"150", 100, true},
                        {u"[Time   ]: 0", 1, false},
                        {u"x", 1, false},
                        {u"[Time   ]: 100", 100, false}};
  for (const Case& c : cases) {
    warnings.warnings.clear();
    EditLightingRow(3, c.text);
    EXPECT_EQ(Macro().ledData[1][6], c.value) << Utf16ToUtf8(c.text);
    EXPECT_EQ(warnings.warnings.size(), c.warns ? 1u : 0u);
    EXPECT_EQ(lighting_view.RowText(3), u"[Time   ]: " + ToU16(c.value) + u"*122 ms");
    EXPECT_EQ(lighting_view.selected, 3);
  }
  EXPECT_EQ(Macro().ledData[0][6], 100) << "the other block stays";
}

TEST_F(LightingEditTest, TheFourthValueOfAnEntryIsEditable) {
  // With 2 in byte 0 the list is refilled with more rows. Row 4 becomes editable and writes byte
  // 7, leaving byte 6 alone.
  Macro().ledData[1][0] = 2;
  lighting_list.Fill(Macro(), 1, 1);
  ASSERT_TRUE(editor.LightingRowEditableInPlace(4));
  EditLightingRow(4, u"[Time   ]: 55*122 ms");
  EXPECT_EQ(Macro().ledData[1][7], 55);
  EXPECT_EQ(Macro().ledData[1][6], 101);
}

TEST_F(LightingEditTest, LengthModeAndColourRowsAreNotTyped) {
  auto before = std::make_unique<MacroRecord>(Macro());
  // Rows 0 to 2 cannot be edited in place. Typing into them only restores what they showed.
  for (int row : {0, 1, 2}) {
    EXPECT_FALSE(editor.LightingRowEditableInPlace(row)) << row;
    const std::u16string shown = lighting_view.RowText(row);
    EditLightingRow(row, u"[X]: 50");
    EXPECT_EQ(lighting_view.RowText(row), shown) << row;
  }
  editor.ApplyLightingListEdit(9);  // no such row
  EXPECT_TRUE(SameRecord(*before, Macro()));
}

TEST_F(LightingEditTest, PopupsForTheRowsOfTheBlock) {
  // Byte 0 is 2, byte 4 is 1 and byte 8 is 6. The expected popups show mode on rows 1 and 5 and
  // colour only on row 2. Entry 1's colour row (row 6) gets none.
  Macro().ledData[1][0] = 2;
  Macro().ledData[1][4] = 1;
  Macro().ledData[1][8] = 6;  // entry 1 defines its own colours
  lighting_list.Fill(Macro(), 1, 1);
  using P = LightingPopup;
  const P expected[] = {P::kNone, P::kMode, P::kColour, P::kNone, P::kNone,
                        P::kMode, P::kNone, P::kNone,   P::kNone};
  for (int row = 0; row < 9; ++row) {
    EXPECT_EQ(editor.LightingPopupForRow(row), expected[row]) << row;
    // Asking for rows 0 to 7 also remembers and selects that row. Row 8 does neither.
    if (row < 8) {
      EXPECT_EQ(lighting_list.remembered_row(), row);
      EXPECT_EQ(lighting_view.selected, row);
    }
  }

  // Once the selected step is not a lighting step, no row offers a popup.
  Macro().stepCode[0] = 0x04;
  SelectStepRow(0);  // the selected step is no lighting step
  EXPECT_EQ(editor.LightingPopupForRow(1), P::kNone);
}

TEST_F(LightingEditTest, MenuChoicesSetTheRememberedEntry) {
  // Mode choices 0 to 4 map to modes 1, 2, 3, 6 and 7 in byte 4 of the remembered entry.
  const uint8_t modes[] = {1, 2, 3, 6, 7};
  for (int choice = 0; choice < 5; ++choice) {
    ASSERT_EQ(editor.LightingPopupForRow(1), LightingPopup::kMode);
    editor.ApplyLightingModeChoice(choice);
    EXPECT_EQ(Macro().ledData[1][4], modes[choice]) << choice;
  }
  EXPECT_EQ(lighting_view.RowText(2), u"[Colour]: Define");
  // Choice 5 is out of range, so mode 7 stays.
  editor.ApplyLightingModeChoice(5);
  EXPECT_EQ(Macro().ledData[1][4], 7);

  // Mode 1 brings back the colour popup. Colour choice 5 goes to byte 5, and the row is redrawn
  // and selected.
  editor.ApplyLightingModeChoice(0);
  ASSERT_EQ(editor.LightingPopupForRow(2), LightingPopup::kColour);
  editor.ApplyLightingColourChoice(5);
  EXPECT_EQ(Macro().ledData[1][5], 5);
  EXPECT_EQ(lighting_view.RowText(2), u"[Colour]: Colour5");
  EXPECT_EQ(lighting_view.selected, 2);
  // Colour choice 8 is ignored. A mode choice made while the remembered row is the colour row is
  // ignored too, so byte 4 stays 1 instead of 2.
  editor.ApplyLightingColourChoice(8);
  editor.ApplyLightingModeChoice(1);  // the remembered row is a colour row
  EXPECT_EQ(Macro().ledData[1][5], 5);
  EXPECT_EQ(Macro().ledData[1][4], 1);
}

// ---- Repeat mode and count ----

TEST_F(MacroEditorTest, RepeatModeButtons) {
  // Button 2 stores 0xFA and forces the count to 1, and the field shows "1" and is disabled.
  Macro().repeatCount = 9;
  Macro().repeatMode = 0xFF;
  editor.SetRepeatMode(2);
  EXPECT_EQ(Macro().repeatMode, 0xFA);
  EXPECT_EQ(Macro().repeatCount, 1);
  EXPECT_EQ(view.field_text, u"1");
  EXPECT_FALSE(view.field_enabled);

  editor.SetRepeatMode(1);
  EXPECT_EQ(Macro().repeatMode, 0xF9);

  // Button 0 stores 0xF0 and enables the field with the current count. The field's change then
  // saves the record.
  Macro().repeatCount = 4;
  editor.SetRepeatMode(0);
  EXPECT_EQ(Macro().repeatMode, 0xF0);
  EXPECT_EQ(view.field_text, u"4");
  EXPECT_TRUE(view.field_enabled);
  EXPECT_EQ(context.saved, std::vector<int>{0}) << "the field's change saves the count";
}

TEST_F(MacroEditorTest, RepeatModeIsRefusedForALockedGroupAndIgnoredForAGroupRow) {
  // The warning here has no trailing space, unlike the one for insertions.
  state->groupLocked = 1;
  editor.SetRepeatMode(2);
  EXPECT_EQ(Macro().repeatMode, 0);
  EXPECT_EQ(warnings.warnings,
            std::vector<std::u16string>{u"Cryptographic macros cannot be modified"});
  state->groupLocked = 0;
  // With a group row selected, the mode stays 0 and there is no warning.
  context.selected_macro.reset();
  editor.SetRepeatMode(1);
  EXPECT_EQ(Macro().repeatMode, 0);
}

TEST_F(MacroEditorTest, RepeatCountField) {
  struct Case {
    std::u16string text;
    uint16_t count;
    std::u16string shown;
  };
  // 0, an empty field and negative numbers become 1 and the field is rewritten. Values above 65535
  // become 65535. "12abc" stores 12 but the field keeps the typed text.
  const Case cases[] = {{u"5", 5, u"5"},
                        {u"0", 1, u"1"},
                        {u"", 1, u"1"},
                        {u"70000", 65535, u"65535"},
                        {u"12abc", 12, u"12abc"},
                        {u"-4", 1, u"1"},
                        {u"65535", 65535, u"65535"}};
  for (const Case& c : cases) {
    view.field_text = c.text;
    context.saved.clear();
    editor.OnRepeatCountTextChanged(c.text);
    EXPECT_EQ(Macro().repeatCount, c.count) << Utf16ToUtf8(c.text);
    EXPECT_EQ(view.field_text, c.shown) << Utf16ToUtf8(c.text);
    // Each change saves a record that already holds the new count.
    ASSERT_FALSE(context.saved.empty());
    EXPECT_EQ(context.saved_records.back().repeatCount, c.count);
  }
  EXPECT_GT(view.popups_closed, 0);
}

TEST_F(MacroEditorTest, RepeatCountIsNotSavedForAGroupRowOrALockedGroup) {
  // Neither a group row nor a locked group stores or saves the count.
  context.selected_macro.reset();
  editor.OnRepeatCountTextChanged(u"5");
  context.selected_macro = 0;
  state->groupLocked = 1;
  editor.OnRepeatCountTextChanged(u"6");
  EXPECT_EQ(Macro().repeatCount, 0);
  EXPECT_TRUE(context.saved.empty());
}

// ---- Step-list refresh ----

TEST_F(MacroEditorTest, RefreshShowsTheStepsAndSetsTheField) {
  ThreeKeys();
  Macro().stepAction[1] = 2;
  Macro().repeatCount = 3;
  // The selection on row 3 survives the refresh. Three steps give six rows, with the last row
  // showing C's delay.
  SelectStepRow(3);
  Refresh();
  EXPECT_EQ(steps_view.RowCount(), 6);
  EXPECT_EQ(steps_view.rows[5].text, u" 30ms");
  EXPECT_EQ(steps_view.selected, 3);
  // Steps with action 1 count as presses and action 2 as releases, so A and C count as presses and
  // B as a release.
  EXPECT_EQ(step_list.press_count(), 2);
  EXPECT_EQ(step_list.release_count(), 1);
  EXPECT_EQ(view.field_text, u"3");
  EXPECT_TRUE(view.field_enabled);

  // Repeat mode 2 shows "1" and disables the field, as the mode button does.
  Macro().repeatMode = 2;
  Refresh();
  EXPECT_EQ(view.field_text, u"1");
  EXPECT_FALSE(view.field_enabled);

  // A locked group shows no rows and disables the field.
  state->groupLocked = 1;
  Refresh();
  EXPECT_EQ(steps_view.RowCount(), 0);
  EXPECT_FALSE(view.field_enabled);

  state->groupLocked = 0;
  // An empty macro shows no rows and leaves the field's text and state as they were.
  ClearMacro(Macro());
  view.field_text = u"8";
  view.field_enabled = true;
  Refresh();
  EXPECT_EQ(steps_view.RowCount(), 0);
  EXPECT_EQ(view.field_text, u"8") << "a macro without steps leaves the field";
  EXPECT_TRUE(view.field_enabled);
}

TEST_F(MacroEditorTest, AnOutOfRangeCurrentMacroIsNeverTouched) {
  // For each of these currentMacro values, every editing call must be a no-op. Afterwards every
  // slot still has zero steps and nothing was saved.
  for (int index : {-1, kBlankMacroSlot, 13, 1000}) {
    state->macroTable.currentMacro = index;
    editor.HandleInsertMenu(347);
    editor.InsertLighting();
    editor.DeleteStep();
    editor.SetRepeatMode(1);
    editor.OnRepeatCountTextChanged(u"3");
    editor.RefreshStepList();
  }
  for (const MacroRecord& slot : state->macroTable.slots)
    EXPECT_EQ(slot.stepCount, 0);
  EXPECT_TRUE(context.saved.empty());
}

}  // namespace
}  // namespace devero::testing
