/*
 * Implements the three cascading menu windows: a shared base that paints rows, tracks the hovered
 * row and turns a left button-up into a choice, plus one subclass per level. A pointer move goes
 * RowAt, then SetHover, which repaints and calls the level's HoverChanged. On the first level that
 * closes any open list and opens the one its row names; on the list of groups it opens that
 * group's macros. A release calls Choose with the hovered row, which writes through the shared
 * FunctionMenus object or its host and then closes menus.
 */
#include "ui/menu_dialogs.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/function_assignment.h"
#include "ui/function_menus.h"
#include "ui/skin_painter.h"

namespace devero::ui {
namespace {

// Pixels of the hovered look kept around a colour swatch; the left side keeps twice this.
constexpr int kSwatchFrame = 3;

// A null or empty name gives one shared null image, so callers can test isNull or size without
// checking the name first.
const QImage& Picture(const FunctionMenus& menus, const char* name) {
  static const QImage none;
  if (name == nullptr || *name == '\0') return none;
  return menus.context().images.Get(name);
}

// A missing mask gives the null image's 0 by 0 size to the geometry functions.
QSize MaskSize(const FunctionMenus& menus, const char* name) {
  return Picture(menus, name).size();
}

std::vector<QString> ToQStrings(const std::vector<std::u16string>& texts) {
  std::vector<QString> out;
  out.reserve(texts.size());
  for (const auto& t : texts)
    out.push_back(QString::fromStdU16String(t));
  return out;
}

// Without a font provider the default QFont is used.
QFont MenuFont(const FunctionMenus& menus) {
  return menus.context().font ? menus.context().font() : QFont();
}

}  // namespace

// --- SkinnedMenu ---------------------------------------------------------------------------

SkinnedMenu::SkinnedMenu(FunctionMenus& menus, QWidget* parent, const QString& title,
                         MenuPictures pictures, MenuGeometry geometry,
                         const std::vector<std::u16string>& texts, int hover_at_open,
                         bool keep_hover_off_rows, bool has_pressed_look)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint),
      menus_(menus),
      pictures_(pictures),
      geometry_value_(geometry),
      texts_(ToQStrings(texts)),
      hover_(hover_at_open),
      keep_hover_off_rows_(keep_hover_off_rows),
      has_pressed_look_(has_pressed_look) {
  // Mouse tracking delivers moves with no button held, which hovering needs. The window shows
  // without taking focus, and Render fills its whole rectangle, so it paints opaque.
  setWindowTitle(title);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(geometry.width, geometry.height);
}

// Rows are 1-based from the top: with rowHeight 20, row 3 covers y 40 to 59.
QRect SkinnedMenu::RowRect(int row) const {
  const int rh = geometry_value_.rowHeight;
  return QRect(0, rh * (row - 1), geometry_value_.width, rh);
}

// Anything past the geometry's rows, or outside every row, is kMenuNoRow.
int SkinnedMenu::RowAt(QPoint pos) const {
  for (int row = 1; row <= geometry_value_.rows; ++row) {
    if (RowRect(row).contains(pos)) return row;
  }
  return kMenuNoRow;
}

// The fallback colour goes down first, so a missing normal picture still shows a filled menu. Only
// hover values 1..16 draw a row, so the at-open values and kMenuNoRow draw none. The down picture
// needs the button held, a pressed look and a down name.
void SkinnedMenu::Render(QPainter& p) {
  p.save();
  p.setClipRect(rect(), Qt::IntersectClip);
  const QImage& normal = Picture(menus_, pictures_.normal);
  p.fillRect(rect(), kMenuFallbackColor);
  if (!normal.isNull()) p.drawImage(0, 0, normal);
  if (hover_ >= 1 && hover_ <= kMaxFirstLevelRows) {
    const bool down = pressed_ && has_pressed_look_ && *pictures_.down != '\0';
    CopyControl(p, Picture(menus_, down ? pictures_.down : pictures_.over), RowRect(hover_));
  }
  DrawRows(p);
  p.restore();
}

// A row is drawn only if it has both a rectangle and a text; empty texts leave the picture bare.
// Example: width 120 and text advance 40 give x 40; rowHeight 20 and font height 14 put the text 3
// pixels into its row.
void SkinnedMenu::DrawRows(QPainter& p) {
  const QFont font = MenuFont(menus_);
  const QFontMetrics metrics(font);
  p.setFont(font);
  p.setPen(kLabelWhite);
  const int rh = geometry_value_.rowHeight;
  const int rows = std::min(geometry_value_.rows, static_cast<int>(texts_.size()));
  for (int row = 1; row <= rows; ++row) {
    const QString& text = texts_[static_cast<size_t>(row - 1)];
    if (text.isEmpty()) continue;
    const int x = (geometry_value_.width - metrics.horizontalAdvance(text)) / 2;
    const int y = rh * (row - 1) + (rh - metrics.height()) / 2;
    p.drawText(x, y + metrics.ascent(), text);
  }
}

void SkinnedMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Render(p);
}

// An unchanged row does nothing, so HoverChanged runs only on a real change. The at-open values
// 253 and 254 differ from every row and from 255, so the first move always counts as a change.
void SkinnedMenu::SetHover(int row) {
  if (row == hover_) return;
  hover_ = row;
  update();
  HoverChanged();
}

void SkinnedMenu::mouseMoveEvent(QMouseEvent* event) {
  // Moves outside belong to whatever window lies there.
  const QPoint pos = event->position().toPoint();
  if (!rect().contains(pos)) return;
  const int row = RowAt(pos);
  // Lower levels keep their last row while the pointer is inside but off the rows. The first level
  // takes 255 and drops its hovered look.
  if (row == kMenuNoRow && keep_hover_off_rows_) return;
  SetHover(row);
}

void SkinnedMenu::mousePressEvent(QMouseEvent* event) {
  // Only menus with a pressed look track the button; the macro list has none.
  if (event->button() != Qt::LeftButton || !has_pressed_look_) return;
  pressed_ = true;
  update();
}

void SkinnedMenu::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // pressed_ is cleared on every left release. The row chosen is hover_, not the release point, so
  // Choose must reject 253, 254 and 255.
  pressed_ = false;
  update();
  if (!rect().contains(event->position().toPoint())) return;
  Choose(hover_);
}

// --- CMenuDlg ------------------------------------------------------------------------------

CMenuDlg::CMenuDlg(FunctionMenus& menus, MenuKind kind, QWidget* parent)
    : SkinnedMenu(menus, parent, QStringLiteral("MainMenuDlg"), FirstLevelPictures(kind),
                  FirstLevelGeometry(kind, MaskSize(menus, FirstLevelPictures(kind).mask),
                                     menus.context().macros.rapidFireTable.rapidFireCount),
                  FirstLevelTexts(kind, menus.TextSource()), kFirstLevelHoverAtOpen, false, true),
      kind_(kind),
      colours_(FirstLevelColours(kind, menus.context().settings)) {}

// The first level counts rows from its height rather than the geometry's rows, capped at 16.
// Height 170 with rowHeight 20 gives 8 rows. A row height of 0 or less yields no row and avoids
// dividing by zero.
int CMenuDlg::RowAt(QPoint pos) const {
  const int rh = rowHeight();
  if (rh <= 0) return kMenuNoRow;
  const int rows = std::min(kMaxFirstLevelRows, menuGeometry().height / rh);
  for (int row = 1; row <= rows; ++row) {
    if (RowRect(row).contains(pos)) return row;
  }
  return kMenuNoRow;
}

// Kind 7 paints colour swatches instead of texts. Each swatch is one pixel shorter than its row.
void CMenuDlg::DrawRows(QPainter& p) {
  if (kind_ != kLightingStepColorMenu) {
    SkinnedMenu::DrawRows(p);
    return;
  }
  const int rh = rowHeight();
  const int rows = std::min(rowCount(), static_cast<int>(colours_.size()));
  for (int row = 1; row <= rows; ++row) {
    QRect swatch(0, rh * (row - 1), width(), rh - 1);
    // A full swatch would cover the hovered look: keep a frame of it around the colour.
    if (row == hover()) swatch.adjust(kSwatchFrame * 2, kSwatchFrame, -kSwatchFrame, -kSwatchFrame);
    p.fillRect(swatch, colours_[static_cast<size_t>(row - 1)]);
  }
}

// The open list is closed first, so at most one list stands beside the menu. The new one opens at
// the menu's right edge, rows_down rows below its top.
void CMenuDlg::HoverChanged() {
  menus_.CloseSubmenu();
  const auto list = SubmenuOfRow(kind_, hover());
  if (!list) return;
  const int rows_down = SubmenuRowOffset(*list, menus_.context().library.library().groupCount);
  const QRect g = geometry();
  menus_.OpenSubmenu(*list, QPoint(g.x() + g.width(), g.y() + rows_down * rowHeight()), this);
}

