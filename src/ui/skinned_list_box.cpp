/*
 * A QListWidget whose rows a custom delegate paints in black or the selection colour, with indents
 * and icons per list kind, plus an in-place line edit for renaming a row. Changes made by the code
 * raise quiet_ so that currentRowChanged does not reach on_selection_changed; clicks report from
 * mousePressEvent instead. Editing goes through edit_: Begin when the editor opens, and End gives
 * an optional change, which is written into the row and reported through on_row_changed. Rows
 * being inserted or deleted, scrolling, the wheel and a right release all end the edit first.
 */
#include "ui/skinned_list_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "macro/group_list_row.h"

namespace devero::ui {
namespace {

// The row's icon index is stored in the item under this role; a row without it reads as -1.
constexpr int kIconRole = Qt::UserRole;
constexpr int kMacroRowIndent = 10;
constexpr int kDelayRowIndent = 85;
constexpr int kTextGap = 4;

const char kListStyle[] =
    "QListWidget { background: black; color: white; border: none; outline: 0; }"
    "QScrollBar:vertical { background: #141414; width: 12px; margin: 0; border: none; }"
    "QScrollBar::handle:vertical { background: #5d5d5d; min-height: 24px; margin: 2px;"
    " border-radius: 4px; }"
    "QScrollBar::handle:vertical:hover { background: #808080; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";

const char kEditStyle[] =
    "QLineEdit { background: white; color: black; border: 1px solid #808080; padding: 0 1px; }";

}  // namespace

InPlaceEditor::InPlaceEditor(QWidget* parent, std::function<void(bool keep)> on_end)
    : QLineEdit(parent), on_end_(std::move(on_end)) {
  setStyleSheet(QString::fromLatin1(kEditStyle));
}

void InPlaceEditor::keyPressEvent(QKeyEvent* event) {
  // Return and Enter keep the text and Escape drops it. Either way the handler runs from a copy,
  // which stays alive even if the call replaces on_end_.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto end = on_end_) end(true);
      return;
    case Qt::Key_Escape:
      if (auto end = on_end_) end(false);
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

void InPlaceEditor::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The edit box itself is taken away when the edit ends; that focus loss ends nothing.
  if (isVisible()) {
    if (auto end = on_end_) end(true);
  }
}

// Draws the rows: the selected row's colour or black, the indents, the icon and white text.
class SkinnedListBox::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(SkinnedListBox& list) : QStyledItemDelegate(&list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // Every row is the viewport's width and the list's row height, which is what
    // setUniformItemSizes relies on.
    return {list_.viewport()->width(), list_.row_height_};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QRect row = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(row, selected ? QColor(kSelectedColour) : QColor(Qt::black));
    const int icon = index.data(kIconRole).isValid() ? index.data(kIconRole).toInt() : -1;
    int left = row.left();
    // Macro rows of a group list are indented 10 pixels, and rows with icon 0 in a step list are
    // indented 85.
    if (list_.kind_ == Kind::kGroup && icon == kMacroIcon) left += kMacroRowIndent;
    if (list_.kind_ == Kind::kStep && icon == 0) left += kDelayRowIndent;
    // Text without an icon keeps the gap text after an icon has, off the list's edge.
    int text_left = left + kTextGap;
    const QImage& image = list_.Icon(icon);
    if (!image.isNull()) {
      p->drawImage(QPoint(left + 2, row.top() + 2), image);
      // Example: a group's macro row with a 16-pixel icon puts its text at row.left() + 10 + 16 +
      // 4 + 10 = row.left() + 40.
      text_left = left + image.width() + kTextGap;
      if (list_.kind_ == Kind::kGroup) text_left += icon == kMacroIcon ? 10 : 5;
      if (list_.kind_ == Kind::kStep && icon != 0) text_left += 5;
    }
    p->save();
    p->setClipRect(row);
    p->setFont(option.font);
    p->setPen(Qt::white);
    // QRect::right() is inclusive, hence the + 1; the width never goes below 0.
    p->drawText(QRect(text_left, row.top(), std::max(0, row.right() - text_left + 1), row.height()),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                index.data(Qt::DisplayRole).toString());
    p->restore();
  }

 private:
  SkinnedListBox& list_;
};

