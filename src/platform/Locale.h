#pragma once
// The user's locale as the program sees it.

#include <array>
#include <string>

// Abbreviated weekday names, index 1 = Sunday ... 7 = Saturday (index 0 is
// unused), in UTF-8; "Sun" ... "Sat" for any name the locale leaves empty.
using WeekdayNameTable = std::array<std::string, 8>;

// Reads the names of the locale named like LC_TIME ("" means the user's).
WeekdayNameTable ReadShortDayNames(const char* localeName);

// The names with "Sun" ... "Sat" in place of every empty one.
WeekdayNameTable WithFallbackDayNames(WeekdayNameTable names);
