#pragma once

// The advanced page's table ("BUTTONPOS" of skin_advance). No Qt: the skin generator writes the
// same entries.

namespace devero::ui {

struct AdvancedControl {
  enum Entry : int {
    kDpiHeading = 0,
    kPointerSpeedSlider = 1,
    kPointerSpeedValue = 2,
    kPointerSpeedCaption = 3,
    kPerformanceHeading = 4,
    kScrollSpeedSlider = 18,
    kScrollSpeedValue = 19,
    kScrollSpeedCaption = 20,
    kReportRateCaption = 21,
    kRapidFireSlider = 31,
    kRapidFireValue = 32,
    kRapidFireCaption = 33,
    // Report rate choices by usbSpeed: 125, 250, 500 and 1000 Hz.
    kFirstReportRate = 34,
    kLastReportRate = 37,
    // A second row of report rate choices, by usbSpeed too, for skins that show three.
    kFirstShortReportRate = 38,
    kLastShortReportRate = 40,
    // Per DPI stage k: its switch, caption, card (selects it), DPI number and colour bar.
    kFirstStageSwitch = 47,
    kLastStageSwitch = 52,
    kFirstStageCaption = 53,
    kFirstStageCard = 60,
    kLastStageCard = 65,
    kDpiSlider = 66,
    kDpiValueHeading = 67,
    kDpiMinimum = 68,
    kDpiMaximum = 69,
    // Numbers 70..76; six stages exist, the seventh number shows nothing.
    kFirstStageDpi = 70,
    kLastStageDpi = 76,
    kFirstStageColour = 77,
    kLastStageColour = 82,
    kStagesHint = 84,
    kColoursHint = 85,
  };

  static constexpr int kCount = 138;

  static constexpr bool In(int entry, int first, int last) {
    return entry >= first && entry <= last;
  }
  // Entries the pointer drags rather than presses: drawn from the hover image.
  static constexpr bool IsSlider(int entry) {
    return entry == kPointerSpeedSlider || entry == kScrollSpeedSlider ||
           entry == kRapidFireSlider || entry == kDpiSlider;
  }
};

}  // namespace devero::ui
