#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/menu_description.h"
#include "ui/skin_images.h"

namespace devero::ui {

// A menu window that shows a description: a picture per state, rows of equal height over the
// full width, white centred texts (or the colours of a colour menu), the hovered row drawn from
// the over picture (the down picture while the button is held). It tells what the user did
// through its signals and does nothing itself. The window never grabs the pointer, so moves and
// clicks outside its rectangle are not its own.
class SkinnedMenu : public QWidget {
  Q_OBJECT

 public:
  SkinnedMenu(MenuDescription description, SkinImages& images, std::function<QFont()> font,
              QWidget* parent);

  const MenuDescription& description() const { return description_; }
  int hover() const { return hover_; }
  bool pressed() const { return pressed_; }
  int rowCount() const { return description_.geometry.rows; }
  int rowHeight() const { return description_.geometry.rowHeight; }
  const std::vector<QString>& texts() const { return texts_; }
  // The rectangle of row `row` (1-based) in the menu.
  QRect RowRect(int row) const;

  // The menu as it paints, for tests and screenshots.
  void Render(QPainter& p);
  // What a button-up on row `row` does: emits the row's action, if the row can be chosen.
  void Choose(int row);

 Q_SIGNALS:
  void chosen(const devero::ui::MenuAction& action);
  // The hovered row changed, after the repaint was asked for.
  void hovered(int row);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetHover(int row);
  void DrawTexts(QPainter& p);
  void DrawColours(QPainter& p);
  // The row under the point, or kMenuNoRow.
  int RowAt(QPoint pos) const;
  const QImage& Picture(const char* name) const;

  MenuDescription description_;
  SkinImages& images_;
  std::function<QFont()> font_;
  std::vector<QString> texts_;
  int hover_;
  bool pressed_ = false;
};

}  // namespace devero::ui
