#include "Unit1.h"

#include <string>
#include <vector>

#include "CalendarClass.h"
#include "platform/Application.h"
#include "platform/Dates.h"
#include "platform/LongDates.h"
#include "platform/StandardControls.h"
#include "platform/Services.h"
#include "platform/Strings.h"

TForm1* Form1 = nullptr;

const std::string_view WeekdayNames[8] = {
    "",
    "\xC2\xEE\xF1\xEA\xF0\xE5\xF1\xE5\xED\xFC\xE5",  // Воскресенье
    "\xCF\xEE\xED\xE5\xE4\xE5\xEB\xFC\xED\xE8\xEA",  // Понедельник
    "\xC2\xF2\xEE\xF0\xED\xE8\xEA",                  // Вторник
    "\xD1\xF0\xE5\xE4\xE0",                          // Среда
    "\xD7\xE5\xF2\xE2\xE5\xF0\xE3",                  // Четверг
    "\xCF\xFF\xF2\xED\xE8\xF6\xE0",                  // Пятница
    "\xD1\xF3\xE1\xE1\xEE\xF2\xE0",                  // Суббота
};

namespace {

// The tabs show abbreviations; a screen reader says the whole month.
const std::vector<std::string> kMonthNames = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                              "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

}  // namespace

TClassRegistry TForm1::LayoutClasses() {
  TClassRegistry classes = StandardClasses();
  RegisterCalendarClass(classes);
  return classes;
}

TForm1::TForm1(TComponent* Owner) : TForm1(Owner, Unit1Layout(), LayoutClasses()) {}

TForm1::TForm1(TComponent* Owner, std::string_view layout, const TClassRegistry& classes) : TForm(Owner) {
  RegisterField("TabControl1", TabControl1);
  RegisterField("Calendar1", Calendar1);
  RegisterField("SpinEdit1", SpinEdit1);
  RegisterField("Label1", Label1);
  RegisterField("Label2", Label2);
  RegisterField("Edit1", Edit1);
  RegisterField("Label3", Label3);
  RegisterMethod("TabControl1Change", [this](TObject* s) { TabControl1Change(s); });
  RegisterMethod("SpinEdit1Change", [this](TObject* s) { SpinEdit1Change(s); });
  RegisterMethod("Calendar1Change", [this](TObject* s) { Calendar1Change(s); });
  RegisterMethod("FormCreate", [this](TObject* s) { FormCreate(s); });

  CreateFromLayout(layout, "TForm1", classes, Application->HandlerNesting());
}

void TForm1::FormCreate(TObject*) {
  Calendar1->SetSelectedDate(Date());
  TabControl1->SetTabIndex(Calendar1->Month() - 1);
  SpinEdit1->SetValue(Calendar1->Year());
  TabControl1->SetTabAccessibleNames(kMonthNames);
  DescribeDate();
}

// The tabs and the year field each choose part of the date: with the focus
// on them, assistive technology reads the whole date as their description,
// so the user hears what a step did (or that a refused one did nothing).
void TForm1::DescribeDate() {
  int year = 0, month = 0, day = 0;
  DecodeDate(Calendar1->SelectedDate(), year, month, day);
  const std::string date = LongDateText(year, month, day);
  // Null while the layout is still being read.
  if (TabControl1) TabControl1->SetAccessibleDescription(date);
  if (SpinEdit1) SpinEdit1->SetAccessibleDescription(date);
}

void TForm1::TabControl1Change(TObject*) { Calendar1->SetMonth(TabControl1->TabIndex() + 1); }

void TForm1::SpinEdit1Change(TObject*) { Calendar1->SetYear(SpinEdit1->Value()); }

void TForm1::Calendar1Change(TObject*) {
  Edit1->SetText(Cp1251ToUtf8(WeekdayNames[DayOfWeek(Calendar1->SelectedDate())]));
  DescribeDate();
}
