/*
 * Tests the rapid-fire dialog against a MenuTestBed: each test creates the dialog lazily through
 * Dialog(), sometimes after FillTable() has written three items into the bed's rapid-fire table.
 * It then drives the dialog by entry clicks, item-menu choices and pointer events, and checks the
 * table slots, the count, distance and delay edits, and rendered pixels. Tests that loop over
 * cases call FillTable and then reset dialog_, so each case gets a new dialog built from the
 * refilled table. Pixel checks render the whole dialog into an image and compare points against
 * the bed's skin colours.
 */
#include "ui/rapid_fire_dialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QValidator>
#include <memory>
#include <string>

#include "ui/menu_test_bed.h"

namespace devero::ui {
namespace {

using testing::FlushDeletes;
using testing::MenuTestBed;
using testing::SendMove;
using testing::SendPress;
using testing::SendRelease;

// Points of the test skin's entries that no label covers.
const QPoint kPictureAt{12, 32};
// Compared with kDown, kNormal and kOver to tell whether a repeat-mode entry is drawn as chosen,
// plain or hovered.
const QPoint kCountModeAt{122, 62};
const QPoint kHeldModeAt{122, 87};
// Used as a pointer press point to reach the save entry without calling ClickEntry.
const QPoint kSaveAt{225, 175};

class RapidFireDialogTest : public ::testing::Test {
 protected:
  // The dialog is destroyed before pending deletes are flushed, so anything it left for deferred
  // deletion goes while bed_ still exists.
  ~RapidFireDialogTest() override {
    dialog_.reset();
    FlushDeletes();
  }

  // A reference into the bed's macros: tests write it before the dialog exists and read it after
  // the dialog's actions.
  RapidFireTable& Table() { return bed_.headless.macros->rapidFireTable; }

  // Three items: a counted one with a cursor move in its second step, one that repeats while
  // held, one without cursor moves that runs once.
  void FillTable() {
    RapidFireTable& t = Table();
    t.rapidFireCount = 3;
    t.rapidFireNames[0] = u"Burst";
    t.rapidFireNames[1] = u"Hold";
    t.rapidFireNames[2] = u"Once";
    MacroRecord& burst = t.slots[0];
    burst.stepCount = 3;
    burst.repeatMode = 0x4C;  // count mode, with other bits set
    burst.repeatCount = 5;
    burst.xyStepCount = 1;
    // Step 0 keeps a distance of 0, so the distance edit shows 7, the first non-zero distance.
    burst.stepParam[1].param2 = 7;
    burst.stepParam[2].param2 = 3;
    burst.stepDelay[0] = 30;
    MacroRecord& hold = t.slots[1];
    hold.stepCount = 2;
    // Mode 2 is the one the held entry shows as chosen; its count of 9 is not what the count edit
    // shows for it.
    hold.repeatMode = 2;
    hold.repeatCount = 9;
    hold.xyStepCount = 1;
    hold.stepParam[0].param2 = 12;
    hold.stepDelay[0] = 45;
    MacroRecord& once = t.slots[2];
    once.stepCount = 1;
    // Neither mode entry is drawn down for this mode, and with xyStepCount left at 0 the item has
    // no cursor moves.
    once.repeatMode = 1;
    once.repeatCount = 4;
  }

  // Created on first use, so a test can change bed settings, such as the language or the skin
  // file, before the dialog reads them.
  RapidFireDialog& Dialog() {
    if (!dialog_) dialog_ = std::make_unique<RapidFireDialog>(bed_.Context(), nullptr);
    return *dialog_;
  }

  QColor PixelAt(QPoint at) {
    // Calls Dialog(), which creates the dialog if no earlier call did, and draws it through its
    // own Render into an image of the dialog's size.
    QImage image(Dialog().size(), QImage::Format_RGB32);
    QPainter p(&image);
    Dialog().Render(p);
    p.end();
    return image.pixelColor(at);
  }

