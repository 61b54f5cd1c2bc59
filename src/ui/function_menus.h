#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

#include "ui/menu_description.h"
#include "ui/menu_host.h"
#include "ui/menu_kind.h"
#include "ui/menu_placement.h"
#include "ui/skinned_menu.h"

namespace devero::ui {

// The open menus and what their choices do: at most one menu per level, the levels opening
// one another on hover, and the one place where a chosen action takes effect. Menus are
// top-level tool-tip windows: they never take the pointer or the focus, so the owner closes
// them itself (the main window on any button-down).
class FunctionMenus {
 public:
  explicit FunctionMenus(MenuContext context);
  ~FunctionMenus();
  FunctionMenus(const FunctionMenus&) = delete;
  FunctionMenus& operator=(const FunctionMenus&) = delete;

  // Closes what is open, re-reads every group's macro names, then opens a first-level menu of
  // `kind` with its top-left corner at `screen_position`, as a window of `parent`. A kind
  // without a look (the header menu) or without rows opens without being shown. Every level
  // stays inside the screen that holds its control: a menu that would run off the bottom opens
  // above `control` (the control it opens from, in screen coordinates), or moves up when there
  // is none or no room above it. A function menu opened this way belongs to no button.
  SkinnedMenu* Open(MenuKind kind, QPoint screen_position, QWidget* parent,
                    const QRect& control = {});
  // The function menu of the button of main-table entry `button_entry`: its choices, and
  // those of its lists, write that button's function.
  SkinnedMenu* OpenFunctionMenu(int button_entry, QPoint screen_position, QWidget* parent,
                                const QRect& control = {});
  // Destroys every level. The windows go at the next turn of the event loop, so a menu may
  // call this from its own handler.
  void CloseAll();
  // Takes every level off the screen without destroying it: the menu whose choice opened a
  // dialog is still in its handler.
  void HideAll();
  bool IsOpen() const { return !first_.isNull(); }
  // The open first level's kind.
  std::optional<MenuKind> OpenKind() const;

  // The rapid-fire dialog's current item, which the item list changes.
  int rapidFireItem() const { return rapid_fire_item_; }
  void setRapidFireItem(int item) { rapid_fire_item_ = item; }

  SkinnedMenu* firstLevel() const { return first_.data(); }
  SkinnedMenu* secondLevel() const { return second_.data(); }
  SkinnedMenu* thirdLevel() const { return third_.data(); }

  const MenuContext& context() const { return context_; }

 private:
  MenuInputs Inputs() const;
  SkinnedMenu* OpenFirstLevel(MenuDescription description, QPoint screen_position, QWidget* parent,
                              const QRect& control);
  SkinnedMenu* MakeMenu(MenuDescription description, QWidget* parent);
  // A row of `menu` is hovered: the levels below it close, and the row's list opens beside it.
  void Cascade(SkinnedMenu* menu, int row);
  // What a chosen row does, then the menus close.
  void Perform(const MenuAction& action, MenuLevel level);
  void CloseSubmenu();
  void CloseMacroList();
  template <typename Menu>
  void Close(QPointer<Menu>& menu);
  // Moves the menu to where `opening` and the screen at `screen_point` allow, and shows it.
  static void Place(SkinnedMenu* menu, const MenuOpening& opening, QPoint screen_point);
  // Places a lower level beside `parent`; true when it opened to the parent's left.
  static bool PlaceBeside(SkinnedMenu* menu, QPoint screen_position, const QWidget* parent,
                          bool parent_opened_left);

  MenuContext context_;
  QPointer<SkinnedMenu> first_;
  QPointer<SkinnedMenu> second_;
  QPointer<SkinnedMenu> third_;
  // Closed windows whose deletion is still queued.
  std::vector<QPointer<QWidget>> closing_;
  // The second level opened to the left of the first: the third goes on leftwards.
  bool second_opened_left_ = false;
  int rapid_fire_item_ = 0;
};

}  // namespace devero::ui
