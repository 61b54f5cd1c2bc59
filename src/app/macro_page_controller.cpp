/*
 * Wires the macro page widgets to the library presenter, the recorder and the editor. The
 * constructor builds the step and lighting lists, the edit context, the keyboard grab that hands
 * key messages to the recorder, the recorder and the editor, then fills the page's callbacks so
 * each list's selection, double click, right release and in-place edit reaches the presenter or
 * the editor. Enter creates the page once; ButtonDown runs the page's controls; RightRelease opens
 * popups whose choices come back through MenuAction to the editor or the presenter.
 */
#include "app/macro_page_controller.h"

#include <QWidget>

#include "ui/macro_controls.h"
#include "ui/menu_host.h"
#include "ui/rapid_fire_dialog.h"
#include "ui/skin_painter.h"

namespace devero {

using ui::MacroList;

MacroPageController::MacroPageController(const MacroPageDeps& deps)
    : deps_(deps),
      page_(deps.page),
      step_list_(page_.step_view(), page_),
      lighting_list_(page_.lighting_view()),
      edit_context_(deps_.library, deps_.macros, deps_.paths),
      grab_(&deps_.window,
            [this](int message, uint8_t vk) { recorder_.OnKeyMessage(message, vk); }),
      recorder_(deps_.macros, edit_context_, step_list_, lighting_list_, page_, grab_, deps_.clock,
                deps_.warnings),
      editor_(deps_.macros, edit_context_, recorder_, step_list_, lighting_list_, page_,
              deps_.warnings) {
  // A refused keyboard grab is reported as a warning.
  grab_.on_refused = [this] { deps_.warnings.ShowWarning(kGrabRefusedWarning); };

  ui::MacroPageWidgets::Callbacks& c = page_.callbacks;
  // Group rows go to the presenter, which may load another group; step and lighting rows close
  // open menus first.
  c.selection_changed = [this](MacroList list, int row) {
    switch (list) {
      case MacroList::kGroup:
        deps_.library.SelectRow(row);
        break;
      case MacroList::kStep:
        // A selection in the step list closes a lighting popup, and an open function menu.
        deps_.menus.CloseAll();
        step_list_.set_current_row(row);
        break;
      case MacroList::kLighting:
        deps_.menus.CloseAll();
        lighting_list_.RememberRow(row);
        break;
    }
  };
  c.double_click = [this](MacroList list, int row) {
    deps_.menus.CloseAll();
    // Only lighting rows the editor allows are edited in place.
    if (list == MacroList::kLighting && editor_.LightingRowEditableInPlace(row))
      page_.lighting_view().StartEdit(row);
  };
  c.right_release = [this](MacroList list, int row, QPoint global) {
    RightRelease(list, row, global);
  };
  // An ended in-place edit goes to whichever list it came from: group rows are renamed, step and
  // lighting rows applied by the editor.
  c.row_changed = [this](MacroList list, int row, const std::u16string& text) {
    switch (list) {
      case MacroList::kGroup:
        deps_.library.Rename(row, text);
        break;
      case MacroList::kStep:
        editor_.ApplyStepListEdit(row);
        break;
      case MacroList::kLighting:
        editor_.ApplyLightingListEdit(row);
        break;
    }
  };
  c.repeat_count_changed = [this](const std::u16string& text) {
    editor_.OnRepeatCountTextChanged(text);
  };
  c.refresh_step_list = [this] { editor_.RefreshStepList(); };
  c.repaint_page = [this] { deps_.repaint(); };
  c.redraw_record_button = [this] { deps_.repaint(); };
  c.close_popup_menu = [this] { deps_.menus.CloseAll(); };
  c.key_captured = [this](uint8_t key) { editor_.ApplyCapturedKey(key); };
  // The key-capture setup starts with the current language.
  SetLanguage(deps_.paths.LanguageIsEnglish());
}

MacroPageController::~MacroPageController() {
  // The recorder ends with the page; a grab must not outlive the program's window.
  if (grab_.Installed()) grab_.Remove();
}

void MacroPageController::SetLanguage(int language_is_english) {
  page_.SetKeyCaptureSetup({&deps_.images, language_is_english, deps_.title(), deps_.font()});
}

void MacroPageController::Enter() {
  // Once the page exists, entering again does nothing.
  if (page_.created()) return;
  page_.Create(&deps_.window, deps_.skin.macroDisplay,
               deps_.skin.macroEdit[ui::MacroEditBox::kRepeatCount], deps_.font());
  deps_.library.RebuildGroupList();
  const int row = deps_.library.library().selectedRow;
  const GroupListRow* selected = Row(row);
  // The step list is refilled only when row 0 is not the selection and a macro row is selected.
  if (row > 0 && selected != nullptr && !selected->isGroupRow) editor_.RefreshStepList();
}

void MacroPageController::Leave() {
  page_.Destroy();
}

void MacroPageController::CloseDialogs() {
  // Any open key-capture dialog and the rapid-fire dialog are rejected, and a running recording
  // ends.
  if (QDialog* capture = page_.open_key_capture()) capture->reject();
  if (gun_) gun_->reject();
  if (recorder_.recording()) recorder_.End();
}

int MacroPageController::SelectedRow() const {
  // With no group list or no selection this yields row 0, not -1.
  const int row = page_.group_list() != nullptr ? page_.group_list()->SelectedRow() : -1;
  return row >= 0 ? row : 0;
}

const GroupListRow* MacroPageController::Row(int row) const {
  const auto& rows = deps_.library.library().groupRows;
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(row)];
}

