// Start-up floor of any Qt Widgets program: a window of the same size with
// one line of text in it. A window with nothing in it stays one flat colour
// and could not be told from a cleared one.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QString::fromUtf8("Календарь"));
  window.setWindowTitle(QString::fromUtf8("Календарь"));
  window.setGeometry(473, 124, 328, 360);
  window.show();
  return app.exec();
}
