// devero-cli pointer, and the pointer settings of devero-cli apply, run as a program.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ini/ini_file.h"
#include "support/run_command.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace devero {
namespace {

using testing::RunCommand;
using testing::ScopedEnv;
using testing::TempDir;

class PointerCommandTest : public ::testing::Test {
 protected:
  PointerCommandTest() {
    testing::InstallFactoryData(root_.path());
    // Step 8 of the speed table is 14; the wheel takes the lines as they are.
    const auto product = root_ / "skins" / "config" / "config.ini";
    ini::WriteString(product, u"ShareData", u"DPI_SPEED", u"8");
    ini::WriteString(product, u"ShareData", u"WHEEL_SPEED", u"6");
  }

  testing::CommandResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", root_.path().string()});
    return RunCommand(DEVERO_CLI, args);
  }
  testing::CommandResult Apply() {
    return Cli({"--simulate=" + (root_ / "memory.bin").string(), "apply"});
  }

  TempDir root_;
  TempDir config_;
  // Nothing here reaches the desktop the tests run on.
  ScopedEnv display_{"DISPLAY", nullptr};
  ScopedEnv desktop_{"XDG_CURRENT_DESKTOP", nullptr};
  ScopedEnv config_home_{"XDG_CONFIG_HOME", config_.path().string()};
  ScopedEnv bus_{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"};
};

TEST_F(PointerCommandTest, WithoutADesktopThereIsNothingToRead) {
  const auto r = Cli({"pointer"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "{\"backend\":\"none\",\"pointerSpeed\":null,\"wheelLines\":null}\n");

  const auto applied = Apply();
  EXPECT_EQ(applied.exit_code, 0) << applied.err;
  EXPECT_EQ(applied.err, "");
}

TEST_F(PointerCommandTest, GnomeTakesTheSpeedOfApply) {
  ScopedEnv backend("DEVERO_POINTER_BACKEND", "gnome");
  ScopedEnv store("GSETTINGS_BACKEND", "keyfile");
  auto r = Cli({"pointer"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out),
            nlohmann::json::parse(R"({"backend":"gnome","pointerSpeed":10,"wheelLines":null})"));

  r = Apply();
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  r = Cli({"pointer"});
  EXPECT_EQ(nlohmann::json::parse(r.out),
            nlohmann::json::parse(R"({"backend":"gnome","pointerSpeed":14,"wheelLines":null})"));
  EXPECT_NE(testing::ReadFile(config_ / "glib-2.0" / "settings" / "keyfile").find("speed=0.4"),
            std::string::npos);
}

// GIO without a store that keeps values (no dconf) cannot reach the desktop: Apply says so and
// still succeeds, since the mouse has its settings.
TEST_F(PointerCommandTest, ASpeedTheDesktopDoesNotTakeIsAWarning) {
  ScopedEnv backend("DEVERO_POINTER_BACKEND", "gnome");
  ScopedEnv store("GSETTINGS_BACKEND", "memory");
  const auto r = Apply();
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("warning: Could not set the pointer speed\n"), std::string::npos) << r.err;
}

TEST_F(PointerCommandTest, AnUnknownBackendIsNamed) {
  ScopedEnv backend("DEVERO_POINTER_BACKEND", "wayland");
  const auto r = Cli({"pointer"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err,
            "devero-cli: DEVERO_POINTER_BACKEND=wayland names no pointer backend (gnome, kde, "
            "x11-libinput, x11-core, none); choosing one from the session\n");
  EXPECT_EQ(nlohmann::json::parse(r.out)["backend"], "none");
}

}  // namespace
}  // namespace devero
