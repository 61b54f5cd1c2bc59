/*
 * Tests the warning dialog and the GuiWarnings helpers. Each dialog is built from a skin folder
 * and a two-label entry table, then driven by mouse and key events delivered synchronously with
 * QCoreApplication::sendEvent. Its answer is then read back through result(), hover(), the entry
 * geometry or rendered pixels. Open() clears the result to -1 first, so a test can tell an
 * unanswered dialog from answers 1 and 2. The GuiWarnings tests cover placement arithmetic, the
 * stderr line format and the stderr-only path used while the program closes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <sstream>

#include "support/temp_dir.h"
#include "ui/fixture_skin.h"
#include "ui/gui_warnings.h"
#include "ui/label_font.h"
#include "ui/warning_dialog.h"

namespace devero::ui {
namespace {

class WarningDialogTest : public ::testing::Test {
 protected:
  // images_ is declared after dir_, so dir_ already exists when its path is read here. Only the
  // first two entries get labels; the rest keep their defaults.
  WarningDialogTest() : images_(dir_.path() / "skins") {
    table_[0].label = u"OK";
    table_[1].label = u"Close";
  }

  std::unique_ptr<WarningDialog> Open(WarningDialog::Form form) {
    auto dialog = std::make_unique<WarningDialog>(images_, table_, QStringLiteral("Text"), form,
                                                  QPoint(5, 6), LabelFont(96), nullptr);
    // -1 is outside the answers the tests expect (1 and 2), so it marks "not answered".
    dialog->setResult(-1);
    return dialog;
  }

  static void Mouse(QWidget& w, QEvent::Type type, QPoint at) {
    // On release no button is held any more, so the held-buttons argument is NoButton; on press
    // and move it is LeftButton.
    QMouseEvent event(type, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the event before returning, so the dialog's state can be checked on the
    // next line.
    QCoreApplication::sendEvent(&w, &event);
  }
  // The move comes first so that the dialog's hover already points at the button when the press
  // arrives.
  static void Click(QWidget& w, QPoint at) {
    Mouse(w, QEvent::MouseMove, at);
    Mouse(w, QEvent::MouseButtonPress, at);
    Mouse(w, QEvent::MouseButtonRelease, at);
  }
  static void Key(QWidget& w, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
  }

  testing::TempDir dir_;
  SkinImages images_;
  std::array<SkinEntry, kWarningEntries> table_{};
};

TEST_F(WarningDialogTest, QuestionFormAnswersOkOrCancel) {
  auto dialog = Open(WarningDialog::kQuestion);
  EXPECT_EQ(dialog->hover(), WarningDialog::kHoverAtOpen);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("WarningDlg"));
  EXPECT_EQ(dialog->entries()[0].x, 82);
  EXPECT_EQ(dialog->entries()[1].x, 216);
  EXPECT_EQ(dialog->entries()[2].width, 196);
  // Pressed on OK, released outside both buttons: nothing.
  Mouse(*dialog, QEvent::MouseMove, QPoint(90, 95));
  Mouse(*dialog, QEvent::MouseButtonPress, QPoint(90, 95));
  Mouse(*dialog, QEvent::MouseButtonRelease, QPoint(10, 10));
  EXPECT_EQ(dialog->result(), -1);
  // A release outside both buttons also clears the hover.
  EXPECT_EQ(dialog->hover(), WarningDialog::kNoHover);
  // (220, 100) lies inside the second button, which starts at x 216, and that button answers 2.
  Click(*dialog, QPoint(220, 100));
  EXPECT_EQ(dialog->result(), 2);
  dialog = Open(WarningDialog::kQuestion);
  Click(*dialog, QPoint(145, 111));  // inside: right and bottom edges are outside
  EXPECT_EQ(dialog->result(), 1);
}

TEST_F(WarningDialogTest, PlainFormHasOneButtonAndKeysAnswer) {
  auto dialog = Open(WarningDialog::kPlain);
  // The plain form puts both entries at the same x, so only one button shows.
  EXPECT_EQ(dialog->entries()[0].x, 148);
  EXPECT_EQ(dialog->entries()[1].x, 148);
  Click(*dialog, QPoint(150, 90));
  EXPECT_EQ(dialog->result(), 1);
  dialog = Open(WarningDialog::kPlain);
  // Escape answers 2 and Return answers 1, in either form.
  Key(*dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), 2);
  dialog = Open(WarningDialog::kQuestion);
  Key(*dialog, Qt::Key_Return);
  EXPECT_EQ(dialog->result(), 1);
  // Without a mask picture the dialog keeps a size that shows its text and button.
  EXPECT_EQ(dialog->size(), WarningDialog::kFallbackSize);
}

TEST_F(WarningDialogTest, HoverLightsTheButtonFromTheOverPicture) {
  // The two pictures are filled with solid colours, so a single pixel shows which one was drawn.
  testing::FixtureSkin::Write(dir_.path());
  QImage over(362, 130, QImage::Format_RGB32);
  over.fill(QColor(0, 200, 0));
  over.save(QString::fromStdString((dir_ / "skins/warning2_over.jpg").string()), "PNG");
  QImage normal(362, 130, QImage::Format_RGB32);
  normal.fill(QColor(20, 20, 20));
  normal.save(QString::fromStdString((dir_ / "skins/warning2_normal.jpg").string()), "PNG");
  auto dialog = Open(WarningDialog::kQuestion);
  // A move alone, with no press, is enough to light the second button.
  Mouse(*dialog, QEvent::MouseMove, QPoint(220, 100));
  QImage image(362, 130, QImage::Format_RGB32);
  QPainter p(&image);
  dialog->Render(p);
  p.end();
  // (217, 89) lies inside the hovered second button; (83, 89) lies inside the first button, which
  // keeps the normal picture.
  EXPECT_EQ(QColor(image.pixel(217, 89)), QColor(0, 200, 0));
  EXPECT_EQ(QColor(image.pixel(83, 89)), QColor(20, 20, 20));
}

TEST(GuiWarnings, PlacementAndStderrLine) {
  // Centred anchors fit (screen − 400×200) / 2 with integer division: 1920 and 1080 give 760, 440,
  // and 1025 and 769 give 312, 284 after truncation.
  EXPECT_EQ(GuiWarnings::Anchor(WarningPlacement::kScreenCentre, QPoint(3, 4), QSize(1920, 1080)),
            QPoint(760, 440));
  EXPECT_EQ(GuiWarnings::Anchor(WarningPlacement::kScreenCentre, QPoint(), QSize(1025, 769)),
            QPoint(312, 284));
  // Relative to the window, the anchor here is the window's top-left (100, 50) plus (330, 280).
  EXPECT_EQ(
      GuiWarnings::Anchor(WarningPlacement::kRelativeToWindow, QPoint(100, 50), QSize(1920, 1080)),
      QPoint(430, 330));
  // The newline is written as a backslash and an n, so one warning stays on one stderr line.
  EXPECT_EQ(GuiWarnings::StderrLine(u"It is a macro group.\n Are you sure to delete it?"),
            "warning: It is a macro group.\\n Are you sure to delete it?");
  // The non-ASCII character comes out as its UTF-8 bytes.
  EXPECT_EQ(GuiWarnings::StderrLine(u"Error\uFF1AConfig.ini"),
            "warning: Error\xEF\xBC\x9A"
            "Config.ini");
}

TEST(GuiWarnings, WhileClosingOnlyStderr) {
  testing::TempDir dir;
  SkinImages images(dir.path());
  std::array<SkinEntry, kWarningEntries> table{};
  std::ostringstream err;
  GuiWarnings warnings(
      images, table, [] { return LabelFont(96); }, err);
  // While closing, ShowQuestion answers 1 without opening a dialog and writes only the stderr
  // line, ended by a newline.
  warnings.SetClosing(true);
  EXPECT_EQ(warnings.ShowQuestion(u"Sure?"), 1);
  EXPECT_EQ(err.str(), "warning: Sure?\n");
}

}  // namespace
}  // namespace devero::ui
