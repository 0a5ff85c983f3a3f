#pragma once
// Tests pin "today" and the weekday names in the application's services, so
// that what they see never depends on the machine's clock or locale.

#include "ServicesTestAccess.h"
#include "platform/Application.h"
#include "platform/Dates.h"
#include "platform/Locale.h"
#include "platform/Services.h"

inline const WeekdayNameTable kRussianShortNames = {"", "Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};

inline void PinDayAndNames(int year, int month, int day) {
  TServicesTestAccess services;
  services.SetTodayProvider([=] { return EncodeDate(year, month, day); });
  services.SetShortDayNames(kRussianShortNames);
}

inline void UnpinDayAndNames() {
  TServicesTestAccess services;
  services.SetTodayProvider({});
  services.ResetShortDayNames();
}
