// GNOME's store in a private copy: GSettings' keyfile backend under a temporary config
// directory, read back through GIO and from the file itself.
#include "platform/pointer/gnome_pointer_settings.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "support/temp_dir.h"

namespace devero {
namespace {

class GnomePointerSettingsTest : public ::testing::Test {
 protected:
  // GIO keeps its backend and the config directory for the life of the process: one directory
  // for every test of this program, set before the first GIO call.
  static void SetUpTestSuite() {
    dir_ = new testing::TempDir;
    ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
    ::setenv("XDG_CONFIG_HOME", dir_->path().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(GnomePointerSettings::SchemaInstalled())
        << GnomePointerSettings::kSchema
        << " is not installed: scripts/setup installs it (gsettings-desktop-schemas)";
  }

  // What any other GSettings user of the session reads.
  static double StoredSpeed() {
    GSettings* settings = g_settings_new(GnomePointerSettings::kSchema);
    const double value = g_settings_get_double(settings, GnomePointerSettings::kSpeedKey);
    g_object_unref(settings);
    return value;
  }
  // What the next login reads: the value in the file.
  static std::optional<double> SpeedInFile() {
    const std::string file = (dir_->path() / "glib-2.0" / "settings" / "keyfile").string();
    GKeyFile* keys = g_key_file_new();
    std::optional<double> speed;
    if (g_key_file_load_from_file(keys, file.c_str(), G_KEY_FILE_NONE, nullptr)) {
      gchar* text = g_key_file_get_value(keys, "org/gnome/desktop/peripherals/mouse",
                                         GnomePointerSettings::kSpeedKey, nullptr);
      if (text != nullptr) speed = g_ascii_strtod(text, nullptr);
      g_free(text);
    }
    g_key_file_free(keys);
    return speed;
  }

  static inline testing::TempDir* dir_ = nullptr;
  GnomePointerSettings pointer_;
};

TEST_F(GnomePointerSettingsTest, TheSpeedIsGnomesMouseSpeed) {
  EXPECT_EQ(pointer_.GetMouseSpeed(), 10);  // GNOME's default, unaccelerated
  struct Case {
    int speed;
    double stored;
    int read_back;
  };
  for (const Case& c : {Case{14, 0.4, 14}, Case{1, -0.9, 1}, Case{6, -0.4, 6}, Case{20, 1.0, 20},
                        Case{10, 0.0, 10}, Case{0, -1.0, 1}, Case{30, 1.0, 20}}) {
    ASSERT_TRUE(pointer_.SetMouseSpeed(c.speed)) << c.speed;
    EXPECT_DOUBLE_EQ(StoredSpeed(), c.stored) << c.speed;
    const std::optional<double> in_file = SpeedInFile();
    ASSERT_TRUE(in_file) << c.speed;
    EXPECT_DOUBLE_EQ(*in_file, c.stored) << c.speed;
    EXPECT_EQ(pointer_.GetMouseSpeed(), c.read_back) << c.speed;
  }
}

TEST_F(GnomePointerSettingsTest, GnomeHasNoWheelLines) {
  EXPECT_FALSE(pointer_.GetWheelScrollLines());
  EXPECT_FALSE(pointer_.SetWheelScrollLines(5));
}

}  // namespace
}  // namespace devero
