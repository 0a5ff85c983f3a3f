// Start-up peer: the stock calendar window with the same controls as ours.
// For timing keys, --focus calendar or --focus year gives that control the
// focus at start; the tab strip has it otherwise, as in ours. --date pins
// the day shown at start (today otherwise), so that a run can show every
// program on the same day.
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>

#include "StockCalendarWindow.h"

namespace {

int Usage() {
  qWarning("usage: peer_qt_calendar [--date YYYY-MM-DD] [--focus calendar|year]");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  StockCalendarWindow window;
  const QStringList args = QApplication::arguments();
  QWidget* focus = nullptr;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString value = args.value(i + 1);
    if (args[i] == QStringLiteral("--focus") && value == QStringLiteral("calendar")) {
      focus = window.calendar;
    } else if (args[i] == QStringLiteral("--focus") && value == QStringLiteral("year")) {
      focus = window.year;
    } else if (args[i] == QStringLiteral("--date")) {
      const QDate date = QDate::fromString(value, Qt::ISODate);
      if (!date.isValid()) return Usage();
      // As the window sets today: the calendar (which names the weekday),
      // then the tab without its month change, then the year.
      window.calendar->setSelectedDate(date);
      window.calendar->setCurrentPage(date.year(), date.month());
      {
        const QSignalBlocker quiet(window.tabs);
        window.tabs->setCurrentIndex(date.month() - 1);
      }
      window.year->setValue(date.year());
    } else {
      return Usage();
    }
    ++i;
  }
  if (focus) focus->setFocus();
  window.show();
  return app.exec();
}