void MacroPageController::MakeSelectedRowCurrent() {
  const GroupListRow* row = Row(SelectedRow());
  if (row == nullptr || row->isGroupRow) return;
  // Only a macro of the loaded group becomes current: the table holds only that group's macros.
  if (row->group == deps_.library.library().loadedGroup)
    deps_.macros.macroTable.currentMacro = row->macro;
}

std::optional<int> MacroPageController::SelectedMacroRepeatMode() const {
  const GroupListRow* row = Row(deps_.library.library().selectedRow);
  if (row == nullptr || row->isGroupRow) return std::nullopt;
  const MacroRecord* current = deps_.macros.macroTable.Current();
  if (current == nullptr) return std::nullopt;
  // The page shows the modes 0, 1 and 2 of the low bits.
  return current->repeatMode & 0x3;
}

void MacroPageController::ButtonDown(int entry) {
  // The selected macro is made current before any control acts on the table.
  MakeSelectedRowCurrent();
  const int row = SelectedRow();
  const GroupListRow* selected = Row(row);
  const bool macro_row = selected != nullptr && !selected->isGroupRow;
  const bool empty = deps_.library.library().groupRows.empty();
  switch (entry) {
    case ui::MacroControl::kRecord:
      // Recording needs a macro row; a locked group only gets a warning.
      if (!macro_row || empty) return;
      if (deps_.macros.groupLocked != 0) {
        deps_.warnings.ShowWarning(kLockedGroupWarning);
        return;
      }
      recorder_.ToggleRecording();
      break;
    case ui::MacroControl::kInsertStep: {
      if (!macro_row) {
        // The warning only comes when some row is selected.
        if (selected != nullptr) deps_.warnings.ShowWarning(kSelectMacroWarning);
        return;
      }
      const ui::SkinEntry& e = deps_.skin.macro[ui::MacroControl::kInsertStep];
      // The menu opens below the control's skin rectangle, mapped to screen coordinates; the
      // control's rectangle goes along as well.
      const QPoint at = deps_.window.mapToGlobal(QPoint(e.x, e.y + e.height));
      const QRect control = ui::EntryRect(e);
      // The step list's current row is taken from the view before the insert menu acts on it.
      step_list_.set_current_row(page_.step_view().SelectedRow());
      deps_.menus.Open(ui::MenuKind::kInsert, at, &deps_.window,
                       QRect(deps_.window.mapToGlobal(control.topLeft()), control.size()));
      break;
    }
    case ui::MacroControl::kRepeatWhileHeld:
      // The modes set here are the ones SelectedMacroRepeatMode reads back: held 2, until pressed
      // again 1, count 0.
      editor_.SetRepeatMode(2);
      break;
    case ui::MacroControl::kRepeatUntilPressedAgain:
      editor_.SetRepeatMode(1);
      break;
    case ui::MacroControl::kRepeatCount:
      editor_.SetRepeatMode(0);
      break;
    case ui::MacroControl::kRapidFire: {
      auto* dialog = new ui::RapidFireDialog(deps_.menu_context, &deps_.window);
      // Held in gun_ while Run lasts, so CloseDialogs can reject it; deleted through gun_ once Run
      // returns.
      gun_ = dialog;
      dialog->Run();
      delete gun_.data();
      break;
    }
    case ui::MacroControl::kNewMacro:
      deps_.library.NewMacro(row);
      break;
    case ui::MacroControl::kDelete:
      // With no rows there is nothing to delete.
      if (!empty) deps_.library.DeleteSelected(row);
      break;
    case ui::MacroControl::kModifyStep:
      editor_.Modify();
      break;
    case ui::MacroControl::kDeleteStep:
      editor_.DeleteStep();
      break;
    default:
      break;
  }
  deps_.repaint();
}

