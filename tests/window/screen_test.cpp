// What the screen shows of the devero program under a private X server: every window kind,
// captured from the root window where it stands, against the pictures it is drawn from.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "macro/macro_file.h"
#include "macro/macro_steps.h"
#include "platform/ini/ini_file.h"
#include "platform/text/utf.h"
#include "platform/user/silent_warnings.h"
#include "profile/product_description.h"
#include "support/root_capture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "ui/menu_description.h"
#include "ui/skin_tables.h"
#include "window/screen_compare.h"
#include "window/window_process.h"

namespace devero {
namespace {

using testing::TempDir;
using testing::WindowLooks;
using testing::WindowProcess;
using XWindow = testing::XScreen::Window;

constexpr int kStartMs = 15000;
constexpr int kEndMs = 10000;
constexpr int kShowMs = 3000;

class NoReport : public ui::SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path&) override { return false; }
  void OnTooManyCommas(const std::filesystem::path&) override {}
};

void Pause(int ms) {
  usleep(static_cast<useconds_t>(ms) * 1000);
}

void Xdotool(const std::vector<std::string>& args) {
  testing::RunCommand("/usr/bin/xdotool", args);
}

QPoint Centre(const QRect& r) {
  return {r.x() + r.width() / 2, r.y() + r.height() / 2};
}

QRect Rect(const ui::SkinEntry& e) {
  return QRect(e.x, e.y, e.width, e.height);
}

