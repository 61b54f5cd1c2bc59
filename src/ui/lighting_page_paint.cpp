/*
 * Decides for each lighting mode which entries of the lighting table are greyed and which labels
 * show, and paints the page's state layer. PaintLightingStates copies the two slider fills and
 * knobs, the symmetry, direction and colour-toggle states and the mouse from the pressed picture.
 * It then fills each colour swatch with its stored colour. Last, it copies the mode's greyed
 * entries from the unavailable picture, so they cover any state drawn beneath them.
 */
#include "ui/lighting_page_paint.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ui/lighting_controls.h"
#include "ui/skin_painter.h"
#include "ui/slider.h"

namespace devero::ui {
namespace {

// Linear search of a short literal list, used to hide a handful of labels in one mode.
bool Contains(std::initializer_list<int> list, int v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Returns null for an index outside the whole table, so an index built from a stored setting is
// never used to read past the array; the index is 64-bit so adding a large stored value cannot
// overflow.
const SkinEntry* At(const std::array<SkinEntry, kLightingEntries>& table, int64_t index) {
  if (index < 0 || index >= kLightingEntries) return nullptr;
  return &table[static_cast<size_t>(index)];
}

}  // namespace

// The lists are static arrays, so the returned span stays valid after the call. kFromCentre is
// direction 3 and kBackAndForth direction 2. For example, type 3 greys only the extra area, and a
// type outside 0..13 gets an empty span, so nothing is greyed.
std::span<const int> LightingGreyedEntries(int led_type) {
  using L = LightingControl;
  constexpr int kBright = L::kBrightnessArea;
  constexpr int kSpeed = L::kSpeedArea;
  constexpr int kDir = L::kDirectionArea;
  constexpr int kColours = L::kColourArea;
  constexpr int kExtra = L::kExtraArea;
  constexpr int kFromCentre = L::Direction(3);
  constexpr int kBackAndForth = L::Direction(2);
  static constexpr int k0[] = {kBright, kColours, kDir, kFromCentre, kExtra};
  static constexpr int k1[] = {kDir, kBright, kFromCentre, kExtra};
  static constexpr int k2[] = {kColours, kDir, kSpeed, kFromCentre, kExtra};
  static constexpr int k3[] = {kExtra};
  static constexpr int k45[] = {kFromCentre, kExtra};
  static constexpr int k6811[] = {kBright, kDir, kExtra, kColours};
  static constexpr int k7[] = {kBright, kFromCentre, kBackAndForth, kExtra, kColours};
  static constexpr int k9[] = {kSpeed, kBright, kDir, kExtra, kColours};
  static constexpr int k10[] = {L::kSymmetry,  kBright, kFromCentre,
                                kBackAndForth, kExtra,  kColours};
  static constexpr int k12[] = {kColours, kDir, kSpeed, kBright, kFromCentre};
  static constexpr int k13[] = {kColours, kDir, kSpeed, kBright, kFromCentre, kExtra};
  switch (led_type) {
    case 0:
      return k0;
    case 1:
      return k1;
    case 2:
      return k2;
    case 3:
      return k3;
    case 4:
    case 5:
      return k45;
    case 6:
    case 8:
    case 11:
      return k6811;
    case 7:
      return k7;
    case 9:
      return k9;
    case 10:
      return k10;
    case 12:
      return k12;
    case 13:
      return k13;
    default:
      return {};
  }
}

// Mode 12 hides the labels of this product's buttons only: with 8 buttons, entries 61 to 68 are
// hidden and 69 still follows the checks below.
bool LightingLabelShown(int entry, int mode, int button_count) {
  using L = LightingControl;
  if (entry == L::kModeNote) return mode == 3;
  if (mode == 12 && entry >= L::kFirstButtonLabel && entry < L::kFirstButtonLabel + button_count)
    return false;
  const bool colours = entry == L::kColoursHeading;
  const bool brightness = entry == L::kBrightnessCaption;
  const bool speed = entry == L::kSpeedCaption;
  // The symmetry and direction captions.
  const bool captions = entry >= L::kSymmetryCaption && entry <= L::DirectionCaption(3);
  switch (mode) {
    case 0:
    case 6:
    case 8:
    case 11:
      return !(colours || captions || brightness);
    case 1:
      return !(captions || brightness);
    case 2:
      return !(colours || captions || speed);
    case 4:
    case 5:
      return entry != L::DirectionCaption(3);
    case 7:
      return !Contains({L::kColoursHeading, L::DirectionCaption(2), L::DirectionCaption(3),
                        L::kBrightnessCaption},
                       entry);
    case 9:
    case 12:
    case 13:
      return !(colours || captions || brightness || speed);
    case 10:
      return !Contains({L::kColoursHeading, L::kSymmetryCaption, L::DirectionCaption(2),
                        L::DirectionCaption(3), L::kBrightnessCaption},
                       entry);
    // Mode 3 and any unlisted mode show every label; the mode note was already decided above.
    default:
      return true;
  }
}

void PaintLightingStates(QPainter& p, PagePictures& pictures, const MainWindowSkin& skin,
                         const ProfileSettings& s) {
  const auto& t = skin.lighting;
  const StatePicture& down = pictures.down();
  // Each slider's fill width comes from its stored value, and the knob sits at the right end of
  // that fill, shifted by the slider's own offsets.
  for (SliderMode mode : {SliderMode::kLedCycleTime, SliderMode::kLedBrightness}) {
    const SliderSpec& spec = SliderSpecFor(mode);
    const SkinEntry& e = t[static_cast<size_t>(spec.entry)];
    const int64_t drawn = SliderDrawnWidth(mode, SliderStoredValue(mode, s), e.width);
    CopyControl(p, down, EntryRect(e.x, e.y, drawn, e.height));
    DrawKnob(p, pictures.knob(), e.x + drawn + spec.knob_dx, e.y + spec.knob_dy);
  }
  using L = LightingControl;
  if (s.ledFeatureSymmetry != 0) CopyControl(p, down, t[L::kSymmetry]);
  // Direction d lights entry kFirstDirection + d; a value that lands outside the table draws
  // nothing.
  if (const SkinEntry* e = At(t, int64_t{L::kFirstDirection} + s.ledFeatureDirection))
    CopyControl(p, down, *e);
  for (int slot = 0; slot < kUserColorCount; ++slot) {
    if (s.cycleColorEnable[static_cast<size_t>(slot)] != 0)
      CopyControl(p, down, t[static_cast<size_t>(L::ColourToggle(slot))]);
  }
  // The mouse drawing is copied lit in every mode.
  CopyControl(p, down, t[L::kMouse]);
  for (int slot = 0; slot < kUserColorCount; ++slot) {
    const QRect r = EntryRect(t[static_cast<size_t>(L::Colour(slot))]);
    // A swatch whose table rect is empty is skipped rather than filled.
    if (!r.isEmpty()) p.fillRect(r, FromColorRef(s.ledUserColorRef[static_cast<size_t>(slot)]));
  }
  // Greyed areas go last so they overwrite the states painted above.
  const std::span<const int> greyed = LightingGreyedEntries(s.ledType);
  if (!greyed.empty()) {
    const StatePicture& unavailable = pictures.unavailable();
    for (int entry : greyed)
      CopyControl(p, unavailable, t[static_cast<size_t>(entry)]);
  }
}

}  // namespace devero::ui
