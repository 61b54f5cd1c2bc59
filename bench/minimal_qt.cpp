// The floor the window's start is measured against: Qt opening one frameless 1000 x 660 window
// and painting it once. Writes "devero: paint" on stderr at its first paint, as devero does.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>

class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(30, 34, 41));
    std::fprintf(stderr, "devero: paint\n");
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.resize(1000, 660);
  window.show();
  return QApplication::exec();
}
