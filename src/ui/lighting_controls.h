#pragma once

// The lighting page's table ("BUTTONPOS" of skin_color). No Qt: the skin generator writes the
// same entries.

namespace devero::ui {

struct LightingControl {
  enum Entry : int {
    // Colour swatches of slots 0..6, then their take-part toggles.
    kFirstColour = 0,
    kLastColour = 6,
    kFirstColourToggle = 7,
    kLastColourToggle = 13,
    // The mouse drawing, always drawn lit.
    kMouse = 14,
    kColoursHeading = 15,
    kModeCaption = 16,
    kSymmetryCaption = 30,
    // Captions of directions 0..3.
    kFirstDirectionCaption = 31,
    kMode = 35,
    kBrightnessCaption = 38,
    kSpeedCaption = 39,
    kBrightnessSlider = 40,
    kSpeedSlider = 41,
    kSymmetry = 45,
    // Directions 0..3.
    kFirstDirection = 47,
    kLastDirection = 50,
    // Labels of the buttons, hidden in the per-button mode.
    kFirstButtonLabel = 61,
    // Entries from here on are never hit: areas copied from the unavailable picture, notes.
    kClickable = 70,
    kExtraArea = 71,
    kBrightnessArea = 72,
    kSpeedArea = 73,
    kDirectionArea = 74,
    kColourArea = 75,
    kModeNote = 98,
  };

  static constexpr int kCount = 103;

  static constexpr int Colour(int slot) { return kFirstColour + slot; }
  static constexpr int ColourToggle(int slot) { return kFirstColourToggle + slot; }
  static constexpr int Direction(int direction) { return kFirstDirection + direction; }
  static constexpr int DirectionCaption(int direction) {
    return kFirstDirectionCaption + direction;
  }
};

}  // namespace devero::ui
