#include <gtest/gtest.h>

#include "app/startup_reads.h"
#include "support/fake_warnings.h"
#include "support/temp_dir.h"

namespace devero {
namespace {

using testing::FakeWarnings;
using testing::TempDir;

TEST(StartupReads, FactoryDataGivesTheSevenButtonProduct) {
  TempDir dir;
  testing::InstallFactoryData(dir.path());
  RuntimePaths paths(dir.path());
  ProductDescription product;
  ProfileSettings settings;
  FakeWarnings warnings;
  RunStartupReads(paths, product, settings, warnings);
  EXPECT_TRUE(warnings.warnings.empty());
  EXPECT_EQ(product.keyNum, 7);
  EXPECT_FALSE(product.productNameEn.empty());
  EXPECT_FALSE(product.productNameCn.empty());
  EXPECT_EQ(paths.LanguageIsEnglish(), 1);
  EXPECT_EQ(paths.MacroDirectory(), Path(dir.path().native() + "/skins/INI_EN/macro/"));
  EXPECT_EQ(settings.currentProfile, 0);
  // Profile 0: left, right, middle, back, forward, DPI up, DPI down.
  EXPECT_EQ((std::array<int32_t, 9>{1, 2, 3, 4, 5, 16, 17, 0, 0}), settings.buttonFunction[0]);
  for (int n = 0; n < kProfileCount; ++n)
    EXPECT_EQ(settings.buttonFunction[n][0], 1) << n;
  // Six enabled stages with distinct colours.
  for (int i = 0; i < kDpiStageCount; ++i) {
    EXPECT_EQ(settings.dpiStageEnabled[i], 1);
    for (int j = 0; j < i; ++j)
      EXPECT_NE(settings.dpiStageColorRef[i], settings.dpiStageColorRef[j]);
  }
  EXPECT_EQ(settings.cycleColorMask, 0x7F);
}

TEST(StartupReads, MissingProductFileWarnsOncePerProfile) {
  TempDir dir;
  RuntimePaths paths(dir.path(), 1);
  ProductDescription product;
  ProfileSettings settings;
  FakeWarnings warnings;
  RunStartupReads(paths, product, settings, warnings);
  EXPECT_EQ(warnings.warnings, std::vector<std::u16string>(4, u"Error：Config.ini"));
  EXPECT_EQ(paths.LanguageIsEnglish(), 0);
  EXPECT_EQ(product.keyNum, 0);
  EXPECT_EQ(settings.fireTime, 50);  // initial values stay
}

// The readers take the document read once, not the file: a product file on disk that says
// otherwise (a second read would see it) changes nothing.
TEST(StartupReads, EveryReaderTakesTheDocumentReadOnce) {
  TempDir dir;
  testing::InstallFactoryData(dir.path());
  RuntimePaths paths(dir.path());
  ProductFileRead read;
  read.exists = true;
  read.document = ini::IniDocument::Parse(
      "[PRODUCTNAME]\nPRODUCTNAME_EN=Read once\n[KEYNUM]\nKeyNum=2\n[KEYMAP]\nK1_MAP=2\n"
      "K2_MAP=1\n[Init]\nVER_SEL=0\nCurConfig=3\n[Config3]\nK0=7\n[ShareData]\nFIRE_TIME=99\n");
  ProductDescription product;
  ProfileSettings settings;
  FakeWarnings warnings;
  RunStartupReads(read, paths, product, settings, warnings);
  EXPECT_TRUE(warnings.warnings.empty());
  EXPECT_EQ(product.productNameEn, u"Read once");
  EXPECT_EQ(product.keyNum, 2);
  EXPECT_EQ(product.buttonByMapNumber[0], 1);
  EXPECT_EQ(paths.LanguageIsEnglish(), 0);
  EXPECT_EQ(settings.currentProfile, 3);
  EXPECT_EQ(settings.buttonFunction[3][0], 7);
  EXPECT_EQ(settings.buttonFunction[0][0], 0);  // the factory file on disk has 1 here
  EXPECT_EQ(settings.fireTime, 99);

  // A file missing when it was read stays missing for every profile load.
  ProfileSettings untouched;
  RunStartupReads(ProductFileRead{}, paths, product, untouched, warnings);
  EXPECT_EQ(warnings.warnings, std::vector<std::u16string>(4, u"Error：Config.ini"));
  EXPECT_EQ(untouched.fireTime, 50);
}

}  // namespace
}  // namespace devero
