/*
 * Checks KConfigFile's text model: Parse turns text into a file, Write sets one entry in a
 * possibly nested Group, Serialize gives the text back, and Read finds an entry's value. The free
 * functions WriteKConfigEntries and LoadKConfigFile are checked against real files in a temporary
 * directory. Most checks run over tables of cases, each labelled by its what text in failure
 * messages. Every successful Write is checked both against the exact expected text and by reading
 * the value back from a fresh parse of that text.
 */
#include "platform/pointer/kconfig_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace devero {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using Group = KConfigFile::Group;

// A single-level group, serialized as "[KDE]".
const Group kKde{"KDE"};

// Every case writes WheelScrollLines=6 into its group. The expected text shows that other lines,
// comments and blank lines survive byte for byte.
TEST(KConfigFile, WritesTouchOnlyTheirLine) {
  struct Case {
    const char* what;
    const char* before;
    Group group;
    const char* after;
  };
  for (const Case& c : {
           // An empty file gains the group header and the entry. When a group must be added to a
           // non-empty file, a blank line goes before it, as later cases show.
           Case{"new file", "", kKde, "[KDE]\nWheelScrollLines=6\n"},
           Case{"replaced in place",
                "# from the desktop\n[General]\nA=1\n\n[KDE]\nSingleClick=false\n"
                "WheelScrollLines=3\n\n[Icons]\nTheme=breeze\n",
                kKde,
                "# from the desktop\n[General]\nA=1\n\n[KDE]\nSingleClick=false\n"
                "WheelScrollLines=6\n\n[Icons]\nTheme=breeze\n"},
           Case{"blanks around the '='", "[KDE]\nWheelScrollLines = 3\n", kKde,
                "[KDE]\nWheelScrollLines=6\n"},
           Case{"added after the group's last entry",
                "[KDE]\nSingleClick=false\n\n[Icons]\nTheme=breeze\n", kKde,
                "[KDE]\nSingleClick=false\nWheelScrollLines=6\n\n[Icons]\nTheme=breeze\n"},
           Case{"group added, last line without its end", "[Icons]\nTheme=breeze", kKde,
                "[Icons]\nTheme=breeze\n\n[KDE]\nWheelScrollLines=6\n"},
           Case{"another language's entry is another entry", "[KDE]\nWheelScrollLines[de]=9\n",
                kKde, "[KDE]\nWheelScrollLines[de]=9\nWheelScrollLines=6\n"},
           Case{"a group with a longer name is another group", "[KDE Extra]\nWheelScrollLines=3\n",
                kKde, "[KDE Extra]\nWheelScrollLines=3\n\n[KDE]\nWheelScrollLines=6\n"},
           Case{"a nested group is another group", "[KDE][Sub]\nWheelScrollLines=3\n", kKde,
                "[KDE][Sub]\nWheelScrollLines=3\n\n[KDE]\nWheelScrollLines=6\n"},
           Case{"the last of repeated entries is the one in force",
                "[KDE]\nWheelScrollLines=2\n[Icons]\nTheme=breeze\n[KDE]\nWheelScrollLines=3\n",
                kKde,
                "[KDE]\nWheelScrollLines=2\n[Icons]\nTheme=breeze\n[KDE]\nWheelScrollLines=6\n"},
           Case{"nested names escaped", "", Group{"Libinput", "1133", "16505", "Mouse [Pro]\\2"},
                "[Libinput][1133][16505][Mouse \\x5bPro\\x5d\\\\2]\nWheelScrollLines=6\n"},
       }) {
    // Reparsing the serialized text is what the Read check below relies on. In the repeated-group
    // case it proves that Read sees the last occurrence, the one Write changed.
    KConfigFile file = KConfigFile::Parse(c.before);
    ASSERT_TRUE(file.Write(c.group, "WheelScrollLines", "6")) << c.what;
    EXPECT_EQ(file.Serialize(), c.after) << c.what;
    EXPECT_EQ(KConfigFile::Parse(file.Serialize()).Read(c.group, "WheelScrollLines"), "6")
        << c.what;
  }
}

