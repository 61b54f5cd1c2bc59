// KDE's stores in private copies: a stand-in for KWin's input devices on a private session bus,
// kcminputrc and kdeglobals in a temporary config directory.
#include "platform/pointer/kde_pointer_settings.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/pointer/kconfig_file.h"
#include "support/background_process.h"
#include "support/temp_dir.h"

namespace devero {
namespace {

using testing::BackgroundProcess;
using testing::ReadFile;
using testing::WriteFile;

// Uses fake_kwin's argument format. This pointer starts at acceleration 0, which is speed 10, and
// scroll factor 1.
constexpr char kMouse[] =
    "event3;name=Devero Mouse;vendor=4617;product=1;pointer=true;pointerAcceleration=0;"
    "scrollFactor=1";
// A pointer without a scrollFactor property, whose acceleration 0.2 is speed 12.
constexpr char kTouchpad[] =
    "event4;name=Touch Pad;vendor=1267;product=12345;pointer=true;touchpad=true;"
    "pointerAcceleration=0.2";
// Not a pointer: the tests expect its values never to change.
constexpr char kKeyboard[] =
    "event5;name=Keys;vendor=1;product=2;pointer=false;"
    "pointerAcceleration=0;scrollFactor=1";

// kcminputrc groups are named Libinput, vendor, product and device name, matching the fields of
// kMouse and kTouchpad.
const KConfigFile::Group kMouseGroup{"Libinput", "4617", "1", "Devero Mouse"};
const KConfigFile::Group kTouchpadGroup{"Libinput", "1267", "12345", "Touch Pad"};

// Each test gets its own config directory, and pointer_ is built on it. KWin runs only in tests
// that call StartKwin.
class KdePointerSettingsTest : public ::testing::Test {
 protected:
  // The D-Bus library keeps the first session bus address that a process used: one bus for all
  // the tests of this program.
  static void SetUpTestSuite() {
    // The address is exported before any connection is made, so every connection of the process
    // uses this bus.
    bus_ = new testing::PrivateSessionBus;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_->address().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete bus_;
    bus_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(bus_->running()) << "dbus-daemon did not start: scripts/setup installs it";
  }
  // Waits up to 500 × 10 ms, that is five seconds, for the old process to release org.kde.KWin.
  void TearDown() override {
    if (!kwin_) return;
    kwin_.reset();
    // The next test starts without KWin on the bus.
    for (int i = 0; i < 500 && KwinOnTheBus(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  // FAKE_KWIN becomes the program path ahead of the device arguments. Waiting for "ready" means
  // the name is owned before the test sends its first call.
  void StartKwin(std::vector<std::string> devices) {
    devices.insert(devices.begin(), FAKE_KWIN);
    kwin_ = std::make_unique<BackgroundProcess>(devices);
    ASSERT_TRUE(kwin_->running());
    ASSERT_EQ(kwin_->first_line(), "ready");
  }

  // Qt hands back the existing connection on later calls with the same name, so the fixture's
  // queries share one connection.
  static QDBusConnection TestBus() {
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("test"));
  }
  static bool KwinOnTheBus() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    call << QStringLiteral("org.kde.KWin");
    // On an error reply there is no first argument, so the value reads as false.
    return TestBus().call(call).arguments().value(0).toBool();
  }

  // What KWin holds now, read on a connection of the test's own.
  static QDBusMessage Ask(const QString& path, const QString& interface, const QString& member,
                          const QList<QVariant>& args = {}) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), path, interface, member);
    call.setArguments(args);
    return TestBus().call(call);
  }
  static QVariant Property(const char* device, const char* name) {
    const QDBusMessage reply =
        Ask(QStringLiteral("/org/kde/KWin/InputDevice/") + QLatin1String(device),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
            {QStringLiteral("org.kde.KWin.InputDevice"), QLatin1String(name)});
    if (reply.type() != QDBusMessage::ReplyMessage) return {};
    return reply.arguments().at(0).value<QDBusVariant>().variant();
  }
  static QStringList Notifications() {
    const QDBusMessage reply =
        Ask(QStringLiteral("/org/kde/KWin/InputDevice"), QStringLiteral("org.devero.FakeKwin"),
            QStringLiteral("Notifications"));
    return reply.arguments().value(0).toStringList();
  }

  // Loads the file afresh on every call, so each check sees what is on disk at that moment.
  std::optional<std::string> Saved(const char* file, const KConfigFile::Group& group,
                                   const char* key) const {
    return LoadKConfigFile(config_ / file)->Read(group, key);
  }

  static inline testing::PrivateSessionBus* bus_ = nullptr;
  std::unique_ptr<BackgroundProcess> kwin_;
  testing::TempDir config_;
  // Declared after config_, so the directory exists before pointer_ is built with its path.
  KdePointerSettings pointer_{config_.path()};
};

