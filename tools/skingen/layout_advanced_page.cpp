// The advanced page: DPI stages, the DPI slider, speeds and the report rate.
#include <QPainter>

#include "layout_pages.h"
#include "layout_util.h"
#include "theme.h"
#include "ui/advanced_controls.h"

namespace skingen {
namespace {

// Stage cards are 84 wide on a 92 pitch, leaving an 8-pixel gap; the six cards span x 38 to 582
// (38 + 5*92 + 84).
constexpr int kCardWidth = 84;
constexpr int kCardPitch = 92;
constexpr int kCardLeft = 38;

}  // namespace

// Builds the advanced page's entries. Each entry carries a control id, a rectangle, a look,
// English and Chinese texts and a name. Repeated controls use the first id of their kind plus the
// stage or rate index.
std::vector<Entry> AdvancedEntries() {
  using A = devero::ui::AdvancedControl;
  std::vector<Entry> a;
  a.push_back(Label(A::kDpiHeading, {20, 86, 580, 26}, "DPI STAGES", "DPI 档位", "heading_dpi"));
  for (int k = 0; k < 6; ++k) {
    // For example, stage k = 5 puts its card at x = 38 + 5*92 = 498.
    const int x = kCardLeft + k * kCardPitch;
    // Captions read "Stage 1" to "Stage 6"; the Chinese caption is formatted as a QString and
    // converted to UTF-8 so it matches the English text's type.
    const QByteArray en = "Stage " + QByteArray::number(k + 1);
    const QByteArray cn = QString::fromUtf8("档位 %1").arg(k + 1).toUtf8();
    a.push_back(Label(A::kFirstStageCaption + k, {x, 128, kCardWidth, 22}, en.constData(),
                      cn.constData(), "stage_caption"));
    // The switch is centred on the card: (84 - 50) / 2 = 17.
    a.push_back(
        E(A::kFirstStageSwitch + k, {x + 17, 156, 50, 26}, Look::kSwitch, "", "", "stage_enable"));
    a.push_back(E(A::kFirstStageCard + k, {x, 192, kCardWidth, 80}, Look::kStageCard, "", "",
                  "stage_select"));
    // The DPI label has exactly the same rectangle as the stage card, so the card's DPI value is
    // laid over the card itself.
    a.push_back(
        E(A::kFirstStageDpi + k, {x, 192, kCardWidth, 80}, Look::kLabel, "", "", "stage_dpi"));
    // The swatch is inset by 12 on each side (84 - 24 = 60 wide); PaintAdvancedPage frames the
    // same rectangle and must stay in step with it.
    a.push_back(E(A::kFirstStageColour + k, {x + 12, 284, kCardWidth - 24, 16}, Look::kSwatch, "",
                  "", "stage_colour"));
  }
  a.push_back(Label(A::kDpiValueHeading, {20, 334, 580, 24}, "DPI OF THE SELECTED STAGE",
                    "当前档位 DPI", "heading_dpi_value"));
  // The slider fills the gap between the minimum label (95 to 151) and the maximum label (474 to
  // 530): it starts 8 pixels after one and ends 12 pixels before the other (159 + 303 = 462).
  a.push_back(E(A::kDpiSlider, {159, 372, 303, 40}, Look::kSlider, "", "", "dpi_slider"));
  a.push_back(Label(A::kDpiMinimum, {95, 385, 56, 22}, "200", "200", "dpi_min"));
  a.push_back(Label(A::kDpiMaximum, {474, 385, 56, 22}, "7200", "7200", "dpi_max"));
  a.push_back(Label(A::kStagesHint, {20, 458, 580, 22},
                    "Switch stages on or off; click a stage to select it",
                    "开关可启用或停用档位，点击档位卡片即可选中", "hint_stages"));
  a.push_back(Label(A::kColoursHint, {20, 484, 580, 22},
                    "Click a colour bar to change the stage's colour",
                    "点击颜色条可更改该档位的指示灯颜色", "hint_colours"));

  a.push_back(Label(A::kPerformanceHeading, {616, 86, 364, 26}, "PERFORMANCE", "性能",
                    "heading_performance"));
  // One performance row: the caption sits at y, and the slider and its value box sit 30 below it;
  // the rows are 74 apart (128, 202, 276).
  struct SliderRow {
    int label, slider, value, y;
    const char* en;
    const char* cn;
    const char* name;
  };
  const SliderRow rows[] = {
      {A::kPointerSpeedCaption, A::kPointerSpeedSlider, A::kPointerSpeedValue, 128, "Pointer Speed",
       "指针速度", "pointer_speed"},
      {A::kScrollSpeedCaption, A::kScrollSpeedSlider, A::kScrollSpeedValue, 202, "Scroll Speed",
       "滚轮速度", "scroll_speed"},
      {A::kRapidFireCaption, A::kRapidFireSlider, A::kRapidFireValue, 276, "Rapid-Fire Interval",
       "连发间隔", "rapid_fire_interval"},
  };
  for (const SliderRow& r : rows) {
    a.push_back(Label(r.label, {632, r.y, 332, 22}, r.en, r.cn, r.name));
    a.push_back(E(r.slider, {648, r.y + 30, 240, 24}, Look::kSlider, "", "", r.name));
    a.push_back(E(r.value, {902, r.y + 30, 54, 24}, Look::kValue, "", "", "value"));
  }
  a.push_back(
      Label(A::kReportRateCaption, {632, 352, 332, 22}, "Report Rate", "回报率", "report_rate"));
  // The rate texts are the same in both languages.
  const char* const rates[] = {"125 Hz", "250 Hz", "500 Hz", "1000 Hz"};
  for (int k = 0; k < 4; ++k) {
    // Four 76-wide options on an 82 pitch, at x 637, 719, 801 and 883; the last ends at 959,
    // inside the 332-wide caption column.
    a.push_back(E(A::kFirstReportRate + k, {637 + k * 82, 382, 76, 32}, Look::kOption, rates[k],
                  rates[k], "report_rate_choice"));
  }
  return a;
}

// Paints the fixed background under the advanced page's controls. The heading bars use the same
// rectangles as the heading labels in AdvancedEntries.
void PaintAdvancedPage(QPainter& p) {
  PaintFrame(p);
  Panel(p, QRect(20, 76, 580, 508));
  Panel(p, QRect(616, 76, 364, 508));
  HeadingBar(p, QRect(20, 86, 580, 26));
  HeadingBar(p, QRect(616, 86, 364, 26));
  // Dividers at y 318 and 440 separate the stage area (its swatches end at 300) from the slider
  // heading (334), and the slider from the hints (458).
  p.fillRect(QRect(40, 318, 540, 1), color::kLine);
  p.fillRect(QRect(40, 440, 540, 1), color::kLine);
  for (int k = 0; k < 6; ++k) {
    const QRect swatch(kCardLeft + k * kCardPitch + 12, 284, kCardWidth - 24, 16);
    // Each swatch frame is the swatch rectangle from AdvancedEntries grown by 2 pixels on every
    // side.
    Box(p, QRectF(swatch).adjusted(-2, -2, 2, 2), 4, QColor(0x10, 0x12, 0x16), color::kLineStrong);
  }
  // Separates the last speed row (its value box ends at 276 + 30 + 24 = 330) from the report-rate
  // caption at 352.
  p.fillRect(QRect(632, 342, 332, 1), color::kLine);
}

}  // namespace skingen
