// The lighting page: mode, colours, brightness, speed, direction and symmetry.
#include <QPainter>

#include "layout_pages.h"
#include "layout_util.h"
#include "theme.h"
#include "ui/lighting_controls.h"

namespace skingen {
namespace {

// These area rectangles are not painted; they only become entries at the end of LightingEntries.
// From top to bottom they cover 140 to 250, 258 to 312, 318 to 372 and 380 to 516.
const QRect kColourArea{352, 140, 612, 110};
const QRect kBrightnessArea{352, 258, 612, 54};
const QRect kSpeedArea{352, 318, 612, 54};
const QRect kDirectionArea{352, 380, 612, 136};
// Swatch k starts at x = 396 + 78k; the seventh (k = 6) starts at 864 and ends at 920.
constexpr int kSwatchLeft = 396;
constexpr int kSwatchPitch = 78;

}  // namespace

// Builds the lighting page's entries. Repeated controls take their ids from L::Colour,
// L::ColourToggle, L::Direction and L::DirectionCaption with the index k.
std::vector<Entry> LightingEntries() {
  using L = devero::ui::LightingControl;
  std::vector<Entry> l;
  l.push_back(E(L::kMouse, {70, 150, 200, 380}, Look::kLitMouse, "", "", "mouse"));
  l.push_back(
      Label(L::kModeCaption, {352, 94, 120, 34}, "Lighting Mode", "灯光模式", "mode_caption"));
  l.push_back(E(L::kMode, {480, 94, 164, 34}, Look::kDropdown, "", "", "mode"));
  l.push_back(Label(L::kColoursHeading, {352, 144, 612, 22}, "COLOURS", "颜色", "colours"));
  for (int k = 0; k < 7; ++k) {
    const int x = kSwatchLeft + k * kSwatchPitch;
    // Each 56x34 colour swatch has its on/off check directly below it at y 214, with the same x
    // and width.
    l.push_back(E(L::Colour(k), {x, 174, 56, 34}, Look::kSwatch, "", "", "colour"));
    l.push_back(E(L::ColourToggle(k), {x, 214, 56, 26}, Look::kCheck, "", "", "colour_on"));
  }
  l.push_back(Label(L::kBrightnessCaption, {352, 262, 150, 46}, "Brightness", "亮度",
                    "brightness_caption"));
  l.push_back(E(L::kBrightnessSlider, {520, 272, 380, 26}, Look::kSlider, "", "", "brightness"));
  l.push_back(Label(L::kSpeedCaption, {352, 322, 150, 46}, "Speed", "速度", "speed_caption"));
  l.push_back(E(L::kSpeedSlider, {520, 332, 380, 26}, Look::kSlider, "", "", "speed"));
  // glyphs, dir_en and dir_cn are parallel arrays read with the same k, so all three must hold the
  // four directions in the same order.
  const Glyph glyphs[] = {Glyph::kArrowRight, Glyph::kArrowLeft, Glyph::kBounce, Glyph::kSpread};
  const char* const dir_en[] = {"Forward", "Backward", "Back and forth", "From centre"};
  const char* const dir_cn[] = {"正向", "反向", "往返", "中心扩散"};
  for (int k = 0; k < 4; ++k) {
    // Options are 84 wide at 532 + 108k and captions 108 wide at 520 + 108k, so each caption is
    // centred under its option ((108 - 84) / 2 = 12).
    l.push_back(E(L::Direction(k), {532 + k * 108, 390, 84, 36}, Look::kOption, "", "", "direction",
                  glyphs[k]));
    l.push_back(Label(L::DirectionCaption(k), {520 + k * 108, 430, 108, 22}, dir_en[k], dir_cn[k],
                      "direction_caption"));
  }
  l.push_back(
      Label(L::kSymmetryCaption, {352, 468, 150, 36}, "Symmetry", "对称", "symmetry_caption"));
  l.push_back(E(L::kSymmetry, {532, 470, 84, 32}, Look::kSwitch, "", "", "symmetry"));
  l.push_back(Label(L::kModeNote, {352, 526, 612, 40},
                    "Tail: the light runs through the chosen colours",
                    "行云流水：灯光依次流过所选颜色", "mode_note"));
  // Areas copied from the unavailable picture; the program never hits them.
  l.push_back(E(L::kBrightnessArea, kBrightnessArea, Look::kLabel, "", "", "brightness_area"));
  l.push_back(E(L::kSpeedArea, kSpeedArea, Look::kLabel, "", "", "speed_area"));
  l.push_back(E(L::kDirectionArea, kDirectionArea, Look::kLabel, "", "", "direction_area"));
  l.push_back(E(L::kColourArea, kColourArea, Look::kLabel, "", "", "colour_area"));
  return l;
}

// Paints the lighting page's fixed background: a left panel for the mouse picture and a right
// panel for the settings.
void PaintLightingPage(QPainter& p) {
  PaintFrame(p);
  Panel(p, QRect(20, 76, 300, 508));
  Panel(p, QRect(336, 76, 644, 508));
  // Dividers at 136, 254, 376 and 520 separate the mode row, the colours, the two sliders, the
  // directions with symmetry, and the note.
  p.fillRect(QRect(352, 136, 612, 1), color::kLine);
  p.fillRect(QRect(352, 254, 612, 1), color::kLine);
  p.fillRect(QRect(352, 376, 612, 1), color::kLine);
  p.fillRect(QRect(352, 520, 612, 1), color::kLine);
  for (int k = 0; k < 7; ++k) {
    const QRect swatch(kSwatchLeft + k * kSwatchPitch, 174, 56, 34);
    // The swatch frames are the swatch rectangles from LightingEntries grown by 2 pixels.
    Box(p, QRectF(swatch).adjusted(-2, -2, 2, 2), 5, QColor(0x10, 0x12, 0x16), color::kLineStrong);
  }
}

}  // namespace skingen
