/*
 * Checks how RuntimePaths derives every data location from one module directory and a language
 * number, and how UserCacheDirectory picks a cache root. All tests but the last use fixed strings,
 * so only the last depends on the machine.
 */
#include <gtest/gtest.h>

#include "paths/runtime_paths.h"

namespace devero {
namespace {

TEST(RuntimePaths, FollowTheModuleDirectory) {
  // ModuleDirectoryOf drops the last component, so /opt/devero/devero gives /opt/devero; language
  // 1 selects the INI_EN macro directories.
  const RuntimePaths paths(RuntimePaths::ModuleDirectoryOf("/opt/devero/devero"), 1);
  EXPECT_EQ(paths.ModuleDirectory(), Path("/opt/devero"));
  EXPECT_EQ(paths.SkinDirectory(), Path("/opt/devero/skins"));
  EXPECT_EQ(paths.ProductFile(), Path("/opt/devero/skins/config/config.ini"));
  EXPECT_EQ(paths.ConfigDirectory(), Path("/opt/devero/skins/config/"));
  EXPECT_EQ(paths.MacroDirectory(), Path("/opt/devero/skins/INI_EN/macro/"));
  EXPECT_EQ(paths.MacroResetDirectory(), Path("/opt/devero/skins/INI_EN/macroReset/"));
  EXPECT_EQ(paths.ResetProfileFile(), Path("/opt/devero/skins/config/configReset.ini"));
}

TEST(RuntimePaths, PathWithoutSeparatorGivesEmptyModuleDirectory) {
  EXPECT_EQ(RuntimePaths::ModuleDirectoryOf("devero"), Path());
  // An empty module directory is not replaced by the current directory; joining still yields an
  // absolute /skins.
  const RuntimePaths paths(Path(), 0);
  EXPECT_EQ(paths.SkinDirectory(), Path("/skins"));
  EXPECT_EQ(paths.ProductFile(), Path("/skins/config/config.ini"));
}

TEST(RuntimePaths, LanguageSwitchMovesTheMacroDirectories) {
  RuntimePaths paths(Path("/m"), 0);
  EXPECT_EQ(paths.MacroDirectory(), Path("/m/skins/INI_CN/macro/"));
  EXPECT_EQ(paths.MacroResetDirectory(), Path("/m/skins/INI_CN/macroReset/"));
  paths.SetLanguage(1);
  EXPECT_EQ(paths.LanguageIsEnglish(), 1);
  EXPECT_EQ(paths.MacroDirectory(), Path("/m/skins/INI_EN/macro/"));
  // Any nonzero language selects INI_EN, and LanguageIsEnglish returns the stored number, 2, not a
  // flag.
  paths.SetLanguage(2);
  EXPECT_EQ(paths.LanguageIsEnglish(), 2);
  EXPECT_EQ(paths.MacroDirectory(), Path("/m/skins/INI_EN/macro/"));
}

TEST(UserCacheDirectory, FollowsXdgCacheHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // Only an absolute XDG value is used; an empty or relative one falls back to HOME/.cache, and an
  // empty or relative home gives an empty path.
  const Case cases[] = {
      {"/x/cache", "/home/u", "/x/cache/devero"},
      {"", "/home/u", "/home/u/.cache/devero"},
      {"relative", "/home/u", "/home/u/.cache/devero"},
      {"", "", ""},
      {"", "relative", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UserCacheDirectory(c.xdg, c.home), Path(c.expected)) << c.xdg << " " << c.home;
}

TEST(RuntimePaths, CurrentModuleDirectoryHoldsTheTestProgram) {
  EXPECT_TRUE(std::filesystem::is_directory(RuntimePaths::CurrentModuleDirectory()));
}

}  // namespace
}  // namespace devero
