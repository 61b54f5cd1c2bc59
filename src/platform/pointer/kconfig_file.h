#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devero {

// A KDE configuration file (kdeglobals, kcminputrc): groups such as [KDE] or, nested,
// [Libinput][1133][49291][Gaming Mouse], holding key=value lines. Changes touch only the lines
// they change; every other line, comment and group stays as it was.
class KConfigFile {
 public:
  using Group = std::vector<std::string>;  // the names of a nested group, outermost first

  static KConfigFile Parse(std::string_view text);

  // The value of the last entry of the key in the group, trimmed; nothing when missing.
  std::optional<std::string> Read(const Group& group, std::string_view key) const;

  // Replaces the entry or adds it to the group, adding the group at the end when missing.
  // False, changing nothing, where KDE would ignore the entry: a group or an entry marked
  // immutable ([$i]), or a name that no line can hold.
  bool Write(const Group& group, std::string_view key, std::string_view value);

  std::string Serialize() const;

  // The header line of a group, its names escaped as KDE writes them.
  static std::string HeaderFor(const Group& group);

 private:
  struct Line {
    std::string text;
    bool header = false;
    Group group;             // for a header: the names it opens
    bool immutable = false;  // a header or an entry marked [$i]
    std::string key;         // for an entry without a locale: its name
  };
  std::vector<Line> lines_;
};

struct KConfigEntry {
  KConfigFile::Group group;
  std::string key;
  std::string value;
};

// The file as it is on disk, empty when there is none; nothing when it exists but cannot be
// read.
std::optional<KConfigFile> LoadKConfigFile(const std::filesystem::path& file);

// Writes the entries into the file in one replacement, creating the file and its directory when
// missing. False, leaving the file as it was, when it cannot be read or written or an entry is
// refused.
bool WriteKConfigEntries(const std::filesystem::path& file,
                         const std::vector<KConfigEntry>& entries);

}  // namespace devero
