#include "platform/Dates.h"

#include <chrono>
#include <ctime>

#include "platform/Exceptions.h"

namespace {

using dates_detail::kEpochOffset;

[[noreturn]] void ThrowEncodeError() { throw EConvertError("Invalid argument to date encode"); }

}  // namespace

int DaysInMonth(int year, int month) { return CommonYearMonthLength(month) + (month == 2 && IsLeapYear(year) ? 1 : 0); }

bool TryEncodeDate(int year, int month, int day, DateValue& date) {
  // The month is tested before DaysInMonth uses it as a table index; a refused date leaves the
  // output untouched.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return false;
  const std::chrono::year_month_day ymd{std::chrono::year{year},
                                        std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  // 1 January 1970 counts as 0 days here and so becomes 25569.
  date = static_cast<DateValue>(std::chrono::sys_days{ymd}.time_since_epoch().count() + kEpochOffset);
  return true;
}

DateValue EncodeDate(int year, int month, int day) {
  DateValue date = 0;
  if (!TryEncodeDate(year, month, day, date)) ThrowEncodeError();
  return date;
}

void dates_detail::ThrowDecodeError() { throw EConvertError("Invalid argument to date decode"); }

int DayOfWeek(DateValue date) {
  // Day 0 was a Saturday (7); rounding down keeps the cycle right for
  // negative days. Not std::floor: made an integer, GCC calls libm's floor
  // for it, whose SSE4.1 body sits in a part of libm nothing else touches
  // at start-up, and the first month drawn asks this of every day.
  long long days = static_cast<long long>(date);
  if (static_cast<DateValue>(days) > date) --days;
  return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

DateValue SystemDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