QRect Rect(const ui::SkinRect& r) {
  return QRect(static_cast<int>(r.left), static_cast<int>(r.top),
               static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
}

// Rows of equal height from the top: where a menu draws its texts.
std::vector<QRect> Rows(const QRect& menu, int row_height) {
  std::vector<QRect> rows;
  for (int y = 0; row_height > 0 && y + row_height <= menu.height(); y += row_height)
    rows.emplace_back(0, y, menu.width(), row_height);
  return rows;
}

// The menus' picture sets and how their rows are cut from them.
struct MenuLook {
  const char* prefix;
  const char* mask;
  int maskRows;  // the row height is the mask's height / maskRows; 0: rows of 20
};
constexpr MenuLook kMenuLook{"menu", "menu", 15};
constexpr MenuLook kFunctionLook{"menu1", "menu1", 15};
constexpr MenuLook kGroupListLook{"Macro_menu", "menu", 15};
constexpr MenuLook kGroupPopupLook{"MacMenu/MacG", "MacMenu/MacG", 0};
constexpr MenuLook kMacroPopupLook{"MacMenu/MacR", "MacMenu/MacR", 0};
constexpr MenuLook kInsertLook{"MacMenu/Insert", "MacMenu/Insert", 0};
constexpr MenuLook kInsertListLook{"MacMenu/Insert2th", "MacMenu/Insert2th", 6};

// A devero program on a private X server of its own, and the screen it shows.
class ScreenTest : public ::testing::Test {
 protected:
  void StartServer(int width, int height) {
    xvfb_ = std::make_unique<testing::Xvfb>(width, height);
    ASSERT_TRUE(xvfb_->running());
    ::setenv("DISPLAY", xvfb_->display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::filesystem::create_directories(dir_ / "run");
    std::filesystem::permissions(dir_ / "run", std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    ::setenv("HOME", dir_.path().c_str(), 1);
    ::unsetenv("DEVERO_SIMULATE");
    testing::CopyTree(DEVERO_SKIN_DIR, root_ / "skins");
    testing::InstallFactoryData(root_);
    screen_ = std::make_unique<testing::XScreen>(xvfb_->display());
    ASSERT_TRUE(screen_->connected());
    screen_rect_ = QRect(QPoint(0, 0), screen_->size());
    product_ = ReadProductDescription(ProductFile());
  }

  // Starts devero in `language_is_english` and waits for its window.
  void StartProgram(int language_is_english) {
    english_ = language_is_english;
    ini::WriteString(ProductFile(), u"Init", u"VER_SEL", english_ ? u"1" : u"0");
    NoReport report;
    ASSERT_TRUE(ui::LoadMainWindowSkin(root_ / "skins", english_, report, skin_));
    title_ = Utf16ToUtf8(product_.ProductName(english_));
    empty_screen_ = screen_->Capture();
    devero_ = std::make_unique<WindowProcess>(
        DEVERO_WINDOW, std::vector<std::string>{"--root", root_.string(), "--simulate"},
        dir_ / "stderr");
    ASSERT_FALSE(testing::WaitForWindow(title_, kStartMs).empty()) << devero_->Stderr();
    const std::optional<XWindow> window = WaitForWindow(title_);
    ASSERT_TRUE(window) << devero_->Stderr();
    window_ = *window;
  }

  void TearDown() override {
    if (devero_) {
      devero_->Signal(SIGTERM);
      EXPECT_EQ(devero_->Wait(kEndMs), 0) << devero_->Stderr();
    }
  }

  std::filesystem::path ProductFile() const { return root_ / "skins/config/config.ini"; }

  QImage Picture(const std::string& name) const {
    const QImage image(QString::fromStdString((root_ / "skins" / name).string()));
    return image.convertToFormat(QImage::Format_RGB32);
  }

  // The screen once two captures in a row agree: every window has painted.
  QImage Settled() {
    QImage last = screen_->Capture();
    for (int waited = 0; waited < kShowMs; waited += 60) {
      Pause(60);
      QImage now = screen_->Capture();
      if (now == last) break;
      last = std::move(now);
    }
    return last;
  }

  // The viewable window with this title that is not one of `except`.
  std::optional<XWindow> WaitForWindow(const std::string& title,
                                       const std::vector<unsigned long>& except = {}) {
    for (int waited = 0; waited < kShowMs; waited += 50) {
      for (const XWindow& w : screen_->ViewableWindows()) {
        if (w.title == title && std::find(except.begin(), except.end(), w.id) == except.end())
          return w;
      }
      Pause(50);
    }
    return std::nullopt;
  }

  bool Viewable(const std::string& title) {
    for (const XWindow& w : screen_->ViewableWindows()) {
      if (w.title == title) return true;
    }
    return false;
  }

  bool WaitUntilGone(const std::string& title) {
    for (int waited = 0; waited < kShowMs; waited += 50) {
      if (!Viewable(title)) return true;
      Pause(50);
    }
    return false;
  }

  // The pointer to a point of the screen; two steps, so that the server reports a move.
  static void MoveTo(QPoint p) {
    Xdotool({"mousemove", std::to_string(p.x() + 1), std::to_string(p.y())});
    Xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())});
    Pause(80);
  }
  static void ClickAt(QPoint p, int button = 1) {
    MoveTo(p);
    Xdotool({"click", std::to_string(button)});
    Pause(80);
  }
  // A point of the main window, in its coordinates.
  QPoint OnWindow(QPoint p) const { return window_.rect.topLeft() + p; }
  void ClickWindow(QPoint p, int button = 1) { ClickAt(OnWindow(p), button); }
  void ClickMain(int entry) { ClickWindow(Centre(Rect(skin_.main[static_cast<size_t>(entry)]))); }

  void MoveWindowTo(QPoint p) {
    Xdotool(
        {"windowmove", std::to_string(window_.id), std::to_string(p.x()), std::to_string(p.y())});
    for (int waited = 0; waited < kShowMs; waited += 50) {
      const std::optional<XWindow> w = WaitForWindow(title_);
      if (w && w->rect.topLeft() == p) {
        window_ = *w;
        break;
      }
      Pause(50);
    }
    ASSERT_EQ(window_.rect.topLeft(), p);
    Settled();
  }

  // The looks of the main window on a page.
  WindowLooks PageLooks(int page) const {
    static const char* const kPrefix[] = {"main", "advanced", "mac", "led"};
    const std::string prefix = kPrefix[page];
    WindowLooks looks;
    for (const char* state : {"_normal.jpg", "_over.jpg", "_down.jpg"})
      looks.pictures.push_back(Picture(prefix + state));
    if (page == 3) looks.pictures.push_back(Picture("led_null.jpg"));
    looks.mask = Picture("main_mask.jpg");
    const int header = page == 0 ? ui::kMainEntries : ui::kHeaderEntries;
    for (int i = 0; i < header; ++i)
      looks.textCells.push_back(Rect(skin_.main[static_cast<size_t>(i)]));
    auto add = [&](const auto& table) {
      for (const ui::SkinEntry& e : table)
        looks.textCells.push_back(Rect(e));
    };
    if (page == 1) add(skin_.advanced);
    if (page == 3) add(skin_.lighting);
    if (page == 2) {
      add(skin_.macro);
      // The macro page's lists and edit box are child windows.
      for (const ui::SkinRect& r : skin_.macroEdit)
        looks.free.push_back(Rect(r));
      for (const ui::SkinRect& r : skin_.macroDisplay)
        looks.free.push_back(Rect(r));
    }
    return looks;
  }

  WindowLooks MenuLooks(const MenuLook& look, const QRect& menu) const {
    WindowLooks looks;
    const std::string prefix = look.prefix;
    for (const char* state : {"_normal.jpg", "_over.jpg", "_down.jpg"})
      looks.pictures.push_back(Picture(prefix + state));
    looks.textCells = Rows(menu, RowHeight(look));
    return looks;
  }

  static int RowHeight(const MenuLook& look, const QImage& mask) {
    return look.maskRows == 0 ? 20 : mask.height() / look.maskRows;
  }
  int RowHeight(const MenuLook& look) const {
    return RowHeight(look, Picture(std::string(look.mask) + "_mask.jpg"));
  }
  // The centre of row `row` (1-based) of a menu on the screen.
  QPoint RowCentre(const XWindow& menu, const MenuLook& look, int row) const {
    const int rh = RowHeight(look);
    return {menu.rect.x() + menu.rect.width() / 2, menu.rect.y() + rh * (row - 1) + rh / 2};
  }

  // The window stands fully on the screen and shows its pictures; `before` is the screen
  // before it was shown or changed.
  // A window that is slow to paint (under the sanitizers) gets a second look a moment later.
  void ExpectShows(const std::string& name, const QImage& before, QImage after, const QRect& where,
                   const WindowLooks& looks) {
    SCOPED_TRACE(name);
    ++shots_;
    EXPECT_TRUE(screen_rect_.contains(where))
        << "at " << where.x() << "," << where.y() << " " << where.width() << "x" << where.height();
    QImage mismatches;
    testing::ScreenMatch m = CompareWindow(before, after, where, looks, &mismatches);
    for (int second_look = 0; second_look < 2 && !m.Shows(); ++second_look) {
      Pause(500);
      after = Settled();
      m = CompareWindow(before, after, where, looks, &mismatches);
    }
    EXPECT_TRUE(m.Shows()) << m.matching << " of " << m.telling << " telling pixels match, "
                           << m.offScreen << " of " << m.window << " off the screen";
    // For a look at what the screen showed: DEVERO_SCREEN_PNG=DIR keeps every capture.
    if (const char* dir = std::getenv("DEVERO_SCREEN_PNG")) {
      const std::string base =
          std::string(dir) + "/" + (english_ ? "en_" : "cn_") + std::to_string(shots_) + "_" + name;
      after.save(QString::fromStdString(base + ".png"));
      if (!m.Shows()) mismatches.save(QString::fromStdString(base + "_mismatch.png"));
    }
  }

  // A menu whose rows are filled with colours: each row but its last line in one colour, seven
  // colours that differ, and the lines between them from the normal picture.
  void ExpectColourRows(const QImage& after, const QRect& where, int row_height) {
    ++shots_;
    EXPECT_TRUE(screen_rect_.contains(where));
    ASSERT_EQ(where.height(), 7 * row_height);
    const QImage normal = Picture("menu_normal.jpg");
    std::vector<QRgb> seen;
    for (int row = 0; row < 7; ++row) {
      const QRect fill(where.x(), where.y() + row * row_height, where.width(), row_height - 1);
      const QRgb colour = after.pixel(fill.topLeft());
      int uniform = 0;
      for (int y = fill.top(); y <= fill.bottom(); ++y)
        for (int x = fill.left(); x <= fill.right(); ++x)
          uniform += after.pixel(x, y) == colour ? 1 : 0;
      EXPECT_EQ(uniform, fill.width() * fill.height()) << "row " << row + 1;
      EXPECT_EQ(std::count(seen.begin(), seen.end(), colour), 0) << "row " << row + 1;
      seen.push_back(colour);
      const int line = (row + 1) * row_height - 1;
      int matching = 0;
      for (int x = 0; x < where.width(); ++x)
        matching += after.pixel(where.x() + x, where.y() + line) == normal.pixel(x, line) ? 1 : 0;
      EXPECT_GE(matching, where.width() * 9 / 10) << "row " << row + 1;
    }
    if (const char* dir = std::getenv("DEVERO_SCREEN_PNG")) {
      after.save(QString::fromStdString(std::string(dir) + "/" + (english_ ? "en_" : "cn_") +
                                        std::to_string(shots_) + "_lighting step colours.png"));
    }
  }

  // Opens a window by `action`, waits for it and checks it; its description, or nothing.
  std::optional<XWindow> OpenAndCheck(const std::string& name, const std::string& title,
                                      const std::function<void()>& action,
                                      const std::function<WindowLooks(const QRect&)>& looks,
                                      const std::vector<unsigned long>& except = {}) {
    const QImage before = Settled();
    action();
    const std::optional<XWindow> w = WaitForWindow(title, except);
    EXPECT_TRUE(w) << name << ": no window titled " << title << "\n" << devero_->Stderr();
    if (!w) return std::nullopt;
    const QImage after = Settled();
    ExpectShows(name, before, after, w->rect, looks(w->rect));
    return w;
  }

  // A point of the page, on the screen, that holds no control: a click there does nothing but
  // close menus.
  QPoint EmptySpot(int page) const {
    const WindowLooks looks = PageLooks(page);
    const QImage mask = Picture("main_mask.jpg");
    for (int y = 70; y < mask.height(); y += 5) {
      for (int x = 20; x < mask.width(); x += 5) {
        const QPoint p(x, y);
        auto holds = [&](const QRect& r) { return r.contains(p); };
        if (qRed(mask.pixel(p)) <= 100 && screen_rect_.contains(OnWindow(p)) &&
            std::none_of(looks.textCells.begin(), looks.textCells.end(), holds) &&
            std::none_of(looks.free.begin(), looks.free.end(), holds)) {
          return p;
        }
      }
    }
    ADD_FAILURE() << "no empty spot on page " << page;
    return {};
  }

  // Closes the menus with a click on an empty spot of the page.
  void CloseMenus(int page) {
    ClickWindow(EmptySpot(page));
    EXPECT_TRUE(WaitUntilGone("MainMenuDlg"));
    EXPECT_FALSE(Viewable("SubMenuDlg"));
    EXPECT_FALSE(Viewable("MacSelMenuDlg"));
  }

  TempDir dir_;
  std::filesystem::path root_ = dir_ / "root";
  std::unique_ptr<testing::Xvfb> xvfb_;
  std::unique_ptr<testing::XScreen> screen_;
  std::unique_ptr<WindowProcess> devero_;
  QRect screen_rect_;
  ProductDescription product_;
  ui::MainWindowSkin skin_;
  int english_ = 1;
  std::string title_;
  XWindow window_;
  QImage empty_screen_;  // before the program started
  int shots_ = 0;
};

