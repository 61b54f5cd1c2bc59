// The dialogs (warning, key capture, rapid fire) and the pop-up menus.
#include <QPainter>

#include "layout.h"
#include "layout_util.h"
#include "theme.h"
#include "ui/key_capture_controls.h"
#include "ui/rapid_fire_controls.h"
#include "ui/warning_controls.h"

namespace skingen {
namespace {

using devero::ui::KeyCaptureControl;
using devero::ui::RapidFireControl;
using devero::ui::RapidFireEditBox;
using devero::ui::WarningControl;

// Paints a dialog's shared frame: a window fill, a 10-radius bordered box, an optional title bar
// with a line under it, and an accent hairline along the top.
void DialogFrame(QPainter& p, QSize size, int title_height) {
  p.fillRect(QRect(QPoint(0, 0), size), color::kWindow);
  Box(p, QRectF(0, 0, size.width(), size.height()), 10, color::kWindow, color::kLineStrong);
  // A title_height of 0, as the warning dialog passes, paints no title bar.
  if (title_height > 0) {
    p.save();
    // The title bar is clipped to the border's inner rounded path (inset 1, radius 9) so its
    // square corners do not cover the rounded border.
    p.setClipPath(RoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 9));
    p.fillRect(QRect(0, 0, size.width(), title_height), color::kBar);
    p.fillRect(QRect(0, title_height, size.width(), 1), color::kLine);
    p.restore();
  }
  QLinearGradient g(0, 0, size.width(), 0);
  g.setColorAt(0, QColor(0, 0, 0, 0));
  g.setColorAt(0.5, color::kAccent);
  g.setColorAt(1, QColor(0, 0, 0, 0));
  // A 2-pixel hairline inset 10 from each side fades from transparent to the accent in the middle
  // and back again, the same as on the main window.
  p.fillRect(QRect(10, 0, size.width() - 20, 2), g);
}

// --- Warning dialog: its rectangles are fixed by the program --------------------------------

const QSize kWarningSize{362, 130};

// Registers the warning dialog in two picture forms and one INI table. "warning" has a single OK
// button; "warning2" has OK and Cancel and writes no mask. The one BUTTONPOS table holds the
// rectangles that both forms read.
void AddWarning(Skin& skin) {
  const QRect text{80, 18, 196, 38};
  auto background = [](QPainter& p) {
    DialogFrame(p, kWarningSize, 0);
    DrawGlyph(p, Glyph::kWarning, QRectF(10, 6, 18, 18), color::kAccent);
    p.fillRect(QRect(24, 74, kWarningSize.width() - 48, 1), color::kLine);
  };
  ImageSet plain;
  plain.prefix = QStringLiteral("warning");
  plain.size = kWarningSize;
  plain.has_down = false;
  plain.corner_radius = 10;
  plain.paint_background = background;
  plain.entries = {E(WarningControl::kOk, {148, 88, 64, 24}, Look::kButton, "OK", "确定", "ok")};
  skin.image_sets.push_back(plain);

  // Copying plain keeps the size, has_down, corner radius and background; only the prefix, the
  // mask flag and the buttons differ.
  ImageSet question = plain;
  question.prefix = QStringLiteral("warning2");
  question.write_mask = false;
  question.entries = {
      E(WarningControl::kOk, {82, 88, 64, 24}, Look::kButton, "OK", "OK", "ok"),
      E(WarningControl::kCancel, {216, 88, 64, 24}, Look::kButton, "CANCEL", "CANCEL", "cancel")};
  skin.image_sets.push_back(question);

  // In the plain form both labels are drawn in the one button: the second stays empty.
  skin.files.push_back(
      {QStringLiteral("INI_EN/LBWarning_en.ini"),
       QStringLiteral("INI_CN/LBWarning.ini"),
       {MakeTable("BUTTONPOS", 0, WarningControl::kCount,
                  {E(WarningControl::kOk, {148, 88, 64, 24}, Look::kButton, "OK", "确定", "ok"),
                   E(WarningControl::kCancel, {216, 88, 64, 24}, Look::kButton, "", "", "second"),
                   E(WarningControl::kMessage, text, Look::kLabel, "", "", "message")})}});
}

// --- Key capture dialog ----------------------------------------------------------------------

const QSize kKeysetSize{400, 220};

// Registers the key capture dialog. A single entry list feeds both the picture and the BUTTONPOS
// table, so button positions cannot drift apart between the two.
void AddKeyset(Skin& skin) {
  using K = KeyCaptureControl;
  std::vector<Entry> entries = {
      E(K::kKeyName, {60, 62, 280, 70}, Look::kKeyDisplay, "", "", "key_name"),
      E(K::kOk, {84, 160, 108, 36}, Look::kButton, "OK", "确定", "ok"),
      E(K::kCancel, {208, 160, 108, 36}, Look::kButton, "Cancel", "取消", "cancel"),
      E(K::kPrompt, {0, 6, 400, 40}, Look::kLabel, "Press the key to assign", "请按下要设置的按键",
        "prompt"),
  };
  ImageSet set;
  set.prefix = QStringLiteral("keyset");
  set.size = kKeysetSize;
  set.corner_radius = 10;
  // The title bar is 46 high; the prompt label (y 6 to 46) sits inside it.
  set.paint_background = [](QPainter& p) { DialogFrame(p, kKeysetSize, 46); };
  set.entries = entries;
  skin.image_sets.push_back(set);
  skin.files.push_back({QStringLiteral("INI_EN/skin_keyset_en.ini"),
                        QStringLiteral("INI_CN/skin_keyset.ini"),
                        {MakeTable("BUTTONPOS", 0, K::kCount, entries)}});
}

// --- Rapid-fire dialog -----------------------------------------------------------------------

const QSize kGunSize{460, 344};
// The three edit boxes are stacked count (192), distance (226), delay (260) on a 34 pitch. They
// share rows with the captions at x 244, which end 6 pixels before the boxes at 362.
const QRect kGunPicture{24, 64, 200, 150};
const QRect kDistanceEdit{362, 226, 74, 26};
const QRect kCountEdit{362, 192, 74, 26};
const QRect kDelayEdit{362, 260, 74, 26};

// Registers the rapid-fire dialog's picture and its two tables: BUTTONPOS for the controls and
// EDIT for the three edit boxes.
void AddGun(Skin& skin) {
  using R = RapidFireControl;
  std::vector<Entry> entries = {
      E(R::kClose, {420, 8, 30, 30}, Look::kIconButton, "", "", "close", Glyph::kClose),
      E(R::kCancel, {236, 298, 100, 34}, Look::kButton, "Cancel", "取消", "cancel"),
      E(R::kSave, {344, 298, 100, 34}, Look::kPrimary, "Save", "保存", "save"),
      E(R::kPicture, kGunPicture, Look::kPicture, "", "", "picture"),
      E(R::kItemName, {244, 64, 156, 32}, Look::kButton, "", "", "item"),
      E(R::kItemList, {404, 64, 32, 32}, Look::kCaretButton, "", "", "item_list"),
      E(R::kTitle, {60, 6, 340, 34}, Look::kLabel, "Rapid Fire", "连发设置", "title"),
      E(R::kRepeatCount, {244, 110, 192, 32}, Look::kOption, "Repeat count", "指定次数",
        "mode_count"),
      E(R::kRepeatWhileHeld, {244, 148, 192, 32}, Look::kOption, "Repeat while held", "按住连发",
        "mode_held"),
      E(R::kCountCaption, {244, 192, 112, 26}, Look::kLabel, "Count", "次数", "count_caption"),
      E(R::kDistanceCaption, {244, 226, 112, 26}, Look::kLabel, "Distance", "移动距离",
        "distance_caption"),
      E(R::kDelayCaption, {244, 260, 112, 26}, Look::kLabel, "Delay (ms)", "延迟(毫秒)",
        "delay_caption"),
  };
  ImageSet set;
  set.prefix = QStringLiteral("gun");
  set.size = kGunSize;
  set.corner_radius = 10;
  set.paint_background = [](QPainter& p) {
    DialogFrame(p, kGunSize, 44);
    // The painted edit frames are the edit rectangles grown by 2 pixels, matching the frames drawn
    // on the macro and advanced pages.
    for (const QRect& r : {kDistanceEdit, kCountEdit, kDelayEdit}) {
      Box(p, QRectF(r).adjusted(-2, -2, 2, 2), 4, color::kBlack, color::kLineStrong);
    }
  };
  set.entries = entries;
  // The edit boxes are added to the picture's entries with id 100 only after entries has been
  // copied into the set. They therefore appear in the picture but not in the BUTTONPOS table,
  // which gets the original list.
  for (const QRect& r : {kDistanceEdit, kCountEdit, kDelayEdit}) {
    set.entries.push_back(E(100, r, Look::kChild, "", "", "edit"));
  }
  skin.image_sets.push_back(set);
  skin.files.push_back(
      {QStringLiteral("INI_EN/skin_gun_en.ini"),
       QStringLiteral("INI_CN/skin_gun.ini"),
       {MakeTable("BUTTONPOS", 0, R::kCount, entries),
        MakeTable("EDIT", 0, 3,
                  {E(RapidFireEditBox::kDistance, kDistanceEdit, Look::kChild, "", "", "distance"),
                   E(RapidFireEditBox::kCount, kCountEdit, Look::kChild, "", "", "count"),
                   E(RapidFireEditBox::kDelay, kDelayEdit, Look::kChild, "", "", "delay")})}});
}

// --- Menus -----------------------------------------------------------------------------------

// A menu picture: `rows` rows of `row_height` over the full width; rows listed in
// `submenu_rows` (1-based) carry a chevron.
ImageSet Menu(const char* prefix, int width, int row_height, int rows, bool mask,
              std::vector<int> submenu_rows = {}) {
  // The picture is row_height * rows high; for example, "menu" is 24 * 15 = 360.
  ImageSet set;
  set.prefix = QString::fromLatin1(prefix);
  set.size = QSize(width, row_height * rows);
  set.write_mask = mask;
  // The size is captured by value because the set is returned and the painter runs later.
  set.paint_background = [size = set.size](QPainter& p) {
    p.fillRect(QRect(QPoint(0, 0), size), color::kBar);
    p.fillRect(QRect(0, 0, 1, size.height()), color::kLineStrong);
  };
  // Rows are numbered from 1 so that their ids match the 1-based submenu_rows. Values in
  // submenu_rows outside 1..rows never match a row, and duplicates set the same chevron twice.
  for (int r = 1; r <= rows; ++r) {
    Entry row = E(r, {0, (r - 1) * row_height, width, row_height}, Look::kMenuRow, "", "", "row");
    for (int s : submenu_rows) {
      if (s == r) row.glyph = Glyph::kChevron;
    }
    set.entries.push_back(row);
  }
  return set;
}

}  // namespace

