/*
 * Shows warnings and questions in a skinned modal dialog and echoes each text to the error stream
 * as one line. Show is the shared path: once closing_ is set, only the line is written and 1 is
 * returned. A call from another thread is forwarded to the application's thread and blocks until
 * the dialog ends there.
 */
#include "ui/gui_warnings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include "platform/text/utf.h"
#include "ui/warning_dialog.h"

namespace devero::ui {

GuiWarnings::GuiWarnings(SkinImages& images, const std::array<SkinEntry, kWarningEntries>& table,
                         std::function<QFont()> font, std::ostream& err)
    : images_(images), table_(table), font_(std::move(font)), err_(err) {}

QPoint GuiWarnings::Anchor(WarningPlacement placement, QPoint window_top_left, QSize desktop) {
  if (placement == WarningPlacement::kRelativeToWindow) return window_top_left + QPoint(330, 280);
  // Example: a 1920x1080 desktop anchors the dialog at (760, 440).
  return QPoint(desktop.width() / 2 - 200, desktop.height() / 2 - 100);
}

std::string GuiWarnings::StderrLine(const std::u16string& text) {
  std::string line = "warning: ";
  for (char c : Utf16ToUtf8(text)) {
    // A newline becomes the two characters backslash and n, and carriage returns are dropped, so a
    // multi-line text stays on one stream line.
    if (c == '\n') {
      line += "\\n";
    } else if (c != '\r') {
      line += c;
    }
  }
  return line;
}

int GuiWarnings::ShowWarning(const std::u16string& text) {
  return Show(text, WarningDialog::kPlain);
}

int GuiWarnings::ShowQuestion(const std::u16string& text) {
  return Show(text, WarningDialog::kQuestion);
}

int GuiWarnings::Show(const std::u16string& text, int form) {
  if (closing_) {
    err_ << StderrLine(text) << std::endl;
    return 1;
  }
  QCoreApplication* app = QCoreApplication::instance();
  // Qt widgets live on the application's thread; the blocking connection waits for the lambda, so
  // capturing locals by reference is sound.
  if (app != nullptr && QThread::currentThread() != app->thread()) {
    int result = 0;
    QMetaObject::invokeMethod(
        app, [&] { result = Show(text, form); }, Qt::BlockingQueuedConnection);
    return result;
  }
  err_ << StderrLine(text) << std::endl;
  QWidget* window = window_.data();
  QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  // Without a window or a screen, a 1024x768 desktop is assumed for centring.
  const QSize desktop = screen != nullptr ? screen->size() : QSize(1024, 768);
  anchor_ = Anchor(placement_, window != nullptr ? window->pos() : QPoint(), desktop);
  WarningDialog dialog(images_, table_, QString::fromStdU16String(text),
                       static_cast<WarningDialog::Form>(form), anchor_, font_(), window);
  // The caller gets the dialog's exec result; ShowQuestion's callers treat 1 as yes.
  return dialog.exec();
}

}  // namespace devero::ui