// Cases that return early leave the menus open. These are function rows that open lists, insert
// rows other than 3, and kinds not listed. Every other case ends in CloseAll.
void CMenuDlg::Choose(int row) {
  // Kind 10 has no rows of its own look; its handler takes any row it is given.
  const int limit = kind_ == kHeaderMenu ? kMaxFirstLevelRows : rowCount();
  if (row < 1 || row > limit) return;
  const MenuContext& ctx = menus_.context();
  switch (kind_) {
    case kProfileMenu:
      // Row 1 is profile index 0.
      ctx.settings.currentProfile = row - 1;
      ctx.host.OnProfileChosen();
      break;
    case kFunctionMenu: {
      const int32_t function = FunctionMenuCode(row);
      if (function == 0) return;  // the rows that open lists
      menus_.Assign(function, false);
      break;
    }
    case kMoreOptionsMenu:
      ctx.host.OnMoreOptionsChosen(row);
      break;
    case kLightingModeMenu:
      ctx.settings.ledType = static_cast<uint8_t>(row);
      // A new lighting mode also resets the feature direction to 0.
      ctx.settings.ledFeatureDirection = 0;
      ctx.host.RepaintMainWindow();
      break;
    case kLightingStepModeMenu:
      ctx.host.OnLightingStepModeChosen(row - 1);
      break;
    case kLightingStepColorMenu:
    case kLightingStepValueMenu:
      ctx.host.OnLightingStepValueChosen(row);
      break;
    case kRapidFireItemMenu: {
      // Rows are 1-based and items 0-based. Choosing the current item notifies nothing but still
      // closes the menus.
      const int previous = menus_.rapidFireItem();
      if (row != previous + 1) {
        menus_.setRapidFireItem(row - 1);
        ctx.host.OnRapidFireItemChanged(previous);
      }
      break;
    }
    case kHeaderMenu:
      ctx.host.OnHeaderMenuChosen(row);
      break;
    case kGroupPopupMenu:
    case kMacroPopupMenu:
      ctx.host.OnMacroMenuAction(kind_, row);
      break;
    case kInsertMenu:
      if (row != 3) return;  // the rows that open the insert lists
      ctx.host.OnMacroMenuAction(kInsertMenu, 146);
      break;
    default:
      return;
  }
  menus_.CloseAll();
}

// --- CSubMenuDlg ---------------------------------------------------------------------------

CSubMenuDlg::CSubMenuDlg(FunctionMenus& menus, Submenu list, QWidget* parent)
    : SkinnedMenu(menus, parent, QStringLiteral("SubMenuDlg"), SubmenuPictures(list),
                  SubmenuGeometry(list, MaskSize(menus, SubmenuPictures(list).mask),
                                  menus.context().library.library().groupCount),
                  SubmenuTexts(list, menus.TextSource()), kLowerLevelHoverAtOpen, true, true),
      list_(list) {}

void CSubMenuDlg::HoverChanged() {
  // Only the list of groups opens a third level, and only for hover values within its rows. The
  // previous macro list is closed before the new one opens.
  if (list_ != Submenu::kMacroGroups || hover() < 1 || hover() > rowCount()) return;
  menus_.CloseMacroList();
  const int count = GroupMacroCount(menus_.context().library.library(), hover());
  const QRect g = geometry();
  menus_.OpenMacroList(
      hover(), QPoint(g.x() + g.width(), g.y() + MacroListRowOffset(hover(), count) * rowHeight()),
      this);
}

void CSubMenuDlg::Choose(int row) {
  // Media codes are assigned with the media flag set. A group row returns, so only the other lists
  // end the choice through EndLowerLevelChoice.
  if (row < 1 || row > rowCount()) return;
  switch (list_) {
    case Submenu::kMedia:
      menus_.Assign(MediaCode(row), true);
      break;
    case Submenu::kMacroGroups:
      return;  // a group only opens its macros
    case Submenu::kShortcut:
      menus_.Assign(ShortcutCode(row), false);
      break;
    case Submenu::kProfile:
      menus_.Assign(ProfileSwitchCode(row), false);
      break;
    case Submenu::kInsertBefore:
    case Submenu::kInsertAfter:
      menus_.context().host.OnMacroMenuAction(kInsertMenu, InsertCode(list_, row));
      break;
  }
  menus_.EndLowerLevelChoice();
}

// --- MacSelMenuDlg -------------------------------------------------------------------------

MacSelMenuDlg::MacSelMenuDlg(FunctionMenus& menus, int group_row, QWidget* parent)
    : SkinnedMenu(menus, parent, QStringLiteral("MacSelMenuDlg"),
                  MacroListPictures(menus.OpenKind()),
                  MacroListGeometry(MaskSize(menus, MacroListPictures(menus.OpenKind()).mask),
                                    GroupMacroCount(menus.context().library.library(), group_row)),
                  MacroListTexts(menus.context().library.library(), group_row),
                  kLowerLevelHoverAtOpen, true, false),
      group_row_(group_row) {}

void MacSelMenuDlg::Choose(int row) {
  // A row within 16 but past rowCount assigns nothing, yet still closes all menus.
  if (row < 1 || row > kMaxFirstLevelRows) return;  // no row touched yet
  if (row <= rowCount()) menus_.Assign(MacroCode(group_row_, row), false);
  menus_.CloseAll();
}

}  // namespace devero::ui
