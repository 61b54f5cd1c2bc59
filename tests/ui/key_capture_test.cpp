/*
 * Checks the path from native X key events to virtual-key codes and on into the key-capture
 * dialog. NativeKey builds events whose native scan code is an evdev code shifted by
 * kXkbEvdevOffset. The scan-code tests compare VkFromEvdevCode and VkFromKeyEvent against the
 * kKeys table. KeyFilterTest sends such events to a line edit under a window watched by a
 * KeyMessageFilter and compares the messages it reports. KeyCaptureDialogTest drives the dialog
 * with keys and clicks on its skin entries, both alone and through MacroPageWidgets, whose
 * OpenKeyCapture runs it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <set>

#include "keys/key_codes.h"
#include "keys/vk.h"
#include "macro/macro_recorder.h"
#include "support/temp_dir.h"
#include "ui/key_capture_dialog.h"
#include "ui/key_message_filter.h"
#include "ui/macro_page_widgets.h"
#include "ui/scan_codes.h"

namespace devero::ui {
namespace {

// A key event as the X server delivers it: the native scan code is the XKB keycode.
QKeyEvent NativeKey(QEvent::Type type, uint32_t evdev, int qt_key = 0,
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // The last three arguments are native scan code, native virtual key and native modifiers. Only
  // the scan code is filled, so evdev 30 for A becomes 30 + kXkbEvdevOffset and the other two stay
  // 0.
  return QKeyEvent(type, qt_key, mods, evdev + kXkbEvdevOffset, 0, 0);
}

// One row of the key table: a label for failure messages, an evdev code, and the virtual key
// expected from it, where 0 means the code gives no key.
struct KeyCase {
  const char* name;
  uint32_t evdev;
  uint8_t vk;
};

// A code can expect different keys in different tests. Here 73 with no Qt key gives kNumpad9,
// while the keypad test expects kPrior for 73 with Qt::Key_PageUp and the keypad modifier.
const KeyCase kKeys[] = {
    {"A", 30, 'A'},
    {"Q", 16, 'Q'},
    {"Z", 44, 'Z'},
    {"M", 50, 'M'},
    {"1", 2, '1'},
    {"9", 10, '9'},
    {"0", 11, '0'},
    {"F1", 59, vk::kF1},
    {"F10", 68, vk::kF10},
    {"F11", 87, 0x7A},
    {"F12", 88, vk::kF12},
    {"F13", 183, vk::kF13},
    {"F24", 194, vk::kF24},
    {"Enter", 28, vk::kReturn},
    {"keypad Enter", 96, vk::kReturn},
    {"Escape", 1, vk::kEscape},
    {"Tab", 15, vk::kTab},
    {"Space", 57, vk::kSpace},
    {"Backspace", 14, vk::kBack},
    {"Caps Lock", 58, vk::kCapital},
    {"Left", 105, vk::kLeft},
    {"Right", 106, vk::kRight},
    {"Up", 103, vk::kUp},
    {"Down", 108, vk::kDown},
    {"Home", 102, vk::kHome},
    {"End", 107, vk::kEnd},
    {"Page Up", 104, vk::kPrior},
    {"Page Down", 109, vk::kNext},
    {"Insert", 110, vk::kInsert},
    {"Delete", 111, vk::kDelete},
    {"left Shift", 42, vk::kLShift},
    {"right Shift", 54, vk::kRShift},
    {"left Ctrl", 29, vk::kLControl},
    {"right Ctrl", 97, vk::kRControl},
    {"left Alt", 56, vk::kLMenu},
    {"right Alt", 100, vk::kRMenu},
    {"left Super", 125, vk::kLWin},
    {"right Super", 126, vk::kRWin},
    {"Menu", 127, vk::kApps},
    {"keypad 0", 82, vk::kNumpad0},
    {"keypad 5", 76, 0x65},
    {"keypad 9", 73, vk::kNumpad9},
    {"keypad .", 83, vk::kDecimal},
    {"keypad /", 98, vk::kDivide},
    {"keypad *", 55, vk::kMultiply},
    {"keypad -", 74, vk::kSubtract},
    {"keypad +", 78, vk::kAdd},
    {"Num Lock", 69, vk::kNumLock},
    {"`", 41, vk::kOem3},
    {"-", 12, vk::kOemMinus},
    {"=", 13, vk::kOemPlus},
    {"[", 26, vk::kOem4},
    {"]", 27, vk::kOem6},
    {"backslash", 43, vk::kOem5},
    {";", 39, vk::kOem1},
    {"'", 40, vk::kOem7},
    {",", 51, vk::kOemComma},
    {".", 52, vk::kOemPeriod},
    {"/", 53, vk::kOem2},
    {"Print", 99, vk::kSnapshot},
    {"Pause", 119, vk::kPause},
    {"Scroll Lock", 70, vk::kScroll},
    // Keys the key tables do not name (volume, the 102nd key) give nothing.
    {"Mute", 113, 0},
    {"Volume Up", 115, 0},
    {"102nd key", 86, 0},
};

// Each row is checked three ways: the bare code, then a press event and a release event built from
// it. The event path must therefore not depend on the event type, nor on a Qt key, which NativeKey
// leaves at 0.
TEST(ScanCodes, EveryKeyGivesItsVirtualKey) {
  for (const KeyCase& k : kKeys) {
    EXPECT_EQ(VkFromEvdevCode(k.evdev), k.vk) << k.name;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      EXPECT_EQ(VkFromKeyEvent(NativeKey(type, k.evdev)), k.vk) << k.name;
    }
  }
}

TEST(ScanCodes, EventsWithoutANativeCodeGiveNothing) {
  // What QTest::keyClick sends.
  EXPECT_EQ(VkFromKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a")), 0);
  EXPECT_EQ(VkFromKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 5, 0, 0)), 0);
  // A code far beyond any table row is expected to give 0, not a key.
  EXPECT_EQ(VkFromEvdevCode(100000), 0);
}

// With the keypad modifier set, the Qt key decides between navigation key and digit for one evdev
// code. Code 76 gives kClear with Qt::Key_Clear but 0x65 with Qt::Key_5, the value kKeys expects
// for keypad 5.
TEST(ScanCodes, TheKeypadGivesNavigationKeysWithNumLockOff) {
  const std::pair<std::pair<uint32_t, int>, uint8_t> cases[] = {
      {{71, Qt::Key_Home}, vk::kHome},     {{79, Qt::Key_End}, vk::kEnd},
      {{72, Qt::Key_Up}, vk::kUp},         {{80, Qt::Key_Down}, vk::kDown},
      {{75, Qt::Key_Left}, vk::kLeft},     {{77, Qt::Key_Right}, vk::kRight},
      {{73, Qt::Key_PageUp}, vk::kPrior},  {{81, Qt::Key_PageDown}, vk::kNext},
      {{82, Qt::Key_Insert}, vk::kInsert}, {{83, Qt::Key_Delete}, vk::kDelete},
      {{76, Qt::Key_Clear}, vk::kClear},   {{76, Qt::Key_5}, 0x65},
  };
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(
        VkFromKeyEvent(NativeKey(QEvent::KeyPress, key.first, key.second, Qt::KeypadModifier)),
        expected)
        << key.first;
  }
}

// Every key of a PC keyboard that the key tables name comes from some key code, and every code
// gives a key the capture dialog can name.
TEST(ScanCodes, TheTableCoversTheKeyTables) {
  // Collects every nonzero virtual key reachable from codes 0 to 255; 0 means no key and is
  // skipped.
  std::set<uint8_t> produced;
  for (uint32_t code = 0; code < 256; ++code) {
    const uint8_t v = VkFromEvdevCode(code);
    if (v == 0) continue;
    produced.insert(v);
    // Every produced key must also get a real name through CaptureVkToDeviceKey, so a new table
    // row needs a matching capture mapping.
    EXPECT_NE(CaptureKeyName(CaptureVkToDeviceKey(v)), u"NON-AVAILABLE") << "code " << code;
  }
  // The ranges below are inclusive. Every value from kF1 to kF24 and from kNumpad0 to kDivide must
  // be produced, not only the named ends.
  std::vector<uint8_t> wanted;
  for (int v = 'A'; v <= 'Z'; ++v)
    wanted.push_back(static_cast<uint8_t>(v));
  for (int v = '0'; v <= '9'; ++v)
    wanted.push_back(static_cast<uint8_t>(v));
  for (int v = vk::kF1; v <= vk::kF24; ++v)
    wanted.push_back(static_cast<uint8_t>(v));
  for (int v = vk::kNumpad0; v <= vk::kDivide; ++v)
    wanted.push_back(static_cast<uint8_t>(v));
  for (uint8_t v :
       {vk::kBack,   vk::kTab,    vk::kReturn,  vk::kPause,    vk::kCapital,  vk::kEscape,
        vk::kSpace,  vk::kPrior,  vk::kNext,    vk::kEnd,      vk::kHome,     vk::kLeft,
        vk::kUp,     vk::kRight,  vk::kDown,    vk::kExecute,  vk::kSnapshot, vk::kInsert,
        vk::kDelete, vk::kHelp,   vk::kLWin,    vk::kRWin,     vk::kApps,     vk::kNumLock,
        vk::kScroll, vk::kLShift, vk::kRShift,  vk::kLControl, vk::kRControl, vk::kLMenu,
        vk::kRMenu,  vk::kOem1,   vk::kOemPlus, vk::kOemComma, vk::kOemMinus, vk::kOemPeriod,
        vk::kOem2,   vk::kOem3,   vk::kOem4,    vk::kOem5,     vk::kOem6,     vk::kOem7}) {
    wanted.push_back(v);
  }
  for (uint8_t v : wanted) {
    EXPECT_TRUE(produced.count(v)) << "VK 0x" << std::hex << int{v};
  }
}

// One reported message, a kind and a virtual key; the defaulted equality lets whole vectors be
// compared by EXPECT_EQ.
struct Message {
  int message;
  uint8_t vk;
  bool operator==(const Message&) const = default;
};

// Members initialise in declaration order, so window exists before edit and filter take its
// address. The filter's callback appends every message to got.
class KeyFilterTest : public ::testing::Test {
 protected:
  KeyFilterTest()
      : edit(&window), filter(&window, [this](int m, uint8_t v) {
          got.push_back({m, v});
        }) {
    window.show();
  }
  // sendEvent delivers synchronously, so the filter has run and got is up to date when the call
  // returns.
  void Key(QEvent::Type type, uint32_t evdev, int qt_key = 0) {
    QKeyEvent e = NativeKey(type, evdev, qt_key);
    QApplication::sendEvent(&edit, &e);
  }
  void Press(uint32_t evdev) { Key(QEvent::KeyPress, evdev); }
  void Release(uint32_t evdev) { Key(QEvent::KeyRelease, evdev); }

  QWidget window;
  QLineEdit edit;
  KeyMessageFilter filter;
  std::vector<Message> got;
};

// Left Alt alone turns Tab into system messages, but with Ctrl also held, Alt and Delete give
// plain key messages. F10 alone is a system key, and A is plain once everything is released. The
// edit staying empty shows that none of the keys reached it.
TEST_F(KeyFilterTest, AltMakesSystemMessagesAndNothingReachesTheWindow) {
  filter.Install();
  Press(56);  // left Alt
  Press(15);  // Tab
  Release(15);
  Release(56);
  Press(29);   // Ctrl
  Press(56);   // Alt
  Press(111);  // Delete
  Release(111);
  Release(56);
  Release(29);
  Press(68);  // F10
  Release(68);
  Key(QEvent::KeyPress, 30, Qt::Key_A);
  Key(QEvent::KeyRelease, 30, Qt::Key_A);
  // Releases mirror their presses: Tab released while Alt is down is a system key-up, and so is
  // Alt itself afterwards.
  const std::vector<Message> expected = {{kWmSysKeyDown, vk::kLMenu}, {kWmSysKeyDown, vk::kTab},
                                         {kWmSysKeyUp, vk::kTab},     {kWmSysKeyUp, vk::kLMenu},
                                         {kWmKeyDown, vk::kLControl}, {kWmKeyDown, vk::kLMenu},
                                         {kWmKeyDown, vk::kDelete},   {kWmKeyUp, vk::kDelete},
                                         {kWmKeyUp, vk::kLMenu},      {kWmKeyUp, vk::kLControl},
                                         {kWmSysKeyDown, vk::kF10},   {kWmSysKeyUp, vk::kF10},
                                         {kWmKeyDown, 'A'},           {kWmKeyUp, 'A'}};
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(edit.text().isEmpty());
}

// The filter only acts on its own window. A key sent to a separate top-level edit is neither
// reported nor stopped, and after Remove the watched edit types its key and nothing is reported.
TEST_F(KeyFilterTest, RemovedOrOtherWindowsKeysPassOn) {
  QLineEdit other;
  other.show();
  filter.Install();
  QKeyEvent e(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, 48 + 8, 0, 0, "b");
  QApplication::sendEvent(&other, &e);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(other.text(), QStringLiteral("b"));
  filter.Remove();
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 30 + 8, 0, 0, "a");
  QApplication::sendEvent(&edit, &a);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(edit.text(), QStringLiteral("a"));
}

// Every dialog loads its skin images from DEVERO_SKIN_DIR. Centre gives an entry's midpoint as a
// click target, e.g. x 10 and width 40 give 30.
class KeyCaptureDialogTest : public ::testing::Test {
 protected:
  KeyCaptureDialogTest() : images(DEVERO_SKIN_DIR) {}
  void SendKey(QWidget& target, QEvent::Type type, uint32_t evdev, int qt_key) {
    QKeyEvent e = NativeKey(type, evdev, qt_key);
    QApplication::sendEvent(&target, &e);
  }
  static QPoint Centre(const SkinEntry& e) { return {e.x + e.width / 2, e.y + e.height / 2}; }
  SkinImages images;
};

// Every key, Return and Escape included, replaces the captured device key on press, keeps it on
// release and leaves the dialog open. Names come from CaptureKeyName, except for the modifier and
// backquote cases, whose expected names are literal.
TEST_F(KeyCaptureDialogTest, KeysAreCapturedAndNeverCloseIt) {
  KeyCaptureDialog dialog(images, 1, QStringLiteral("Devero"), u"A", QFont(), nullptr);
  ASSERT_TRUE(dialog.skin_loaded());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Devero"));
  dialog.show();
  EXPECT_TRUE(dialog.grab().Installed());
  struct Case {
    uint32_t evdev;
    int qt_key;
    uint8_t device_key;
    std::u16string name;
  };
  const Case cases[] = {
      {28, Qt::Key_Return, 0x28, CaptureKeyName(0x28)},
      {1, Qt::Key_Escape, 0x29, CaptureKeyName(0x29)},
      {68, Qt::Key_F10, 0x43, CaptureKeyName(0x43)},
      {56, Qt::Key_Alt, 0xE2, u"LMENU"},
      {125, Qt::Key_Meta, 0xE3, u"LWIN"},
      {41, Qt::Key_QuoteLeft, 0x32, u"`~"},
  };
  for (const Case& c : cases) {
    SendKey(dialog, QEvent::KeyPress, c.evdev, c.qt_key);
    EXPECT_EQ(dialog.captured_key(), c.device_key) << c.evdev;
    SendKey(dialog, QEvent::KeyRelease, c.evdev, c.qt_key);
    EXPECT_EQ(dialog.captured_key(), c.device_key) << c.evdev;
    EXPECT_EQ(dialog.key_name(), c.name) << c.evdev;
    EXPECT_TRUE(dialog.isVisible()) << c.evdev;
  }
  // The name is drawn in red in entry 0.
  QImage image(dialog.size(), QImage::Format_ARGB32);
  // Render paints the whole dialog into the image. A pixel then counts as red when red is above
  // 200 and green and blue are below 70.
  QPainter p(&image);
  dialog.Render(p);
  p.end();
  const SkinEntry& e = dialog.entries()[0];
  int red = 0;
  for (int y = e.y; y < e.y + e.height; ++y) {
    for (int x = e.x; x < e.x + e.width; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 70 && c.blue() < 70) ++red;
    }
  }
  EXPECT_GT(red, 0);
}

// Ends the dialog three ways: a click on the OK entry, a click on the Cancel entry, or close().
// Each way hides it and releases the grab, but only OK calls on_ok.
TEST_F(KeyCaptureDialogTest, OkHandsTheKeyOnAndCancelAndCloseDoNot) {
  for (int how : {int{KeyCaptureDialog::kOk}, int{KeyCaptureDialog::kCancel}, -1}) {
    KeyCaptureDialog dialog(images, 0, QStringLiteral("Devero"), u"A", QFont(), nullptr);
    std::vector<uint8_t> handed;
    dialog.on_ok = [&handed](uint8_t key) { handed.push_back(key); };
    dialog.show();
    SendKey(dialog, QEvent::KeyPress, 30, Qt::Key_A);
    // A second press replaces the first. OK therefore hands on only B's device key, 0x05, once.
    SendKey(dialog, QEvent::KeyPress, 48, Qt::Key_B);
    if (how < 0) {
      dialog.close();
    } else {
      QTest::mouseClick(&dialog, Qt::LeftButton, {}, Centre(dialog.entries()[how]));
    }
    EXPECT_FALSE(dialog.isVisible()) << how;
    EXPECT_FALSE(dialog.grab().Installed()) << how;
    EXPECT_EQ(handed,
              how == KeyCaptureDialog::kOk ? std::vector<uint8_t>{0x05} : std::vector<uint8_t>{})
        << how;
  }
}

// With no skin files the dialog reports the skin unloaded, and Run returns 0 without showing it.
TEST_F(KeyCaptureDialogTest, AMissingSkinFileEndsItAtOnce) {
  testing::TempDir dir;
  SkinImages empty(dir.path());
  KeyCaptureDialog dialog(empty, 1, QStringLiteral("Devero"), u"A", QFont(), nullptr);
  EXPECT_FALSE(dialog.skin_loaded());
  EXPECT_EQ(dialog.Run(), 0);
  EXPECT_FALSE(dialog.isVisible());
}

// OpenKeyCapture returns only when the dialog ends. The key and the click are therefore queued on
// a zero timer that fires inside the dialog's loop, while open_key_capture() returns the running
// dialog.
TEST_F(KeyCaptureDialogTest, ThePageRunsItAndHandsOnTheKey) {
  QWidget window;
  window.resize(600, 400);
  MacroPageWidgets page{std::filesystem::path(DEVERO_SKIN_DIR)};
  page.Create(&window,
              {SkinRect{0, 0, 100, 100}, SkinRect{100, 0, 200, 100}, SkinRect{200, 0, 300, 100}},
              SkinRect{0, 100, 50, 120}, window.font());
  window.show();
  // The setup holds the dialog's constructor arguments except the key name, which OpenKeyCapture
  // supplies, as the expected "B" shows.
  page.SetKeyCaptureSetup({&images, 1, QStringLiteral("Devero"), QFont()});
  std::vector<uint8_t> captured;
  page.callbacks.key_captured = [&captured](uint8_t key) { captured.push_back(key); };
  std::u16string shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = static_cast<KeyCaptureDialog*>(page.open_key_capture());
    // ASSERT here leaves only the lambda, so a missing dialog also shows up in the checks after
    // OpenKeyCapture.
    ASSERT_NE(dialog, nullptr);
    shown = dialog->key_name();
    SendKey(*dialog, QEvent::KeyPress, 28, Qt::Key_Return);
    SendKey(*dialog, QEvent::KeyRelease, 28, Qt::Key_Return);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, Centre(dialog->entries()[KeyCaptureDialog::kOk]));
  });
  page.OpenKeyCapture(u"B");
  // After OK the page drops its dialog pointer and passes Return's device key 0x28 to
  // key_captured.
  EXPECT_EQ(shown, u"B");
  EXPECT_EQ(page.open_key_capture(), nullptr);
  EXPECT_EQ(captured, std::vector<uint8_t>{0x28});
}

// Deleting the page's window while the dialog runs must end it. OpenKeyCapture returns without
// calling key_captured, and the page no longer counts as created.
TEST_F(KeyCaptureDialogTest, TheWindowEndingWhileItRunsTakesItAway) {
  // Allocated on the heap so the timer lambda can delete it mid-run.
  auto* window = new QWidget;
  MacroPageWidgets page{std::filesystem::path(DEVERO_SKIN_DIR)};
  page.Create(window,
              {SkinRect{0, 0, 100, 100}, SkinRect{100, 0, 200, 100}, SkinRect{200, 0, 300, 100}},
              SkinRect{0, 100, 50, 120}, window->font());
  window->show();
  page.SetKeyCaptureSetup({&images, 1, QStringLiteral("Devero"), QFont()});
  int captured = 0;
  page.callbacks.key_captured = [&captured](uint8_t) { ++captured; };
  QTimer::singleShot(0, [&] {
    ASSERT_NE(page.open_key_capture(), nullptr);
    delete window;
  });
  page.OpenKeyCapture(u"B");
  EXPECT_EQ(captured, 0);
  EXPECT_FALSE(page.created());
  EXPECT_EQ(page.open_key_capture(), nullptr);
}

}  // namespace
}  // namespace devero::ui