// The speed is set on every device that is a pointer and saved per device in kcminputrc. The
// keyboard keeps its values.
TEST_F(KdePointerSettingsTest, TheSpeedGoesToEveryPointerAndIsSavedForTheNextLogin) {
  StartKwin({kMouse, kTouchpad, kKeyboard});
  // Read from event3's acceleration 0.
  EXPECT_EQ(pointer_.GetMouseSpeed(), 10);  // the first pointer's
  struct Case {
    int speed;
    double acceleration;
    const char* saved;
  };
  // Speed 0 is stored as -1, which reads back as speed 1, hence the max with 1 below. Saved values
  // use the shortest text, so 1.0 becomes "1".
  for (const Case& c : {Case{14, 0.4, "0.4"}, Case{1, -0.9, "-0.9"}, Case{6, -0.4, "-0.4"},
                        Case{20, 1.0, "1"}, Case{0, -1.0, "-1"}, Case{10, 0.0, "0"}}) {
    ASSERT_TRUE(pointer_.SetMouseSpeed(c.speed)) << c.speed;
    EXPECT_DOUBLE_EQ(Property("event3", "pointerAcceleration").toDouble(), c.acceleration);
    EXPECT_DOUBLE_EQ(Property("event4", "pointerAcceleration").toDouble(), c.acceleration);
    EXPECT_DOUBLE_EQ(Property("event5", "pointerAcceleration").toDouble(), 0.0);  // no pointer
    EXPECT_EQ(Saved("kcminputrc", kMouseGroup, "PointerAcceleration"), c.saved) << c.speed;
    EXPECT_EQ(Saved("kcminputrc", kTouchpadGroup, "PointerAcceleration"), c.saved) << c.speed;
    EXPECT_EQ(pointer_.GetMouseSpeed(), std::max(c.speed, 1));
  }
  // The keyboard gets no kcminputrc group, so its name "Keys" never appears in the file.
  EXPECT_EQ(ReadFile(config_ / "kcminputrc").find("Keys"), std::string::npos);
}

// Speed 16 is acceleration 0.6, and it replaces 0.2 in place without touching other groups or
// keys.
TEST_F(KdePointerSettingsTest, KcminputrcKeepsEverythingElse) {
  StartKwin({kMouse});
  const std::string before =
      "[Mouse]\ncursorTheme=breeze_cursors\n\n"
      "[Libinput][4617][1][Devero Mouse]\nNaturalScroll=true\nPointerAcceleration=0.2\n";
  WriteFile(config_ / "kcminputrc", before);
  ASSERT_TRUE(pointer_.SetMouseSpeed(16));
  EXPECT_EQ(ReadFile(config_ / "kcminputrc"),
            "[Mouse]\ncursorTheme=breeze_cursors\n\n"
            "[Libinput][4617][1][Devero Mouse]\nNaturalScroll=true\nPointerAcceleration=0.6\n");
}

// Lines become KWin's scroll factor against KDE's default of 3 lines: 6 gives 2, 1 gives 1/3 and
// 11 gives 11/3. The factor is saved with enough digits to read back exactly.
TEST_F(KdePointerSettingsTest, WheelLinesGoToKwinsScrollFactorOverKdesDefaultLines) {
  StartKwin({kMouse, kTouchpad, kKeyboard});
  EXPECT_EQ(pointer_.GetWheelScrollLines(), 3);  // KDE's default without kdeglobals
  WriteFile(config_ / "kdeglobals",
            "[General]\nColorScheme=BreezeDark\n\n[KDE]\nSingleClick=false\n");
  struct Case {
    int lines;
    double factor;
    const char* saved_factor;
  };
  for (const Case& c : {Case{6, 2.0, "2"}, Case{1, 1.0 / 3, "0.3333333333333333"},
                        Case{3, 1.0, "1"}, Case{11, 11.0 / 3, "3.6666666666666665"}}) {
    ASSERT_TRUE(pointer_.SetWheelScrollLines(c.lines)) << c.lines;
    EXPECT_EQ(pointer_.GetWheelScrollLines(), c.lines);
    // KDE programs scroll their lines per step that KWin already scaled: not lines twice.
    EXPECT_EQ(Saved("kdeglobals", {"KDE"}, "WheelScrollLines"), "3");
    EXPECT_DOUBLE_EQ(Property("event3", "scrollFactor").toDouble(), c.factor) << c.lines;
    EXPECT_EQ(Saved("kcminputrc", kMouseGroup, "ScrollFactor"), c.saved_factor) << c.lines;
    EXPECT_DOUBLE_EQ(Property("event5", "scrollFactor").toDouble(), 1.0);  // no pointer
    // The touch pad has no scroll factor to set.
    EXPECT_FALSE(Saved("kcminputrc", kTouchpadGroup, "ScrollFactor"));
  }
  EXPECT_EQ(Saved("kdeglobals", {"General"}, "ColorScheme"), "BreezeDark");
  EXPECT_EQ(Saved("kdeglobals", {"KDE"}, "SingleClick"), "false");
  // Lines a user set in KDE's own settings count with KWin's factor.
  WriteFile(config_ / "kdeglobals", "[KDE]\nWheelScrollLines=5\n");
  // Reading multiplies the factor by the lines in kdeglobals: 11/3 × 5 is about 18.3, reported as
  // 18.
  EXPECT_EQ(pointer_.GetWheelScrollLines(), 18);  // 11 / 3 x 5
  // KDE programs were told to read their mouse settings again, once per change.
  EXPECT_EQ(Notifications(), QStringList(4, QStringLiteral("3 0")));
}

