#pragma once

#include <filesystem>
#include <memory>

#include "platform/pointer/pointer_settings.h"

namespace devero {

// KDE Plasma's pointer speed and wheel lines. The speed is the pointerAcceleration of every
// pointer device of KWin (org.kde.KWin, /org/kde/KWin/InputDevice/*), kept in kcminputrc
// under [Libinput][vendor][product][name] as Plasma's own settings keep it, so that KWin
// applies it again at the next login. The wheel lines are the scrollFactor (lines / 3) of
// KWin's devices, which scales the wheel for every program, with KDE's default 3 lines in
// [KDE] WheelScrollLines of kdeglobals, which KDE programs scroll per step on top of it; without
// such devices (Plasma on X11) WheelScrollLines holds the lines. Talks to the session bus on a
// connection of its own, so it needs no Qt application object.
//
// KWin has input devices on Wayland only; in a Plasma session on X11 the speed goes to
// `speed_on_x11` (the libinput driver's property) when given.
class KdePointerSettings final : public PointerSettings {
 public:
  static constexpr int kDefaultWheelLines = 3;

  // `config_dir`: $XDG_CONFIG_HOME, or ~/.config.
  explicit KdePointerSettings(std::filesystem::path config_dir,
                              std::unique_ptr<PointerSettings> speed_on_x11 = nullptr)
      : config_dir_(std::move(config_dir)), speed_on_x11_(std::move(speed_on_x11)) {}

  std::optional<int> GetMouseSpeed() override;
  bool SetMouseSpeed(int speed) override;
  std::optional<int> GetWheelScrollLines() override;
  bool SetWheelScrollLines(int lines) override;

 private:
  std::filesystem::path config_dir_;
  std::unique_ptr<PointerSettings> speed_on_x11_;
};

}  // namespace devero
