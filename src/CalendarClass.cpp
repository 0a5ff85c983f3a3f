/*
 * Builds the class entry through which a stored layout can create a TCalendar and set its
 * properties and event.
 */
#include "CalendarClass.h"

#include "Calendar.h"
#include "platform/ClassRegistry.h"

void RegisterCalendarClass(TClassRegistry& classes) {
  TClassInfo info{"TCalendar", "TCustomGrid", [](TComponent* owner) { return new TCalendar(owner); }, {}};
  info.properties["StartOfWeek"] = [](TComponent& c, const TLayoutValue& v, const THandlerSource&) {
    const int day = LayoutInt(v);
    // Checked before the cast, which would turn 256 into 0; the setter itself ignores values above
    // 6 without an error.
    if (day < 0 || day > 6) ThrowLayoutError(v.line, "expected a weekday from 0 to 6");
    As<TCalendar>(c).SetStartOfWeek(static_cast<TDayOfWeek>(day));
  };
  info.Property("UseCurrentDate", &TCalendar::SetUseCurrentDate);
  info.Property("ReadOnly", &TCalendar::SetReadOnly);
  info.Event("OnChange", &TCalendar::OnChange);
  classes.Register(std::move(info));
}
