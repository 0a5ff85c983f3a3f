#pragma once
// The user's locale as the program sees it.

#include <array>
#include <string>

// Abbreviated weekday names, index 1 = Sunday ... 7 = Saturday (index 0 is
// unused), in UTF-8; "Sun" ... "Sat" for any name the locale leaves empty.
using WeekdayNameTable = std::array<std::string, 8>;

// The name of a weekday as the running application knows it (read once from
// the user's LC_TIME, or pinned: see TServices); without an application, the
// user's locale read now.
std::string ShortDayName(int weekday);

// Reads the names of the locale named like LC_TIME ("" means the user's).
WeekdayNameTable ReadShortDayNames(const char* localeName);

// The names with "Sun" ... "Sat" in place of every empty one.
WeekdayNameTable WithFallbackDayNames(WeekdayNameTable names);
