#pragma once
// Tests pin "today" and the weekday names, so that what they see never
// depends on the machine's clock or locale.

#include "platform/Dates.h"
#include "platform/Locale.h"

inline const WeekdayNameTable kRussianShortNames = {"", "Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};

inline void PinDayAndNames(int year, int month, int day) {
  SetTodayProvider([=] { return EncodeDate(year, month, day); });
  SetShortDayNames(kRussianShortNames);
}

inline void UnpinDayAndNames() {
  SetTodayProvider({});
  ResetShortDayNames();
}