  // Chooses item list row `row` as the user would.
  void ChooseItem(int row) {
    // Row numbers passed to Choose are 1-based: ChooseItem(2) makes item 1 current.
    Dialog().ClickEntry(RapidFireDialog::kItemList);
    SkinnedMenu* list = Dialog().itemMenus().firstLevel();
    ASSERT_NE(list, nullptr);
    list->Choose(row);
  }

  std::string Text(QLineEdit* edit) const { return edit->text().toStdString(); }

  MenuTestBed bed_;
  std::unique_ptr<RapidFireDialog> dialog_;
};

TEST_F(RapidFireDialogTest, WithoutItsSkinFileItEndsAtOnce) {
  // With the skin file gone the dialog reports skinMissing, and Run returns 0 without showing it.
  std::filesystem::remove(bed_.skins() / "INI_EN" / "skin_gun_en.ini");
  EXPECT_TRUE(Dialog().skinMissing());
  EXPECT_EQ(Dialog().Run(), 0);
  EXPECT_FALSE(Dialog().isVisible());
  // Run by exec() it ends as soon as it shows.
  bool timed_out = false;
  // A guard: if exec() does not return by itself within 3 s, the timer ends it and sets timed_out,
  // which fails the test instead of hanging it.
  QTimer::singleShot(3000, &Dialog(), [&] {
    timed_out = true;
    Dialog().done(0);
  });
  EXPECT_EQ(Dialog().exec(), 0);
  EXPECT_FALSE(timed_out);
}

TEST_F(RapidFireDialogTest, ReadsTheSkinOfTheLanguage) {
  // 0 selects the other language's skin, whose save label is what entry 2 must hold.
  bed_.languageIsEnglish = 0;
  EXPECT_FALSE(Dialog().skinMissing());
  EXPECT_EQ(Dialog().entries()[2].label, u"\u4FDD\u5B58");
  EXPECT_EQ(Dialog().windowType(), Qt::Dialog);
  EXPECT_TRUE(Dialog().windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(Dialog().isModal());
  EXPECT_EQ(Dialog().size(), QSize(300, 200));
}

TEST_F(RapidFireDialogTest, EditsTakeOnlyDigitsUpToTheirLengths) {
  struct Case {
    const char* what;
    QLineEdit* edit;
    QRect rect;
    int max_length;
  };
  // The lengths 3, 2 and 4 allow the largest values SaveStoresTheThreeEdits stores: 999, 99 and
  // 9999.
  const Case cases[] = {{"count", Dialog().countEdit(), {200, 115, 60, 20}, 3},
                        {"distance", Dialog().distanceEdit(), {200, 140, 60, 20}, 2},
                        {"delay", Dialog().delayEdit(), {130, 140, 60, 20}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.edit->geometry(), c.rect);
    EXPECT_EQ(c.edit->maxLength(), c.max_length);
    EXPECT_EQ(c.edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    ASSERT_NE(c.edit->validator(), nullptr);
    QString text = QStringLiteral("12");
    int pos = 0;
    EXPECT_EQ(c.edit->validator()->validate(text, pos), QValidator::Acceptable);
    // Each of these has a character other than a digit: a letter, a sign or a leading space.
    for (const char* bad : {"1a", "-1", " 3", "+2"}) {
      text = QString::fromLatin1(bad);
      EXPECT_EQ(c.edit->validator()->validate(text, pos), QValidator::Invalid) << bad;
    }
    // The grabbed edit has a black background at (1, 1), and its palette gives white text.
    const QImage look = c.edit->grab().toImage();
    EXPECT_EQ(look.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(c.edit->palette().color(QPalette::Text), QColor(Qt::white));
  }
}

TEST_F(RapidFireDialogTest, AnEmptyTableAsAtStart) {
  RapidFireDialog& d = Dialog();
  EXPECT_EQ(d.currentItem(), 0);
  EXPECT_EQ(Text(d.countEdit()), "");
  EXPECT_EQ(Text(d.distanceEdit()), "");
  EXPECT_EQ(Text(d.delayEdit()), "");
  // With no items, item 0 is current and its picture, picture 1, is drawn.
  EXPECT_EQ(PixelAt(kPictureAt), MenuTestBed::kPicture);  // picture 1
  // The item list opens without rows.
  d.ClickEntry(RapidFireDialog::kItemName);
  ASSERT_TRUE(d.itemMenus().IsOpen());
  EXPECT_EQ(d.itemMenus().firstLevel()->rowCount(), 0);
  EXPECT_FALSE(d.itemMenus().firstLevel()->isVisible());
  d.itemMenus().firstLevel()->Choose(1);
  EXPECT_EQ(d.currentItem(), 0);
  // Saving writes slot 0, which nothing downloads while the count is 0.
  d.ClickEntry(RapidFireDialog::kSave);
  const MacroRecord& slot = Table().slots[0];
  EXPECT_EQ(slot.repeatCount, 0);
  EXPECT_EQ(slot.reservedBytes[0], 1);
  EXPECT_EQ(slot.reservedBytes[1], 1);
  EXPECT_EQ(Table().rapidFireCount, 0);
  EXPECT_FALSE(d.itemMenus().IsOpen());
}

TEST_F(RapidFireDialogTest, ShowsEachItemByItsRepeatMode) {
  FillTable();
  RapidFireDialog& d = Dialog();
  EXPECT_TRUE(d.countEdit()->isEnabled());
  EXPECT_EQ(Text(d.countEdit()), "5");
  EXPECT_EQ(Text(d.distanceEdit()), "7");  // the first step whose distance is not 0
  EXPECT_EQ(Text(d.delayEdit()), "30");
  EXPECT_EQ(PixelAt(kCountModeAt), MenuTestBed::kDown);
  EXPECT_EQ(PixelAt(kHeldModeAt), MenuTestBed::kNormal);

  // Switching stores the count edit into the item shown, not into the new one.
  d.countEdit()->setText(QStringLiteral("8"));
  // Leaving item 0 first stores the edited count 8 into slot 0; slot 1 keeps its 9.
  ChooseItem(2);
  EXPECT_EQ(d.currentItem(), 1);
  EXPECT_EQ(Table().slots[0].repeatCount, 8);
  EXPECT_EQ(Table().slots[1].repeatCount, 9);
  EXPECT_FALSE(d.countEdit()->isEnabled());
  // In held mode the count edit is disabled and shows 1, although the slot's repeatCount is 9.
  EXPECT_EQ(Text(d.countEdit()), "1");
  EXPECT_EQ(Text(d.distanceEdit()), "12");
  EXPECT_EQ(Text(d.delayEdit()), "45");
  EXPECT_EQ(PixelAt(kCountModeAt), MenuTestBed::kNormal);
  EXPECT_EQ(PixelAt(kHeldModeAt), MenuTestBed::kDown);
  // The bed draws picture 2 in yellow, so the colour tells that item 1's picture is shown.
  EXPECT_EQ(PixelAt(kPictureAt), QColor(Qt::yellow));  // picture 2

  // An item without cursor moves leaves the distance and delay of the one before.
  ChooseItem(3);
  EXPECT_EQ(d.currentItem(), 2);
  EXPECT_FALSE(d.countEdit()->isEnabled());
  EXPECT_EQ(Text(d.distanceEdit()), "12");
  EXPECT_EQ(Text(d.delayEdit()), "45");
  EXPECT_EQ(PixelAt(kCountModeAt), MenuTestBed::kNormal);
  EXPECT_EQ(PixelAt(kHeldModeAt), MenuTestBed::kNormal);
  // Picture 3 is missing: nothing is drawn there.
  EXPECT_EQ(PixelAt(kPictureAt), MenuTestBed::kNormal);
}

TEST_F(RapidFireDialogTest, TheItemListOpensBelowTheName) {
  FillTable();
  RapidFireDialog& d = Dialog();
  // The list position is checked in global coordinates, so the dialog is moved away from the
  // origin first.
  d.move(300, 200);
  d.ClickEntry(RapidFireDialog::kItemList);
  SkinnedMenu* list = d.itemMenus().firstLevel();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->description().kind, MenuKind::kRapidFireItem);
  EXPECT_EQ(list->parentWidget(), &d);
  // Item-list row 0 appears at the dialog point (120, 50), mapped to the screen.
  EXPECT_EQ(list->pos(), d.mapToGlobal(QPoint(120, 50)));
  EXPECT_EQ(list->rowCount(), 3);
  EXPECT_TRUE(list->isVisible());
  // A button-down on the dialog closes it first.
  SendPress(&d, QPoint(5, 190));
  EXPECT_FALSE(d.itemMenus().IsOpen());
  // The choice goes to the dialog, not to the window.
  ChooseItem(2);
  // The host's call log stays empty.
  EXPECT_TRUE(bed_.host.calls.empty());
}

TEST_F(RapidFireDialogTest, HeldThenCountBringsBackACountOfOne) {
  FillTable();
  RapidFireDialog& d = Dialog();
  // Item 0 starts as 0x4C; choosing held gives 0x4A and sets the count to 1.
  d.ClickEntry(RapidFireDialog::kRepeatWhileHeld);
  EXPECT_EQ(Table().slots[0].repeatMode, 0x4A);
  EXPECT_EQ(Table().slots[0].repeatCount, 1);
  EXPECT_FALSE(d.countEdit()->isEnabled());
  EXPECT_EQ(Text(d.countEdit()), "1");
  d.ClickEntry(RapidFireDialog::kRepeatCount);
  // Choosing count from 0x4A gives 0x40 and keeps the count of 1.
  EXPECT_EQ(Table().slots[0].repeatMode, 0x40);
  EXPECT_EQ(Table().slots[0].repeatCount, 1);
  EXPECT_TRUE(d.countEdit()->isEnabled());
  EXPECT_EQ(Text(d.countEdit()), "1");
  // A count of 0 becomes 1 too; a count kept is shown.
  Table().slots[0].repeatCount = 0;
  d.ClickEntry(RapidFireDialog::kRepeatCount);
  EXPECT_EQ(Table().slots[0].repeatCount, 1);
  Table().slots[0].repeatCount = 6;
  d.ClickEntry(RapidFireDialog::kRepeatCount);
  EXPECT_EQ(Text(d.countEdit()), "6");
}

TEST_F(RapidFireDialogTest, SaveStoresTheThreeEdits) {
  struct Case {
    const char* count;
    const char* distance;
    const char* delay;
    uint16_t repeat_count;
    uint8_t distance_stored;
    uint16_t delay_stored;
  };
  // Distance "0" or "" is stored as 1, an empty count as 0 and an empty delay as 0; the delay goes
  // to stepDelay[0] and [1], and step 2 keeps 0.
  const Case cases[] = {
      {"12", "0", "250", 12, 1, 250},
      {"3", "", "", 3, 1, 0},
      {"999", "99", "9999", 999, 99, 9999},
      {"", "45", "1", 0, 45, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + "/" + c.distance + "/" + c.delay);
    // FillTable leaves fields it does not set, such as stepDelay[1] and reservedBytes, as the
    // previous case saved them; each value checked below is one the save writes again.
    FillTable();
    dialog_.reset();
    RapidFireDialog& d = Dialog();
    d.countEdit()->setText(QString::fromLatin1(c.count));
    d.distanceEdit()->setText(QString::fromLatin1(c.distance));
    d.delayEdit()->setText(QString::fromLatin1(c.delay));
    d.ClickEntry(RapidFireDialog::kSave);
    const MacroRecord& item = Table().slots[0];
    EXPECT_EQ(item.repeatCount, c.repeat_count);
    // A save sets this byte to 1; the last test shows it stays 0 when no save reaches slot 0.
    EXPECT_EQ(item.reservedBytes[0], 1);
    EXPECT_EQ(item.reservedBytes[1], c.distance_stored);
    EXPECT_EQ(item.stepDelay[0], c.delay_stored);
    EXPECT_EQ(item.stepDelay[1], c.delay_stored);
    EXPECT_EQ(item.stepDelay[2], 0);
    EXPECT_EQ(item.stepParam[1].param2, 7);  // the steps' own distances stay
  }
}

TEST_F(RapidFireDialogTest, ClosingWithoutSavingKeepsOnlyTheModeChanges) {
  for (int entry :
       {RapidFireDialog::kClose, RapidFireDialog::kCancel, RapidFireDialog::kCloseToo}) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    FillTable();
    dialog_.reset();
    RapidFireDialog& d = Dialog();
    d.ClickEntry(RapidFireDialog::kRepeatWhileHeld);
    d.distanceEdit()->setText(QStringLiteral("50"));
    // A result set to 5 beforehand makes a result of 0 afterwards show that the entry ended the
    // dialog.
    d.setResult(5);
    d.ClickEntry(entry);
    // The held-mode change was written at the click and stays, while the distance 50 typed
    // afterwards is not stored.
    EXPECT_EQ(Table().slots[0].repeatMode & 3, 2);
    EXPECT_EQ(Table().slots[0].reservedBytes[1], 0);
    EXPECT_EQ(d.result(), 0);  // ended
  }
}

TEST_F(RapidFireDialogTest, PointerHoverAndPress) {
  FillTable();
  RapidFireDialog& d = Dialog();
  SendMove(&d, QPoint(125, 90));
  EXPECT_EQ(d.hover(), RapidFireDialog::kRepeatWhileHeld);
  EXPECT_EQ(PixelAt(kHeldModeAt), MenuTestBed::kOver);
  // The mode is written on the button-down: it is already held before the release.
  SendPress(&d, QPoint(125, 90));
  EXPECT_TRUE(d.pressed());
  EXPECT_EQ(Table().slots[0].repeatMode & 3, 2);
  SendRelease(&d, QPoint(125, 90));
  EXPECT_FALSE(d.pressed());
  SendMove(&d, QPoint(5, 190));
  EXPECT_EQ(d.hover(), RapidFireDialog::kNoHover);
  d.countEdit()->setText(QStringLiteral("7"));
  // A press on the save entry stores the typed count, as ClickEntry(kSave) does.
  SendPress(&d, kSaveAt);
  EXPECT_EQ(Table().slots[0].repeatCount, 7);
}

TEST_F(RapidFireDialogTest, AChoiceReportedForAnItemOutsideTheTableStoresNothing) {
  FillTable();
  RapidFireDialog& d = Dialog();
  d.countEdit()->setText(QStringLiteral("77"));
  // A full copy of the table, so that each slot can be compared after the calls.
  const RapidFireTable before = Table();
  // Each previous item here is negative or at least 3, the table's rapidFireCount, and no slot
  // changes although the count edit holds 77.
  for (int previous : {3, 11, 12, -1, 400})
    d.OnRapidFireItemChanged(previous);
  for (int i = 0; i < kRapidFireSlots; ++i)
    EXPECT_EQ(Table().slots[static_cast<size_t>(i)], before.slots[static_cast<size_t>(i)]);
  // An item number beyond the slots shows nothing and saves nothing.
  d.itemMenus().setRapidFireItem(40);
  d.countEdit()->setText(QStringLiteral("77"));
  d.OnRapidFireItemChanged(0);
  (void)PixelAt(kPictureAt);
  d.ClickEntry(RapidFireDialog::kRepeatCount);
  d.countEdit()->setText(QStringLiteral("5"));
  d.ClickEntry(RapidFireDialog::kSave);
  EXPECT_EQ(Table().slots[0].repeatCount, 77);
  EXPECT_EQ(Table().slots[0].reservedBytes[0], 0);
}

}  // namespace
}  // namespace devero::ui
