/*
 * Checks how a pointer backend is picked. ChoosePointerBackend takes the session (current desktop,
 * the backend requested in DEVERO_POINTER_BACKEND, and the config directory) and probes for the
 * GNOME schema, the kind of X11 pointer, and whether KDE support is built. It returns the backend
 * kind and a problem text, which is empty when nothing went wrong. Probes are lambdas that count
 * their calls, so the tests check that each question is asked at most once and only when the
 * choice depends on it. PointerSession::FromEnvironment is checked separately, for how it fills
 * the session from the environment.
 */
#include "platform/pointer/pointer_backend.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace devero {
namespace {

using Kind = PointerBackendKind;
using testing::ScopedEnv;

// Every kind survives a round trip through its name. Names are lowercase and matched exactly, so
// "GNOME" and "" name no backend.
TEST(PointerBackend, NamesBothWays) {
  for (Kind kind : {Kind::kGnome, Kind::kKde, Kind::kX11Libinput, Kind::kX11Core, Kind::kNone})
    EXPECT_EQ(PointerBackendByName(PointerBackendName(kind)), kind);
  EXPECT_EQ(PointerBackendName(Kind::kX11Libinput), "x11-libinput");
  EXPECT_FALSE(PointerBackendByName("GNOME"));
  EXPECT_FALSE(PointerBackendByName(""));
}

// Each row gives desktop, request, schema present, X11 pointer kind, KDE built, expected kind and
// whether a problem is reported.
TEST(PointerBackend, TheSessionChooses) {
  struct Case {
    const char* desktop;
    const char* requested;
    bool schema;
    X11PointerKind x11;
    bool kde_built;
    Kind expected;
    bool problem;
  };
  constexpr auto kNoX = X11PointerKind::kNoDisplay;
  constexpr auto kCore = X11PointerKind::kCore;
  constexpr auto kLibinput = X11PointerKind::kLibinput;
  for (const Case& c : {
           // These rows show the GNOME family, matched case-insensitively by its desktop names,
           // choosing GNOME when the schema is installed.
           Case{"GNOME", "", true, kLibinput, true, Kind::kGnome, false},
           Case{"ubuntu:GNOME", "", true, kNoX, true, Kind::kGnome, false},
           Case{"GNOME-Classic:GNOME", "", true, kNoX, true, Kind::kGnome, false},
           Case{"Budgie:GNOME", "", true, kNoX, true, Kind::kGnome, false},
           Case{"Pantheon", "", true, kNoX, true, Kind::kGnome, false},
           Case{"Unity", "", true, kNoX, true, Kind::kGnome, false},
           Case{"gnome", "", true, kNoX, true, Kind::kGnome, false},
           // GNOME without its schema: the display decides
           Case{"GNOME", "", false, kLibinput, true, Kind::kX11Libinput, false},
           Case{"GNOME-Flashback", "", true, kCore, true, Kind::kX11Core, false},
           Case{"KDE", "", true, kLibinput, true, Kind::kKde, false},
           Case{"KDE", "", true, kCore, false, Kind::kX11Core, false},
           Case{"X-Cinnamon", "", true, kLibinput, true, Kind::kX11Libinput, false},
           Case{"XFCE", "", true, kCore, true, Kind::kX11Core, false},
           Case{"sway", "", true, kNoX, true, Kind::kNone, false},
           Case{"", "", true, kNoX, true, Kind::kNone, false},
           // the environment's request wins, even where nothing would answer it
           Case{"GNOME", "none", true, kLibinput, true, Kind::kNone, false},
           Case{"", "x11-core", true, kNoX, true, Kind::kX11Core, false},
           Case{"", "gnome", false, kNoX, true, Kind::kGnome, false},
           Case{"GNOME", "kde", true, kNoX, true, Kind::kKde, false},
           Case{"KDE", "wayland", true, kNoX, true, Kind::kKde, true},
           Case{"", "kde", true, kCore, false, Kind::kX11Core, true},
       }) {
    const PointerSession session{c.desktop, c.requested, "/home/u/.config"};
    int gnome_probes = 0;
    int x11_probes = 0;
    // Each probe counts how often the choice calls it.
    const PointerProbes probes{[&] {
                                 ++gnome_probes;
                                 return c.schema;
                               },
                               [&] {
                                 ++x11_probes;
                                 return c.x11;
                               },
                               c.kde_built};
    const PointerBackendChoice choice = ChoosePointerBackend(session, probes);
    const std::string what = std::string(c.desktop) + " / " + c.requested;
    EXPECT_EQ(choice.kind, c.expected) << what;
    EXPECT_EQ(!choice.problem.empty(), c.problem) << what << ": " << choice.problem;
    // Only the questions that the choice needs are asked.
    EXPECT_LE(gnome_probes, 1) << what;
    EXPECT_LE(x11_probes, 1) << what;
    // Choosing GNOME or KDE never asks about X.
    if (c.expected == Kind::kGnome || c.expected == Kind::kKde) {
      EXPECT_EQ(x11_probes, 0) << what;
    }
    // A request honoured without a problem asks nothing at all.
    if (*c.requested != '\0' && !c.problem) {
      EXPECT_EQ(gnome_probes + x11_probes, 0) << what;
    }
  }
}

TEST(PointerBackend, AnUnknownRequestIsNamedInTheProblem) {
  const PointerSession session{"", "wayland", ""};
  const PointerBackendChoice choice = ChoosePointerBackend(
      session, {[] { return true; }, [] { return X11PointerKind::kNoDisplay; }});
  // The message names the variable and the rejected value, lists every valid name, and says that
  // the session decides instead.
  EXPECT_EQ(choice.problem,
            "DEVERO_POINTER_BACKEND=wayland names no pointer backend (gnome, kde, x11-libinput, "
            "x11-core, none); choosing one from the session");
}

// An absolute XDG_CONFIG_HOME is used as it is. If it is missing or relative, the directory is
// .config under home; if home is empty or relative, the config directory is empty.
TEST(PointerBackend, TheConfigDirectoryFollowsXdg) {
  struct Case {
    const char* xdg_config_home;
    const char* home;
    const char* expected;
  };
  for (const Case& c :
       {Case{"/x/config", "/home/u", "/x/config"}, Case{nullptr, "/home/u", "/home/u/.config"},
        Case{"relative/config", "/home/u", "/home/u/.config"}, Case{nullptr, "", ""},
        Case{nullptr, "relative", ""}}) {
    // A null value is the unset case, as the rows using it show.
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg_config_home);
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    ScopedEnv request("DEVERO_POINTER_BACKEND", "x11-core");
    const PointerSession session = PointerSession::FromEnvironment(c.home);
    EXPECT_EQ(session.config_dir, c.expected) << c.home;
    EXPECT_EQ(session.current_desktop, "ubuntu:GNOME");
    EXPECT_EQ(session.requested_backend, "x11-core");
  }
}

}  // namespace
}  // namespace devero