// Without its pictures the function menu still opens where it belongs: rows of the fallback
// height in the fallback colour, each with its text.
TEST_F(ScreenTest, AMenuWithoutItsPicturesIsStillShown) {
  StartServer(1024, 768);
  for (const char* state : {"mask", "normal", "over", "down"})
    std::filesystem::remove(root_ / "skins" / (std::string("menu1_") + state + ".jpg"));
  StartProgram(1);
  const QRect field = Rect(skin_.main[23]).translated(window_.rect.topLeft());
  const QImage before = Settled();
  ClickAt(Centre(field));
  const auto menu = WaitForWindow("MainMenuDlg");
  ASSERT_TRUE(menu) << devero_->Stderr();
  const int rh = menu->rect.height() / 15;
  EXPECT_EQ(menu->rect.topLeft(), QPoint(field.x() + 1, field.bottom() + 1));
  QImage fallback(menu->rect.size(), QImage::Format_RGB32);
  fallback.fill(ui::kMenuFallbackColor);
  WindowLooks looks{{fallback}, QImage(), Rows(menu->rect, rh), {}};
  const QImage after = Settled();
  ExpectShows("menu without pictures", before, after, menu->rect, looks);
  for (const QRect& row : Rows(menu->rect, rh)) {
    int light = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
      for (int x = row.left(); x <= row.right(); ++x)
        light += qGray(after.pixel(menu->rect.topLeft() + QPoint(x, y))) > 160 ? 1 : 0;
    EXPECT_GT(light, 10) << "no text in the row at " << row.y();
  }
}

