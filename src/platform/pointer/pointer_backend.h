#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pointer/libinput_pointer_settings.h"
#include "platform/pointer/pointer_settings.h"

namespace devero {

// Where the desktop keeps the pointer speed and the wheel lines, in the order they are tried.
enum class PointerBackendKind { kGnome, kKde, kX11Libinput, kX11Core, kNone };

// "gnome", "kde", "x11-libinput", "x11-core", "none".
std::string_view PointerBackendName(PointerBackendKind kind);
std::optional<PointerBackendKind> PointerBackendByName(std::string_view name);

// What the choice reads from the session's environment.
struct PointerSession {
  std::string current_desktop;       // $XDG_CURRENT_DESKTOP, names separated by ':'
  std::string requested_backend;     // $DEVERO_POINTER_BACKEND
  std::filesystem::path config_dir;  // $XDG_CONFIG_HOME, else ~/.config; empty without either

  static PointerSession FromEnvironment(std::string_view home);
};

// What the choice asks the machine, only when it gets to the question.
struct PointerProbes {
  std::function<bool()> gnome_schema_installed;
  std::function<X11PointerKind()> x11;
  bool kde_built = true;  // the build has Qt D-Bus
};

struct PointerBackendChoice {
  PointerBackendKind kind = PointerBackendKind::kNone;
  std::string problem;  // a requested backend that cannot be used, for stderr
};

// A requested backend wins; then GNOME (or a desktop built on it) with its schema installed,
// KDE, an X display whose devices take the libinput acceleration, any other X display, none.
PointerBackendChoice ChoosePointerBackend(const PointerSession& session,
                                          const PointerProbes& probes);

struct PointerBackend {
  PointerBackendKind kind = PointerBackendKind::kNone;
  std::unique_ptr<PointerSettings> settings;
  std::string problem;

  std::string_view name() const { return PointerBackendName(kind); }
};

// The backend of this session, chosen with the machine's own probes. The window and the
// command line both start with it.
PointerBackend MakePointerBackend(const PointerSession& session);

}  // namespace devero
