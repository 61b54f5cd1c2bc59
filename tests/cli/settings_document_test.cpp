// The settings document: what it shows of a record, what it stores, and what it refuses.
#include "cli/settings_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "cli/json_text.h"
#include "document_fixture.h"

namespace devero::cli {
namespace {

using Json = nlohmann::ordered_json;

// One group, so the macros are 256 "Shooter/Burst" and 257 "Shooter/Spray"; the button case in
// Others stores the latter.
MacroLibraryState OneGroup() {
  MacroLibraryState library;
  library.groupCount = 1;
  library.groupNames[0] = u"Shooter";
  library.groupMacroCounts[0] = 2;
  library.macroNames[0][0] = u"Burst";
  library.macroNames[0][1] = u"Spray";
  return library;
}

class SettingsDocumentTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, and functions_ reads skin_ while document_ reads
  // product_, skin_ and functions_, so the member list below must keep that order.
  SettingsDocumentTest()
      : product_(ReadProductDescription(FactoryProductFile())),
        skin_(ShippedSkinNames()),
        functions_(skin_.functions, OneGroup()),
        document_(product_, skin_.buttons, functions_),
        factory_(FactorySettings()) {}

  // Applies PATH=VALUE pairs in turn and finishes the edit.
  DocumentEdit Edit(const ProfileSettings& before,
                    const std::vector<std::pair<std::string, Json>>& values) const {
    // Starts from a copy of before and applies each pair in turn, collecting refusals in
    // edit.errors instead of stopping; Finish also gets before, so rules that depend on what
    // changed, such as the lighting direction resetting only on a new mode, can compare.
    DocumentEdit edit(before);
    for (const auto& [path, value] : values)
      document_.Apply(value, path, edit);
    document_.Finish(before, edit);
    return edit;
  }
  // On a refusal, records the error's path and message as a failure and returns null, which no
  // expected value here equals.
  Json Shown(const ProfileSettings& s, const std::string& path) const {
    DocumentError error;
    const auto value = document_.RenderAt(s, path, &error);
    EXPECT_TRUE(value.has_value()) << error.path << ": " << error.message;
    return value.value_or(Json());
  }

