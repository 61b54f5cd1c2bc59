#include "ui/function_menus.h"

#include <QGuiApplication>
#include <QScreen>
#include <initializer_list>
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
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

FunctionMenus::FunctionMenus(MenuContext context) : context_(std::move(context)) {}

FunctionMenus::~FunctionMenus() {
  // The windows report to this object: none may outlive it, not even one whose deferred
  // deletion is still queued.
  CloseAll();
  for (QPointer<QWidget>& window : closing_)
    delete window.data();
}

MenuInputs FunctionMenus::Inputs() const {
  SkinImages& images = context_.images;
  return {context_.skin.functionNames,
          context_.languageIsEnglish ? context_.languageIsEnglish() : 1,
          context_.library.library(),
          context_.macros.rapidFireTable,
          context_.settings,
          [&images](const char* picture) { return images.Get(picture).size(); }};
}

SkinnedMenu* FunctionMenus::Open(MenuKind kind, QPoint screen_position, QWidget* parent,
                                 const QRect& control) {
  CloseAll();
  context_.library.BuildMacroNames();
  return OpenFirstLevel(DescribeMenu(kind, Inputs()), screen_position, parent, control);
}

SkinnedMenu* FunctionMenus::OpenFunctionMenu(int button_entry, QPoint screen_position,
                                             QWidget* parent, const QRect& control) {
  CloseAll();
  context_.library.BuildMacroNames();
  return OpenFirstLevel(DescribeMenu(MenuKind::kFunction, Inputs(), button_entry), screen_position,
                        parent, control);
}

SkinnedMenu* FunctionMenus::OpenFirstLevel(MenuDescription description, QPoint screen_position,
                                           QWidget* parent, const QRect& control) {
  first_ = MakeMenu(std::move(description), parent);
  MenuOpening opening{screen_position, first_->size()};
  if (!control.isNull()) opening.bottomWhenAbove = control.top();
  Place(first_, opening, control.isNull() ? screen_position : control.center());
  return first_;
}

SkinnedMenu* FunctionMenus::MakeMenu(MenuDescription description, QWidget* parent) {
  auto* menu = new SkinnedMenu(std::move(description), context_.images, context_.font, parent);
  QObject::connect(menu, &SkinnedMenu::hovered, menu,
                   [this, menu](int row) { Cascade(menu, row); });
  QObject::connect(menu, &SkinnedMenu::chosen, menu, [this, menu](const MenuAction& action) {
    Perform(action, menu->description().level);
  });
  return menu;
}

std::optional<MenuKind> FunctionMenus::OpenKind() const {
  if (!first_) return std::nullopt;
  return first_->description().kind;
}

void FunctionMenus::Cascade(SkinnedMenu* menu, int row) {
  const MenuDescription& d = menu->description();
  if (d.level == MenuLevel::kFirst) CloseSubmenu();
  if (d.level == MenuLevel::kSecond) CloseMacroList();
  const MenuRow* hovered = d.Row(row);
  if (hovered == nullptr) return;
  const QRect g = menu->geometry();
  const QPoint beside(g.x() + g.width(), g.y() + hovered->opensRowsDown * menu->rowHeight());
  if (hovered->opensList && d.level == MenuLevel::kFirst) {
    second_ = MakeMenu(DescribeSubmenu(*hovered->opensList, Inputs(), d), menu);
    second_opened_left_ = PlaceBeside(second_, beside, menu, false);
  } else if (hovered->opensMacrosOf > 0 && d.level == MenuLevel::kSecond) {
    third_ = MakeMenu(DescribeMacroList(hovered->opensMacrosOf, Inputs(), d), menu);
    PlaceBeside(third_, beside, menu, second_opened_left_);
  }
}

void FunctionMenus::Perform(const MenuAction& action, MenuLevel level) {
  using Type = MenuAction::Type;
  MenuHost& host = context_.host;
  ProfileSettings& settings = context_.settings;
  switch (action.type) {
    case Type::kNone:
      return;
    case Type::kClose:
      break;
    case Type::kChooseProfile:
      settings.currentProfile = action.value;
      host.OnProfileChosen();
      break;
    case Type::kAssignFunction:
      if (AssignFunction(settings, context_.product, action.button, action.value, action.media))
        host.RepaintMainWindow();
      break;
    case Type::kMoreOptions:
      host.OnMoreOptionsChosen(action.value);
      break;
    case Type::kLightingMode:
      settings.ledType = static_cast<uint8_t>(action.value);
      settings.ledFeatureDirection = 0;
      host.RepaintMainWindow();
      break;
    case Type::kLightingStepMode:
      host.OnLightingStepModeChosen(action.value);
      break;
    case Type::kLightingStepValue:
      host.OnLightingStepValueChosen(action.value);
      break;
    case Type::kRapidFireItem:
      if (action.value != rapid_fire_item_) {
        const int previous = std::exchange(rapid_fire_item_, action.value);
        host.OnRapidFireItemChanged(previous);
      }
      break;
    case Type::kHeader:
      host.OnHeaderMenuChosen(action.value);
      break;
    case Type::kGroupCommand:
      host.OnMacroMenuAction(MenuKind::kGroupPopup, action.value);
      break;
    case Type::kMacroCommand:
      host.OnMacroMenuAction(MenuKind::kMacroPopup, action.value);
      break;
    case Type::kInsert:
      host.OnMacroMenuAction(MenuKind::kInsert, action.value);
      break;
  }
  // A choice in a list leaves the first level to the main window's next paint as well.
  if (level == MenuLevel::kSecond) host.SetCloseMenuFlag();
  CloseAll();
}

template <typename Menu>
void FunctionMenus::Close(QPointer<Menu>& menu) {
  if (!menu) return;
  menu->hide();
  menu->deleteLater();
  closing_.emplace_back(menu.data());
  menu = nullptr;
}

void FunctionMenus::CloseAll() {
  CloseSubmenu();
  Close(first_);
  std::erase_if(closing_, [](const QPointer<QWidget>& w) { return w.isNull(); });
}

void FunctionMenus::HideAll() {
  for (SkinnedMenu* level : {firstLevel(), secondLevel(), thirdLevel()}) {
    if (level != nullptr) level->hide();
  }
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
  // A menu without rows (the header menu, an empty item list) stays hidden.
  if (menu->width() > 0 && menu->height() > 0 && menu->rowCount() > 0) menu->show();
}

bool FunctionMenus::PlaceBeside(SkinnedMenu* menu, QPoint screen_position, const QWidget* parent,
                                bool parent_opened_left) {
  MenuOpening opening{screen_position, menu->size()};
  const QRect beside = parent != nullptr ? parent->geometry() : QRect(screen_position, QSize(1, 1));
  opening.rightWhenLeft = beside.left();
  opening.preferLeft = parent_opened_left;
  Place(menu, opening, beside.center());
  return menu->x() < beside.left();
}

}  // namespace devero::ui