// Each Add function appends its own image sets and files to the skin in turn.
void AddDialogs(Skin& skin) {
  AddWarning(skin);
  AddKeyset(skin);
  AddGun(skin);
}

void AddMenus(Skin& skin) {
  // Rows are the mask's height / 15; the first-level menu of profiles and lighting modes shows
  // only the left 144 pixels.
  skin.image_sets.push_back(Menu("menu", 180, 24, 15, true));
  // Rows 12 to 15 of menu1 carry chevrons.
  skin.image_sets.push_back(Menu("menu1", 200, 24, 15, true, {12, 13, 14, 15}));
  skin.image_sets.push_back(Menu("more", 180, 24, 15, true));
  // all holds 1 to 15, so every row of Macro_menu gets a chevron; this menu is also the only one
  // here without a mask.
  std::vector<int> all(15);
  for (int i = 0; i < 15; ++i)
    all[static_cast<size_t>(i)] = i + 1;
  skin.image_sets.push_back(Menu("Macro_menu", 180, 24, 15, false, all));
  // The macro menus use rows of 20 pixels.
  skin.image_sets.push_back(Menu("MacMenu/MacG", 180, 20, 15, true));
  // The smaller macro menus are 40 (2 rows), 60 (3 rows) and 120 (6 rows) pixels high.
  skin.image_sets.push_back(Menu("MacMenu/MacR", 140, 20, 2, true));
  skin.image_sets.push_back(Menu("MacMenu/Insert", 150, 20, 3, true, {1, 2}));
  skin.image_sets.push_back(Menu("MacMenu/Insert2th", 150, 20, 6, true));
}

}  // namespace skingen
