// Start-up peer: the stock calendar window with the same controls as ours.
// For timing keys, --focus calendar or --focus year gives that control the
// focus at start; the tab strip has it otherwise, as in ours.
#include <QApplication>
#include <QCalendarWidget>
#include <QSpinBox>

#include "StockCalendarWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  StockCalendarWindow window;
  const QStringList args = QApplication::arguments();
  const qsizetype focus = args.indexOf(QStringLiteral("--focus"));
  if (focus > 0) {
    const QString what = args.value(focus + 1);
    if (what == QStringLiteral("calendar")) {
      window.calendar->setFocus();
    } else if (what == QStringLiteral("year")) {
      window.year->setFocus();
    } else {
      qWarning("usage: peer_qt_calendar [--focus calendar|year]");
      return 2;
    }
  }
  window.show();
  return app.exec();
}
