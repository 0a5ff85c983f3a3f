// Start-up peer: the stock calendar window with the same controls as ours.
#include <QApplication>

#include "StockCalendarWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  StockCalendarWindow window;
  window.show();
  return app.exec();
}
