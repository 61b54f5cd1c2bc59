/*
 * Parses KDE configuration text into a list of lines, each keeping its original text; header lines
 * also carry their unescaped group names and [$i] flag, and entry lines their key unless
 * localised. Read and Write walk the lines, switching an inside flag at each header that matches
 * the group. Write replaces an entry in place, inserts it after the group's last non-blank line,
 * or appends a new header. WriteKConfigEntries resolves a symlink, takes a lock, loads the file,
 * applies every entry in memory and replaces the file only when all are accepted.
 */
#include "platform/pointer/kconfig_file.h"

#include <cstdio>
#include <mutex>

#include "platform/fs/file_ops.h"

namespace devero {
namespace {

constexpr std::string_view kBlanks = " \t\r";

// An all-blank string gives an empty view; otherwise the text from the first to the last
// non-blank, so " a b\t" gives "a b".
std::string_view Trim(std::string_view s) {
  const size_t begin = s.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(kBlanks) - begin + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A doubled backslash becomes one backslash, and a backslash, 'x' and two hex digits become the
// byte they give; i + 3 < size makes sure both digits exist, and any other backslash is kept as it
// is.
std::string UnescapeName(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') {
      out.push_back('\\');
      ++i;
    } else if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && HexDigit(s[i + 2]) >= 0 &&
               HexDigit(s[i + 3]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(s[i + 2]) * 16 + HexDigit(s[i + 3])));
      i += 3;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// The backslash is doubled so that written text is not read back as an escape; brackets and
// control bytes become lowercase \xNN, so Parse's search for ']' cannot cut a name short.
std::string EscapeName(std::string_view s) {
  std::string out;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '[' || c == ']' || u < 0x20 || u == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Parse trims keys and reads '=' as the separator and '[' as an option, so a key with blanks at
// its ends or any of these characters could not be read back as written.
bool ValidKey(std::string_view key) {
  return !key.empty() && Trim(key) == key && key.find_first_of("=[]\n#") == std::string_view::npos;
}

// Read trims values and a newline would split the line, so such values are refused rather than
// changed.
bool ValidValue(std::string_view value) {
  return Trim(value) == value && value.find_first_of("\n\\") == std::string_view::npos;
}

}  // namespace

// Blank and comment lines are kept as well, so Serialize gives the text back line for line; only a
// missing final newline is added.
KConfigFile KConfigFile::Parse(std::string_view text) {
  KConfigFile file;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    Line line;
    line.text = std::string(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

    const std::string_view body = Trim(line.text);
    if (body.empty() || body[0] == '#') {
      // a comment or a blank line
    } else if (body[0] == '[') {
      line.header = true;
      std::string_view rest = body;
      // Bracketed names are read in turn: "[Libinput][1133][$i]" gives the group {"Libinput",
      // "1133"} marked immutable, and reading stops at an unclosed bracket.
      while (!rest.empty() && rest[0] == '[') {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) break;
        const std::string_view name = rest.substr(1, close - 1);
        if (name == "$i") {
          line.immutable = true;
        } else {
          line.group.push_back(UnescapeName(name));
        }
        rest = rest.substr(close + 1);
      }
    } else if (const size_t eq = body.find('='); eq != std::string_view::npos) {
      const std::string_view key = Trim(body.substr(0, eq));
      const size_t options = key.find('[');
      bool localised = false;
      // "Name[de]" counts as localised and gets no key, so Read and Write skip it; "Speed[$i]"
      // keeps the key "Speed" and is marked immutable.
      for (size_t at = options; at != std::string_view::npos; at = key.find('[', at + 1)) {
        const std::string_view option = key.substr(at);
        if (option.starts_with("[$i]")) line.immutable = true;
        if (!option.starts_with("[$")) localised = true;
      }
      if (!localised) line.key = std::string(Trim(key.substr(0, options)));
    }
    file.lines_.push_back(std::move(line));
  }
  return file;
}

// Lines before the first header are never inside a group. Later matches overwrite earlier ones, so
// the last entry wins.
std::optional<std::string> KConfigFile::Read(const Group& group, std::string_view key) const {
  std::optional<std::string> value;
  bool inside = false;
  for (const Line& line : lines_) {
    if (line.header) {
      inside = line.group == group;
    } else if (inside && line.key == key) {
      const std::string_view body = Trim(line.text);
      value = std::string(Trim(body.substr(body.find('=') + 1)));
    }
  }
  return value;
}

// An empty group is refused, so entries before the first header are never written. With duplicate
// keys, the last one is replaced, the same one that Read returns.
bool KConfigFile::Write(const Group& group, std::string_view key, std::string_view value) {
  if (group.empty() || !ValidKey(key) || !ValidValue(value)) return false;
  bool inside = false;
  std::optional<size_t> entry;
  std::optional<size_t> last_of_group;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.header) {
      inside = line.group == group;
      if (inside && line.immutable) return false;
    }
    if (!inside) continue;
    if (line.key == key) {
      if (line.immutable) return false;
      entry = i;
    }
    // The header itself counts, so a group with no entries gets the new entry right below its
    // header.
    if (!Trim(line.text).empty()) last_of_group = i;
  }
  Line line;
  line.text = std::string(key) + '=' + std::string(value);
  line.key = std::string(key);
  if (entry) {
    lines_[*entry] = std::move(line);
  } else if (last_of_group) {
    // Inserting after the last non-blank line keeps the blank lines that separate this group from
    // the next one.
    lines_.insert(lines_.begin() + static_cast<long>(*last_of_group) + 1, std::move(line));
  } else {
    // Adds a separating blank line unless the file is empty or already ends with one.
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Line{});
    Line header;
    header.text = HeaderFor(group);
    header.header = true;
    header.group = group;
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(line));
  }
  return true;
}

std::string KConfigFile::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += '\n';
  }
  return out;
}

std::string KConfigFile::HeaderFor(const Group& group) {
  std::string out;
  for (const std::string& name : group)
    out += '[' + EscapeName(name) + ']';
  return out;
}

std::optional<KConfigFile> LoadKConfigFile(const std::filesystem::path& file) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  if (ec) return std::nullopt;
  if (!exists) return KConfigFile{};
  const std::optional<std::string> text = fs::ReadWholeFile(file);
  if (!text) return std::nullopt;
  return KConfigFile::Parse(*text);
}

bool WriteKConfigEntries(const std::filesystem::path& link,
                         const std::vector<KConfigEntry>& entries) {
  std::error_code ec;
  // A file kept elsewhere and linked into the config directory stays linked.
  std::filesystem::path file = link;
  if (std::filesystem::is_symlink(link, ec)) {
    // A dangling link fails canonical, and the write then goes to the link's own path.
    std::filesystem::path target = std::filesystem::canonical(link, ec);
    if (!ec) file = std::move(target);
  }
  // The lock is held from the load to the replacement, so another writer taking the lock for this
  // path cannot have its change overwritten.
  std::lock_guard lock(fs::WriteLockFor(file));
  // A failure here is not checked; it shows up as a failed write below.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::optional<KConfigFile> config = LoadKConfigFile(file);
  if (!config) return false;
  for (const KConfigEntry& e : entries) {
    if (!config->Write(e.group, e.key, e.value)) return false;
  }
  return fs::WriteFileAtomically(file, config->Serialize());
}

}  // namespace devero
