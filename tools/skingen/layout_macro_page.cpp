// The macro page: the three lists, the step buttons, recording and the repeat mode.
#include <QPainter>

#include "layout_pages.h"
#include "layout_util.h"
#include "theme.h"
#include "ui/macro_controls.h"

namespace skingen {

// These rectangles are only painted as sunken frames, not added as entries. The count edit box
// sits right of the 178-wide repeat-count option (708 + 178 + 8 = 894), within its 184 to 216
// band.
const QRect kGroupList{34, 122, 272, 400};
const QRect kStepList{350, 122, 312, 400};
const QRect kLightList{708, 334, 256, 188};
const QRect kCountEdit{894, 186, 70, 26};

// Builds the macro page's entries. The three repeat options stack upward on a 38 pitch (184, 222,
// 260), and the list buttons share the row at y 536 under the lists they act on.
std::vector<Entry> MacroEntries() {
  using M = devero::ui::MacroControl;
  std::vector<Entry> m;
  m.push_back(
      Label(M::kGroupsHeading, {20, 86, 300, 26}, "MACRO GROUPS", "宏组", "heading_groups"));
  m.push_back(
      Label(M::kStepsHeading, {336, 86, 340, 26}, "MACRO STEPS", "宏步骤", "heading_steps"));
  m.push_back(
      Label(M::kRepeatHeading, {692, 152, 288, 24}, "REPEAT MODE", "循环模式", "heading_repeat"));
  m.push_back(Label(M::kLightingHeading, {692, 302, 288, 24}, "LIGHTING STEP", "灯光步骤",
                    "heading_lighting"));
  m.push_back(E(M::kRecord, {708, 96, 256, 44}, Look::kRecord, "Record", "录制", "record"));
  // The four step buttons are 98 wide on a 107 pitch (350, 457, 564) below the step list.
  m.push_back(
      E(M::kInsertStep, {350, 536, 98, 34}, Look::kButton, "Insert", "插入", "insert_step"));
  m.push_back(E(M::kRepeatWhileHeld, {708, 260, 256, 32}, Look::kOption, "Repeat while held",
                "按住时循环", "repeat_while_held"));
  m.push_back(E(M::kRepeatUntilPressedAgain, {708, 222, 256, 32}, Look::kOption,
                "Repeat until pressed again", "再按一次停止循环", "repeat_toggle"));
  m.push_back(E(M::kRepeatCount, {708, 184, 178, 32}, Look::kOption, "Repeat count", "循环次数",
                "repeat_count"));
  m.push_back(E(M::kRapidFire, {708, 536, 256, 34}, Look::kButton, "Rapid-Fire Settings",
                "连发设置", "rapid_fire"));
  m.push_back(
      E(M::kNewMacro, {34, 536, 132, 34}, Look::kButton, "New Macro", "新建宏", "new_macro"));
  m.push_back(E(M::kDelete, {174, 536, 132, 34}, Look::kButton, "Delete", "删除", "delete"));
  m.push_back(
      E(M::kModifyStep, {457, 536, 98, 34}, Look::kButton, "Modify", "修改", "modify_step"));
  m.push_back(E(M::kDeleteStep, {564, 536, 98, 34}, Look::kButton, "Delete Step", "删除步骤",
                "delete_step"));
  return m;
}

// Paints three column panels whose heading bars use the same rectangles as the heading labels in
// MacroEntries. The list and count frames are the rectangles above grown by 2 pixels.
void PaintMacroPage(QPainter& p) {
  PaintFrame(p);
  Panel(p, QRect(20, 76, 300, 508));
  Panel(p, QRect(336, 76, 340, 508));
  Panel(p, QRect(692, 76, 288, 508));
  HeadingBar(p, QRect(20, 86, 300, 26));
  HeadingBar(p, QRect(336, 86, 340, 26));
  HeadingBar(p, QRect(692, 152, 288, 24));
  HeadingBar(p, QRect(692, 302, 288, 24));
  for (const QRect& r : {kGroupList, kStepList, kLightList, kCountEdit}) {
    Box(p, QRectF(r).adjusted(-2, -2, 2, 2), 4, color::kBlack, color::kLineStrong);
  }
}

}  // namespace skingen