// Every window kind, in each language.
class EveryWindowKind : public ScreenTest, public ::testing::WithParamInterface<int> {
 protected:
  // The first macro of the remembered group gets a lighting step before its first step, for
  // the lighting step menus; its first key step moves to the second step.
  void AddLightingStep() {
    const std::filesystem::path group =
        root_ / "skins" / (GetParam() ? "INI_EN" : "INI_CN") / "macro" / RememberedGroupFile();
    auto state = std::make_unique<MacroState>();
    SilentWarnings warnings;
    ReadMacroFile(group, *state, warnings, GetParam());
    MacroRecord& m = state->macroTable.slots[0];
    ASSERT_GT(m.stepCount, 0);
    ASSERT_LT(m.stepCount, kMaxSteps);
    for (int i = m.stepCount; i > 0; --i) {
      m.stepCode[i] = m.stepCode[i - 1];
      m.stepAction[i] = m.stepAction[i - 1];
      m.stepDelay[i] = m.stepDelay[i - 1];
      m.stepParam[i] = m.stepParam[i - 1];
    }
    ++m.stepCount;
    m.stepCode[0] = kStepLighting;
    m.stepAction[0] = kActionLed0;
    m.stepDelay[0] = 10;
    m.stepParam[0] = {static_cast<uint16_t>(m.ledDataCount), 0};
    DataBlock& block = m.ledData[static_cast<size_t>(m.ledDataCount)];
    InitLightingBlock(block);
    block[4] = 1;  // a mode whose colour the user chooses
    ++m.ledDataCount;
    ASSERT_TRUE(WriteMacroFile(group, *state));
  }

