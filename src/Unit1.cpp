#include "Unit1.h"

#include "CalendarClass.h"
#include "platform/Application.h"
#include "platform/Dates.h"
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
}

void TForm1::TabControl1Change(TObject*) { Calendar1->SetMonth(TabControl1->TabIndex() + 1); }

void TForm1::SpinEdit1Change(TObject*) { Calendar1->SetYear(SpinEdit1->Value()); }

void TForm1::Calendar1Change(TObject*) {
  Edit1->SetText(Cp1251ToUtf8(WeekdayNames[DayOfWeek(Calendar1->SelectedDate())]));
}
