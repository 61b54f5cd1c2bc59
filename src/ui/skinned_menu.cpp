/*
 * Draws and drives a skinned pop-up menu window from a MenuDescription. The constructor fixes the
 * size, title and starting hover from the menu's level. Render paints the background, the hovered
 * row's picture, then either the texts or the colour swatches. Mouse moves set hover_ through
 * RowAt and SetHover, which repaints and emits hovered. A left press sets pressed_ for the down
 * look, and a left release inside the window passes the current hover_ to Choose. Per-level
 * differences come from BehaviourOf, looked up at each use rather than stored.
 */
#include "ui/skinned_menu.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "ui/skin_painter.h"

namespace devero::ui {
namespace {

// Pixel inset that leaves the hovered look visible around a hovered colour swatch; the left inset
// is twice this.
constexpr int kSwatchFrame = 3;

// What sets the levels apart besides their rows.
struct LevelBehaviour {
  const char* title;
  int hoverAtOpen;
  // Lower levels keep their last row lit when the pointer leaves the rows.
  bool keepHoverOffRows;
  bool pressedLook;
};

// The final return covers a level value outside the three cases: an empty title, no row lit at
// open, and neither the keep-hover nor the pressed behaviour.
LevelBehaviour BehaviourOf(MenuLevel level) {
  switch (level) {
    case MenuLevel::kFirst:
      return {"MainMenuDlg", kFirstLevelHoverAtOpen, false, true};
    case MenuLevel::kSecond:
      return {"SubMenuDlg", kLowerLevelHoverAtOpen, true, true};
    case MenuLevel::kThird:
      return {"MacSelMenuDlg", kLowerLevelHoverAtOpen, true, false};
  }
  return {"", kMenuNoRow, false, false};
}

// Converted once at construction; entry row - 1 holds the text of 1-based row `row`.
std::vector<QString> TextsOf(const MenuDescription& d) {
  std::vector<QString> out;
  out.reserve(d.rows.size());
  for (const MenuRow& row : d.rows)
    out.push_back(QString::fromStdU16String(row.text));
  return out;
}

}  // namespace

SkinnedMenu::SkinnedMenu(MenuDescription description, SkinImages& images,
                         std::function<QFont()> font, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint),
      description_(std::move(description)),
      images_(images),
      font_(std::move(font)),
      texts_(TextsOf(description_)),
      hover_(BehaviourOf(description_.level).hoverAtOpen) {
  setWindowTitle(QString::fromLatin1(BehaviourOf(description_.level).title));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // RowAt and the drawing code assume the window is exactly the geometry's rectangle.
  setFixedSize(description_.geometry.width, description_.geometry.height);
}

// A null or empty name returns one shared null image, so callers test isNull instead of looking up
// a name.
const QImage& SkinnedMenu::Picture(const char* name) const {
  static const QImage none;
  if (name == nullptr || *name == '\0') return none;
  return images_.Get(name);
}

QRect SkinnedMenu::RowRect(int row) const {
  const MenuGeometry& g = description_.geometry;
  // Rows are 1-based and start at y 0: with rowHeight 20, row 3 covers y 40 to 59.
  return QRect(0, g.rowHeight * (row - 1), g.width, g.rowHeight);
}

int SkinnedMenu::RowAt(QPoint pos) const {
  const MenuGeometry& g = description_.geometry;
  int rows = g.rows;
  // A first-level menu takes the pointer on every row its rectangle holds.
  if (description_.level == MenuLevel::kFirst) {
    if (g.rowHeight <= 0) return kMenuNoRow;
    // The first level counts rows from the height rather than g.rows, capped at
    // kMaxFirstLevelRows: height 100 with rowHeight 20 gives 5 rows. The rowHeight check above
    // keeps this division away from zero.
    rows = std::min(kMaxFirstLevelRows, g.height / g.rowHeight);
  }
  for (int row = 1; row <= rows; ++row) {
    if (RowRect(row).contains(pos)) return row;
  }
  return kMenuNoRow;
}

void SkinnedMenu::Render(QPainter& p) {
  p.save();
  p.setClipRect(rect(), Qt::IntersectClip);
  const MenuPictures& pictures = description_.pictures;
  const QImage& normal = Picture(pictures.normal);
  p.fillRect(rect(), kMenuFallbackColor);
  if (!normal.isNull()) p.drawImage(0, 0, normal);
  // A hover outside 1..kMaxFirstLevelRows, such as kMenuNoRow, lights no row.
  if (hover_ >= 1 && hover_ <= kMaxFirstLevelRows) {
    // The down picture is used only while pressed, on a level with the pressed look, and when a
    // down name is given; otherwise the over picture lights the row.
    const bool down =
        pressed_ && BehaviourOf(description_.level).pressedLook && *pictures.down != '\0';
    CopyControl(p, Picture(down ? pictures.down : pictures.over), RowRect(hover_));
  }
  // A colour menu shows swatches in place of texts, never both.
  if (description_.colours.empty()) {
    DrawTexts(p);
  } else {
    DrawColours(p);
  }
  p.restore();
}

void SkinnedMenu::DrawTexts(QPainter& p) {
  const QFont font = font_ ? font_() : QFont();
  const QFontMetrics metrics(font);
  p.setFont(font);
  p.setPen(kLabelWhite);
  const MenuGeometry& g = description_.geometry;
  // Only rows that have both a geometry slot and a text are drawn, and empty texts are skipped.
  const int rows = std::min(g.rows, static_cast<int>(texts_.size()));
  for (int row = 1; row <= rows; ++row) {
    const QString& text = texts_[static_cast<size_t>(row - 1)];
    if (text.isEmpty()) continue;
    // Centred both ways: width 120 and an advance of 40 give x 40; y is the row's top plus half
    // the spare height, and the ascent then turns it into a baseline.
    const int x = (g.width - metrics.horizontalAdvance(text)) / 2;
    const int y = g.rowHeight * (row - 1) + (g.rowHeight - metrics.height()) / 2;
    p.drawText(x, y + metrics.ascent(), text);
  }
}

void SkinnedMenu::DrawColours(QPainter& p) {
  const int rh = rowHeight();
  const std::vector<QColor>& colours = description_.colours;
  const int rows = std::min(rowCount(), static_cast<int>(colours.size()));
  for (int row = 1; row <= rows; ++row) {
    // The height of rh - 1 leaves a one-pixel line between neighbouring swatches.
    QRect swatch(0, rh * (row - 1), width(), rh - 1);
    // A full swatch would cover the hovered look: keep a frame of it around the colour.
    if (row == hover_) swatch.adjust(kSwatchFrame * 2, kSwatchFrame, -kSwatchFrame, -kSwatchFrame);
    p.fillRect(swatch, colours[static_cast<size_t>(row - 1)]);
  }
}

void SkinnedMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Render(p);
}