  std::string RememberedGroupFile() const {
    const std::filesystem::path index =
        root_ / "skins" / (GetParam() ? "INI_EN" : "INI_CN") / "macro" / "macroGrp.ini";
    return Utf16ToUtf8(ini::ReadString(index, u"MACRO_GROUP_NAME", u"0", u"", 64)) + ".dat";
  }

  QPoint ListRow(int list, int row) const {
    const QRect r = Rect(skin_.macroDisplay[static_cast<size_t>(list)]);
    return OnWindow(QPoint(r.x() + 60, r.y() + 10 + 20 * row));
  }
};

TEST_P(EveryWindowKind, ShowsItsPicturesWhereItStands) {
  StartServer(1024, 768);
  AddLightingStep();
  StartProgram(GetParam());
  const std::string menu = "MainMenuDlg";
  const std::string sub = "SubMenuDlg";
  const std::string macros = "MacSelMenuDlg";

  // The four pages, each against the empty screen.
  ExpectShows("main page", empty_screen_, Settled(), window_.rect, PageLooks(0));
  for (int page : {1, 2, 3, 0}) {
    ClickMain(6 + page);
    ExpectShows("page " + std::to_string(page), empty_screen_, Settled(), window_.rect,
                PageLooks(page));
  }

  // The function menu of the fourth button below its field, and its lists beside it.
  const QRect field = Rect(skin_.main[23]).translated(window_.rect.topLeft());
  const auto function_menu = OpenAndCheck(
      "function menu", menu, [&] { ClickAt(Centre(field)); },
      [&](const QRect& r) { return MenuLooks(kFunctionLook, r); });
  ASSERT_TRUE(function_menu);
  EXPECT_EQ(function_menu->rect.topLeft(), QPoint(field.x() + 1, field.y() + field.height()));
  struct List {
    int row;
    MenuLook look;
    std::string name;
  };
  for (const List& list :
       {List{12, kMenuLook, "media list"}, List{14, kMenuLook, "shortcut list"},
        List{15, kMenuLook, "profile list"}, List{13, kGroupListLook, "macro group list"}}) {
    // A row without a list first: the list replaces no other.
    MoveTo(RowCentre(*function_menu, kFunctionLook, 2));
    const auto level = OpenAndCheck(
        list.name, sub, [&] { MoveTo(RowCentre(*function_menu, kFunctionLook, list.row)); },
        [&](const QRect& r) { return MenuLooks(list.look, r); });
    ASSERT_TRUE(level);
    // Beside the first level, on one side or the other.
    EXPECT_TRUE(level->rect.left() == function_menu->rect.right() + 1 ||
                level->rect.right() == function_menu->rect.left() - 1);
    if (list.row != 13) continue;
    // The group list: the macros of its first group beside it.
    const auto third = OpenAndCheck(
        "macro list", macros, [&] { MoveTo(RowCentre(*level, kGroupListLook, 1)); },
        [&](const QRect& r) { return MenuLooks(kMenuLook, r); });
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->rect.left() == level->rect.right() + 1 ||
                third->rect.right() == level->rect.left() - 1);
  }
  CloseMenus(0);

  // The profile menu, and the plain warning of the only Left Click button.
  OpenAndCheck(
      "profile menu", menu, [&] { ClickMain(10); },
      [&](const QRect& r) { return MenuLooks(kMenuLook, r); });
  CloseMenus(0);
  auto warning_looks = [&](bool question) {
    return [this, question](const QRect&) {
      const std::string prefix = question ? "warning2" : "warning";
      const QImage mask = Picture("warning_mask.jpg");
      // The buttons, and above them the text, which wraps over the dialog's width.
      WindowLooks looks{{Picture(prefix + "_normal.jpg"), Picture(prefix + "_over.jpg")},
                        mask,
                        {QRect(82, 88, 64, 24), QRect(216, 88, 64, 24), QRect(148, 88, 64, 24),
                         QRect(0, 4, mask.width(), 78)},
                        {}};
      return looks;
    };
  };
  const auto warning = OpenAndCheck(
      "plain warning", "WarningDlg", [&] { ClickMain(20); }, warning_looks(false));
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->rect.topLeft(), window_.rect.topLeft() + QPoint(330, 280));
  ClickAt(warning->rect.topLeft() + QPoint(180, 100));
  EXPECT_TRUE(WaitUntilGone("WarningDlg"));

  // The lighting page's mode menu.
  ClickMain(9);
  OpenAndCheck(
      "lighting mode menu", menu, [&] { ClickWindow(Centre(Rect(skin_.lighting[35]))); },
      [&](const QRect& r) { return MenuLooks(kMenuLook, r); });
  CloseMenus(3);

  // The macro page: the popups of the group list, of a macro and of the steps.
  ClickMain(8);
  Settled();
  OpenAndCheck(
      "group popup", menu, [&] { ClickAt(ListRow(0, 0), 3); },
      [&](const QRect& r) { return MenuLooks(kGroupPopupLook, r); });
  CloseMenus(2);
  ClickAt(ListRow(0, 0));  // the group opens: its first macro is the second row
  OpenAndCheck(
      "macro popup", menu, [&] { ClickAt(ListRow(0, 1), 3); },
      [&](const QRect& r) { return MenuLooks(kMacroPopupLook, r); });
  CloseMenus(2);
  ClickAt(ListRow(0, 1));  // the first macro
  // Its lighting step, edited in place, shows its values in the lighting list.
  ClickAt(ListRow(1, 0));
  Xdotool({"key", "F2"});
  Pause(200);
  Xdotool({"key", "End", "x", "Return"});
  Settled();
  // The lighting list's mode row: the modes; its colour row: the seven user colours, each
  // filling a row but for the row's last line, which shows the picture.
  OpenAndCheck(
      "lighting step mode menu", menu, [&] { ClickAt(ListRow(2, 1), 3); },
      [&](const QRect& r) { return MenuLooks(kMenuLook, r); });
  CloseMenus(2);
  ClickAt(ListRow(2, 2), 3);
  const auto colours = WaitForWindow(menu);
  ASSERT_TRUE(colours);
  ExpectColourRows(Settled(), colours->rect, RowHeight(kMenuLook));
  CloseMenus(2);
  ClickAt(ListRow(1, 2));  // the key step
  const auto insert = OpenAndCheck(
      "insert menu", menu, [&] { ClickWindow(Centre(Rect(skin_.macro[5]))); },
      [&](const QRect& r) { return MenuLooks(kInsertLook, r); });
  ASSERT_TRUE(insert);
  for (int row : {1, 2}) {
    MoveTo(RowCentre(*insert, kInsertLook, 3));
    OpenAndCheck(
        "insert list " + std::to_string(row), sub,
        [&] { MoveTo(RowCentre(*insert, kInsertLook, row)); },
        [&](const QRect& r) { return MenuLooks(kInsertListLook, r); });
  }
  CloseMenus(2);

  // The key-capture dialog of the key step carries the main window's title.
  ClickAt(ListRow(1, 2));
  NoReport report;
  ui::SkinFile keyset(ui::SkinFilePath(root_ / "skins", "skin_keyset", english_), report, false);
  std::array<ui::SkinEntry, 4> keys{};
  ASSERT_TRUE(keyset.ReadTable(u"BUTTONPOS", keys));
  const auto capture = OpenAndCheck(
      "key capture", title_, [&] { ClickWindow(Centre(Rect(skin_.macro[16]))); },
      [&](const QRect&) {
        WindowLooks looks{
            {Picture("keyset_normal.jpg"), Picture("keyset_over.jpg"), Picture("keyset_down.jpg")},
            Picture("keyset_mask.jpg"),
            {},
            {}};
        for (const ui::SkinEntry& e : keys)
          looks.textCells.push_back(Rect(e));
        return looks;
      },
      {window_.id});
  ASSERT_TRUE(capture);
  ClickAt(capture->rect.topLeft() + Centre(Rect(keys[2])));  // Cancel
  Pause(300);

  // The question before a group is deleted: Cancel keeps it.
  ClickAt(ListRow(0, 0));
  const auto question = OpenAndCheck(
      "question", "WarningDlg", [&] { ClickWindow(Centre(Rect(skin_.macro[15]))); },
      warning_looks(true));
  ASSERT_TRUE(question);
  ClickAt(question->rect.topLeft() + QPoint(216 + 32, 88 + 12));
  EXPECT_TRUE(WaitUntilGone("WarningDlg"));

  // The rapid-fire dialog.
  ui::SkinFile gun_file(ui::SkinFilePath(root_ / "skins", "skin_gun", english_), report, false);
  std::array<ui::SkinEntry, 14> gun{};
  std::array<ui::SkinRect, 3> edits{};
  static constexpr int kEditKeys[] = {0, 1, 2};
  ASSERT_TRUE(gun_file.ReadTable(u"BUTTONPOS", gun));
  ASSERT_TRUE(gun_file.ReadRects(u"EDIT", kEditKeys, edits));
  const auto rapid_fire = OpenAndCheck(
      "rapid-fire dialog", "DialogGun", [&] { ClickWindow(Centre(Rect(skin_.macro[13]))); },
      [&](const QRect&) {
        WindowLooks looks{
            {Picture("gun_normal.jpg"), Picture("gun_over.jpg"), Picture("gun_down.jpg")},
            Picture("gun_mask.jpg"),
            {},
            {Rect(gun[4])}};  // the item's own picture
        for (const ui::SkinEntry& e : gun)
          looks.textCells.push_back(Rect(e));
        for (const ui::SkinRect& r : edits)
          looks.free.push_back(Rect(r));
        return looks;
      });
  ASSERT_TRUE(rapid_fire);
  ClickAt(rapid_fire->rect.topLeft() + Centre(Rect(gun[1])));
  EXPECT_TRUE(WaitUntilGone("DialogGun"));
}

