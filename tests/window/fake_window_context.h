/*
 * Provides a WindowContext for click-handler tests that keeps all its state in public fields,
 * which a test sets before a click and reads afterwards. The accessors return those fields.
 * Invalidation and repaint requests only bump counters. Each menu opening appends a MenuCall and
 * marks the menu open. After Listen(), every MainWindowClicks request, along with close, hide and
 * colour calls, is appended to calls as a short string, in the order it happened.
 */
#pragma once

#include <string>
#include <vector>

#include "app/window_clicks.h"
#include "app/window_context.h"
#include "support/fake_warnings.h"

namespace devero::testing {

// A window context that records what the click handlers change and, once it listens to them,
// what they ask for.
class FakeWindowContext : public WindowContext {
 public:
  // One record per OpenMenu or OpenFunctionMenu call, holding the arguments as given.
  struct MenuCall {
    ui::MenuKind kind;
    QPoint position;
    QRect control;
    int width;
    int height;
    // The main-table entry of the button a function menu writes to; -1 for other menus.
    int button;
  };

  ProfileSettings& Settings() override { return settings; }
  const ProductDescription& Product() const override { return product; }
  const ui::MainWindowSkin& Skin() const override { return skin; }
  ui::MainViewState& View() override { return view; }
  WarningService& Warnings() override { return warnings; }
  bool Recording() const override { return recording; }
  QPoint WindowTopLeft() const override { return top_left; }
  // Both kinds of invalidation share one counter, so a test sees their total but not which kind
  // was asked for.
  void InvalidatePage() override { ++invalidations; }
  void InvalidateAll() override { ++invalidations; }
  void RepaintNow() override { ++repaints; }
  void OpenMenu(ui::MenuKind kind, QPoint position, const QRect& control, int width,
                int height) override {
    menus.push_back({kind, position, control, width, height, -1});
    menu_open = true;
  }
  void OpenFunctionMenu(int button_entry, QPoint position, const QRect& control, int width,
                        int height) override {
    menus.push_back({ui::MenuKind::kFunction, position, control, width, height, button_entry});
    menu_open = true;
  }
  bool MenuOpen() const override { return menu_open; }
  // CloseMenu clears menu_open, while HideMenu leaves it set; both are recorded.
  void CloseMenu() override {
    menu_open = false;
    calls.push_back("close menu");
  }
  void HideMenu() override { calls.push_back("hide menu"); }
  // An unset colour makes this return an empty optional.
  std::optional<uint32_t> ChooseColour() override {
    calls.push_back("colour");
    return colour;
  }

  // Records each request as one call; a page request shows the page, as the window does.
  void Listen(MainWindowClicks& clicks) {
    // The call name is kept as a pointer; the literals passed below live for the whole program.
    const auto record = [this, &clicks](auto signal, const char* call) {
      QObject::connect(&clicks, signal, [this, call] { calls.push_back(call); });
    };
    record(&MainWindowClicks::windowMoveRequested, "move");
    record(&MainWindowClicks::minimiseRequested, "minimise");
    record(&MainWindowClicks::closeRequested, "close");
    record(&MainWindowClicks::hideToTrayRequested, "tray");
    record(&MainWindowClicks::applyRequested, "apply");
    record(&MainWindowClicks::importRequested, "import");
    record(&MainWindowClicks::exportRequested, "export");
    record(&MainWindowClicks::resetRequested, "reset");
    record(&MainWindowClicks::supportPageRequested, "support");
    record(&MainWindowClicks::listEditsEnding, "end edits");
    QObject::connect(&clicks, &MainWindowClicks::languageRequested, [this](int language) {
      calls.push_back("language " + std::to_string(language));
    });
    // view.page is set before the call is recorded, so handlers that read the view after this
    // signal see the new page. Values over 255 are truncated by the cast.
    QObject::connect(&clicks, &MainWindowClicks::pageRequested, [this](int page) {
      view.page = static_cast<uint8_t>(page);
      calls.push_back("page " + std::to_string(page));
    });
    QObject::connect(&clicks, &MainWindowClicks::macroEntryPressed,
                     [this](int entry) { calls.push_back("macro " + std::to_string(entry)); });
  }

  ProfileSettings settings;
  ProductDescription product;
  ui::MainWindowSkin skin;
  ui::MainViewState view;
  FakeWarnings warnings;
  bool recording = false;
  // This is the window's top-left that the handlers read back through WindowTopLeft().
  QPoint top_left{100, 50};
  bool menu_open = false;
  std::optional<uint32_t> colour;
  std::vector<std::string> calls;
  std::vector<MenuCall> menus;
  int invalidations = 0;
  int repaints = 0;
};

}  // namespace devero::testing
