#include "CalendarClass.h"

#include "Calendar.h"
#include "platform/ClassRegistry.h"

namespace {

TCalendar& AsCalendar(TComponent& component) { return static_cast<TCalendar&>(component); }

}  // namespace

void RegisterCalendarClass(TClassRegistry& classes) {
  TClassInfo info{"TCalendar", "TCustomGrid", [](TComponent* owner) { return new TCalendar(owner); }, {}};
  info.properties["StartOfWeek"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    const int day = LayoutInt(v);
    if (day < 0 || day > 6) ThrowLayoutError(v.line, "expected a weekday from 0 to 6");
    AsCalendar(c).SetStartOfWeek(static_cast<TDayOfWeek>(day));
  };
  info.properties["UseCurrentDate"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    AsCalendar(c).SetUseCurrentDate(LayoutBool(v));
  };
  info.properties["ReadOnly"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    AsCalendar(c).SetReadOnly(LayoutBool(v));
  };
  info.properties["OnChange"] = [](TComponent& c, const TLayoutValue& v, TForm& root) {
    AsCalendar(c).OnChange = LayoutEvent(v, root);
  };
  classes.Register(std::move(info));
}
