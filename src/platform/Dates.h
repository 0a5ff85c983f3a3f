#pragma once
// Calendar dates as whole days counted from 30 December 1899 (day 0), in the
// proleptic Gregorian calendar, exact from 1 January 1 to 31 December 9999.

#include <chrono>

using DateValue = double;

inline constexpr DateValue MinDateValue = -693593.0;  // 1 January 1
inline constexpr DateValue MaxDateValue = 2958465.0;  // 31 December 9999

// Builds the date; a year outside 1..9999, a month outside 1..12 or a day
// outside the month throws EConvertError("Invalid argument to date encode").
DateValue EncodeDate(int year, int month, int day);

// True and the date when (year, month, day) exists; false otherwise.
bool TryEncodeDate(int year, int month, int day, DateValue& date);

namespace dates_detail {
// Day 0 relative to the system clock's epoch (1 January 1970).
inline constexpr int kEpochOffset = 25569;
[[noreturn]] void ThrowDecodeError();
}  // namespace dates_detail

// Splits a date of the range above (the fraction of a day is dropped).
// Values outside the range or not finite throw EConvertError. Inline: the
// calendar splits its date anew on every read, a hundred times a layout.
inline void DecodeDate(DateValue date, int& year, int& month, int& day) {
  // One test refuses NaN and the infinities along with the out-of-range.
  if (!(date >= MinDateValue && date < MaxDateValue + 1)) dates_detail::ThrowDecodeError();
  int whole = static_cast<int>(date);
  if (whole > date) --whole;  // floor: truncation rounds a negative fraction up
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{whole - dates_detail::kEpochOffset}}};
  year = static_cast<int>(ymd.year());
  month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  day = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(DateValue date);

// The Gregorian rule: every fourth year, but of the centuries only every
// fourth. Inline, as the month's length is asked for by every cell.
inline bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
// The length of a month (1..12) in a common year: February has 28 days.
inline int CommonYearMonthLength(int month) {
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kLengths[month - 1];
}
int DaysInMonth(int year, int month);  // month 1..12

// Today by the system clock alone. (Date(), which a test may pin, is one
// of the program's services: platform/Services.h.)
DateValue SystemDate();