// The menus at each edge of the screen: above their control at the bottom, moved left at the
// right edge with their lists opening to the left, moved down at the top and right at the left.
TEST_F(ScreenTest, MenusStayOnTheScreenAtEveryEdge) {
  StartServer(1024, 768);
  StartProgram(1);
  const QSize screen = screen_rect_.size();
  const QSize function_menu(Picture("menu1_mask.jpg").width(), 15 * RowHeight(kFunctionLook));
  auto function_looks = [&](const QRect& r) { return MenuLooks(kFunctionLook, r); };

  // The window's bottom on the screen's: the last button's menu opens above its field.
  MoveWindowTo(QPoint(0, screen.height() - window_.rect.height()));
  const int last = 20 + product_.keyNum - 1;
  QRect field = Rect(skin_.main[static_cast<size_t>(last)]).translated(window_.rect.topLeft());
  auto menu = OpenAndCheck(
      "bottom edge", "MainMenuDlg", [&] { ClickAt(Centre(field)); }, function_looks);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->rect,
            QRect(QPoint(field.x() + 1, field.y() - function_menu.height()), function_menu));
  CloseMenus(0);

  // Most of the window past the right edge: the menu moves left, its lists open to its left.
  MoveWindowTo(QPoint(screen.width() - skin_.main[23].x - 30, 0));
  field = Rect(skin_.main[23]).translated(window_.rect.topLeft());
  menu = OpenAndCheck(
      "right edge", "MainMenuDlg", [&] { ClickAt(field.topLeft() + QPoint(15, 15)); },
      function_looks);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->rect, QRect(QPoint(screen.width() - function_menu.width(), field.bottom() + 1),
                              function_menu));
  MoveTo(RowCentre(*menu, kFunctionLook, 2));
  const auto groups = OpenAndCheck(
      "right edge: groups", "SubMenuDlg", [&] { MoveTo(RowCentre(*menu, kFunctionLook, 13)); },
      [&](const QRect& r) { return MenuLooks(kGroupListLook, r); });
  ASSERT_TRUE(groups);
  EXPECT_EQ(groups->rect.right() + 1, menu->rect.left());
  const auto macros = OpenAndCheck(
      "right edge: macros", "MacSelMenuDlg", [&] { MoveTo(RowCentre(*groups, kGroupListLook, 1)); },
      [&](const QRect& r) { return MenuLooks(kMenuLook, r); });
  ASSERT_TRUE(macros);
  EXPECT_EQ(macros->rect.right() + 1, groups->rect.left());
  CloseMenus(0);

  // Past the top left corner: the profile menu, which opens over its button, moves down and
  // right onto the screen.
  MoveWindowTo(QPoint(-100, -560));
  const QRect profile = Rect(skin_.main[10]).translated(window_.rect.topLeft());
  ASSERT_LT(profile.left(), 0);
  ASSERT_LT(profile.bottom() + 1 - 134, 0);
  menu = OpenAndCheck(
      "top left corner", "MainMenuDlg", [&] { ClickAt(profile.bottomRight() - QPoint(30, 10)); },
      [&](const QRect& r) { return MenuLooks(kMenuLook, r); });
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->rect.topLeft(), QPoint(0, 0));
  CloseMenus(0);
}

