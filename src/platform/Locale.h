#pragma once
// The user's locale as the program sees it.

#include <array>
#include <string>

// Abbreviated weekday names, index 1 = Sunday ... 7 = Saturday (index 0 is
// unused), in UTF-8. Read once from the user's LC_TIME; "Sun" ... "Sat" for
// any name the locale leaves empty.
const std::string& ShortDayName(int weekday);

using WeekdayNameTable = std::array<std::string, 8>;

// Reads the names of the locale named like LC_TIME ("" means the user's).
WeekdayNameTable ReadShortDayNames(const char* localeName);

// Test seam: pins the names; ResetShortDayNames() makes the next read take
// the user's locale again.
void SetShortDayNames(const WeekdayNameTable& names);
void ResetShortDayNames();
