#pragma once

#include "platform/pointer/pointer_settings.h"

namespace devero {

// GNOME's mouse speed, the GSettings key "speed" of org.gnome.desktop.peripherals.mouse, through
// whichever settings backend the session uses (dconf on a GNOME desktop). GNOME has no wheel
// lines setting. Without the schema every "get" fails.
class GnomePointerSettings final : public PointerSettings {
 public:
  static constexpr const char* kSchema = "org.gnome.desktop.peripherals.mouse";
  static constexpr const char* kSpeedKey = "speed";

  // True when the schema and its key are installed.
  static bool SchemaInstalled();

  std::optional<int> GetMouseSpeed() override;
  bool SetMouseSpeed(int speed) override;
  std::optional<int> GetWheelScrollLines() override { return std::nullopt; }
  bool SetWheelScrollLines(int) override { return false; }
};

}  // namespace devero