// A screen smaller than the window: every level of the function menu lies on it, and a row of
// the third level can be chosen.
TEST_F(ScreenTest, OnASmallScreenEveryMenuRowCanBeReached) {
  StartServer(800, 600);
  StartProgram(1);
  ASSERT_GT(window_.rect.width(), 800);
  const int last = 20 + product_.keyNum - 1;
  const QRect field =
      Rect(skin_.main[static_cast<size_t>(last)]).translated(window_.rect.topLeft());
  ASSERT_LT(field.bottom(), 600);
  const auto menu = OpenAndCheck(
      "function menu", "MainMenuDlg", [&] { ClickAt(QPoint(700, field.center().y())); },
      [&](const QRect& r) { return MenuLooks(kFunctionLook, r); });
  ASSERT_TRUE(menu);
  for (const auto& [row, look] : {std::pair{12, kMenuLook}, std::pair{14, kMenuLook},
                                  std::pair{15, kMenuLook}, std::pair{13, kGroupListLook}}) {
    MoveTo(RowCentre(*menu, kFunctionLook, 2));
    const auto list = OpenAndCheck(
        "list of row " + std::to_string(row), "SubMenuDlg",
        [&] { MoveTo(RowCentre(*menu, kFunctionLook, row)); },
        [&](const QRect& r) { return MenuLooks(look, r); });
    ASSERT_TRUE(list);
    if (row != 13) continue;
    const auto macros = OpenAndCheck(
        "macros", "MacSelMenuDlg", [&] { MoveTo(RowCentre(*list, kGroupListLook, 1)); },
        [&](const QRect& r) { return MenuLooks(kMenuLook, r); });
    ASSERT_TRUE(macros);
    // The second macro of the first group goes to the last button.
    ClickAt(RowCentre(*macros, kMenuLook, 2));
  }
  EXPECT_TRUE(WaitUntilGone("MacSelMenuDlg"));
  // Apply lies past the screen's corner until the window is moved.
  MoveWindowTo(QPoint(800 - window_.rect.width(), 600 - window_.rect.height()));
  ClickMain(3);
  const std::u16string key = u"K" + ToU16(product_.keyNum - 1);
  std::u16string value;
  for (int waited = 0; waited < kShowMs && value != u"257"; waited += 50) {
    value = ini::ReadString(ProductFile(), u"Config0", key, u"", 16);
    Pause(50);
  }
  EXPECT_EQ(Utf16ToUtf8(value), "257");
}