// No KWin is started here, so the speed has nowhere to go and no kcminputrc is made, but the wheel
// lines still go to kdeglobals.
TEST_F(KdePointerSettingsTest, WithoutKwinOnlyTheWheelLinesAreSet) {
  EXPECT_FALSE(pointer_.GetMouseSpeed());
  EXPECT_FALSE(pointer_.SetMouseSpeed(14));
  EXPECT_FALSE(std::filesystem::exists(config_ / "kcminputrc"));
  ASSERT_TRUE(pointer_.SetWheelScrollLines(5));
  EXPECT_EQ(Saved("kdeglobals", {"KDE"}, "WheelScrollLines"), "5");
}

// A Plasma session on X11: KWin has no input devices there.
TEST_F(KdePointerSettingsTest, WithoutKwinDevicesTheSpeedGoesToX) {
  // Stands in for the X speed setting, keeping the speed in the test's own variable.
  class XSpeed : public PointerSettings {
   public:
    explicit XSpeed(int& speed) : speed_(speed) {}
    std::optional<int> GetMouseSpeed() override { return speed_; }
    bool SetMouseSpeed(int speed) override {
      speed_ = speed;
      return true;
    }
    std::optional<int> GetWheelScrollLines() override { return std::nullopt; }
    bool SetWheelScrollLines(int) override { return false; }

   private:
    // Refers to x_speed, which is declared before on_x11 and so outlives it.
    int& speed_;
  };
  // A KWin that owns its name but has no devices.
  StartKwin({});
  int x_speed = 10;
  // The second argument is where the speed goes when KWin has no pointer devices.
  KdePointerSettings on_x11(config_.path(), std::make_unique<XSpeed>(x_speed));
  EXPECT_EQ(on_x11.GetMouseSpeed(), 10);
  ASSERT_TRUE(on_x11.SetMouseSpeed(17));
  EXPECT_EQ(x_speed, 17);
  EXPECT_EQ(on_x11.GetMouseSpeed(), 17);
  EXPECT_FALSE(std::filesystem::exists(config_ / "kcminputrc"));
  ASSERT_TRUE(on_x11.SetWheelScrollLines(4));
  EXPECT_EQ(Saved("kdeglobals", {"KDE"}, "WheelScrollLines"), "4");
}

// The mouse refuses every change: its Set fails, yet the touch pad still gets speed 14, that is
// 0.4, and the call as a whole returns false.
TEST_F(KdePointerSettingsTest, ADeviceThatRefusesFailsTheSetButTheOthersAreSet) {
  StartKwin({std::string(kMouse) + ";readonly", kTouchpad});
  EXPECT_EQ(pointer_.GetMouseSpeed(), 10);
  EXPECT_FALSE(pointer_.SetMouseSpeed(14));
  EXPECT_DOUBLE_EQ(Property("event3", "pointerAcceleration").toDouble(), 0.0);
  EXPECT_DOUBLE_EQ(Property("event4", "pointerAcceleration").toDouble(), 0.4);
  // KWin could not scale the wheel: KDE programs at least scroll the lines themselves.
  EXPECT_FALSE(pointer_.SetWheelScrollLines(6));
  // With no scroll factor set, kdeglobals receives the 6 lines themselves rather than 3.
  EXPECT_EQ(Saved("kdeglobals", {"KDE"}, "WheelScrollLines"), "6");
}

TEST_F(KdePointerSettingsTest, BrokenValuesAndStores) {
  StartKwin({kMouse});
  // No lines would stop the wheel.
  EXPECT_FALSE(pointer_.SetWheelScrollLines(0));
  EXPECT_FALSE(std::filesystem::exists(config_ / "kdeglobals"));
  EXPECT_DOUBLE_EQ(Property("event3", "scrollFactor").toDouble(), 1.0);

  // A value that is not a number, or a negative one, reads as KDE's default of 3.
  for (const char* text : {"[KDE]\nWheelScrollLines=lots\n", "[KDE]\nWheelScrollLines=-2\n"}) {
    WriteFile(config_ / "kdeglobals", text);
    EXPECT_EQ(pointer_.GetWheelScrollLines(), 3) << text;
  }
  // Where the config directory cannot be written, the speed reaches KWin but not the next login.
  KdePointerSettings broken(config_ / "kdeglobals" / "sub");
  EXPECT_EQ(broken.GetWheelScrollLines(), 3);
  EXPECT_FALSE(broken.SetWheelScrollLines(4));
  EXPECT_FALSE(broken.SetMouseSpeed(12));
  // Speed 12 is acceleration 0.2, and it reached KWin even though the call returned false.
  EXPECT_DOUBLE_EQ(Property("event3", "pointerAcceleration").toDouble(), 0.2);
}

}  // namespace
}  // namespace devero
