#pragma once

#include <QFont>
#include <functional>

#include "macro/macro_library.h"
#include "macro/macro_state.h"
#include "profile/product_description.h"
#include "profile/profile_settings.h"
#include "ui/menu_kind.h"
#include "ui/skin_images.h"
#include "ui/skin_tables.h"

namespace devero::ui {

// Where a menu's choices go outside the menus: the main window and its pages (and, for the
// item list, the rapid-fire dialog). Every call comes on the window's thread.
class MenuHost {
 public:
  virtual ~MenuHost() = default;
  // The profile menu set currentProfile: record it, reload nothing, repaint.
  virtual void OnProfileChosen() = 0;
  // The menu of header entry 17 chose `row`.
  virtual void OnHeaderMenuChosen(int row) = 0;
  // The group and macro popups (the row) and the insert menu and its lists (the insert code).
  virtual void OnMacroMenuAction(MenuKind kind, int item) = 0;
  // The more-options menu: 1 import group, 2 export group, 3 reset all groups.
  virtual void OnMoreOptionsChosen(int row) = 0;
  // The lighting step's mode menu: its row - 1; the colour and value menus: the row.
  virtual void OnLightingStepModeChosen(int row_minus_one) = 0;
  virtual void OnLightingStepValueChosen(int row) = 0;
  // The rapid-fire item changed; `previous` was current before the choice.
  virtual void OnRapidFireItemChanged(int previous) = 0;
  // A function or lighting mode was written into the record: repaint the main window.
  virtual void RepaintMainWindow() = 0;
  // A choice in a second-level list closed the menus: the main window's next paint on the main
  // page closes them once more.
  virtual void SetCloseMenuFlag() = 0;
};

// What the menus read and change. Everything outlives the menus.
struct MenuContext {
  SkinImages& images;
  const MainWindowSkin& skin;  // function names
  ProfileSettings& settings;
  const ProductDescription& product;
  MacroLibrary& library;
  MacroState& macros;  // the rapid-fire items
  std::function<int()> languageIsEnglish;
  std::function<QFont()> font;
  MenuHost& host;
};

}  // namespace devero::ui
