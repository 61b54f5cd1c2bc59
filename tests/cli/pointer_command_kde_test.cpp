// devero-cli on KDE Plasma: a stand-in for KWin on a private session bus, the KDE files in a
// temporary config directory.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ini/ini_file.h"
#include "support/background_process.h"
#include "support/run_command.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace devero {
namespace {

using testing::ReadFile;
using testing::RunCommand;
using testing::ScopedEnv;
using testing::TempDir;

// Before apply the fake device reports acceleration -0.5 and scroll factor 1, shown as speed 5 and
// 3 wheel lines; after applying speed step 8 and 6 wheel lines, the command reads 14 and 6, and
// the files hold acceleration 0.4, scroll factor 2 and 3 wheel lines, the 6 lines being 3 × 2.
TEST(PointerCommandKde, ApplySetsKwinAndTheKdeFiles) {
  TempDir root;
  TempDir config;
  testing::InstallFactoryData(root.path());
  const auto product = root / "skins" / "config" / "config.ini";
  ini::WriteString(product, u"ShareData", u"DPI_SPEED", u"8");
  ini::WriteString(product, u"ShareData", u"WHEEL_SPEED", u"6");

  testing::PrivateSessionBus bus;
  ASSERT_TRUE(bus.running());
  ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.address());
  ScopedEnv config_home("XDG_CONFIG_HOME", config.path().string());
  ScopedEnv desktop("XDG_CURRENT_DESKTOP", "KDE");
  // Cleared so the backend is chosen from XDG_CURRENT_DESKTOP.
  ScopedEnv backend("DEVERO_POINTER_BACKEND", nullptr);
  testing::BackgroundProcess kwin({FAKE_KWIN,
                                   "event7;name=Devero Mouse;vendor=4617;product=1;pointer=true;"
                                   "pointerAcceleration=-0.5;scrollFactor=1"});
  // Waiting for the fake's first line keeps the CLI from starting before the fake KWin is up.
  ASSERT_EQ(kwin.first_line(), "ready");

  auto r = RunCommand(DEVERO_CLI, {"pointer"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out),
            nlohmann::json::parse(R"({"backend":"kde","pointerSpeed":5,"wheelLines":3})"));

  r = RunCommand(DEVERO_CLI, {"--root", root.path().string(),
                              "--simulate=" + (root / "memory.bin").string(), "apply"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  r = RunCommand(DEVERO_CLI, {"pointer"});
  EXPECT_EQ(nlohmann::json::parse(r.out),
            nlohmann::json::parse(R"({"backend":"kde","pointerSpeed":14,"wheelLines":6})"));
  EXPECT_EQ(ReadFile(config / "kcminputrc"),
            "[Libinput][4617][1][Devero Mouse]\nPointerAcceleration=0.4\nScrollFactor=2\n");
  EXPECT_EQ(ReadFile(config / "kdeglobals"), "[KDE]\nWheelScrollLines=3\n");
}

// With the bus address pointing nowhere and DISPLAY cleared, the forced kde backend still reads
// WheelScrollLines from kdeglobals and exits 0, while the pointer speed comes back null.
TEST(PointerCommandKde, WithoutASessionBusOnlyTheFilesAnswer) {
  TempDir config;
  testing::WriteFile(config / "kdeglobals", "[KDE]\nWheelScrollLines=7\n");
  ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  ScopedEnv config_home("XDG_CONFIG_HOME", config.path().string());
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv backend("DEVERO_POINTER_BACKEND", "kde");
  const auto r = RunCommand(DEVERO_CLI, {"pointer"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out),
            nlohmann::json::parse(R"({"backend":"kde","pointerSpeed":null,"wheelLines":7})"));
}

}  // namespace
}  // namespace devero
