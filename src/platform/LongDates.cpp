#include "platform/LongDates.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>

namespace {

const QLocale& Russian() {
  static const QLocale locale(QLocale::Russian, QLocale::Russia);
  return locale;
}

// Qt 6.4 pads "yyyy" to four digits; the year is written as it is spoken.
QString Year(int year) { return QString::number(year) + QStringLiteral(" г."); }

// What services/Utf8String.h does for the floors that may include it: not
// QString::toStdString, which builds the string inside Qt with libstdc++'s
// own copy of the string code, a part of libstdc++ nothing else at start-up
// uses.
std::string Utf8String(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

}  // namespace

std::string LongDateText(int year, int month, int day) {
  const QDate date(year, month, day);
  if (!date.isValid()) return {};
  return Utf8String(Russian().toString(date, QStringLiteral("dddd, d MMMM ")) + Year(year));
}

std::string LongDayName(int weekday) {
  if (weekday < 1 || weekday > 7) return {};
  // Qt counts from Monday = 1, the program from Sunday = 1.
  return Utf8String(Russian().dayName(weekday == 1 ? 7 : weekday - 1));
}

std::string MonthYearText(int year, int month) {
  if (month < 1 || month > 12) return {};
  return Utf8String(Russian().standaloneMonthName(month) + QLatin1Char(' ') + Year(year));
}
