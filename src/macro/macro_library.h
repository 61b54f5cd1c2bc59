#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "macro/group_list_row.h"
#include "macro/macro_file.h"
#include "macro/macro_state.h"
#include "macro/macro_users.h"
#include "paths/runtime_paths.h"
#include "platform/clock/clock.h"
#include "platform/user/warning_service.h"

namespace devero {

inline constexpr int kMaxGroups = 12;
inline constexpr int kGroupNameRoom = 59;
inline constexpr char kGroupIndexFileName[] = "macroGrp.ini";
inline constexpr char16_t kMacroFileFilter[] = u"All Files(*.dat)|*.dat||";

// The macro library in memory: the groups of the macro directory's index, each group's macro
// names as last read, and the group list's state.
struct MacroLibraryState {
  std::array<std::u16string, kMaxGroups> groupNames{};
  int groupCount = 0;
  std::array<int, kMaxGroups> groupMacroCounts{};
  std::array<std::array<std::u16string, kMaxMacrosPerGroup>, kMaxGroups> macroNames{};
  std::array<int, kMaxGroups> groupExpanded{};
  // The group whose macros are in the macro table. Whoever changes it loads that group.
  int loadedGroup = 0;
  // The group-list row last selected; -1 for none.
  int selectedRow = -1;
  // The rows the group list shows, rebuilt with it.
  std::vector<GroupListRow> groupRows;
};

// Each group's name with the names of its macros, in library order.
using MacroNameListing = std::vector<std::pair<std::u16string, std::vector<std::u16string>>>;

// The group list's rows: each group, followed by its macros when it is expanded.
std::vector<GroupListRow> BuildGroupListRows(const MacroLibraryState& library);

// A name that names a file of the macro directory and nothing else: not empty, no path
// separator, no control character, not "." or "..".
bool IsSafeGroupName(std::u16string_view name);
// What a new group name (a rename, an imported file) must be besides: at most 59 characters
// (the index keeps no more) and none of the characters Windows file names refuse.
bool IsValidNewGroupName(std::u16string_view name);

// The macro groups on disk: the group index, each group's file, and the macro table of the
// loaded group. Files and tables only; the macro page's lists are the presenter's. Everything
// runs on the GUI thread. Deleting and resetting tell `users` where the macros went.
class MacroLibrary {
 public:
  MacroLibrary(MacroState& macros, MacroLibraryState& library, const RuntimePaths& paths,
               WarningService& warnings, Clock& clock, MacroUsers& users)
      : macros_(macros),
        library_(library),
        paths_(paths),
        warnings_(warnings),
        clock_(clock),
        users_(users) {}

  MacroLibraryState& library() { return library_; }
  const MacroLibraryState& library() const { return library_; }
  MacroState& macros() { return macros_; }
  const MacroState& macros() const { return macros_; }
  const RuntimePaths& paths() const { return paths_; }

  std::filesystem::path GroupIndexFile() const;
  // Macro directory + group name + ".dat"; nothing for a group that does not exist or whose
  // name is not a safe file name.
  std::optional<std::filesystem::path> GroupFilePath(int group) const;

  // Reads the index; a group whose file is missing is dropped and, with `repair`, the index
  // is written again without it.
  void ReadGroupIndex(bool repair = true);
  bool WriteGroupIndex();
  // Whether group `group`'s file exists; with `read`, loads it into the macro table (a missing
  // file warns and empties the table, as ReadMacroFile does).
  bool LoadGroup(int group, bool read);
  void BuildMacroNames();
  // The groups of the index with their macro names as the files hold them now; the tables stay.
  MacroNameListing ListMacroNames() const;
  // Makes `group` the loaded group, reading its file unless it is loaded already. Whoever
  // changes loadedGroup (the right-click on a row, for one) goes through here.
  void EnsureLoaded(int group);
  // The start-up and language-switch load: the index, the remembered group (the first when it
  // is gone), the macro names. Without groups the macro table is emptied.
  void LoadLibrary();
  // The group named `name`; -1 when there is none.
  int FindGroup(std::u16string_view name) const;
  // Empties the macro table: no macros, no lock marker.
  void ClearMacroTable();

  // A new empty group "NEW" at the end, made the loaded group with its file created; nothing
  // (with a warning) when the library is full or "NEW" exists.
  std::optional<int> AddGroup();
  // Renames a group and its file, or a macro within its group's file; a name in use or not
  // allowed warns and changes nothing.
  void RenameGroup(int group, std::u16string name);
  void RenameMacro(int group, int macro, std::u16string name);
  // Deletes the group's file and its entry in the index; the first group is loaded.
  void DeleteGroup(int group);
  // Whether the factory copy of the groups exists; warns when it does not.
  bool FactoryGroupsPresent();
  // Replaces every group with the factory copy and loads the first. `build_names` refreshes
  // the macro names of every group.
  void ResetToFactory(bool build_names);
  // Copies `file` into the macro directory as a new group named for the file and loads it.
  // `quietly` is the more-options import: its warnings differ and the names are not rebuilt.
  bool ImportGroupFile(const std::filesystem::path& file, bool quietly);
  // Writes the loaded group to `file`, with the lock marker set to `locked` when given.
  bool ExportLoadedGroup(const std::filesystem::path& file, std::optional<int> locked);
  // A new empty macro at the end of `group`, made current and saved; false (with a warning)
  // when the group is full.
  bool AddMacro(int group);
  // Takes macro `macro` out of the loaded `group`'s table; false when it does not exist. The
  // group's file keeps it until CommitMacroRemoval.
  bool RemoveMacroFromTable(int group, int macro);
  // Writes `group` without the removed macro and moves the buttons that play later macros.
  void CommitMacroRemoval(int group, int macro);

  // Saves macro `macro` of `group` from the macro table into the group's file.
  bool SaveMacro(int group, int macro);
  // The same in two steps: prepared on the GUI thread, written anywhere. Only for the loaded
  // group: the table holds no other group's macros.
  std::optional<PendingMacroWrite> PrepareMacroSave(int group, int macro) const;

  // For the download: macro `index` of group `group`, from the macro table when the group is
  // the loaded one (what the user sees, saved or not), else from its file; an empty record
  // when the group or the macro does not exist.
  MacroRecord GroupMacro(int group, int index) const;
  // Every macro of group `group` the same way, from one read of its file.
  std::vector<MacroRecord> GroupMacros(int group) const;
  int GroupCount() const { return library_.groupCount; }
  // Stores a changed macro `index` of group `group` (the re-download's adjusted macro): in the
  // loaded group into its slot and file, in any other group into its file only, so the table
  // keeps the loaded group. False when that macro does not exist.
  bool StoreGroupMacro(int group, int index, const MacroRecord& macro);
  int GroupMacroCount(int group) const;

 private:
  std::vector<std::u16string> MacroNamesInFile(int group) const;
  void LoadMissingGroup();
  // BuildMacroNames, handing each group file's document to `also` as it is read.
  void BuildMacroNames(const std::function<void(int group, const ini::IniDocument&)>& also);
  void RemoveGroupFromIndex(int group);

  MacroState& macros_;
  MacroLibraryState& library_;
  const RuntimePaths& paths_;
  WarningService& warnings_;
  Clock& clock_;
  MacroUsers& users_;
};

}  // namespace devero