// A refused Write returns false and leaves the text untouched. Keys holding '=' or '[', empty
// keys, values with line breaks, immutable ($i) groups or entries, and an empty Group are all
// refused.
TEST(KConfigFile, WhatKdeWouldIgnoreIsRefused) {
  struct Case {
    const char* what;
    const char* before;
    Group group;
    const char* key;
    const char* value;
  };
  for (const Case& c : {
           Case{"immutable group", "[KDE][$i]\nSingleClick=true\n", kKde, "WheelScrollLines", "6"},
           Case{"immutable entry", "[KDE]\nWheelScrollLines[$i]=3\n", kKde, "WheelScrollLines",
                "6"},
           Case{"'=' in the key", "", kKde, "Wheel=Lines", "6"},
           Case{"'[' in the key", "", kKde, "Wheel[x]", "6"},
           Case{"empty key", "", kKde, "", "6"},
           Case{"line break in the value", "", kKde, "WheelScrollLines", "6\n[X]"},
           Case{"no group", "", Group{}, "WheelScrollLines", "6"},
       }) {
    KConfigFile file = KConfigFile::Parse(c.before);
    EXPECT_FALSE(file.Write(c.group, c.key, c.value)) << c.what;
    // The comparison is against a fresh parse and serialize of the input, not the raw input, so
    // only the refused Write can make a difference.
    EXPECT_EQ(file.Serialize(), KConfigFile::Parse(c.before).Serialize()) << c.what;
  }
}

// Covers these reading rules: commented lines are skipped, a [$e] flag still matches the plain
// key, the value " 4 " reads as "4", and \x5b and \x5d in a group name decode to '[' and ']'.
TEST(KConfigFile, Reads) {
  const KConfigFile file = KConfigFile::Parse(
      "Top=1\n[KDE]\n# WheelScrollLines=9\nWheelScrollLines[$e]= 4 \nSingleClick=false\n"
      "[Libinput][1133][16505][Mouse \\x5bPro\\x5d]\nPointerAcceleration=0.4\n");
  EXPECT_EQ(file.Read(kKde, "WheelScrollLines"), "4");
  EXPECT_EQ(file.Read({"Libinput", "1133", "16505", "Mouse [Pro]"}, "PointerAcceleration"), "0.4");
  // Top comes before any group header, so it belongs to no group and is not found under KDE.
  EXPECT_FALSE(file.Read(kKde, "Top"));
  EXPECT_FALSE(file.Read(kKde, "Missing"));
  // A group that names only the first level is a different group from the four-level one.
  EXPECT_FALSE(file.Read({"Libinput"}, "PointerAcceleration"));
}

TEST(KConfigFile, FilesOnDisk) {
  TempDir dir;
  // Neither the file nor its config directory exists yet.
  const auto file = dir / "config" / "kdeglobals";
  // Missing file and directory: both made.
  ASSERT_TRUE(
      WriteKConfigEntries(file, {{kKde, "WheelScrollLines", "6"}, {{"Icons"}, "Theme", "breeze"}}));
  // Groups appear in the order of their first entry, separated by a blank line.
  EXPECT_EQ(ReadFile(file), "[KDE]\nWheelScrollLines=6\n\n[Icons]\nTheme=breeze\n");
  ASSERT_TRUE(LoadKConfigFile(file));
  EXPECT_EQ(LoadKConfigFile(file)->Read(kKde, "WheelScrollLines"), "6");

  // One refused entry leaves the whole file as it was.
  EXPECT_FALSE(WriteKConfigEntries(file, {{kKde, "WheelScrollLines", "7"}, {kKde, "a=b", "1"}}));
  EXPECT_EQ(ReadFile(file), "[KDE]\nWheelScrollLines=6\n\n[Icons]\nTheme=breeze\n");

  // A file linked from elsewhere stays a link, and the change goes to its target.
  const auto kept = dir / "dotfiles" / "kdeglobals";
  WriteFile(kept, "[KDE]\nWheelScrollLines=3\n");
  const auto linked = dir / "linked" / "kdeglobals";
  std::filesystem::create_directories(linked.parent_path());
  std::filesystem::create_symlink(kept, linked);
  ASSERT_TRUE(WriteKConfigEntries(linked, {{kKde, "WheelScrollLines", "5"}}));
  // The link is not replaced by a regular file. The new text lands in the file it points to.
  EXPECT_TRUE(std::filesystem::is_symlink(linked));
  EXPECT_EQ(ReadFile(kept), "[KDE]\nWheelScrollLines=5\n");

  // A missing file reads as empty; one that cannot be read or written fails.
  EXPECT_FALSE(LoadKConfigFile(dir / "none")->Read(kKde, "WheelScrollLines"));
  EXPECT_FALSE(LoadKConfigFile(dir / "config"));  // a directory
  WriteFile(dir / "plain", "");
  // The parent path is a regular file, so no directory can be made under it and the write fails.
  EXPECT_FALSE(WriteKConfigEntries(dir / "plain" / "kdeglobals", {{kKde, "A", "1"}}));
}

}  // namespace
}  // namespace devero
