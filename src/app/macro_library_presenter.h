#pragma once

#include <optional>
#include <string_view>

#include "macro/macro_file.h"
#include "macro/macro_library.h"
#include "macro/macro_page_view.h"
#include "macro/macro_users.h"
#include "platform/user/file_chooser.h"
#include "platform/user/warning_service.h"

namespace devero {

// Menu kinds and rows of the group list's popups, and the rows of the more-options menu.
inline constexpr int kGroupPopup = 11;
inline constexpr int kMacroPopup = 12;
enum GroupPopupItem {
  kNewGroupItem = 1,
  kRenameGroupItem,
  kImportItem,
  kExportItem,
  kResetItem,
  kDeleteGroupItem
};
enum MacroPopupItem { kRenameMacroItem = 1, kDeleteMacroItem };
enum MoreOptionsItem { kImportOption = 1, kExportOption, kResetOption };

// The macro page's group list over the macro library: it shows the groups and macros, keeps the
// selected row, asks the user (file choice, questions) and runs the page's commands on whole
// groups and whole macros through the library. Everything runs on the GUI thread.
class MacroLibraryPresenter {
 public:
  MacroLibraryPresenter(MacroLibrary& library, WarningService& warnings, FileChooser& chooser,
                        MacroPageView& view, RecordingControl& recording, MacroUsers& users)
      : store_(library),
        library_(library.library()),
        macros_(library.macros()),
        warnings_(warnings),
        chooser_(chooser),
        view_(view),
        recording_(recording),
        users_(users) {}

  MacroLibrary& store() { return store_; }
  const MacroLibrary& store() const { return store_; }
  MacroLibraryState& library() { return library_; }
  const MacroLibraryState& library() const { return library_; }

  // Rebuilds the rows and shows them, selecting selectedRow.
  void RebuildGroupList();

  // Commands. `row` is the group list's selected row (-1 for none).
  void SelectRow(int row);
  void NewGroup();
  // The in-place edit of `row` ended with `text`.
  void Rename(int row, std::u16string_view text);
  // `ask`: the delete button's confirmation; the popup deletes without asking, unless buttons
  // play the group's macros (then both ask, naming them).
  void DeleteGroup(int row, bool ask);
  // Asks first: every group the user made or changed is lost.
  void ResetAllGroups();
  void ImportGroup();
  void ExportGroup();
  void ExportGroupWithLock(bool english_command);
  void NewMacro(int row);
  // Asks first when buttons play the macro.
  void DeleteMacro(int row);
  // The macro page's delete button: a group row (asking first) or a macro row.
  void DeleteSelected(int row);
  // The more-options variants.
  void ImportGroupQuietly();
  void ExportGroupKeepingLock();
  void ResetAllGroupsQuietly();

  // A row chosen in the group or macro popup (menu kinds 11 and 12), or in the more-options
  // menu; false when the row is not theirs.
  bool HandleMenuAction(int menu_kind, int item, int row);
  bool HandleMoreOptions(int item);

  // Saving the macro of a macro row into its group's file (leaving the page, Apply, the
  // language switch). Only when that group is the loaded one: the table holds no other
  // group's macros. Prepare on the GUI thread; the write may run elsewhere.
  std::optional<PendingMacroWrite> PrepareMacroSave(int row) const;
  bool SaveMacroOfRow(int row);

 private:
  const GroupListRow* Row(int row) const;
  void SetSelectedRow(int row);
  void Reset(bool quietly);
  void Import(bool quietly);
  void Export(std::u16string_view no_group_text, std::optional<int> locked);

  MacroLibrary& store_;
  MacroLibraryState& library_;
  MacroState& macros_;
  WarningService& warnings_;
  FileChooser& chooser_;
  MacroPageView& view_;
  RecordingControl& recording_;
  MacroUsers& users_;
};

}  // namespace devero
