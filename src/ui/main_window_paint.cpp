/*
 * Paints the main window in one pass for whichever of the four pages is showing. The page's normal
 * picture goes down first, then rectangles copied from its over and down pictures for the hovered
 * control and for each control whose state is on, then the header and the Apply progress bar, and
 * last the text labels on top. Every copied piece is the rectangle of a skin table entry looked up
 * by index, and an index outside its table paints nothing. The function-field helpers turn a
 * button's stored function code into a function name, a macro name or the missing-macro text, and
 * the label pass uses them for each button's field.
 */
#include "ui/main_window_paint.h"

#include <algorithm>
#include <string>

#include "device/function_codes.h"
#include "macro/lighting_mode_names.h"
#include "platform/text/utf.h"
#include "ui/advanced_controls.h"
#include "ui/dpi_numbers.h"
#include "ui/lighting_controls.h"
#include "ui/lighting_page_paint.h"
#include "ui/macro_controls.h"
#include "ui/main_controls.h"
#include "ui/page_pictures.h"
#include "ui/skin_painter.h"
#include "ui/slider.h"

namespace devero::ui {
namespace {

// Converts the UTF-16 strings held by the skin, settings and library into the QString the Qt
// drawing calls take.
QString Q(const std::u16string& s) {
  return QString::fromStdU16String(s);
}

template <size_t N>
const SkinEntry* At(const std::array<SkinEntry, N>& table, int64_t index) {
  // Bounds-checked lookup: a negative index, or one at or past N, yields null. A computed index,
  // such as a level plus a first-entry offset, that runs off the table therefore paints nothing
  // instead of reading past it.
  if (index < 0 || index >= static_cast<int64_t>(N)) return nullptr;
  return &table[static_cast<size_t>(index)];
}

template <size_t N>
void Copy(QPainter& p, const StatePicture& look, const std::array<SkinEntry, N>& table,
          int64_t index) {
  // Copies the entry's rectangle from `look` onto the painter, and skips indices the table lacks.
  if (const SkinEntry* e = At(table, index)) CopyControl(p, look, *e);
}

int Hover(const MainViewState& v) {
  // Each page keeps its own hovered entry. Any page value other than the first three reads the
  // lighting page's entry, matching the default branches used everywhere else in this file.
  switch (v.page) {
    case kMainPage:
      return v.hoverMain;
    case kAdvancedPage:
      return v.hoverAdvanced;
    case kMacroPage:
      return v.hoverMacro;
    default:
      return v.hoverLighting;
  }
}

void PaintHovered(QPainter& p, PagePictures& im, const MainPaintInput& in) {
  const MainViewState& v = in.view;
  const int h = Hover(v);
  if (h == kNoEntry) return;
  // The down picture is used while the button is held on the main or macro page, and for any
  // hovered advanced control that is not a slider. Hovered sliders, lighting entries, and
  // unpressed main and macro entries take the over picture.
  const bool from_down = (v.pressed && (v.page == kMainPage || v.page == kMacroPage)) ||
                         (v.page == kAdvancedPage && !AdvancedControl::IsSlider(h));
  const StatePicture& source = from_down ? im.down() : im.over();
  switch (v.page) {
    case kMainPage:
      Copy(p, source, in.skin.main, h);
      break;
    case kAdvancedPage:
      Copy(p, source, in.skin.advanced, h);
      break;
    case kMacroPage:
      Copy(p, source, in.skin.macro, h);
      break;
    default:
      Copy(p, source, in.skin.lighting, h);
      break;
  }
}

void PaintSlider(QPainter& p, PagePictures& im, const SkinEntry& e, SliderMode mode,
                 const ProfileSettings& s) {
  const SliderSpec& spec = SliderSpecFor(mode);
  // The filled part of the track runs `drawn` pixels from the entry's left edge, worked out from
  // the stored setting and the entry's full width. The knob is placed at the end of that fill,
  // shifted by the spec's offsets.
  const int64_t drawn = SliderDrawnWidth(mode, SliderStoredValue(mode, s), e.width);
  CopyControl(p, im.down(), EntryRect(e.x, e.y, drawn, e.height));
  DrawKnob(p, im.knob(), e.x + drawn + spec.knob_dx, e.y + spec.knob_dy);
}

void PaintMainStates(QPainter& p, PagePictures& im, const MainPaintInput& in) {
  // A button's function field and its name light up together.
  const int h = in.view.hoverMain;
  // n, the product's key count, bounds which entries count as a button's field or name. A negative
  // result means h is neither, so nothing extra is copied.
  const int n = in.product.keyNum;
  if (const int b = MainControl::ButtonOfField(h, n); b >= 0)
    Copy(p, im.down(), in.skin.main, MainControl::ButtonName(b));
  if (const int b = MainControl::ButtonOfName(h, n); b >= 0)
    Copy(p, im.down(), in.skin.main, MainControl::FunctionField(b));
}

void PaintAdvancedStates(QPainter& p, PagePictures& im, const MainPaintInput& in) {
  const ProfileSettings& s = in.settings;
  using A = AdvancedControl;
  const auto& t = in.skin.advanced;
  // The current DPI level's card is shown pressed at kFirstStageCard + dpiLevel, so level 0 lights
  // the first card. A level past the table copies nothing.
  Copy(p, im.down(), t, int64_t{A::kFirstStageCard} + s.dpiLevel);
  for (int k = 0; k < kDpiStageCount; ++k) {
    // Each stage's swatch is filled with its stored colour. A stage whose entry rectangle is empty
    // gets no fill.
    const QRect swatch = EntryRect(t[static_cast<size_t>(A::kFirstStageColour + k)]);
    if (!swatch.isEmpty())
      p.fillRect(swatch, FromColorRef(s.dpiStageColorRef[static_cast<size_t>(k)]));
    // A nonzero enabled flag shows that stage's switch as pressed.
    if (s.dpiStageEnabled[static_cast<size_t>(k)] != 0)
      Copy(p, im.down(), t, A::kFirstStageSwitch + k);
  }
  // The sliders take their entries from their specs; the DPI slider has a fixed full width.
  for (SliderMode mode : {SliderMode::kDpiValue, SliderMode::kDpiSpeed, SliderMode::kWheelSpeed,
                          SliderMode::kFireTime}) {
    PaintSlider(p, im, t[static_cast<size_t>(SliderSpecFor(mode).entry)], mode, s);
  }
  // One usbSpeed value selects a pressed entry in both the long and the short report-rate rows, so
  // the two always agree.
  Copy(p, im.down(), t, int64_t{A::kFirstReportRate} + s.usbSpeed);
  Copy(p, im.down(), t, int64_t{A::kFirstShortReportRate} + s.usbSpeed);
}

void PaintMacroStates(QPainter& p, PagePictures& im, const MainPaintInput& in) {
  const MainViewState& v = in.view;
  if (v.recording) Copy(p, im.down(), in.skin.macro, MacroControl::kRecord);
  // The repeat-mode choice shows only while a macro is selected and its group is unlocked. A mode
  // with no control maps to a negative index and is skipped.
  if (!v.groupLocked && v.macroSelected) {
    const int choice = MacroControl::OfRepeatMode(v.selectedRepeatMode);
    if (choice >= 0) Copy(p, im.down(), in.skin.macro, choice);
  }
}

void PaintHeader(QPainter& p, PagePictures& im, const MainPaintInput& in) {
  const MainViewState& v = in.view;
  const int tab = MainControl::TabOfPage(v.page);
  for (int i = 0; i < kHeaderEntries; ++i) {
    const bool hovered = v.hoverMain == i;
    const StatePicture* source = nullptr;
    // The active page's tab and the current language's button stay pressed whatever the pointer
    // does. The profile button is pressed while its menu is open and otherwise only lit on hover,
    // never pressed by a click. Every other header entry follows hover and the pressed flag.
    if (i == tab || (i == MainControl::kChinese && v.languageIsEnglish == 0) ||
        (i == MainControl::kEnglish && v.languageIsEnglish != 0)) {
      source = &im.down();
    } else if (i == MainControl::kProfile) {
      if (v.profileMenuOpen) {
        source = &im.down();
      } else if (hovered) {
        source = &im.over();
      }
    } else if (hovered) {
      source = v.pressed ? &im.down() : &im.over();
    }
    // An entry with no source keeps the look of the normal picture drawn first.
    if (source != nullptr) CopyControl(p, *source, in.skin.main[static_cast<size_t>(i)]);
  }
}

void Label(QPainter& p, const QFont& font, const SkinEntry& e, const std::u16string& text,
           const QColor& color = kLabelWhite) {
  // Centres the text in the entry's rectangle, in white unless a colour is given.
  DrawCentredLabel(p, font, color, e.x, e.y, e.width, e.height, Q(text));
}

// A download in progress: the Apply control pressed, with a bar along its lower edge.
void PaintApplyProgress(QPainter& p, PagePictures& im, const MainPaintInput& in) {
  const int progress = in.view.applyProgress;
  // A negative value means no download is running, so the Apply control keeps the look PaintHeader
  // gives it.
  if (progress < 0) return;
  const SkinEntry& e = in.skin.main[MainControl::kApply];
  CopyControl(p, im.down(), e);
  const QRect r = EntryRect(e);
  if (r.isEmpty()) return;
  // The bar is a tenth of the control's height, at least 2 pixels, and is inset by that size from
  // the left, right and bottom. For a 120 × 40 rectangle, bar is 4, the track is 112 wide, and it
  // leaves 4 rows below it.
  const int bar = std::max(2, r.height() / 10);
  const QRect track(r.left() + bar, r.bottom() - 2 * bar + 1, r.width() - 2 * bar, bar);
  p.fillRect(track, QColor(255, 255, 255, 60));
  // The fill scales in parts per thousand and is capped at 1000. For example, progress 250 on the
  // 112-pixel track fills 28 pixels.
  p.fillRect(QRect(track.left(), track.top(), track.width() * std::min(progress, 1000) / 1000,
                   track.height()),
             QColor(255, 255, 255));
}

void HeaderLabels(QPainter& p, const MainPaintInput& in) {
  for (int i = 0; i < kHeaderEntries; ++i) {
    const SkinEntry& e = in.skin.main[static_cast<size_t>(i)];
    // A non-empty applyLabel replaces the Apply entry's skin label.
    if (i == MainControl::kApply && !in.view.applyLabel.empty()) {
      Label(p, in.font, e, in.view.applyLabel);
    } else if (i == MainControl::kProfile) {
      const int profile = in.settings.currentProfile;
      const bool valid = profile >= 0 && profile < kProfileCount;
      // The profile entry shows the name of the current profile's switch function. A profile
      // outside 0..kProfileCount-1 falls back to the skin label.
      Label(p, in.font, e,
            valid ? in.skin.functionNames[static_cast<size_t>(ProfileFunctionCode(profile))]
                  : e.label);
    } else {
      Label(p, in.font, e, e.label);
    }
  }
}

void MainLabels(QPainter& p, const MainPaintInput& in) {
  const int n = in.product.keyNum;
  const int profile = in.settings.currentProfile;
  for (int i = kHeaderEntries; i < kMainEntries; ++i) {
    const SkinEntry& e = in.skin.main[static_cast<size_t>(i)];
    // Entries from kFirstFunctionField up to FunctionField(n) are the function fields of the
    // product's n buttons. All later entries keep their skin labels.
    if (i < MainControl::FunctionField(n)) {
      const int button = i - MainControl::kFirstFunctionField;
      // A field whose profile is invalid, or whose button is past the settings' slots, draws no
      // text at all.
      if (profile < 0 || profile >= kProfileCount || button >= kSlotCount) continue;
      const int32_t code =
          in.settings.buttonFunction[static_cast<size_t>(profile)][static_cast<size_t>(button)];
      // The hovered field shows its full text and the others are cut short.
      const std::u16string text = FunctionFieldLabel(
          code, in.skin, in.library, in.view.languageIsEnglish, in.view.hoverMain == i);
      // A code naming a macro the library no longer has is drawn in red. The text is left-aligned
      // kFunctionTextOffset pixels into the field.
      DrawLeftLabel(p, in.font, NamesMissingMacro(code, in.library) ? kValueRed : kLabelWhite,
                    int64_t{e.x} + kFunctionTextOffset, e.y, e.height, Q(text));
    } else {
      Label(p, in.font, e, e.label);
    }
  }
}

void AdvancedLabels(QPainter& p, const MainPaintInput& in) {
  const ProfileSettings& s = in.settings;
  using A = AdvancedControl;
  // Only entries up to the last stage colour carry labels, so the loop stops there.
  for (int i = 0; i <= A::kLastStageColour; ++i) {
    const SkinEntry& e = in.skin.advanced[static_cast<size_t>(i)];
    // The three speed settings are drawn as numbers in red.
    if (i == A::kPointerSpeedValue || i == A::kScrollSpeedValue || i == A::kRapidFireValue) {
      const long long value = i == A::kPointerSpeedValue  ? s.dpiSpeed
                              : i == A::kScrollSpeedValue ? s.wheelSpeed
                                                          : s.fireTime;
      Label(p, in.font, e, ToU16(value), kValueRed);
    } else if (A::In(i, A::kFirstStageDpi, A::kLastStageDpi)) {
      const int stage = i - A::kFirstStageDpi;
      // Only six stages exist: the seventh number has nothing to show.
      if (stage >= kDpiStageCount) continue;
      // The stored stage value is turned into the DPI shown. The current level's number is red,
      // the others white.
      const int dpi = DpiShownForStageValue(s.dpiStageValue[static_cast<size_t>(stage)]);
      Label(p, in.font, e, ToU16(dpi), stage == s.dpiLevel ? kValueRed : kLabelWhite);
    } else {
      Label(p, in.font, e, e.label);
    }
  }
}

void MacroLabels(QPainter& p, const MainPaintInput& in) {
  const bool english = in.view.languageIsEnglish != 0;
  for (int i = 0; i < kMacroEntries; ++i) {
    const SkinEntry& e = in.skin.macro[static_cast<size_t>(i)];
    if (i == MacroControl::kRecord) {
      // The record control's text follows the recording flag and the language. The non-English
      // branch uses fixed strings.
      const char16_t* text = in.view.recording ? (english ? u"Stop" : u"\u505C\u6B62")
                                               : (english ? u"Record" : u"\u5F55\u5236");
      Label(p, in.font, e, text);
    } else {
      Label(p, in.font, e, e.label);
    }
  }
}

void LightingLabels(QPainter& p, const MainPaintInput& in) {
  const int mode = in.settings.ledType;
  for (int i = 0; i < kLightingEntries; ++i) {
    const SkinEntry& e = in.skin.lighting[static_cast<size_t>(i)];
    // Labels that the current mode or the product's key count does not use are skipped.
    if (!LightingLabelShown(i, mode, in.product.keyNum)) continue;
    if (i == LightingControl::kMode) {
      Label(p, in.font, e, LightingModeName(mode, in.view.languageIsEnglish));
    } else if (i == LightingControl::kBrightnessSlider || i == LightingControl::kSpeedSlider) {
      // Slider labels are centred in the entry's width less 30 pixels.
      DrawCentredLabel(p, in.font, kLabelWhite, e.x, e.y, int64_t{e.width} - 30, e.height,
                       Q(e.label));
    } else {
      Label(p, in.font, e, e.label);
    }
  }
}

}  // namespace

std::u16string_view MissingMacroText(int language_is_english) {
  return language_is_english != 0 ? u"Macro missing" : u"\u5B8F\u4E0D\u5B58\u5728";
}

bool NamesMissingMacro(int32_t code, const MacroLibraryState& library) {
  // The group count is clamped to 0..kMaxGroups before the lookup, so an out-of-range count cannot
  // index past groupMacroCounts. Codes below kFirstGroupMacroCode are never reported missing.
  const int groups = std::clamp(library.groupCount, 0, kMaxGroups);
  return code >= kFirstGroupMacroCode && !GroupMacroExists(code, groups, [&](int g) {
           return library.groupMacroCounts[static_cast<size_t>(g)];
         });
}

std::u16string FunctionFieldText(int32_t code, const MainWindowSkin& skin,
                                 const MacroLibraryState& library, int language_is_english) {
  // Codes 0..kFunctionNameCount-1 index the skin's function names. Negative codes and codes
  // between the two ranges yield an empty string.
  if (code >= 0 && code < kFunctionNameCount) return skin.functionNames[static_cast<size_t>(code)];
  if (code < kFirstGroupMacroCode) return {};
  // The existence check runs first, so the name lookup below indexes only a group and place that
  // the library has.
  if (NamesMissingMacro(code, library))
    return std::u16string(MissingMacroText(language_is_english));
  return library
      .macroNames[static_cast<size_t>(GroupOfCode(code))][static_cast<size_t>(MacroOfCode(code))];
}

std::u16string FunctionFieldLabel(int32_t code, const MainWindowSkin& skin,
                                  const MacroLibraryState& library, int language_is_english,
                                  bool hovered) {
  std::u16string text = FunctionFieldText(code, skin, library, language_is_english);
  // The cut counts UTF-16 code units: a 20-unit name shows its first 15 unless hovered.
  if (!hovered && text.size() > kFunctionTextCut) text.resize(kFunctionTextCut);
  return text;
}

std::u16string ButtonName(const MainWindowSkin& skin, int profile, int button) {
  // A profile is named by its switch function.
  const bool known_profile = profile >= 0 && profile < kProfileCount;
  std::u16string profile_name =
      known_profile ? skin.functionNames[static_cast<size_t>(ProfileFunctionCode(profile))] : u"";
  // An unknown profile, or one with an empty name, becomes "Profile " with its 1-based number, so
  // profile 1 reads "Profile 2".
  if (profile_name.empty()) profile_name = u"Profile " + ToU16(profile + 1);
  const int entry = MainControl::ButtonName(button);
  std::u16string button_name =
      button >= 0 && button < kSlotCount ? skin.main[static_cast<size_t>(entry)].label : u"";
  if (button_name.empty()) button_name = u"Button " + ToU16(button + 1);
  return profile_name + u": " + button_name;
}

void PaintMainWindow(QPainter& p, SkinImages& images, const MainPaintInput& in) {
  PagePictures im(images, in.view.page);
  // A null normal picture leaves the painter's background untouched, and the copies below still
  // run.
  if (!im.normal().isNull()) p.drawImage(0, 0, im.normal());
  PaintHovered(p, im, in);
  switch (in.view.page) {
    case kMainPage:
      PaintMainStates(p, im, in);
      break;
    case kAdvancedPage:
      PaintAdvancedStates(p, im, in);
      break;
    case kMacroPage:
      PaintMacroStates(p, im, in);
      break;
    default:
      PaintLightingStates(p, im, in.skin, in.settings);
      break;
  }
  // The header runs after the hover copy and the page states, so its own choice of look wins for
  // header entries. The progress bar follows, so it covers the header's Apply look.
  PaintHeader(p, im, in);
  PaintApplyProgress(p, im, in);
  // Labels come last so that text lies over every picture copy.
  HeaderLabels(p, in);
  switch (in.view.page) {
    case kMainPage:
      MainLabels(p, in);
      break;
    case kAdvancedPage:
      AdvancedLabels(p, in);
      break;
    case kMacroPage:
      MacroLabels(p, in);
      break;
    default:
      LightingLabels(p, in);
      break;
  }
}

}  // namespace devero::ui