bool MacroPageController::LightingStepSelected() {
  const int row = page_.step_view().SelectedRow();
  const MacroRecord* macro = deps_.macros.macroTable.Current();
  // Delay rows, no selection and no current macro never count as a lighting step.
  if (row < 0 || IsDelayRow(row) || macro == nullptr) return false;
  const int step = StepOfRow(row);
  // A lighting step is one within both stepCount and kMaxSteps whose code is 249.
  return step < macro->stepCount && step < kMaxSteps &&
         macro->stepCode[static_cast<size_t>(step)] == 249;
}

// `global` is where the menu opens; `pointer` becomes a 1 by 1 rectangle handed along with it.
void MacroPageController::OpenMenuAt(ui::MenuKind kind, QPoint global, QPoint pointer) {
  // Without room below, the popup opens above the pointer.
  deps_.menus.Open(kind, global, &deps_.window, QRect(pointer, QSize(1, 1)));
}

void MacroPageController::RightRelease(MacroList list, int row, QPoint global) {
  // No popup while recording; open menus close before a new one can open.
  if (IsRecording()) return;
  deps_.menus.CloseAll();
  ui::SkinnedListBox* box = page_.list(list);
  if (box == nullptr) return;
  const int count = box->RowCount();
  // Rows outside the list give icon -1 to the classifier.
  const int icon = row >= 0 && row < count ? box->RowIcon(row) : -1;
  switch (ui::ClassifyRightRelease(list, row, count, icon, LightingStepSelected())) {
    case ui::RightReleaseAction::kNone:
      return;
    case ui::RightReleaseAction::kSelectStepRow:
      step_list_.Select(row);
      return;
    case ui::RightReleaseAction::kGroupPopup:
    case ui::RightReleaseAction::kMacroPopup: {
      const GroupListRow* found = Row(row);
      // Copied because the row is read after other code runs on the library.
      const std::optional<GroupListRow> target =
          found ? std::optional<GroupListRow>(*found) : std::nullopt;
      const ui::MenuKind kind =
          !target || target->isGroupRow ? ui::MenuKind::kGroupPopup : ui::MenuKind::kMacroPopup;
      if (target) {
        page_.SelectGroupRow(row);
        // The selection is set in both the view and the library state, so MenuAction passes this
        // row to the presenter.
        deps_.library.library().selectedRow = row;
        // The row's macro becomes the current one; the macro left is not saved.
        deps_.library.store().EnsureLoaded(target->group);
        if (target->isGroupRow) {
          deps_.macros.macroTable.currentMacro = 0;
          page_.EmptyStepList();
        } else {
          deps_.macros.macroTable.currentMacro = target->macro;
          editor_.RefreshStepList();
        }
      }
      // Last: the step list's new selection closes any open menu.
      OpenMenuAt(kind, global, global);
      return;
    }
    case ui::RightReleaseAction::kLightingRow: {
      const LightingPopup popup = editor_.LightingPopupForRow(row);
      if (popup == LightingPopup::kNone) return;
      const QPoint left_edge = box->mapToGlobal(QPoint(0, 0));
      OpenMenuAt(popup == LightingPopup::kMode ? ui::MenuKind::kLightingStepMode
                                               : ui::MenuKind::kLightingStepColor,
                 QPoint(left_edge.x(), global.y() + 10), global);
      return;
    }
  }
}

void MacroPageController::MenuAction(ui::MenuKind kind, int item) {
  if (kind == ui::MenuKind::kInsert) {
    editor_.HandleInsertMenu(item);
  } else {
    // The library below the window knows the popups by their numbers.
    deps_.library.HandleMenuAction(static_cast<int>(kind), item,
                                   deps_.library.library().selectedRow);
  }
  deps_.repaint();
}

void MacroPageController::MoreOptions(int item) {
  // Unknown items are ignored; no repaint follows here.
  deps_.library.HandleMoreOptions(item);
}

void MacroPageController::LightingModeChoice(int row) {
  editor_.ApplyLightingModeChoice(row);
}

void MacroPageController::LightingColourChoice(int row) {
  editor_.ApplyLightingColourChoice(row);
}

}  // namespace devero