// Fast clicks on a function field, each closing its menu and opening it again, leave one menu
// that the screen shows, and a click where the closed menus stood reaches the window.
TEST_F(ScreenTest, FastClicksLeaveNoInvisibleWindow) {
  StartServer(1024, 768);
  StartProgram(1);
  const QRect field = Rect(skin_.main[23]).translated(window_.rect.topLeft());
  for (const int clicks : {2, 3, 4}) {
    MoveTo(Centre(field));
    Xdotool({"click", "--repeat", std::to_string(clicks), "--delay", "25", "1"});
    const QImage after = Settled();
    int menus = 0;
    for (const XWindow& w : screen_->ViewableWindows()) {
      if (w.title == "MainMenuDlg") {
        ++menus;
        ExpectShows(std::to_string(clicks) + " clicks", empty_screen_, after, w.rect,
                    MenuLooks(kFunctionLook, w.rect));
      }
      EXPECT_NE(w.title, "SubMenuDlg");
      EXPECT_NE(w.title, "MacSelMenuDlg");
    }
    EXPECT_EQ(menus, 1) << clicks << " clicks";
    CloseMenus(0);
  }
  // With the lists open too.
  ClickAt(Centre(field));
  const auto menu = WaitForWindow("MainMenuDlg");
  ASSERT_TRUE(menu);
  MoveTo(RowCentre(*menu, kFunctionLook, 13));
  ASSERT_TRUE(WaitForWindow("SubMenuDlg"));
  MoveTo(Centre(field));
  Xdotool({"click", "--repeat", "2", "--delay", "25", "1"});
  const QImage after = Settled();
  const auto again = WaitForWindow("MainMenuDlg");
  ASSERT_TRUE(again);
  ExpectShows("lists closed, menu open again", empty_screen_, after, again->rect,
              MenuLooks(kFunctionLook, again->rect));
  EXPECT_FALSE(Viewable("SubMenuDlg"));
  CloseMenus(0);
  // Where the menus stood, the next button's field opens its own menu.
  const QRect next = Rect(skin_.main[24]).translated(window_.rect.topLeft());
  ASSERT_TRUE(menu->rect.contains(next.topLeft() + QPoint(20, 20)));
  ClickAt(next.topLeft() + QPoint(20, 20));
  const auto reopened = WaitForWindow("MainMenuDlg");
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->rect.top(), next.bottom() + 1);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EveryWindowKind, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param ? "English" : "Chinese");
                         });

}  // namespace
}  // namespace devero
