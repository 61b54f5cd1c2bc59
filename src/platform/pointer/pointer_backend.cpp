/*
 * Picks where this session keeps the pointer speed and wheel lines, and builds the matching
 * PointerSettings. FromEnvironment gathers the desktop names, the requested backend and the config
 * directory. ChoosePointerBackend turns them into a kind, asking the machine through PointerProbes
 * only when a step needs the answer. MakePointerBackend fills the probes with the real checks and
 * constructs the settings, falling back to NoPointerSettings whenever none could be made.
 */
#include "platform/pointer/pointer_backend.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/pointer/gnome_pointer_settings.h"
#include "platform/pointer/no_pointer_settings.h"
#include "platform/pointer/x11_pointer_settings.h"
#if DEVERO_POINTER_KDE
#include "platform/pointer/kde_pointer_settings.h"
#endif

namespace devero {
namespace {

// One entry per kind; the same table serves both lookups and the list shown in problem messages.
constexpr std::array<std::pair<PointerBackendKind, std::string_view>, 5> kNames{{
    {PointerBackendKind::kGnome, "gnome"},
    {PointerBackendKind::kKde, "kde"},
    {PointerBackendKind::kX11Libinput, "x11-libinput"},
    {PointerBackendKind::kX11Core, "x11-core"},
    {PointerBackendKind::kNone, "none"},
}};

// Desktops that keep GNOME's settings schema.
constexpr std::array<std::string_view, 5> kGnomeDesktops{"GNOME", "ubuntu", "Unity", "Pantheon",
                                                         "Budgie"};

// True only for equal length and the same bytes apart from ASCII case, so gnome matches GNOME.
bool SameText(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Checks each ':'-separated entry: ubuntu:GNOME matches GNOME on its second entry, and an empty
// list matches only an empty name.
bool DesktopNames(std::string_view desktops, std::string_view name) {
  while (true) {
    const size_t colon = desktops.find(':');
    if (SameText(desktops.substr(0, colon), name)) return true;
    if (colon == std::string_view::npos) return false;
    desktops.remove_prefix(colon + 1);
  }
}

std::string KnownNames() {
  std::string out;
  for (const auto& [kind, name] : kNames)
    out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both give the empty string.
  return value != nullptr ? value : "";
}

}  // namespace

std::string_view PointerBackendName(PointerBackendKind kind) {
  for (const auto& [k, name] : kNames) {
    if (k == kind) return name;
  }
  return "none";
}

std::optional<PointerBackendKind> PointerBackendByName(std::string_view name) {
  for (const auto& [kind, n] : kNames) {
    if (n == name) return kind;
  }
  return std::nullopt;
}

PointerSession PointerSession::FromEnvironment(std::string_view home) {
  PointerSession s;
  s.current_desktop = Env("XDG_CURRENT_DESKTOP");
  s.requested_backend = Env("DEVERO_POINTER_BACKEND");
  // A relative XDG_CONFIG_HOME is invalid and must be ignored.
  const std::filesystem::path xdg = Env("XDG_CONFIG_HOME");
  // An empty XDG_CONFIG_HOME is not absolute either, so it falls back to home/.config; when home
  // is not absolute as well, config_dir stays empty.
  if (xdg.is_absolute()) {
    s.config_dir = xdg;
  } else if (std::filesystem::path(home).is_absolute()) {
    s.config_dir = std::filesystem::path(home) / ".config";
  }
  return s;
}

PointerBackendChoice ChoosePointerBackend(const PointerSession& session,
                                          const PointerProbes& probes) {
  PointerBackendChoice choice;
  if (!session.requested_backend.empty()) {
    // The name must match a table entry exactly, case included, unlike the desktop names.
    const std::optional<PointerBackendKind> requested =
        PointerBackendByName(session.requested_backend);
    // A kde request in a build without it is not honoured: the problem is recorded and the choice
    // falls through to the session, just as for an unknown name.
    if (requested == PointerBackendKind::kKde && !probes.kde_built) {
      choice.problem =
          "this build has no kde pointer backend (it needs Qt D-Bus); choosing one from the "
          "session";
    } else if (requested) {
      choice.kind = *requested;
      return choice;
    } else {
      choice.problem = "DEVERO_POINTER_BACKEND=" + session.requested_backend +
                       " names no pointer backend (" + KnownNames() +
                       "); choosing one from the session";
    }
  }
  const bool gnome =
      std::any_of(kGnomeDesktops.begin(), kGnomeDesktops.end(),
                  [&](std::string_view d) { return DesktopNames(session.current_desktop, d); });
  // Because && short-circuits, the GNOME schema is probed only on a GNOME-based desktop, and the X
  // display only when neither desktop applies.
  if (gnome && probes.gnome_schema_installed()) {
    choice.kind = PointerBackendKind::kGnome;
  } else if (DesktopNames(session.current_desktop, "KDE") && probes.kde_built) {
    choice.kind = PointerBackendKind::kKde;
  } else {
    switch (probes.x11()) {
      case X11PointerKind::kLibinput:
        choice.kind = PointerBackendKind::kX11Libinput;
        break;
      case X11PointerKind::kCore:
        choice.kind = PointerBackendKind::kX11Core;
        break;
      case X11PointerKind::kNoDisplay:
        choice.kind = PointerBackendKind::kNone;
        break;
    }
  }
  return choice;
}

PointerBackend MakePointerBackend(const PointerSession& session) {
  PointerProbes probes;
  probes.gnome_schema_installed = &GnomePointerSettings::SchemaInstalled;
  probes.x11 = &ProbeX11Pointer;
  probes.kde_built = DEVERO_POINTER_KDE != 0;
  PointerBackendChoice choice = ChoosePointerBackend(session, probes);

  PointerBackend backend;
  backend.kind = choice.kind;
  backend.problem = std::move(choice.problem);
  switch (choice.kind) {
    case PointerBackendKind::kGnome:
      backend.settings = std::make_unique<GnomePointerSettings>();
      break;
    case PointerBackendKind::kKde:
#if DEVERO_POINTER_KDE
      // The KDE settings get an X11 libinput fallback for the speed only when a second X probe
      // finds libinput devices.
      backend.settings = std::make_unique<KdePointerSettings>(
          session.config_dir, ProbeX11Pointer() == X11PointerKind::kLibinput
                                  ? std::make_unique<X11LibinputPointerSettings>()
                                  : nullptr);
#endif
      break;
    case PointerBackendKind::kX11Libinput:
      backend.settings = std::make_unique<X11LibinputPointerSettings>();
      break;
    case PointerBackendKind::kX11Core:
      backend.settings = std::make_unique<X11PointerSettings>();
      break;
    case PointerBackendKind::kNone:
      break;
  }
  // Reached with no settings for kNone, and for kKde in a build without it; either way the caller
  // gets a usable object, reported as none.
  if (!backend.settings) {
    backend.kind = PointerBackendKind::kNone;
    backend.settings = std::make_unique<NoPointerSettings>();
  }
  return backend;
}

}  // namespace devero
