/*
 * Paints the main window from a fixture skin and checks single pixels to tell which image each
 * entry was drawn from. The fixture writes FixtureSkin into a temporary directory and loads it
 * with LoadMainWindowSkin. Render paints with PaintMainWindow onto a fresh black image from the
 * current settings, product, library and view state, so each test changes those fields and renders
 * again. The colours kNormal, kOver, kDown and kNull tell the normal, hovered, pressed and greyed
 * images apart. The last tests call the label and lighting helpers directly.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>

#include "support/temp_dir.h"
#include "ui/fixture_skin.h"
#include "ui/label_font.h"
#include "ui/lighting_page_paint.h"
#include "ui/main_window_paint.h"

namespace devero::ui {
namespace {

using testing::FixtureSkin;

// Answers false for a missing file and ignores extra commas, so the load below reports nothing.
class SilentReport : public SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path&) override { return false; }
  void OnTooManyCommas(const std::filesystem::path&) override {}
};

class MainWindowPaintTest : public ::testing::Test {
 protected:
  // dir_ is declared before images_, so the temporary path exists when images_ takes it. The skin
  // files are written afterwards, in the body.
  MainWindowPaintTest() : images_(dir_.path() / "skins") {
    FixtureSkin::Write(dir_.path());
    SilentReport report;
    EXPECT_TRUE(LoadMainWindowSkin(dir_.path() / "skins", 1, report, skin_));
    // Eight buttons: function fields 20 to 27 belong to buttons, and field 28 onward do not.
    product_.keyNum = 8;
    view_.languageIsEnglish = 1;
    // English labels. Every DPI stage colour is set to 0x0000FF, whose low byte is red, as the
    // advanced test's QColor(255, 0, 0) check confirms.
    for (int k = 0; k < kDpiStageCount; ++k)
      settings_.dpiStageColorRef[k] = 0x0000FF;  // red
  }

  QImage Render() {
    // Filled black first, so an entry the painter skips leaves black pixels rather than leftover
    // memory.
    QImage image(FixtureSkin::kWidth, FixtureSkin::kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    const QFont font = LabelFont(96);
    PaintMainWindow(p, images_, MainPaintInput{skin_, settings_, product_, library_, view_, font});
    return image;
  }

  // A corner pixel of an entry, away from any text.
  static QColor At(const QImage& image, const SkinEntry& e) {
    // One pixel in from the corner stays inside the entry's image and clear of its label.
    return QColor(image.pixel(e.x + 1, e.y + 1));
  }

  testing::TempDir dir_;
  SkinImages images_;
  MainWindowSkin skin_;
  ProfileSettings settings_;
  ProductDescription product_;
  MacroLibraryState library_;
  MainViewState view_;
};

// A function field and the entry 15 places later light together. Hovering 22 draws 22 from the
// over image and 37 from the down image; hovering 37 swaps them, and pressing turns the hovered
// one down. With eight buttons, hovering field 28 leaves 43 normal.
TEST_F(MainWindowPaintTest, HoveredFunctionFieldLightsItsNameToo) {
  view_.hoverMain = 22;
  QImage image = Render();
  EXPECT_EQ(At(image, skin_.main[22]), FixtureSkin::kOver);
  EXPECT_EQ(At(image, skin_.main[37]), FixtureSkin::kDown);
  EXPECT_EQ(At(image, skin_.main[21]), FixtureSkin::kNormal);
  EXPECT_EQ(At(image, skin_.main[36]), FixtureSkin::kNormal);

  view_.hoverMain = 37;
  image = Render();
  EXPECT_EQ(At(image, skin_.main[37]), FixtureSkin::kOver);
  EXPECT_EQ(At(image, skin_.main[22]), FixtureSkin::kDown);

  view_.pressed = true;
  image = Render();
  EXPECT_EQ(At(image, skin_.main[37]), FixtureSkin::kDown);

  // Past the product's buttons a field is not a button's.
  view_.pressed = false;
  view_.hoverMain = 28;
  image = Render();
  EXPECT_EQ(At(image, skin_.main[43]), FixtureSkin::kNormal);
}

TEST_F(MainWindowPaintTest, HeaderShowsPageLanguageAndProfileMenu) {
  // Page p presses tab 6 + p. Entry 5 is drawn down while the language is English, and entry 4
  // down in Chinese.
  for (uint8_t page = 0; page < 4; ++page) {
    view_.page = page;
    const QImage image = Render();
    for (int tab = 6; tab <= 9; ++tab)
      EXPECT_EQ(At(image, skin_.main[tab]),
                tab == 6 + page ? FixtureSkin::kDown : FixtureSkin::kNormal)
          << "page " << int(page) << " tab " << tab;
    EXPECT_EQ(At(image, skin_.main[5]), FixtureSkin::kDown);
    EXPECT_EQ(At(image, skin_.main[4]), FixtureSkin::kNormal);
  }
  view_.page = kMainPage;
  view_.hoverMain = 4;
  EXPECT_EQ(At(Render(), skin_.main[4]), FixtureSkin::kOver);
  view_.pressed = true;
  EXPECT_EQ(At(Render(), skin_.main[4]), FixtureSkin::kDown);
  view_.pressed = false;
  // Entry 10 hovers like the others and stays down while the profile menu is open, even with
  // nothing hovered.
  view_.hoverMain = 10;
  EXPECT_EQ(At(Render(), skin_.main[10]), FixtureSkin::kOver);
  view_.profileMenuOpen = true;
  view_.hoverMain = kNoEntry;
  EXPECT_EQ(At(Render(), skin_.main[10]), FixtureSkin::kDown);
  view_.languageIsEnglish = 0;
  const QImage chinese = Render();
  EXPECT_EQ(At(chinese, skin_.main[4]), FixtureSkin::kDown);
  EXPECT_EQ(At(chinese, skin_.main[5]), FixtureSkin::kNormal);
}

// dpiLevel 2 presses 62 but not 61, and each enabled stage presses one of 47 to 52. Stage colours
// fill 77 to 82, and usbSpeed 1 presses 35 but not 34.
TEST_F(MainWindowPaintTest, AdvancedPageStates) {
  view_.page = kAdvancedPage;
  settings_.dpiLevel = 2;
  settings_.dpiStageEnabled = {1, 0, 1, 0, 0, 1};
  settings_.dpiStageValue[2] = 0;
  settings_.usbSpeed = 1;
  settings_.dpiSpeed = 5;
  const QImage image = Render();
  EXPECT_EQ(At(image, skin_.advanced[62]), FixtureSkin::kDown);
  EXPECT_EQ(At(image, skin_.advanced[61]), FixtureSkin::kNormal);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(At(image, skin_.advanced[47 + k]),
              settings_.dpiStageEnabled[k] ? FixtureSkin::kDown : FixtureSkin::kNormal)
        << k;
    EXPECT_EQ(At(image, skin_.advanced[77 + k]), QColor(255, 0, 0)) << k;
  }
  EXPECT_EQ(At(image, skin_.advanced[35]), FixtureSkin::kDown);
  EXPECT_EQ(At(image, skin_.advanced[34]), FixtureSkin::kNormal);
  // The DPI slider at value 0 draws 17 of its 303 pixels from the down image.
  const SkinEntry& dpi = skin_.advanced[66];
  // At value 0, x + 16 is the last pixel taken from the down image and x + 40 lies past the fill.
  EXPECT_EQ(QColor(image.pixel(dpi.x + 16, dpi.y + 1)), FixtureSkin::kDown);
  EXPECT_EQ(QColor(image.pixel(dpi.x + 40, dpi.y + 1)), FixtureSkin::kNormal);
  // Pointer speed 5 of 11 on a 110-pixel slider: 50 pixels.
  const SkinEntry& speed = skin_.advanced[1];
  // 5 * 110 / 11 = 50, so x + 30 falls inside the fill and x + 70 beyond it.
  EXPECT_EQ(QColor(image.pixel(speed.x + 30, speed.y + 1)), FixtureSkin::kDown);
  EXPECT_EQ(QColor(image.pixel(speed.x + 70, speed.y + 1)), FixtureSkin::kNormal);

  // A hovered control that is not a slider shows pressed; a slider shows hovered.
  view_.hoverAdvanced = 63;
  EXPECT_EQ(At(Render(), skin_.advanced[63]), FixtureSkin::kDown);
  view_.hoverAdvanced = 18;
  // Checked at x + 100, beyond any fill, so the pixel shows the over image of the hovered slider.
  EXPECT_EQ(QColor(Render().pixel(skin_.advanced[18].x + 100, skin_.advanced[18].y + 1)),
            FixtureSkin::kOver);
}

// ledType 0 greys entries 71, 72, 74 and 75 but not 73. User colour 3 is 0x00FF00 and must fill
// entry 3 as pure green.
TEST_F(MainWindowPaintTest, LightingPageStatesAndGreyedAreas) {
  view_.page = kLightingPage;
  settings_.ledType = 0;
  settings_.ledFeatureSymmetry = 1;
  settings_.ledFeatureDirection = 2;
  settings_.cycleColorEnable = {1, 0, 0, 1, 0, 0, 0};
  settings_.ledUserColorRef[3] = 0x00FF00;  // green
  QImage image = Render();
  EXPECT_EQ(At(image, skin_.lighting[45]), FixtureSkin::kDown);
  EXPECT_EQ(At(image, skin_.lighting[49]), FixtureSkin::kDown);
  EXPECT_EQ(At(image, skin_.lighting[47]), FixtureSkin::kNormal);
  EXPECT_EQ(At(image, skin_.lighting[7]), FixtureSkin::kDown);
  EXPECT_EQ(At(image, skin_.lighting[8]), FixtureSkin::kNormal);
  EXPECT_EQ(At(image, skin_.lighting[10]), FixtureSkin::kDown);
  EXPECT_EQ(At(image, skin_.lighting[14]), FixtureSkin::kDown);
  EXPECT_EQ(At(image, skin_.lighting[3]), QColor(0, 255, 0));
  for (int a : {71, 72, 74, 75})
    EXPECT_EQ(At(image, skin_.lighting[a]), FixtureSkin::kNull) << a;
  EXPECT_EQ(At(image, skin_.lighting[73]), FixtureSkin::kNormal);
  // Mode 0 greys direction 3 (entry 50) after drawing the chosen direction.
  settings_.ledFeatureDirection = 3;
  EXPECT_EQ(At(Render(), skin_.lighting[50]), FixtureSkin::kNull);

  // Mode 14 greys none of 71 to 75, matching LightingGreyedEntries(14) being empty.
  settings_.ledType = 14;
  image = Render();
  for (int a = 71; a <= 75; ++a)
    EXPECT_NE(At(image, skin_.lighting[a]), FixtureSkin::kNull) << a;
  // The lighting page always hovers from the over image.
  view_.hoverLighting = 35;
  // Even while pressed, the hovered lighting entry is drawn from the over image, unlike the main
  // page.
  view_.pressed = true;
  EXPECT_EQ(At(Render(), skin_.lighting[35]), FixtureSkin::kOver);
}

// Recording presses entry 4. With a macro selected, repeat mode 1 presses 7 and leaves 6 and 8
// normal, and a locked group draws 7 normal.
TEST_F(MainWindowPaintTest, MacroPageRecordAndRepeatMode) {
  view_.page = kMacroPage;
  view_.recording = true;
  view_.macroSelected = true;
  view_.selectedRepeatMode = 1;
  QImage image = Render();
  EXPECT_EQ(At(image, skin_.macro[4]), FixtureSkin::kDown);
  EXPECT_EQ(At(image, skin_.macro[7]), FixtureSkin::kDown);
  EXPECT_EQ(At(image, skin_.macro[6]), FixtureSkin::kNormal);
  EXPECT_EQ(At(image, skin_.macro[8]), FixtureSkin::kNormal);
  view_.groupLocked = true;
  image = Render();
  EXPECT_EQ(At(image, skin_.macro[7]), FixtureSkin::kNormal);
}

// A macro code is (group + 1) * 256 + macro, so 3 * 256 + 1 is macro 1 of group 2. Unhovered text
// is cut to 15 characters, as both expected strings show, and hovering shows it whole. 0 is Off,
// and 48, 255 and -1 give no text.
TEST_F(MainWindowPaintTest, FunctionTextIsCutUnlessHovered) {
  library_.groupCount = 3;
  library_.groupMacroCounts[2] = 2;
  library_.macroNames[2][1] = u"A rather long macro name";
  EXPECT_EQ(FunctionFieldLabel(3 * 256 + 1, skin_, library_, 1, false), u"A rather long m");
  EXPECT_EQ(FunctionFieldLabel(3 * 256 + 1, skin_, library_, 1, true), u"A rather long macro name");
  EXPECT_EQ(FunctionFieldLabel(0, skin_, library_, 1, false), u"Off");
  EXPECT_EQ(FunctionFieldLabel(47, skin_, library_, 1, true), u"Function number 47");
  EXPECT_EQ(FunctionFieldLabel(47, skin_, library_, 1, false), u"Function number");
  for (int32_t code : {48, 255, -1})
    EXPECT_TRUE(FunctionFieldLabel(code, skin_, library_, 1, true).empty()) << code;
}

// A macro code that names no macro of the library (its group or its macro was deleted, or the
// product file came from elsewhere) says so in either language instead of leaving the field
// empty.
TEST_F(MainWindowPaintTest, AMacroThatIsGoneIsShownMissing) {
  // Names left in groups 1 and 2 must not appear, because the counts, not the names, decide
  // whether a macro exists.
  library_.groupCount = 2;
  library_.groupMacroCounts = {3, 0};
  library_.macroNames[0] = {u"a0", u"a1", u"a2"};
  library_.macroNames[1][0] = u"stale name of an emptied group";
  library_.macroNames[2][0] = u"stale name of a deleted group";
  struct Case {
    int32_t code;
    std::u16string english;
  };
  // 2 * 256 points into the empty group 1 and 3 * 256 past groupCount 2. Larger codes up to
  // INT32_MAX must not index outside the name tables.
  const std::vector<Case> cases = {
      {256 + 0, u"a0"},
      {256 + 2, u"a2"},
      {256 + 3, u"Macro missing"},  // past the group's macros
      {2 * 256, u"Macro missing"},  // a group without macros
      {3 * 256, u"Macro missing"},  // past the groups
      {256 + 255, u"Macro missing"},
      {13 * 256, u"Macro missing"},
      {INT32_MAX, u"Macro missing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FunctionFieldText(c.code, skin_, library_, 1), c.english) << c.code;
    const std::u16string chinese = c.english == u"Macro missing" ? u"宏不存在" : c.english;
    EXPECT_EQ(FunctionFieldText(c.code, skin_, library_, 0), chinese) << c.code;
  }
}

// The missing macro's text is drawn in red, a macro's name in white.
TEST_F(MainWindowPaintTest, AMissingMacroIsDrawnInRed) {
  library_.groupCount = 1;
  library_.groupMacroCounts[0] = 1;
  library_.macroNames[0][0] = u"Present";
  settings_.buttonFunction[0][0] = 256;
  settings_.buttonFunction[0][1] = 256 + 1;
  const QImage image = Render();
  auto count = [&](const SkinEntry& field, auto pick) {
    int n = 0;
    for (int x = field.x + kFunctionTextOffset; x < field.x + field.width; ++x) {
      for (int y = field.y; y < field.y + field.height; ++y)
        n += pick(QColor(image.pixel(x, y)));
    }
    return n;
  };
  auto reddish = [](const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
  auto whitish = [](const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; };
  // Field 20 holds code 256, the present macro, in white only. Field 21 holds 257, past the
  // group's single macro, in red only.
  EXPECT_EQ(count(skin_.main[20], reddish), 0);
  EXPECT_GT(count(skin_.main[20], whitish), 10);
  EXPECT_GT(count(skin_.main[21], reddish), 10);
  EXPECT_EQ(count(skin_.main[21], whitish), 0);
}

TEST_F(MainWindowPaintTest, ButtonsAreNamedByProfileAndButton) {
  // A loaded skin joins functionNames[20] for profile 1 with main entry 38's label for button 3.
  // An empty skin falls back to one-based English names, so profile 7 and button 12 give Profile
  // 8: Button 13.
  EXPECT_EQ(ButtonName(skin_, 1, 3), skin_.functionNames[20] + u": " + skin_.main[38].label);
  MainWindowSkin bare;
  EXPECT_EQ(ButtonName(bare, 0, 0), u"Profile 1: Button 1");
  EXPECT_EQ(ButtonName(bare, 3, 8), u"Profile 4: Button 9");
  EXPECT_EQ(ButtonName(bare, 7, 12), u"Profile 8: Button 13");
}

TEST_F(MainWindowPaintTest, LabelsAreDrawnInTheirEntries) {
  // Code 1 puts text in field 20. The middle row of its first 55 pixels keeps the normal image, so
  // the text starts no earlier than x + 55.
  settings_.buttonFunction[0][0] = 1;
  const QImage plain = Render();
  // Some pixels of the function field's text area are no longer the background.
  const SkinEntry& field = skin_.main[20];
  int text_pixels = 0;
  for (int x = field.x + 55; x < field.x + field.width; ++x)
    for (int y = field.y; y < field.y + field.height; ++y)
      text_pixels += QColor(plain.pixel(x, y)) != FixtureSkin::kNormal;
  EXPECT_GT(text_pixels, 20);
  for (int x = field.x; x < field.x + 55; ++x)
    EXPECT_EQ(QColor(plain.pixel(x, field.y + field.height / 2)), FixtureSkin::kNormal) << x;
}

// Values beyond every table, negative values, a product with no buttons and large hover indices
// must still render on each page. The same holds for profile 17 with nine buttons on the main
// page.
TEST_F(MainWindowPaintTest, OutOfRangeSettingsPaintWithoutReadingOutsideTables) {
  settings_.dpiLevel = 9;
  settings_.ledType = 200;
  settings_.usbSpeed = 7;
  settings_.currentProfile = 3;
  settings_.ledFeatureDirection = -40;
  settings_.ledBrightness = 200;
  settings_.fireTime = -5;
  settings_.dpiStageValue = {255, 255, 255, 255, 255, 255};
  product_.keyNum = 0;
  for (uint8_t page = 0; page < 4; ++page) {
    view_.page = page;
    view_.hoverMain = 49;
    view_.hoverAdvanced = 137;
    view_.hoverLighting = 102;
    view_.hoverMacro = 19;
    EXPECT_FALSE(Render().isNull());
  }
  settings_.currentProfile = 17;
  product_.keyNum = 9;
  view_.page = kMainPage;
  EXPECT_FALSE(Render().isNull());
}

// Mode 10 greys six entries in this exact order, modes 14 and -1 none, and mode 5 two. The label
// cases pair entries with modes where they show or hide, and out-of-range mode 200 still shows
// entry 30.
TEST(LightingPage, GreyedAreasAndHiddenLabelsByMode) {
  EXPECT_EQ(std::vector<int>(LightingGreyedEntries(10).begin(), LightingGreyedEntries(10).end()),
            (std::vector<int>{45, 72, 50, 49, 71, 75}));
  EXPECT_TRUE(LightingGreyedEntries(14).empty());
  EXPECT_TRUE(LightingGreyedEntries(-1).empty());
  EXPECT_EQ(LightingGreyedEntries(5).size(), 2u);
  struct Case {
    int entry;
    int mode;
    bool shown;
  };
  const std::vector<Case> cases = {
      {98, 3, true},   {98, 4, false},  {15, 0, false},  {15, 1, true},  {38, 1, false},
      {39, 2, false},  {38, 2, true},   {34, 4, false},  {33, 4, true},  {33, 7, false},
      {31, 7, true},   {31, 10, true},  {30, 10, false}, {39, 9, false}, {15, 3, true},
      {61, 12, false}, {68, 12, false}, {69, 12, true},  {61, 3, true},  {15, 14, true},
      {30, 200, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LightingLabelShown(c.entry, c.mode, 8), c.shown) << c.entry << " mode " << c.mode;
}

}  // namespace
}  // namespace devero::ui