void SkinnedMenu::SetHover(int row) {
  // Moves within one row therefore neither repaint nor re-emit.
  if (row == hover_) return;
  hover_ = row;
  update();
  Q_EMIT hovered(row);
}

void SkinnedMenu::Choose(int row) {
  if (const std::optional<MenuAction> action = description_.ActionOf(row)) Q_EMIT chosen(*action);
}

void SkinnedMenu::mouseMoveEvent(QMouseEvent* event) {
  // Moves outside belong to whatever window lies there.
  const QPoint pos = event->position().toPoint();
  if (!rect().contains(pos)) return;
  const int row = RowAt(pos);
  // Lower levels keep the last lit row when the pointer is over no row; the first level clears it
  // to kMenuNoRow.
  if (row == kMenuNoRow && BehaviourOf(description_.level).keepHoverOffRows) return;
  SetHover(row);
}

void SkinnedMenu::mousePressEvent(QMouseEvent* event) {
  // The third level has no pressed look, so its presses change nothing.
  if (event->button() != Qt::LeftButton || !BehaviourOf(description_.level).pressedLook) return;
  pressed_ = true;
  update();
}

void SkinnedMenu::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = false;
  update();
  // pressed_ is cleared and a repaint asked for before this check, so a release outside restores
  // the over look but chooses nothing.
  if (!rect().contains(event->position().toPoint())) return;
  // Chooses the lit row rather than the row under the point; on a lower level this can be the last
  // row lit before the pointer moved off the rows.
  Choose(hover_);
}

}  // namespace devero::ui