SkinnedListBox::SkinnedListBox(Kind kind, std::vector<QImage> icons, QWidget* parent)
    : QListWidget(parent), kind_(kind), icons_(std::move(icons)) {
  setItemDelegate(new Delegate(*this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setUniformItemSizes(true);
  setFrameShape(QFrame::NoFrame);
  setStyleSheet(QString::fromLatin1(kListStyle));
  UpdateRowHeight();
  // Only a change the user makes, outside a mouse press, is reported here.
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (quiet_ == 0 && !in_mouse_press_ && on_selection_changed) on_selection_changed(row);
  });
}

SkinnedListBox::~SkinnedListBox() {
  // The edit box goes with the list, without reporting an end.
  if (editor_) {
    InPlaceEditor* editor = editor_;
    editor_ = nullptr;
    editor->DetachEnd();
    delete editor;
  }
}

const QImage& SkinnedListBox::Icon(int index) const {
  static const QImage kNone;
  // An out-of-range index, including -1 for a row without an icon, gives a static null image,
  // which the delegate skips.
  if (index < 0 || index >= IconCount()) return kNone;
  return icons_[static_cast<size_t>(index)];
}

void SkinnedListBox::UpdateRowHeight() {
  // The image list is made for 16 x 16 icons whether or not their files could be read.
  row_height_ = std::max(fontMetrics().height(), kIconSize + 4);
  // Relayout so that the changed sizeHint takes effect.
  doItemsLayout();
}

void SkinnedListBox::SetRowFont(const QFont& font) {
  setFont(font);
  UpdateRowHeight();
}

void SkinnedListBox::Clear() {
  EndEdit(false);
  // clear() emits currentRowChanged. quiet_ is a counter, so nested quiet sections stay quiet
  // until the outermost one ends.
  ++quiet_;
  clear();
  --quiet_;
}

void SkinnedListBox::AddRow(const std::u16string& text, int icon) {
  InsertRow(count(), text, icon);
}

void SkinnedListBox::InsertRow(int row, const std::u16string& text, int icon) {
  auto* item = new QListWidgetItem(QString::fromStdU16String(text));
  item->setData(kIconRole, icon);
  // A row put before the edited one would move it: the edit ends first, on its own row.
  if (editor_ && row <= edit_.row()) EndEdit(true);
  ++quiet_;
  // An out-of-range row is clamped, so the row is put at the start or the end.
  insertItem(std::clamp(row, 0, count()), item);
  --quiet_;
}

void SkinnedListBox::DeleteRow(int row) {
  if (row < 0 || row >= count()) return;
  // Deleting the edited row drops the edit; deleting any other row keeps its text.
  if (editor_) EndEdit(edit_.row() != row);
  ++quiet_;
  delete takeItem(row);
  --quiet_;
}

int SkinnedListBox::RowIcon(int row) const {
  const QListWidgetItem* it = item(row);
  if (it == nullptr || !it->data(kIconRole).isValid()) return -1;
  return it->data(kIconRole).toInt();
}

std::u16string SkinnedListBox::RowText(int row) const {
  const QListWidgetItem* it = item(row);
  return it ? it->text().toStdU16String() : std::u16string();
}

void SkinnedListBox::SelectRow(int row) {
  ++quiet_;
  if (row >= 0 && row < count()) {
    setCurrentRow(row);
    scrollToItem(item(row));
  } else {
    setCurrentRow(-1);
    clearSelection();
  }
  --quiet_;
}

void SkinnedListBox::StartEdit(int row) {
  if (row < 0 || row >= count()) return;
  EndEdit(true);
  // When edit_ refuses the row, no editor opens.
  if (!edit_.Begin(row, RowText(row))) return;
  SelectRow(row);
  const QRect rect = visualItemRect(item(row));
  // The editor is a child of the viewport, so visualItemRect places it right over the row.
  editor_ = new InPlaceEditor(viewport(), [this](bool keep) { EndEdit(keep); });
  editor_->setFont(font());
  editor_->setGeometry(rect);
  editor_->setText(QString::fromStdU16String(RowText(row)));
  editor_->selectAll();
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
}

