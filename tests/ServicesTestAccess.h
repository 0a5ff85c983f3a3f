#pragma once
// What tests, fuzz targets and benchmarks pin in services: the clock, the
// weekday names, the spin buttons' delays and the beep. A friend of
// TServices, so that the program's class carries no setter that only they
// call.

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/Application.h"
#include "platform/Dates.h"
#include "platform/Locale.h"
#include "platform/Services.h"

class TServicesTestAccess {
 public:
  // The running application's services unless others are given.
  explicit TServicesTestAccess(TServices& services = Application->Services()) : services_(services) {}

  // Today as provider tells it; an empty provider restores the system clock.
  void SetTodayProvider(std::function<DateValue()> provider) { services_.todayProvider_ = std::move(provider); }

  // Pinned names, an empty one falling back as a locale's would; Reset
  // makes the next read take the user's locale again.
  void SetShortDayNames(const WeekdayNameTable& names) { services_.shortDayNames_ = WithFallbackDayNames(names); }
  void ResetShortDayNames() { services_.shortDayNames_.reset(); }

  // A held spin button's waits, kept at least 0 and 1 ms.
  void SetRepeatDelays(int initialMs, int intervalMs) {
    services_.repeatDelays_ = {std::max(0, initialMs), std::max(1, intervalMs)};
  }

  // Called in place of the system beep; nullptr restores the beep.
  void SetBeepHook(std::function<void()> hook) { services_.beepHook_ = std::move(hook); }

 private:
  TServices& services_;
};
