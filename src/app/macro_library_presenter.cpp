/*
 * Runs the macro page's group-list commands over the library state, the macro table and the view.
 * The state holds the rows, the selected row, the expanded flags and the loaded group; after a
 * change the rows are rebuilt with BuildGroupListRows and shown again. Commands that lose data go
 * through WarningService questions and go on only on the answer 1. Import and Export pick files
 * through the chooser; the quiet more-options variants skip the selection and list rebuilding.
 */
#include "app/macro_library_presenter.h"

#include <algorithm>
#include <utility>

#include "platform/text/leading_int.h"

namespace devero {
namespace {

constexpr char16_t kDeleteGroupQuestion[] = u"It is a macro group.\n Are you sure to delete it?";
constexpr char16_t kResetGroupsQuestion[] =
    u"All macro groups go back to the factory copy; your macros and changes are lost.\n"
    u"Reset all macro groups?";

// The question names every user of the group, joined by NameList.
std::u16string GroupInUseQuestion(const std::vector<std::u16string>& users) {
  return u"Macros of this group are assigned to " + NameList(users) +
         u".\nDelete the group anyway?";
}

std::u16string MacroInUseQuestion(const std::vector<std::u16string>& users) {
  return u"This macro is assigned to " + NameList(users) + u".\nDelete it anyway?";
}

}  // namespace

void MacroLibraryPresenter::RebuildGroupList() {
  library_.groupRows = BuildGroupListRows(library_);
  view_.ShowGroupList(library_.groupRows, library_.selectedRow);
}

// Bounds-checked: -1 and any row past the end give nullptr.
const GroupListRow* MacroLibraryPresenter::Row(int row) const {
  if (row < 0 || row >= static_cast<int>(library_.groupRows.size())) return nullptr;
  return &library_.groupRows[static_cast<size_t>(row)];
}

void MacroLibraryPresenter::SetSelectedRow(int row) {
  library_.selectedRow = row;
}

// Any open popup is closed and a running recording ended before the selection moves.
void MacroLibraryPresenter::SelectRow(int row) {
  view_.ClosePopupMenu();
  if (recording_.IsRecording()) recording_.EndRecording();
  view_.EmptyLightingList();
  const GroupListRow* picked = Row(row);
  if (picked == nullptr) return;
  // RebuildGroupList replaces groupRows, which would leave `picked` pointing at old storage.
  const GroupListRow chosen = *picked;  // the rows are rebuilt below

  // Clicking the selected row again: a group row toggles its expansion; a macro row is only
  // reselected.
  if (row == library_.selectedRow) {
    if (chosen.isGroupRow) {
      // groupExpanded is indexed by group number and toggled between 0 and 1.
      int& expanded = library_.groupExpanded[static_cast<size_t>(chosen.group)];
      expanded = !expanded;
      RebuildGroupList();
      view_.EmptyStepList();
    }
    view_.SelectGroupRow(library_.selectedRow);
    return;
  }

  // Copied for the same reason as `chosen`: the rows may be rebuilt before it is read.
  const GroupListRow* previous = Row(library_.selectedRow);
  const std::optional<GroupListRow> previous_row =
      previous ? std::optional<GroupListRow>(*previous) : std::nullopt;
  // Taken before loadedGroup changes, so the save below checks against the group whose macros the
  // table still holds.
  const int previous_loaded = library_.loadedGroup;
  SetSelectedRow(row);
  view_.EmptyStepList();
  // Reset first; a macro row sets it again below, a group row leaves it at 0.
  macros_.macroTable.currentMacro = 0;
  const bool load = chosen.group != library_.loadedGroup;
  if (load) library_.loadedGroup = chosen.group;

  // A group row toggles expansion, shows a repeat count of "1" and loads the group if it changed.
  if (chosen.isGroupRow) {
    int& expanded = library_.groupExpanded[static_cast<size_t>(chosen.group)];
    expanded = !expanded;
    RebuildGroupList();
    view_.SelectGroupRow(library_.selectedRow);
    view_.SetRepeatCountField(u"1", false);
    if (load) store_.LoadGroup(library_.loadedGroup, true);
    return;
  }

  // The macro left behind is saved, but only into the group whose macros the table holds.
  if (previous_row && !previous_row->isGroupRow && previous_row->group == previous_loaded &&
      previous_row->macro < macros_.macroTable.macroCount) {
    MacroRecord& left = macros_.macroTable.slots[static_cast<size_t>(previous_row->macro)];
    // The repeat count field's leading number, clamped into 1..65535 to fit uint16_t: "0" gives 1,
    // "70000" gives 65535.
    left.repeatCount =
        static_cast<uint16_t>(std::clamp(LeadingInt(view_.RepeatCountText()), 1, 65535));
    store_.SaveMacro(previous_row->group, previous_row->macro);
  }
  // The load comes after the save, so the macro left behind is written from the table before the
  // new group replaces it.
  if (load) store_.LoadGroup(library_.loadedGroup, true);
  macros_.macroTable.currentMacro = chosen.macro;
  view_.RefreshStepList();
  view_.SelectGroupRow(library_.selectedRow);
  view_.SelectStepRow(0);
}

void MacroLibraryPresenter::NewGroup() {
  const std::optional<int> added = store_.AddGroup();
  // No group could be added; nothing changes.
  if (!added) return;
  const int g = *added;
  view_.EmptyStepList();
  store_.ClearMacroTable();  // the new group's file carries no marker
  macros_.macroTable.currentMacro = 0;
  // The new group starts collapsed.
  library_.groupExpanded[static_cast<size_t>(g)] = 0;

  library_.groupRows = BuildGroupListRows(library_);
  // The last row of the rebuilt list is selected and renamed in place; the rows were built here to
  // know that count, so they are shown directly instead of through RebuildGroupList.
  SetSelectedRow(static_cast<int>(library_.groupRows.size()) - 1);
  view_.ShowGroupList(library_.groupRows, library_.selectedRow);
  view_.StartGroupRowRename(library_.selectedRow);
}

void MacroLibraryPresenter::Rename(int row, std::u16string_view text) {
  const GroupListRow* target = Row(row);
  // No row to rename: the user is warned.
  if (target == nullptr) {
    warnings_.ShowWarning(u"Please select one ");
    return;
  }
  // Only leading spaces are stripped: "  Fire " becomes "Fire ", and an all-space text becomes
  // empty.
  const size_t first = text.find_first_not_of(u' ');
  std::u16string name(first == std::u16string_view::npos ? u"" : text.substr(first));
  if (target->isGroupRow) {
    store_.RenameGroup(target->group, std::move(name));
  } else {
    store_.RenameMacro(target->group, target->macro, std::move(name));
  }
  view_.RefreshStepList();
  RebuildGroupList();
}

void MacroLibraryPresenter::DeleteGroup(int row, bool ask) {
  if (library_.groupCount == 0) return;
  const GroupListRow* target = Row(row);
  if (target == nullptr) return;
  const int g = target->group;
  // If buttons use the group, the question naming them is asked whatever `ask` says; otherwise the
  // plain question only when `ask` is set.
  const std::vector<std::u16string> users = users_.UsersOf(g, kAnyMacro);
  if (!users.empty()) {
    if (warnings_.ShowQuestion(GroupInUseQuestion(users)) != 1) return;
  } else if (ask && warnings_.ShowQuestion(kDeleteGroupQuestion) != 1) {
    return;
  }

  // The group's expanded flag is cleared before the group goes.
  library_.groupExpanded[static_cast<size_t>(g)] = 0;
  store_.DeleteGroup(g);
  // The rows moved: from the button the first row is selected, else none.
  SetSelectedRow(ask && library_.groupCount > 0 ? 0 : -1);
  RebuildGroupList();
  view_.EmptyLightingList();
  view_.EmptyStepList();
  // The last group gone: the list is emptied and the macro table cleared.
  if (library_.groupCount == 0) {
    view_.EmptyGroupList();
    store_.ClearMacroTable();
  }
}

void MacroLibraryPresenter::Reset(bool quietly) {
  // Without factory groups there is nothing to reset to, and no question is asked.
  if (!store_.FactoryGroupsPresent()) return;
  if (warnings_.ShowQuestion(kResetGroupsQuestion) != 1) return;
  // The quiet reset keeps the selection and the expanded flags as they were.
  if (!quietly) SetSelectedRow(0);
  store_.ResetToFactory(!quietly);
  view_.EmptyStepList();
  if (!quietly) {
    library_.groupExpanded.fill(0);
    RebuildGroupList();
  }
  view_.EmptyLightingList();
}

void MacroLibraryPresenter::ResetAllGroups() {
  Reset(false);
}

void MacroLibraryPresenter::ResetAllGroupsQuietly() {
  Reset(true);
}

void MacroLibraryPresenter::Import(bool quietly) {
  // The limit is checked before the file dialog opens.
  if (library_.groupCount >= kMaxGroups) {
    warnings_.ShowWarning(u"More than limit!");
    return;
  }
  FileChoiceRequest request;
  request.mode = FileChoiceRequest::Mode::kOpen;
  request.filter = kMacroFileFilter;
  request.initial_directory = store_.paths().MacroDirectory();
  const auto chosen = chooser_.Choose(request);
  // A cancelled choice or a failed import changes nothing on the page.
  if (!chosen || !store_.ImportGroupFile(*chosen, quietly)) return;
  view_.EmptyStepList();
  if (!quietly) {
    // The list shows the imported group selected: it is the loaded one.
    library_.groupRows = BuildGroupListRows(library_);
    // The last group row of the loaded group wins; with none, the selection stays as it was.
    for (size_t r = 0; r < library_.groupRows.size(); ++r) {
      const GroupListRow& candidate = library_.groupRows[r];
      if (candidate.isGroupRow && candidate.group == library_.loadedGroup)
        SetSelectedRow(static_cast<int>(r));
    }
    RebuildGroupList();
  }
}

void MacroLibraryPresenter::ImportGroup() {
  Import(false);
}

void MacroLibraryPresenter::ImportGroupQuietly() {
  Import(true);
}

void MacroLibraryPresenter::Export(std::u16string_view no_group_text, std::optional<int> locked) {
  // With no group there is nothing to export; the caller's error text is shown.
  if (library_.groupCount == 0) {
    warnings_.ShowWarning(std::u16string(no_group_text));
    return;
  }
  FileChoiceRequest request;
  request.mode = FileChoiceRequest::Mode::kSave;
  request.filter = kMacroFileFilter;
  request.default_extension = u"dat";
  request.initial_directory = store_.paths().MacroDirectory();
  request.overwrite_prompt = true;
  const auto chosen = chooser_.Choose(request);
  if (!chosen) return;
  // A write that failed must not pass for an export.
  if (!store_.ExportLoadedGroup(*chosen, locked))
    warnings_.ShowWarning(std::u16string(no_group_text));
}

void MacroLibraryPresenter::ExportGroup() {
  // The three exports differ only in the error text and the locked value given to
  // ExportLoadedGroup: 0, none, or 1.
  Export(u"Error ", 0);
}

void MacroLibraryPresenter::ExportGroupKeepingLock() {
  Export(u"Error ", std::nullopt);
}

void MacroLibraryPresenter::ExportGroupWithLock(bool english_command) {
  Export(english_command ? u" Error!" : u"Error! ", 1);
}

void MacroLibraryPresenter::NewMacro(int row) {
  if (library_.groupCount == 0) {
    // An empty library first gets a group, and the macro goes into it through its new selected
    // row.
    NewGroup();
    row = library_.selectedRow;
  }
  const GroupListRow* target = Row(row);
  if (target == nullptr) return;
  const int g = target->group;
  if (!store_.AddMacro(g)) return;
  view_.EmptyStepList();
  // The group is expanded so the new macro's row shows.
  library_.groupExpanded[static_cast<size_t>(g)] = 1;
  RebuildGroupList();
}

void MacroLibraryPresenter::DeleteMacro(int row) {
  // Nothing is deleted while recording or with no groups.
  if (recording_.IsRecording() || library_.groupCount == 0) return;
  const GroupListRow* target = Row(row);
  // Group rows and row 0 are refused, so row - 1 below is always a valid row.
  if (target == nullptr || target->isGroupRow || row == 0) return;
  const int g = target->group;
  const int m = target->macro;
  // Users are looked up only for macros within the group's count.
  if (m < store_.GroupMacroCount(g)) {
    const std::vector<std::u16string> users = users_.UsersOf(g, m);
    if (!users.empty() && warnings_.ShowQuestion(MacroInUseQuestion(users)) != 1) return;
  }
  // A refused removal returns before the selection or the view change.
  if (!store_.RemoveMacroFromTable(g, m)) return;

  // The row above takes the selection: the group row or the macro before.
  const GroupListRow above = library_.groupRows[static_cast<size_t>(row) - 1];
  SetSelectedRow(row - 1);
  if (above.isGroupRow) {
    view_.EmptyStepList();
    macros_.macroTable.currentMacro = 0;
    view_.SetRepeatCountField(u"1", false);
  } else {
    macros_.macroTable.currentMacro = above.macro;
    view_.RefreshStepList();
  }
  store_.CommitMacroRemoval(above.group, m);
  RebuildGroupList();
}

void MacroLibraryPresenter::DeleteSelected(int row) {
  const GroupListRow* target = Row(row);
  if (library_.groupCount == 0 || target == nullptr) return;
  if (target->isGroupRow) {
    // The delete button confirms a group deletion; the popup's delete does not.
    DeleteGroup(row, true);
  } else {
    DeleteMacro(row);
  }
}

// Menu kinds other than 11 and 12, and unknown items, return false with nothing done.
bool MacroLibraryPresenter::HandleMenuAction(int menu_kind, int item, int row) {
  if (menu_kind == kGroupPopup) {
    switch (item) {
      case kNewGroupItem:
        NewGroup();
        return true;
      case kRenameGroupItem:
        view_.StartGroupRowRename(row);
        return true;
      case kImportItem:
        ImportGroup();
        return true;
      case kExportItem:
        ExportGroup();
        return true;
      case kResetItem:
        ResetAllGroups();
        return true;
      case kDeleteGroupItem:
        // From the popup: asks only when buttons use the group.
        DeleteGroup(row, false);
        return true;
    }
  } else if (menu_kind == kMacroPopup) {
    switch (item) {
      case kRenameMacroItem:
        view_.StartGroupRowRename(row);
        return true;
      case kDeleteMacroItem:
        DeleteMacro(row);
        return true;
    }
  }
  return false;
}

bool MacroLibraryPresenter::HandleMoreOptions(int item) {
  switch (item) {
    case kImportOption:
      ImportGroupQuietly();
      return true;
    case kExportOption:
      ExportGroupKeepingLock();
      return true;
    case kResetOption:
      ResetAllGroupsQuietly();
      return true;
  }
  return false;
}

std::optional<PendingMacroWrite> MacroLibraryPresenter::PrepareMacroSave(int row) const {
  const GroupListRow* target = Row(row);
  // A group row or a missing row has no macro to save.
  if (target == nullptr || target->isGroupRow) return std::nullopt;
  return store_.PrepareMacroSave(target->group, target->macro);
}

bool MacroLibraryPresenter::SaveMacroOfRow(int row) {
  const auto pending = PrepareMacroSave(row);
  // False when there is nothing to write or the write fails.
  return pending && pending->Write();
}

}  // namespace devero