  ProductDescription product_;
  EnglishSkinNames skin_;
  FunctionNames functions_;
  SettingsDocument document_;
  ProfileSettings factory_;
};

TEST_F(SettingsDocumentTest, TheFactoryProfilesRead) {
  const Json d = document_.Render(factory_);
  EXPECT_EQ(d["currentProfile"], 0);
  ASSERT_EQ(d["profiles"].size(), 4u);
  // Seven buttons per profile, each shown as its fixed button name and its function's menu text.
  ASSERT_EQ(d["profiles"][0]["buttons"].size(), 7u);
  EXPECT_EQ(d["profiles"][0]["buttons"][0],
            (Json{{"button", "Left Button"}, {"function", "Left Click"}}));
  EXPECT_EQ(d["profiles"][0]["buttons"][5]["function"], "DPI +");
  EXPECT_EQ(d["profiles"][1]["buttons"][3]["function"], "Media Player");
  EXPECT_EQ(d["profiles"][1]["buttons"][5]["function"], "Profile 1");
  EXPECT_EQ(d["profiles"][2]["buttons"][3]["function"], "Copy");
  EXPECT_EQ(d["profiles"][2]["buttons"][5]["function"], "Double Click");
  EXPECT_EQ(d["profiles"][3]["buttons"][6]["function"], "Led Loop");
  EXPECT_EQ(d["dpi"]["stage"], 1);
  EXPECT_EQ(d["dpi"]["stages"][0], (Json{{"dpi", 400}, {"enabled", true}, {"color", "#ff0f0f"}}));
  EXPECT_EQ(d["reportRate"], 1000);
  // pointerSpeed and wheelLines show dpiSpeed and wheelSpeed, as the Others cases confirm.
  EXPECT_EQ(d["pointerSpeed"], 6);
  EXPECT_EQ(d["wheelLines"], 3);
  EXPECT_EQ(d["rapidFireInterval"], 50);
  EXPECT_EQ(d["lighting"]["mode"], "Breathing");
  EXPECT_EQ(d["lighting"]["speed"], 2);
  EXPECT_EQ(d["lighting"]["brightness"], 1);
  EXPECT_EQ(d["lighting"]["direction"], 0);
  EXPECT_EQ(d["lighting"]["symmetry"], false);
  EXPECT_EQ(d["lighting"]["colors"][1], (Json{{"color", "#ff7f0f"}, {"cycle", true}}));
  // 1 currentProfile, 4 profiles × 7 buttons × button and function, 1 dpi.stage, 6 stages × dpi,
  // enabled and color, 4 top-level numbers, 5 lighting values, 7 colours × color and cycle: 99
  // paths.
  EXPECT_EQ(document_.ValuePaths().size(), 1u + 4 * 7 * 2 + 1 + 6 * 3 + 4 + 5 + 7 * 2);
}

// One value both ways: a record holding `field` shows `shown`; storing `shown` into a record
// that holds something else stores `field` back.
struct Conversion {
  // The dotted path the value is shown at and stored through, such as "dpi.stages.3.dpi".
  std::string path;
  // Puts the field value into a copy of the factory record before it is shown.
  std::function<void(ProfileSettings&)> hold;
  Json shown;
  // Checks the record after storing; left null where the shown value would not store back the held
  // field, so the case only checks the showing.
  std::function<bool(const ProfileSettings&)> stored;
};

// Lets gtest print a case by its path and value instead of the raw bytes of its std::function
// members.
void PrintTo(const Conversion& c, std::ostream* os) {
  *os << c.path << " " << JsonText(c.shown);
}

// Each parameter is a whole list of cases, so each list built below is one test instance.
class ConversionTest : public SettingsDocumentTest,
                       public ::testing::WithParamInterface<std::vector<Conversion>> {};

TEST_P(ConversionTest, ShowsAndStores) {
  for (const Conversion& c : GetParam()) {
    SCOPED_TRACE(c.path + " " + JsonText(c.shown));
    ProfileSettings s = factory_;
    c.hold(s);
    EXPECT_EQ(Shown(s, c.path), c.shown);
    if (!c.stored) continue;  // shown, but not a value to store
    // Stores into the untouched factory record rather than s, so the check sees a value written by
    // the edit, not one the hold left there.
    const DocumentEdit edit = Edit(ProfileSettings(factory_), {{c.path, c.shown}});
    EXPECT_EQ(edit.errors, std::vector<DocumentError>{});
    EXPECT_TRUE(c.stored(edit.settings));
  }
}

// Choices 0 to 3 show 125, 250, 500 and 1000 Hz, and storing a rate sets usbSpeed and
// reportRateCode together.
std::vector<Conversion> ReportRates() {
  std::vector<Conversion> cases;
  const int rates[] = {125, 250, 500, 1000};
  for (int choice = 0; choice < 4; ++choice) {
    cases.push_back({"reportRate", [choice](ProfileSettings& s) { s.usbSpeed = choice; },
                     rates[choice],
                     [choice](const ProfileSettings& s) {
                       return s.usbSpeed == choice && s.reportRateCode == ReportRateCodeFor(choice);
                     }});
  }
  // A choice the page cannot make polls as slowly as choice 0.
  cases.push_back({"reportRate", [](ProfileSettings& s) { s.usbSpeed = 9; }, 125, nullptr});
  return cases;
}

std::vector<Conversion> Dpis() {
  // The DPI the performance page shows for each stored stage value.
  const int shown[] = {200,  400,  600,  800,  1000, 1200, 1400, 1600, 1800,
                       2000, 2400, 3200, 4000, 4800, 5600, 6400, 7200};
  std::vector<Conversion> cases;
  // The stored stage value indexes the table: v = 3 shows 800 and v = 10 shows 2400.
  for (int v = 0; v <= 16; ++v) {
    cases.push_back({"dpi.stages.3.dpi",
                     [v](ProfileSettings& s) { s.dpiStageValue[3] = static_cast<uint8_t>(v); },
                     shown[v], [v](const ProfileSettings& s) { return s.dpiStageValue[3] == v; }});
  }
  // Values a file may hold beyond the slider.
  cases.push_back(
      {"dpi.stages.3.dpi", [](ProfileSettings& s) { s.dpiStageValue[3] = 17; }, 200, nullptr});
  // 255 shows 12800, which storing refuses since the DPI refusal offers nothing above 7200; 17
  // above shows 200, which would store as 0.
  cases.push_back(
      {"dpi.stages.3.dpi", [](ProfileSettings& s) { s.dpiStageValue[3] = 255; }, 12800, nullptr});
  return cases;
}

std::vector<Conversion> Colors() {
  // Levels here run from 0 to 15 and show inverted, as (15 − level) × 16 + 15: level 0 shows ff,
  // 15 shows 0f and 7 shows 8f, hence "#ff0f8f" for (0, 15, 7).
  auto levels = [](int r, int g, int b) {
    return [=](const ProfileSettings& s) {
      const ColorLevels& c = s.ledUserColor[4];
      return c.r == r && c.g == g && c.b == b && s.ledUserColorRef[4] == ColorRefFromLevels(c);
    };
  };
  auto hold = [](int r, int g, int b) {
    return [=](ProfileSettings& s) { s.ledUserColor[4] = {r, g, b}; };
  };
  return {
      {"lighting.colors.4.color", hold(0, 15, 7), "#ff0f8f", levels(0, 15, 7)},
      {"lighting.colors.4.color", hold(0, 0, 0), "#ffffff", levels(0, 0, 0)},
      {"lighting.colors.4.color", hold(15, 15, 15), "#0f0f0f", levels(15, 15, 15)},
      {"dpi.stages.5.color",
       [](ProfileSettings& s) {
         s.dpiStageColor[5] = {3, 9, 12};
       },
       "#cf6f3f",
       [](const ProfileSettings& s) {
         // (3, 9, 12) shows cf, 6f and 3f; the reference packs those bytes with red lowest, giving
         // 0x3F6FCF.
         return s.dpiStageColor[5].r == 3 && s.dpiStageColor[5].g == 9 &&
                s.dpiStageColor[5].b == 12 && s.dpiStageColorRef[5] == 0x3F6FCF;
       }},
  };
}

// A picked channel keeps only its high nibble, inverted: AB gives 15 − 10 = 5 and shows back as
// af, and 10 gives 14, shown as 1f, so the low nibble is lost; uppercase input is accepted.
TEST_F(SettingsDocumentTest, ColoursAreStoredAsTheColourChooserStoresThem) {
  struct Case {
    Json picked;
    ColorLevels levels;
    Json shown;
  };
  const Case cases[] = {
      {"#AB12FF", {5, 14, 0}, "#af1fff"},
      {"#000000", {15, 15, 15}, "#0f0f0f"},
      {"#ffffff", {0, 0, 0}, "#ffffff"},
      {"#10f0ef", {14, 0, 1}, "#1fffef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(JsonText(c.picked));
    const DocumentEdit edit = Edit(factory_, {{"dpi.stages.2.color", c.picked}});
    EXPECT_EQ(edit.errors, std::vector<DocumentError>{});
    const ColorLevels& stored = edit.settings.dpiStageColor[2];
    EXPECT_EQ(std::make_tuple(stored.r, stored.g, stored.b),
              std::make_tuple(c.levels.r, c.levels.g, c.levels.b));
    EXPECT_EQ(Shown(edit.settings, "dpi.stages.2.color"), c.shown);
  }
}

// Mode m from 1 to 13 shows names[m − 1], so 3 is "Tail"; 0 and 14 show as numbers and store back,
// while 200 only shows, as a mode number of 15 is already refused.
std::vector<Conversion> LightingModes() {
  const char* names[] = {"Breathing", "Static",       "Tail",    "Space",  "Star",
                         "Neon",      "Rainbow Wave", "Flicker", "Galaxy", "Flow",
                         "Random",    "Response",     "LED Off"};
  std::vector<Conversion> cases;
  for (int mode = 0; mode <= 14; ++mode) {
    // Modes the menu does not offer go by their number.
    const Json shown = mode >= 1 && mode <= 13 ? Json(names[mode - 1]) : Json(mode);
    cases.push_back({"lighting.mode",
                     [mode](ProfileSettings& s) { s.ledType = static_cast<uint8_t>(mode); }, shown,
                     [mode](const ProfileSettings& s) { return s.ledType == mode; }});
  }
  cases.push_back({"lighting.mode", [](ProfileSettings& s) { s.ledType = 200; }, 200, nullptr});
  return cases;
}

std::vector<Conversion> Others() {
  return {
      {"currentProfile", [](ProfileSettings& s) { s.currentProfile = 3; }, 3,
       [](const ProfileSettings& s) { return s.currentProfile == 3; }},
      {"dpi.stage", [](ProfileSettings& s) { s.dpiLevel = 4; }, 4,
       [](const ProfileSettings& s) { return s.dpiLevel == 4; }},
      {"dpi.stages.2.enabled", [](ProfileSettings& s) { s.dpiStageEnabled[2] = 0; }, false,
       [](const ProfileSettings& s) { return s.dpiStageEnabled[2] == 0; }},
      {"pointerSpeed", [](ProfileSettings& s) { s.dpiSpeed = 11; }, 11,
       [](const ProfileSettings& s) { return s.dpiSpeed == 11; }},
      {"wheelLines", [](ProfileSettings& s) { s.wheelSpeed = 1; }, 1,
       [](const ProfileSettings& s) { return s.wheelSpeed == 1; }},
      {"rapidFireInterval", [](ProfileSettings& s) { s.fireTime = 8; }, 8,
       [](const ProfileSettings& s) { return s.fireTime == 8; }},
      {"rapidFireInterval", [](ProfileSettings& s) { s.fireTime = 300; }, 300,
       [](const ProfileSettings& s) { return s.fireTime == 300; }},
      {"lighting.speed", [](ProfileSettings& s) { s.ledCycleTime = 5; }, 5,
       [](const ProfileSettings& s) { return s.ledCycleTime == 5; }},
      {"lighting.brightness", [](ProfileSettings& s) { s.ledBrightness = 6; }, 6,
       [](const ProfileSettings& s) { return s.ledBrightness == 6; }},
      {"lighting.direction", [](ProfileSettings& s) { s.ledFeatureDirection = 3; }, 3,
       [](const ProfileSettings& s) { return s.ledFeatureDirection == 3; }},
      {"lighting.symmetry", [](ProfileSettings& s) { s.ledFeatureSymmetry = 1; }, true,
       [](const ProfileSettings& s) { return s.ledFeatureSymmetry == 1; }},
      {"lighting.colors.6.cycle", [](ProfileSettings& s) { s.cycleColorEnable[6] = 0; }, false,
       [](const ProfileSettings& s) { return s.cycleColorEnable[6] == 0; }},
      {"profiles.3.buttons.2.function", [](ProfileSettings& s) { s.buttonFunction[3][2] = 257; },
       "Macro: Shooter/Spray",
       [](const ProfileSettings& s) {
         // Storing a function also writes the button's companion: 0 for this macro code, and 1 for
         // code 31 below, inside the 23 to 32 run the function-name test gives companion 1.
         return s.buttonFunction[3][2] == 257 && s.buttonMacro[3][2] == 0;
       }},
      {"profiles.1.buttons.2.function", [](ProfileSettings& s) { s.buttonFunction[1][2] = 31; },
       "Play/Pause",
       [](const ProfileSettings& s) {
         return s.buttonFunction[1][2] == 31 && s.buttonMacro[1][2] == 1;
       }},
  };
}

// Five instances, one per list; the scoped trace names the failing case within its list.
INSTANTIATE_TEST_SUITE_P(Values, ConversionTest,
                         ::testing::Values(ReportRates(), Dpis(), Colors(), LightingModes(),
                                           Others()));

TEST_F(SettingsDocumentTest, PartsAndWholeDocumentsStore) {
  // Paths at three depths: a stage object, the whole document and a button object. Keys an object
  // leaves out keep their values, and 800 stores as stage value 3, its index in the DPI table.
  const DocumentEdit edit =
      Edit(factory_, {{"dpi.stages.1", {{"dpi", 800}, {"enabled", true}}},
                      {"", {{"lighting", {{"speed", 4}, {"symmetry", true}}}, {"wheelLines", 7}}},
                      {"profiles.0.buttons.3", {{"function", "Rapid Fire"}}}});
  EXPECT_EQ(edit.errors, std::vector<DocumentError>{});
  EXPECT_EQ(edit.settings.dpiStageValue[1], 3);
  EXPECT_EQ(edit.settings.ledCycleTime, 4);
  EXPECT_EQ(edit.settings.ledFeatureSymmetry, 1);
  EXPECT_EQ(edit.settings.wheelSpeed, 7);
  EXPECT_EQ(edit.settings.buttonFunction[0][3], 14);
  // A later value for the same place wins.
  EXPECT_EQ(Edit(factory_, {{"reportRate", 500}, {"reportRate", 1000}}).settings.usbSpeed, 3);
}

// Any record, however odd, goes back unchanged through the document it shows.
TEST_F(SettingsDocumentTest, WhatItShowsStoresBackUnchanged) {
  // Renders each record and stores the whole rendering back into that same record. The odd record
  // holds values the menus never produce, several of which, such as stage value 255 or mode 200,
  // would not store into a different record, so the round trip needs a value equal to what the
  // record already shows to leave its field untouched. It also has every stage and cycle colour
  // disabled, which the rules refuse only when an edit brings it about.
  ProfileSettings odd = factory_;
  const int32_t codes[] = {0, 7, 11, 18, 41, 49, 50, 255, 256, 257, 258, 1000, -5, 9999};
  // Code i goes to profile i % 4, button i / 4, so the 14 codes fill buttons 0 to 3; 9999, at i =
  // 13, lands on profile 1, button 3.
  for (size_t i = 0; i < std::size(codes); ++i)
    odd.buttonFunction[i % 4][i / 4] = codes[i];
  odd.buttonMacro[0][1] = 7;  // a companion no menu stores
  odd.dpiStageValue = {0, 17, 18, 20, 255, 16};
  odd.dpiLevel = 9;
  odd.dpiStageEnabled = {0, 0, 0, 0, 0, 0};
  odd.ledType = 200;
  odd.ledBrightness = 7;
  odd.ledFeatureDirection = -2;
  odd.ledFeatureSymmetry = 5;
  odd.cycleColorEnable = {0, 0, 0, 0, 0, 0, 0};
  odd.dpiSpeed = 0;
  odd.wheelSpeed = 200;
  odd.usbSpeed = 7;
  odd.fireTime = 0;
  odd.currentProfile = 2;
  odd.ledUserColor[3] = {-1, 16, 300};
  for (const ProfileSettings& s : {factory_, odd}) {
    const DocumentEdit edit = Edit(s, {{"", document_.Render(s)}});
    EXPECT_EQ(edit.errors, std::vector<DocumentError>{});
    EXPECT_EQ(SavedForm(edit.settings), SavedForm(s));
  }
}

// A value the edit must refuse: where it is stored, the path the single error names, and the start
// of its message.
struct Refusal {
  std::string path;
  Json value;
  std::string error_path;
  std::string message_start;
};

TEST_F(SettingsDocumentTest, RefusesWhatTheSettingsCannotTake) {
  // The error path goes as deep as the path stays valid: dpi.stages.6.dpi stops at the bad index,
  // an index with a leading zero is no index, and an empty segment leaves "dpi.". Integers must be
  // JSON integers, and 2^63 is reported with all its digits.
  const Refusal cases[] = {
      {"nope", 1, "nope",
       "is not a setting; the document has currentProfile, profiles, dpi, reportRate, "
       "pointerSpeed, wheelLines, rapidFireInterval or lighting"},
      {"", {{"dpi", {{"level", 1}}}}, "dpi.level", "is not a setting; dpi has stage or stages"},
      {"dpi.stages.6.dpi", 800, "dpi.stages.6", "dpi.stages has 6 entries, 0 to 5"},
      {"dpi.stages.01x", 800, "dpi.stages.01x", "dpi.stages has 6 entries"},
      {"dpi.stages.01.dpi", 800, "dpi.stages.01", "dpi.stages has 6 entries"},
      {"dpi..stage", 1, "dpi.", "is not a setting"},
      {"reportRate.hz", 1, "reportRate.hz", "reportRate is a single value"},
      {"currentProfile", 4, "currentProfile", "expects an integer from 0 to 3, not 4"},
      {"currentProfile", -1, "currentProfile", "expects an integer from 0 to 3, not -1"},
      {"currentProfile", "2", "currentProfile", "expects an integer, not \"2\""},
      {"currentProfile", 2.0, "currentProfile", "expects an integer, not 2.0"},
      {"currentProfile", uint64_t{9223372036854775808u}, "currentProfile",
       "expects an integer from 0 to 3, not 9223372036854775808"},
      {"reportRate", 300, "reportRate",
       "expects a report rate in Hz, 125, 250, 500 or 1000, not 300"},
      {"dpi.stages.0.dpi", 1500, "dpi.stages.0.dpi",
       "expects a DPI the mouse offers, 200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000, "
       "2400, 3200, 4000, 4800, 5600, 6400 or 7200, not 1500"},
      {"dpi.stages.0.enabled", 1, "dpi.stages.0.enabled", "expects true or false, not 1"},
      {"dpi.stages.0.color", "red", "dpi.stages.0.color",
       "expects a colour as \"#rrggbb\", not \"red\""},
      {"dpi.stages.0.color", "#ff00", "dpi.stages.0.color", "expects a colour"},
      {"dpi.stages.0.color", "#gg0000", "dpi.stages.0.color", "expects a colour"},
      {"pointerSpeed", 0, "pointerSpeed", "expects an integer from 1 to 11, not 0"},
      {"wheelLines", 12, "wheelLines", "expects an integer from 1 to 11, not 12"},
      {"rapidFireInterval", 7, "rapidFireInterval", "expects an integer from 8 to 300, not 7"},
      {"lighting.mode", "Rainbow", "lighting.mode",
       "expects a lighting mode, \"Breathing\", \"Static\", \"Tail\""},
      {"lighting.mode", 15, "lighting.mode", "expects a lighting mode"},
      {"lighting.brightness", 7, "lighting.brightness", "expects an integer from 0 to 6, not 7"},
      {"lighting.speed", 6, "lighting.speed", "expects an integer from 0 to 5, not 6"},
      {"lighting.direction", 4, "lighting.direction", "expects an integer from 0 to 3, not 4"},
      {"profiles.0.buttons.0.button", "Other", "profiles.0.buttons.0.button",
       "is the button's name, \"Left Button\", and cannot be changed"},
      {"profiles.0.buttons.7",
       {{"function", "Off"}},
       "profiles.0.buttons.7",
       "profiles.0.buttons has 7 entries, 0 to 6"},
      {"profiles.1.buttons.3.function", "Rapid fire", "profiles.1.buttons.3.function",
       "no function is named \"Rapid fire\""},
      {"profiles.1.buttons.3.function", "Macro: Shooter/Gone", "profiles.1.buttons.3.function",
       "the macro library holds no \"Macro: Shooter/Gone\""},
      {"profiles", Json::array({{}, {}, {}}), "profiles",
       "expects an array of 4 entries, not 3 entries"},
      {"profiles.2.buttons", Json::array(), "profiles.2.buttons",
       "expects an array of 7 entries, not 0 entries"},
      {"dpi", 5, "dpi", "expects an object with stage or stages, not 5"},
      {"", Json::array(), "(the document)", "expects an object with currentProfile, profiles"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.path + "=" + JsonText(c.value));
    const DocumentEdit edit = Edit(factory_, {{c.path, c.value}});
    // Exactly one error per case, so a refusal at one place causes no others.
    ASSERT_EQ(edit.errors.size(), 1u);
    EXPECT_EQ(edit.errors[0].path, c.error_path);
    EXPECT_TRUE(edit.errors[0].message.starts_with(c.message_start)) << edit.errors[0].message;
  }
}

TEST_F(SettingsDocumentTest, EveryRefusalIsReported) {
  // Refusals do not stop the edit: all three come back, in the order the keys appear, which
  // ordered_json keeps.
  const DocumentEdit edit =
      Edit(factory_, {{"", {{"reportRate", 1}, {"pointerSpeed", 0}, {"x", 1}}}});
  ASSERT_EQ(edit.errors.size(), 3u);
  EXPECT_EQ(edit.errors[0].path, "reportRate");
  EXPECT_EQ(edit.errors[1].path, "pointerSpeed");
  EXPECT_EQ(edit.errors[2].path, "x");
}

// The rules the window keeps while the user edits.
struct Rule {
  std::string name;
  std::function<void(ProfileSettings&)> before;
  std::vector<std::pair<std::string, Json>> values;
  std::vector<DocumentError> errors;
  std::function<bool(const ProfileSettings&)> after;
};

// The factory record has stage 1 in force, so disabling stage 1 moves on to 2. The stage refusal
// lists 3 among the disabled because the check runs on the edit's end state after both values;
// likewise Left Click may leave a button if another takes it, and a profile the edit does not
// touch is not checked even when its first button is not Left Click.
TEST_F(SettingsDocumentTest, KeepsTheWindowsRules) {
  // Builds a check that the stage in force is the given one.
  auto stage = [](int level) {
    return [=](const ProfileSettings& s) { return s.dpiLevel == level; };
  };
  const std::vector<Rule> rules = {
      {"NewModeStartsInTheFirstDirection",
       [](ProfileSettings& s) { s.ledFeatureDirection = 2; },
       {{"lighting.mode", "Tail"}},
       {},
       [](const ProfileSettings& s) { return s.ledType == 3 && s.ledFeatureDirection == 0; }},
      {"ADirectionGivenWithTheModeStays",
       [](ProfileSettings& s) { s.ledFeatureDirection = 2; },
       {{"lighting", {{"mode", "Tail"}, {"direction", 2}}}},
       {},
       [](const ProfileSettings& s) { return s.ledType == 3 && s.ledFeatureDirection == 2; }},
      {"TheSameModeKeepsTheDirection",
       [](ProfileSettings& s) { s.ledFeatureDirection = 2; },
       {{"lighting.mode", "Breathing"}},
       {},
       [](const ProfileSettings& s) { return s.ledFeatureDirection == 2; }},
      {"DisablingTheStageInForceMovesOn",
       [](ProfileSettings&) {},
       {{"dpi.stages.1.enabled", false}},
       {},
       stage(2)},
      {"ThatMoveWrapsAround",
       [](ProfileSettings& s) {
         // Stage 4 in force with only stages 1 and 4 enabled: disabling 4 finds no enabled stage
         // after it and wraps to 1.
         s.dpiLevel = 4;
         s.dpiStageEnabled = {0, 1, 0, 0, 1, 0};
       },
       {{"dpi.stages.4.enabled", false}},
       {},
       stage(1)},
      {"AStageMustBeEnabled",
       [](ProfileSettings&) {},
       {{"dpi.stage", 3}, {"dpi.stages.3.enabled", false}},
       {{"dpi.stage", "stage 3 is not enabled; the enabled stages are 0, 1, 2, 4 or 5"}},
       nullptr},
      {"OneStageStaysEnabled",
       [](ProfileSettings& s) { s.dpiStageEnabled = {0, 1, 0, 0, 0, 0}; },
       {{"dpi.stages.1.enabled", false}},
       {{"dpi.stages", "at least one DPI stage must stay enabled"}},
       nullptr},
      {"OneColourStaysInTheCycle",
       [](ProfileSettings& s) { s.cycleColorEnable = {0, 0, 1, 0, 0, 0, 0}; },
       {{"lighting.colors.2.cycle", false}},
       {{"lighting.colors", "at least one colour must take part in the colour cycle"}},
       nullptr},
      {"OneButtonKeepsLeftClick",
       [](ProfileSettings&) {},
       {{"profiles.1.buttons.0.function", "Right Click"}},
       {{"profiles.1.buttons", "At least one button must be configured as \"Left Click\"!"}},
       nullptr},
      {"LeftClickMayMove",
       [](ProfileSettings&) {},
       {{"profiles.1.buttons.0.function", "Right Click"},
        {"profiles.1.buttons.4.function", "Left Click"}},
       {},
       [](const ProfileSettings& s) {
         return s.buttonFunction[1][0] == 2 && s.buttonFunction[1][4] == 1;
       }},
      {"AProfileLeftAloneIsNotChecked",
       [](ProfileSettings& s) { s.buttonFunction[3][0] = 2; },
       {{"profiles.0.buttons.3.function", "Rapid Fire"}},
       {},
       [](const ProfileSettings& s) { return s.buttonFunction[0][3] == 14; }},
  };
  for (const Rule& r : rules) {
    SCOPED_TRACE(r.name);
    ProfileSettings before = factory_;
    r.before(before);
    const DocumentEdit edit = Edit(before, r.values);
    // Errors are compared whole, path and message, and a rule's error names the collection it
    // covers, such as dpi.stages, rather than one entry.
    EXPECT_EQ(edit.errors, r.errors);
    if (r.after) {
      EXPECT_TRUE(r.after(edit.settings));
    }
  }
}

}  // namespace
}  // namespace devero::cli
