#include "platform/LongDates.h"

#include <QDate>
#include <QLocale>

namespace {

const QLocale& Russian() {
  static const QLocale locale(QLocale::Russian, QLocale::Russia);
  return locale;
}

// Qt 6.4 pads "yyyy" to four digits; the year is written as it is spoken.
QString Year(int year) { return QString::number(year) + QStringLiteral(" г."); }

}  // namespace

std::string LongDateText(int year, int month, int day) {
  const QDate date(year, month, day);
  if (!date.isValid()) return {};
  return (Russian().toString(date, QStringLiteral("dddd, d MMMM ")) + Year(year)).toStdString();
}

std::string LongDayName(int weekday) {
  if (weekday < 1 || weekday > 7) return {};
  // Qt counts from Monday = 1, the program from Sunday = 1.
  return Russian().dayName(weekday == 1 ? 7 : weekday - 1).toStdString();
}

std::string MonthYearText(int year, int month) {
  if (month < 1 || month > 12) return {};
  return (Russian().standaloneMonthName(month) + QLatin1Char(' ') + Year(year)).toStdString();
}
