#pragma once
// Dates spelled out in Russian, as assistive technology reads them to the
// user: the program's interface is Russian whatever the locale.

#include <string>

// "пятница, 15 марта 2024 г." (proleptic Gregorian, years 1..9999).
std::string LongDateText(int year, int month, int day);
// "воскресенье" for 1 ... "суббота" for 7.
std::string LongDayName(int weekday);
// "март 2024 г."
std::string MonthYearText(int year, int month);