void SkinnedListBox::EndEdit(bool keep) {
  if (editor_ == nullptr) return;
  InPlaceEditor* editor = editor_;
  // editor_ is cleared first, so an EndEdit re-entered from this same ending returns at once.
  editor_ = nullptr;
  const bool had_focus = editor->hasFocus();
  const std::u16string text = editor->text().toStdU16String();
  editor->DetachEnd();
  editor->hide();
  // deleteLater, because EndEdit may be running inside the editor's own key or focus handler.
  editor->deleteLater();
  if (had_focus) setFocus(Qt::OtherFocusReason);
  const std::optional<InPlaceEdit::Change> change = edit_.End(keep, text);
  // There is nothing to write when the edit made no change or its row no longer exists.
  if (!change || change->row >= count()) return;
  ++quiet_;
  item(change->row)->setText(QString::fromStdU16String(change->text));
  setCurrentRow(change->row);
  --quiet_;
  // The report comes after quiet_ is lowered.
  if (on_row_changed) on_row_changed(change->row);
}

void SkinnedListBox::OnChar(int code) {
  if (code == kStartEditChar) StartEdit(currentRow());
}

int SkinnedListBox::RowAt(int y) const {
  if (row_height_ <= 0 || y < 0) return -1;
  const int top = verticalScrollBar() ? verticalScrollBar()->value() : 0;
  // With ScrollPerItem, the scroll bar's value counts rows. Example: row height 20, value 3 and y
  // 45 give (60 + 45) / 20 = row 5.
  return (row_height_ * top + y) / row_height_;
}

void SkinnedListBox::keyPressEvent(QKeyEvent* event) {
  const bool ctrl_a = event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier);
  const bool char_1 = event->text().size() == 1 && event->text().at(0) == QChar(kStartEditChar);
  // Ctrl+A, F2 or the typed start character each open the editor on the current row.
  if (ctrl_a || char_1 || event->key() == Qt::Key_F2) {
    OnChar(kStartEditChar);
    return;
  }
  QListWidget::keyPressEvent(event);
}

void SkinnedListBox::mousePressEvent(QMouseEvent* event) {
  // The right button selects nothing here; its release is the page's.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  // The flag holds back the currentRowChanged report during the base press, so the click is
  // reported only once, just below.
  in_mouse_press_ = true;
  QListWidget::mousePressEvent(event);
  in_mouse_press_ = false;
  // Every click on a row reports it, the selected row's too (a group row then folds).
  const QListWidgetItem* it = itemAt(event->position().toPoint());
  // A click on empty space below the rows finds no item and reports nothing.
  if (it != nullptr && on_selection_changed) on_selection_changed(row(it));
}

void SkinnedListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    EndEdit(true);
    const int y = event->position().toPoint().y();
    // The row under the pointer goes out together with the global position, for the owner's menu.
    if (on_right_release) on_right_release(RowAt(y), event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QListWidget::mouseReleaseEvent(event);
}

void SkinnedListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  in_mouse_press_ = true;
  QListWidget::mouseDoubleClickEvent(event);
  in_mouse_press_ = false;
  // The current row is reported after the base handling, which may have moved it to the clicked
  // row.
  if (on_double_click) on_double_click(currentRow());
}

void SkinnedListBox::wheelEvent(QWheelEvent* event) {
  // The editor would stay where the row used to be, so scrolling ends the edit and keeps its text.
  EndEdit(true);
  QListWidget::wheelEvent(event);
}

void SkinnedListBox::scrollContentsBy(int dx, int dy) {
  EndEdit(true);
  QListWidget::scrollContentsBy(dx, dy);
}

std::vector<QImage> LoadListIcons(const std::filesystem::path& skin_directory,
                                  std::span<const int> resource_ids) {
  std::vector<QImage> icons;
  for (int id : resource_ids) {
    // Each id's picture is read from "icons/<id>.png" under the skin directory.
    const std::filesystem::path file = skin_directory / "icons" / (std::to_string(id) + ".png");
    QImage image(QString::fromStdString(file.string()));
    if (!image.isNull() &&
        image.size() != QSize(SkinnedListBox::kIconSize, SkinnedListBox::kIconSize)) {
      // Icons of another size are stretched to the square size without keeping their aspect ratio.
      image = image.scaled(SkinnedListBox::kIconSize, SkinnedListBox::kIconSize,
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // An unreadable file still adds a null entry, so icon indexes stay in line with resource_ids.
    icons.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
  return icons;
}

}  // namespace devero::ui
