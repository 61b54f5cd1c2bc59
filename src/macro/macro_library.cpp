/*
 * Manages the macro groups on disk: an index file of group names and, for each group, a name +
 * .dat macro file in the macro directory. MacroLibraryState holds the index in memory (names,
 * count, per-group macro names and counts, and the loaded group), while MacroState holds the
 * loaded group's macro table. Most operations change one of these, write a file, and then rebuild
 * the other with ReadGroupIndex, BuildMacroNames or LoadGroup. Operations that move or drop groups
 * or macros pass users_.MacrosMoved a function that maps each old place to its new one or to
 * nothing. A group name becomes a file name only after IsSafeGroupName, and new names must also
 * pass IsValidNewGroupName.
 */
#include "macro/macro_library.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/fs/file_ops.h"
#include "platform/ini/ini_file.h"
#include "platform/text/utf.h"

namespace devero {
namespace {

namespace stdfs = std::filesystem;

constexpr char16_t kGroupNumSection[] = u"MACRO_GROUP_NUM";
constexpr char16_t kGroupNumKey[] = u"macGrpNum";
constexpr char16_t kGroupNameSection[] = u"MACRO_GROUP_NAME";
// Room for two characters, enough for group counts up to 12.
constexpr size_t kGroupCountBuffer = 3;  // room for 2 characters
constexpr size_t kGroupNameBuffer = kGroupNameRoom + 1;
// 60 name values × 3 characters + 1 = 181, so a macro line is read only as far as its name.
constexpr size_t kMacroNameBuffer = kMacroNameValues * 3 + 1;
constexpr char16_t kDatExtension[] = u".dat";

constexpr char16_t kGroupLimitText[] = u"Only can save up to 12 macro groups !";
constexpr char16_t kMacroLimitText[] = u"Only can save up to 12 macros per group !";
constexpr char16_t kNameInUseText[] = u" Name already in used .";
constexpr char16_t kInvalidNameText[] = u"Invalid: Delete Invalid character";
constexpr char16_t kMissingIndexText[] = u"Can't find the file.";

// Group names are UTF-16; the path gets their UTF-8 form.
stdfs::path PathOf(const stdfs::path& directory, std::u16string_view file_name) {
  return directory / Utf16ToUtf8(file_name);
}

bool Exists(const stdfs::path& path) {
  // The error_code overload reports a failed check as false instead of throwing.
  std::error_code ec;
  return stdfs::exists(path, ec);
}

// Deletes everything inside `directory`, which stays.
void EmptyDirectory(const stdfs::path& directory) {
  std::error_code ec;
  // Stops at the first iteration error. A failed removal is ignored, and the loop goes on with the
  // next entry.
  for (stdfs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code remove_ec;
    stdfs::remove_all(it->path(), remove_ec);
  }
}

// Copies the files of `from` over those of `to`, descending into subdirectories (not into
// links to directories, which could loop).
void CopyTree(const stdfs::path& from, const stdfs::path& to) {
  std::error_code ec;
  stdfs::create_directories(to, ec);
  for (stdfs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code status_ec;
    // symlink_status does not follow links, so a link to a directory does not count as a directory
    // here.
    const auto status = it->symlink_status(status_ec);
    if (stdfs::is_directory(status)) {
      CopyTree(it->path(), to / it->path().filename());
    } else if (fs::FileExists(it->path())) {
      fs::CopyFileOver(it->path(), to / it->path().filename());
    }
  }
}

// After the groups were replaced, a macro is where a group and a macro of the same names are
// now; a macro whose names the new groups do not have is gone.
MacroMove MoveByName(MacroNameListing before, MacroNameListing after) {
  // The listings are moved into the returned function, which keeps its own copy. Example: before,
  // group 1 is "A" with x, y; after, "A" is group 0 with y only. Place {1,1} then maps to {0,0},
  // and {1,0} maps to nothing.
  return [before = std::move(before),
          after = std::move(after)](MacroPlace place) -> std::optional<MacroPlace> {
    if (place.group < 0 || place.group >= static_cast<int>(before.size())) return std::nullopt;
    const auto& [group_name, macro_names] = before[static_cast<size_t>(place.group)];
    if (place.macro < 0 || place.macro >= static_cast<int>(macro_names.size())) return std::nullopt;
    const std::u16string& macro_name = macro_names[static_cast<size_t>(place.macro)];
    for (size_t g = 0; g < after.size(); ++g) {
      // Only the first group with the old group's name is searched; if it lacks the macro, the
      // macro counts as gone.
      if (after[g].first != group_name) continue;
      const auto& names = after[g].second;
      const auto found = std::find(names.begin(), names.end(), macro_name);
      if (found == names.end()) return std::nullopt;
      return MacroPlace{static_cast<int>(g), static_cast<int>(found - names.begin())};
    }
    return std::nullopt;
  };
}

}  // namespace

std::vector<GroupListRow> BuildGroupListRows(const MacroLibraryState& library) {
  std::vector<GroupListRow> rows;
  const int groups = std::clamp(library.groupCount, 0, kMaxGroups);
  for (int g = 0; g < groups; ++g) {
    const auto gi = static_cast<size_t>(g);
    const bool expanded = library.groupExpanded[gi] != 0;
    // A group row carries -1 where a macro row carries its macro index. Macro rows follow only
    // when the group is expanded.
    rows.push_back(GroupListRow{true, g, -1, library.groupNames[gi],
                                expanded ? kExpandedGroupIcon : kCollapsedGroupIcon});
    if (!expanded) continue;
    // The count is kept within 0..kMaxMacrosPerGroup so a damaged count cannot index past
    // macroNames.
    const int macros = std::clamp(library.groupMacroCounts[gi], 0, kMaxMacrosPerGroup);
    for (int m = 0; m < macros; ++m) {
      rows.push_back(
          GroupListRow{false, g, m, library.macroNames[gi][static_cast<size_t>(m)], kMacroIcon});
    }
  }
  return rows;
}

bool IsSafeGroupName(std::u16string_view name) {
  // Rejects an empty name, the names . and .., and any control character, DEL or path separator,
  // so name + ".dat" is a single file name directly in the macro directory.
  if (name.empty() || name == u"." || name == u"..") return false;
  for (char16_t c : name) {
    if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\') return false;
  }
  return true;
}

bool IsValidNewGroupName(std::u16string_view name) {
  // New names must also fit kGroupNameRoom and avoid the characters that Windows file names
  // forbid.
  return IsSafeGroupName(name) && name.size() <= static_cast<size_t>(kGroupNameRoom) &&
         name.find_first_of(u":*?\"<>|") == std::u16string_view::npos;
}

stdfs::path MacroLibrary::GroupIndexFile() const {
  return paths_.MacroDirectory() / kGroupIndexFileName;
}

std::optional<stdfs::path> MacroLibrary::GroupFilePath(int group) const {
  // Gives nothing for an index outside 0..kMaxGroups-1 or for a name IsSafeGroupName rejects; each
  // caller here checks for that before touching the disk.
  if (group < 0 || group >= kMaxGroups) return std::nullopt;
  const std::u16string& name = library_.groupNames[static_cast<size_t>(group)];
  if (!IsSafeGroupName(name)) return std::nullopt;
  return PathOf(paths_.MacroDirectory(), name + kDatExtension);
}

void MacroLibrary::ReadGroupIndex(bool repair) {
  const stdfs::path index = GroupIndexFile();
  // A missing index only warns. Whatever count is read is then clamped into 0..kMaxGroups.
  if (!fs::FileExists(index)) warnings_.ShowWarning(kMissingIndexText);
  const ini::IniDocument doc = ini::Load(index);
  library_.groupCount =
      std::clamp(doc.GetInt(kGroupNumSection, kGroupNumKey, kGroupCountBuffer), 0, kMaxGroups);
  // All names are cleared first, so slots past the new count cannot keep names from an earlier
  // index.
  for (auto& name : library_.groupNames)
    name.clear();
  for (int i = 0; i < library_.groupCount; ++i) {
    library_.groupNames[static_cast<size_t>(i)] =
        doc.Get(kGroupNameSection, ToU16(i), u"", kGroupNameBuffer);
  }
  bool dropped = false;
  // c advances only when group c has its file. Otherwise RemoveGroupFromIndex slides the next name
  // into c, which is checked next. Example: with A, B, C and B's file missing, the index becomes
  // A, C with count 2.
  for (int c = 0; c < library_.groupCount;) {
    const auto file = GroupFilePath(c);
    if (file && fs::FileExists(*file)) {
      ++c;
      continue;
    }
    RemoveGroupFromIndex(c);
    dropped = true;
  }
  // The index file is rewritten only when a group was dropped and the caller asked for repair.
  if (dropped && repair) WriteGroupIndex();
}

void MacroLibrary::RemoveGroupFromIndex(int group) {
  auto& names = library_.groupNames;
  // Only groupNames shifts; macroNames and groupMacroCounts keep their old positions until
  // BuildMacroNames runs. group must lie within 0..groupCount-1.
  std::move(names.begin() + group + 1, names.end(), names.begin() + group);
  names.back().clear();
  --library_.groupCount;
}

bool MacroLibrary::WriteGroupIndex() {
  return ini::Update(GroupIndexFile(), [&](ini::IniDocument& doc) {
    bool ok = doc.Set(kGroupNumSection, kGroupNumKey, ToU16(library_.groupCount));
    // All kMaxGroups keys are written, empty past groupCount, so names left from a longer index
    // are blanked.
    for (int i = 0; i < kMaxGroups && ok; ++i) {
      ok = doc.Set(kGroupNameSection, ToU16(i),
                   i < library_.groupCount ? std::u16string_view(library_.groupNames[i])
                                           : std::u16string_view());
    }
    return ok;
  });
}

void MacroLibrary::LoadMissingGroup() {
  warnings_.ShowWarning(kMissingGroupFileWarning);
  // Slots are not cleared; macroCount 0 is what marks the table empty.
  macros_.datVersion = 0;
  macros_.macroTable.macroCount = 0;
  macros_.groupLocked = 0;
}

bool MacroLibrary::LoadGroup(int group, bool read) {
  const auto file = GroupFilePath(group);
  const bool exists = file && fs::FileExists(*file);
  // With read false this only reports whether the group's file exists, and the table is untouched.
  if (!read) return exists;
  if (file) {
    // ReadMacroFile warns and reads as empty when the file is missing, and the result then reports
    // false.
    ReadMacroFile(*file, macros_, warnings_, paths_.LanguageIsEnglish());
  } else {
    LoadMissingGroup();
  }
  return exists;
}

namespace {

std::vector<std::u16string> MacroNamesIn(const ini::IniDocument& doc) {
  // Only macroNum and the name part of each line are read, not the whole lines.
  const int count =
      std::clamp(doc.GetInt(u"Macros", u"macroNum", kGroupCountBuffer), 0, kMaxMacrosPerGroup);
  std::vector<std::u16string> names;
  for (int m = 0; m < count; ++m)
    names.push_back(DecodeMacroName(doc.Get(u"Macros", ToU16(m), u"", kMacroNameBuffer)));
  return names;
}

}  // namespace

std::vector<std::u16string> MacroLibrary::MacroNamesInFile(int group) const {
  const auto file = GroupFilePath(group);
  // A group without a usable path reads as an empty document, so it has no macro names.
  return MacroNamesIn(file ? ini::Load(*file) : ini::IniDocument());
}

void MacroLibrary::BuildMacroNames() {
  BuildMacroNames({});
}

void MacroLibrary::BuildMacroNames(
    const std::function<void(int group, const ini::IniDocument&)>& also) {
  // Walks every slot up to kMaxGroups. Slots past groupCount get empty names, and each group in
  // the index has its file read once.
  for (int c = 0; c < kMaxGroups; ++c) {
    const auto ci = static_cast<size_t>(c);
    auto& names = library_.macroNames[ci];
    if (c >= library_.groupCount) {
      for (auto& name : names)
        name.clear();
      continue;
    }
    const auto file = GroupFilePath(c);
    const ini::IniDocument doc = file ? ini::Load(*file) : ini::IniDocument();
    // also sees each group's document before the names are taken from it, so LoadLibrary can load
    // the current group from the same read.
    if (also) also(c, doc);
    const std::vector<std::u16string> read = MacroNamesIn(doc);
    const int count = static_cast<int>(read.size());
    library_.groupMacroCounts[ci] = count;
    if (count == 0) continue;
    // Names past the file's count are emptied, so removed macros do not stay in the list.
    for (int m = 0; m < kMaxMacrosPerGroup; ++m)
      names[static_cast<size_t>(m)] = m < count ? read[static_cast<size_t>(m)] : std::u16string();
  }
}

MacroNameListing MacroLibrary::ListMacroNames() const {
  MacroNameListing listing;
  // Reads each group's file again instead of using library_.macroNames, so the listing matches the
  // disk at the moment of the call.
  for (int g = 0; g < std::clamp(library_.groupCount, 0, kMaxGroups); ++g)
    listing.emplace_back(library_.groupNames[static_cast<size_t>(g)], MacroNamesInFile(g));
  return listing;
}

void MacroLibrary::LoadLibrary() {
  ReadGroupIndex();
  // An out-of-range loadedGroup, for example after the index shrank, falls back to group 0.
  if (library_.loadedGroup < 0 || library_.loadedGroup >= library_.groupCount)
    library_.loadedGroup = 0;
  if (library_.groupCount > 0) {
    // One read of each group file: the loaded group's macros come from the read that gives
    // every group's names.
    const int loaded = library_.loadedGroup;
    const auto file = GroupFilePath(loaded);
    if (!file) {
      LoadMissingGroup();
    } else if (!fs::FileExists(*file)) {
      warnings_.ShowWarning(kMissingGroupFileWarning);
    }
    BuildMacroNames([&](int group, const ini::IniDocument& doc) {
      if (file && group == loaded) ReadMacroDocument(doc, macros_, paths_.LanguageIsEnglish());
    });
  } else {
    // Without groups the table is emptied, its slots cleared and the lock dropped.
    macros_.macroTable.macroCount = 0;
    macros_.macroTable.ClearAllSlots();
    macros_.groupLocked = 0;
  }
}

int MacroLibrary::FindGroup(std::u16string_view name) const {
  // Returns the first exact, case-sensitive match, or -1.
  for (int g = 0; g < library_.groupCount; ++g) {
    if (library_.groupNames[static_cast<size_t>(g)] == name) return g;
  }
  return -1;
}

void MacroLibrary::EnsureLoaded(int group) {
  if (group == library_.loadedGroup) return;
  // loadedGroup is set before the read, so a later call for the same group does not read again,
  // even if this load found no file.
  library_.loadedGroup = group;
  LoadGroup(group, true);
}

int MacroLibrary::GroupMacroCount(int group) const {
  // The count comes from the last BuildMacroNames, not from the table.
  if (group < 0 || group >= library_.groupCount) return 0;
  return library_.groupMacroCounts[static_cast<size_t>(group)];
}

bool MacroLibrary::SaveMacro(int group, int macro) {
  const auto file = GroupFilePath(group);
  // Writes only that slot's line through WriteMacro. Returns false when the group has no usable
  // path or the write fails.
  return file && WriteMacro(*file, macros_, macro);
}

std::optional<int> MacroLibrary::AddGroup() {
  if (library_.groupCount >= kMaxGroups) {
    warnings_.ShowWarning(kGroupLimitText);
    return std::nullopt;
  }
  const std::u16string name = u"NEW";
  // Every new group starts with the name NEW, so a second new group is refused until the first is
  // renamed.
  if (FindGroup(name) >= 0) {
    warnings_.ShowWarning(u"'" + name + u"' Name already in used .");
    return std::nullopt;
  }
  const int g = library_.groupCount;
  library_.groupNames[static_cast<size_t>(g)] = name;
  library_.loadedGroup = g;
  ++library_.groupCount;
  // The index is written before the file is created. A failed creation warns, but the group stays
  // in the index.
  WriteGroupIndex();
  const auto file = GroupFilePath(g);
  if (!file || !fs::CreateEmptyFile(*file)) warnings_.ShowWarning(u"Create new mac_file Fail!");
  library_.groupMacroCounts[static_cast<size_t>(g)] = 0;
  return g;
}

void MacroLibrary::ClearMacroTable() {
  macros_.macroTable.macroCount = 0;
  macros_.macroTable.ClearAllSlots();
  macros_.groupLocked = 0;
}

void MacroLibrary::RenameGroup(int group, std::u16string name) {
  std::u16string& current = library_.groupNames[static_cast<size_t>(group)];
  // An empty or unchanged name does nothing and shows no warning.
  if (name.empty() || name == current) return;
  const int other = FindGroup(name);
  if (other >= 0) {
    warnings_.ShowWarning(kNameInUseText);
    return;
  }
  // A name that is no plain file name of the macro directory never reaches the file system.
  if (!IsValidNewGroupName(name)) {
    warnings_.ShowWarning(kInvalidNameText);
    return;
  }
  // The old path is taken before the name changes, because GroupFilePath builds the path from the
  // current name.
  const auto old_file = GroupFilePath(group);
  const std::u16string old_name = current;
  current = name;
  // The index carries the new name before the file moves. If the move fails, the old name is put
  // back and the index is written again.
  WriteGroupIndex();
  const auto new_file = GroupFilePath(group);
  if (!old_file || !fs::FileExists(*old_file)) {
    warnings_.ShowWarning(u" Not find File!");
    return;
  }
  std::error_code ec;
  bool moved = false;
  // Example: renaming Mouse to MOUSE where letter case is ignored. new_file exists and is the same
  // file as old_file, so the file is renamed in place.
  if (Exists(*new_file) && stdfs::equivalent(*old_file, *new_file, ec)) {
    // Only the letter case differs on a file system that ignores it: copying and deleting
    // would delete the one file.
    stdfs::rename(*old_file, *new_file, ec);
    moved = !ec;
  } else if (fs::CopyFileOver(*old_file, *new_file)) {
    fs::RemoveFile(*old_file);
    moved = true;
  }
  if (!moved) {
    warnings_.ShowWarning(kInvalidNameText);
    current = old_name;
    WriteGroupIndex();
  }
}

void MacroLibrary::RenameMacro(int group, int macro, std::u16string name) {
  // The table must hold this group before one of its slots is renamed and written.
  EnsureLoaded(group);
  MacroTable& table = macros_.macroTable;
  table.currentMacro = macro;
  // macroCount is taken from the last BuildMacroNames, and currentMacro is set before any check.
  table.macroCount = static_cast<int16_t>(GroupMacroCount(group));
  if (name.empty()) {
    warnings_.ShowWarning(u"Name cannot be empty!");
    return;
  }
  if (macro < 0 || macro >= table.macroCount) return;
  // The duplicate check compares the stored form of the new name with the name of each slot in the
  // table.
  const std::u16string stored = StoredMacroName(name);
  for (int m = 0; m < table.macroCount; ++m) {
    if (MacroName(table.slots[static_cast<size_t>(m)]) == stored) {
      warnings_.ShowWarning(u"'" + name + u"'  Name already in used .");
      return;
    }
  }
  SetMacroName(table.slots[static_cast<size_t>(macro)], stored);
  // Only the renamed macro's line is written, and then the name list is rebuilt from disk.
  SaveMacro(group, macro);
  BuildMacroNames();
}

void MacroLibrary::DeleteGroup(int g) {
  macros_.macroTable.currentMacro = 0;
  if (const auto file = GroupFilePath(g); file && fs::FileExists(*file)) {
    fs::RemoveFile(*file);
    // After 10 ms the removal is tried once more if the file is still there.
    clock_.SleepMs(10);
    if (fs::FileExists(*file)) fs::RemoveFile(*file);
  }
  RemoveGroupFromIndex(g);
  library_.loadedGroup = 0;
  WriteGroupIndex();
  // The later groups moved down by one.
  users_.MacrosMoved([g](MacroPlace place) -> std::optional<MacroPlace> {
    // Places in group g are dropped and later groups move down by one: deleting group 2 turns
    // {3,5} into {2,5} and leaves {1,0} as it is.
    if (place.group == g) return std::nullopt;
    if (place.group > g) --place.group;
    return place;
  });

  // Group 0, now loadedGroup, is read into the table when any group is left.
  if (library_.groupCount > 0) LoadGroup(0, true);
  BuildMacroNames();
}

bool MacroLibrary::FactoryGroupsPresent() {
  std::error_code ec;
  // Without the factory copy the groups would be deleted and nothing put in their place.
  if (stdfs::is_directory(paths_.MacroResetDirectory(), ec)) return true;
  warnings_.ShowWarning(kMissingIndexText);
  return false;
}

void MacroLibrary::ResetToFactory(bool build_names) {
  // The listing is taken before the directory is emptied, so MoveByName can match old places by
  // group and macro names.
  MacroNameListing before = ListMacroNames();
  library_.loadedGroup = 0;
  macros_.macroTable.currentMacro = 0;
  EmptyDirectory(paths_.MacroDirectory());
  CopyTree(paths_.MacroResetDirectory(), paths_.MacroDirectory());
  clock_.SleepMs(100);
  ReadGroupIndex();
  users_.MacrosMoved(MoveByName(std::move(before), ListMacroNames()));
  // With build_names false, library_.macroNames keep what they held before the reset.
  if (build_names) BuildMacroNames();
  if (library_.groupCount > 0) {
    LoadGroup(0, true);
  } else {
    ClearMacroTable();
  }
}

bool MacroLibrary::ImportGroupFile(const stdfs::path& chosen, bool quietly) {
  const std::u16string_view error_text = quietly ? u"Error! " : u"Error!";
  const std::u16string file_name = Utf8ToUtf16(chosen.filename().string());
  const size_t dat = file_name.find(kDatExtension);
  // The group name is the text before the first .dat: Office.dat gives Office, a.dat.bak gives a,
  // and a file without .dat gives an empty name, which fails.
  const std::u16string name = file_name.substr(0, dat == std::u16string::npos ? 0 : dat);
  if (name.empty()) {
    warnings_.ShowWarning(std::u16string(error_text));
    return false;
  }
  if (FindGroup(name) >= 0) {
    warnings_.ShowWarning(quietly ? u"Name already in used." : kNameInUseText);
    return false;
  }
  // The group's file is always its name + ".dat" in the macro directory, whatever followed
  // ".dat" in the chosen name; a name that cannot be such a file, or a failed copy, fails.
  if (!IsValidNewGroupName(name) ||
      !fs::CopyFileOver(chosen, PathOf(paths_.MacroDirectory(), name + kDatExtension))) {
    warnings_.ShowWarning(std::u16string(error_text));
    return false;
  }
  // Reached only after the copy succeeded; the new group takes the slot at groupCount.
  library_.groupNames[static_cast<size_t>(library_.groupCount)] = name;
  ++library_.groupCount;
  WriteGroupIndex();
  // The quiet path rereads the index, which drops groups without files, instead of rebuilding the
  // macro names.
  if (quietly) {
    ReadGroupIndex();
  } else {
    BuildMacroNames();
  }
  // Falls back to group 0 when the new name is no longer in the index.
  library_.loadedGroup = std::max(FindGroup(name), 0);
  LoadGroup(library_.loadedGroup, true);
  macros_.macroTable.currentMacro = 0;
  return true;
}

bool MacroLibrary::ExportLoadedGroup(const stdfs::path& file, std::optional<int> locked) {
  // A given lock value overwrites groupLocked in the live table, not only in the exported file.
  if (locked) macros_.groupLocked = *locked;
  return WriteMacroFile(file, macros_);
}

bool MacroLibrary::AddMacro(int g) {
  EnsureLoaded(g);
  MacroTable& table = macros_.macroTable;
  table.macroCount = static_cast<int16_t>(GroupMacroCount(g));
  if (table.macroCount >= kMaxMacrosPerGroup) {
    warnings_.ShowWarning(kMacroLimitText);
    return false;
  }
  std::u16string name;
  // Picks the first of NEW1..NEW12 not yet used. At most 11 macros exist here, so one of the 12
  // candidates is always free. Example: slots named NEW1 and NEW3 give NEW2.
  for (int n = 1; n <= kMaxMacrosPerGroup && name.empty(); ++n) {
    const std::u16string candidate = u"NEW" + ToU16(n);
    bool used = false;
    for (int m = 0; m < table.macroCount && !used; ++m)
      used = MacroName(table.slots[static_cast<size_t>(m)]) == candidate;
    if (!used) name = candidate;
  }
  const int index = table.macroCount;
  ++table.macroCount;
  table.currentMacro = index;
  // The new slot is cleared, named and written as its own line, and the file's macroNum becomes
  // the new count.
  table.ClearSlot(index);
  SetMacroName(table.slots[static_cast<size_t>(index)], name);
  SaveMacro(g, index);
  BuildMacroNames();
  return true;
}

bool MacroLibrary::RemoveMacroFromTable(int g, int m) {
  EnsureLoaded(g);
  MacroTable& table = macros_.macroTable;
  table.macroCount = static_cast<int16_t>(GroupMacroCount(g));
  if (m >= table.macroCount) return false;
  // Later slots move up by one and the last used slot is cleared. Removing slot 1 of 4 copies 2
  // and 3 to 1 and 2, clears 3 and leaves a count of 3. The file stays untouched until
  // CommitMacroRemoval.
  for (int i = m; i + 1 < table.macroCount; ++i)
    table.slots[static_cast<size_t>(i)] = table.slots[static_cast<size_t>(i) + 1];
  table.ClearSlot(table.macroCount - 1);
  table.macroCount = static_cast<int16_t>(std::max(table.macroCount - 1, 0));
  return true;
}

void MacroLibrary::CommitMacroRemoval(int g, int m) {
  library_.loadedGroup = g;
  // The whole table is rewritten, so the lines after m move up with the slots.
  if (const auto file = GroupFilePath(g)) WriteMacroFile(*file, macros_);
  BuildMacroNames();
  // The later macros of the group moved up by one.
  users_.MacrosMoved([g, m](MacroPlace place) -> std::optional<MacroPlace> {
    // Other groups and earlier macros keep their places; macro m is gone, and later macros move up
    // by one.
    if (place.group != g || place.macro < m) return place;
    if (place.macro == m) return std::nullopt;
    --place.macro;
    return place;
  });
}

std::optional<PendingMacroWrite> MacroLibrary::PrepareMacroSave(int group, int macro) const {
  // The line is encoded from the table, so only in-range macros of the loaded group can be
  // prepared. A negative macro is turned down by PrepareWriteMacro.
  if (group != library_.loadedGroup || macro >= macros_.macroTable.macroCount) return std::nullopt;
  const auto file = GroupFilePath(group);
  if (!file) return std::nullopt;
  return PrepareWriteMacro(*file, macros_, macro);
}

MacroRecord MacroLibrary::GroupMacro(int group, int index) const {
  if (group < 0 || group >= library_.groupCount || index < 0 || index >= kMaxMacrosPerGroup)
    return MacroRecord{};
  // The loaded group answers from the table and other groups from their file; any miss gives a
  // default MacroRecord.
  if (group == library_.loadedGroup) {
    return index < macros_.macroTable.macroCount
               ? macros_.macroTable.slots[static_cast<size_t>(index)]
               : MacroRecord{};
  }
  const auto file = GroupFilePath(group);
  if (!file) return MacroRecord{};
  return ReadMacroFromFile(*file, index, paths_.LanguageIsEnglish()).value_or(MacroRecord{});
}

std::vector<MacroRecord> MacroLibrary::GroupMacros(int group) const {
  if (group < 0 || group >= library_.groupCount) return {};
  if (group == library_.loadedGroup) {
    const auto& slots = macros_.macroTable.slots;
    const int count = std::clamp<int>(macros_.macroTable.macroCount, 0, kMaxMacrosPerGroup);
    // Copies the table's first macroCount slots.
    return std::vector<MacroRecord>(slots.begin(), slots.begin() + count);
  }
  const auto file = GroupFilePath(group);
  if (!file) return {};
  return ReadMacrosFromFile(*file, paths_.LanguageIsEnglish());
}

bool MacroLibrary::StoreGroupMacro(int group, int index, const MacroRecord& macro) {
  const auto file = GroupFilePath(group);
  if (!file || group >= library_.groupCount || index < 0 || index >= kMaxMacrosPerGroup)
    return false;
  if (group == library_.loadedGroup) {
    // For the loaded group the table changes first and only that line is written, so this cannot
    // add a slot past macroCount.
    if (index >= macros_.macroTable.macroCount) return false;
    macros_.macroTable.slots[static_cast<size_t>(index)] = macro;
    return WriteMacro(*file, macros_, index);
  }
  if (!fs::FileExists(*file)) return false;
  // Another group is read into a separate MacroState, so the live table stays as it is; only the
  // changed line is written back.
  auto other = std::make_unique<MacroState>();
  ReadMacroFile(*file, *other, warnings_, paths_.LanguageIsEnglish());
  if (index >= other->macroTable.macroCount) return false;
  other->macroTable.slots[static_cast<size_t>(index)] = macro;
  return WriteMacro(*file, *other, index);
}

}  // namespace devero
