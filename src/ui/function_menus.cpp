/*
 * Owns a cascade of up to three skinned menus (first level, submenu, macro list) and the state
 * they share. Opening a level first closes it and every level below, so at most one menu exists
 * per level. A closed window is hidden, scheduled with deleteLater and kept in closing_ until Qt
 * deletes it, so the destructor can delete any still queued. Each level is placed with PlaceMenu
 * inside the available area of the screen near its control, and a lower level remembers which side
 * it opened on so the next continues that way.
 */
#include "ui/function_menus.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "ui/function_assignment.h"

namespace devero::ui {
namespace {

// The available area of the screen that holds `point`; a point between screens takes the
// screen of `near`, then the primary screen.
QRect AvailableAreaAt(QPoint point, const QWidget* near) {
  QScreen* screen = QGuiApplication::screenAt(point);
  if (screen == nullptr && near != nullptr) screen = near->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // An empty rectangle comes back only when no screen exists at all.
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

FunctionMenus::FunctionMenus(MenuContext context) : context_(std::move(context)) {}

FunctionMenus::~FunctionMenus() {
  // The windows hold a reference to this object: none may outlive it, not even one whose
  // deferred deletion is still queued.
  CloseAll();
  // A QPointer turns null once Qt has deleted its window, so only windows still queued are deleted
  // here; deleting null does nothing.
  for (QPointer<QWidget>& window : closing_)
    delete window.data();
}

CMenuDlg* FunctionMenus::Open(MenuKind kind, QPoint screen_position, QWidget* parent,
                              const QRect& control) {
  CloseAll();
  // Macro names are rebuilt on every open, so the menus show the library's current names.
  context_.library.BuildMacroNames();
  first_ = new CMenuDlg(*this, kind, parent);
  MenuOpening opening{screen_position, first_->size()};
  // With no control, only the position decides, and the screen is the one at that position.
  if (!control.isNull()) opening.bottomWhenAbove = control.top();
  Place(first_, opening, control.isNull() ? screen_position : control.center());
  return first_;
}

std::optional<MenuKind> FunctionMenus::OpenKind() const {
  if (!first_) return std::nullopt;
  return first_->kind();
}

MenuTextSource FunctionMenus::TextSource() const {
  return {context_.skin.functionNames,
          context_.languageIsEnglish ? context_.languageIsEnglish() : 1, context_.library.library(),
          context_.macros.rapidFireTable};
}

template <typename Menu>
void FunctionMenus::Close(QPointer<Menu>& menu) {
  if (!menu) return;
  menu->hide();
  menu->deleteLater();
  // Recorded before the pointer is cleared, so the destructor can still reach the window while its
  // deletion is queued.
  closing_.emplace_back(menu.data());
  menu = nullptr;
}

void FunctionMenus::CloseAll() {
  CloseSubmenu();
  Close(first_);
  // Windows Qt has already deleted are dropped, so closing_ does not grow with every open.
  std::erase_if(closing_, [](const QPointer<QWidget>& w) { return w.isNull(); });
}

void FunctionMenus::CloseSubmenu() {
  CloseMacroList();
  Close(second_);
}

void FunctionMenus::CloseMacroList() {
  Close(third_);
}

void FunctionMenus::Place(SkinnedMenu* menu, const MenuOpening& opening, QPoint screen_point) {
  const QWidget* near = menu->parentWidget();
  menu->move(PlaceMenu(opening, AvailableAreaAt(screen_point, near)));
  // A menu without rows (kind 10, an empty item list) stays hidden.
  if (menu->width() > 0 && menu->height() > 0 && menu->rowCount() > 0) menu->show();
}

bool FunctionMenus::PlaceBeside(SkinnedMenu* menu, QPoint screen_position, const QWidget* parent,
                                bool parent_opened_left) {
  MenuOpening opening{screen_position, menu->size()};
  // Without a parent, the menu goes beside a 1x1 rectangle at the position.
  const QRect beside = parent != nullptr ? parent->geometry() : QRect(screen_position, QSize(1, 1));
  opening.rightWhenLeft = beside.left();
  opening.preferLeft = parent_opened_left;
  Place(menu, opening, beside.center());
  // The menu counts as opened left when its new x lies left of the parent's left edge.
  return menu->x() < beside.left();
}

void FunctionMenus::OpenSubmenu(Submenu list, QPoint screen_position, QWidget* parent) {
  CloseSubmenu();
  second_ = new CSubMenuDlg(*this, list, parent);
  second_opened_left_ = PlaceBeside(second_, screen_position, parent, false);
}

void FunctionMenus::OpenMacroList(int group_row, QPoint screen_position, QWidget* parent) {
  CloseMacroList();
  third_ = new MacSelMenuDlg(*this, group_row, parent);
  // The macro list follows the submenu's side, so a cascade that turned left keeps going left.
  PlaceBeside(third_, screen_position, parent, second_opened_left_);
}

void FunctionMenus::Assign(int32_t function, bool media) {
  // Nothing repaints when the entry names no button or the profile is out of range.
  if (AssignFunction(context_.settings, context_.product, selected_button_, function, media)) {
    context_.host.RepaintMainWindow();
  }
}

void FunctionMenus::EndLowerLevelChoice() {
  context_.host.SetCloseMenuFlag();
  CloseAll();
}

}  // namespace devero::ui
