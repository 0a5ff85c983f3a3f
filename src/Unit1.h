#pragma once
// The main window: month tabs, year field, weekday box and the calendar,
// kept in step by four handlers. Data flows one way: the tabs set the
// calendar's month, the year field its year, the calendar the weekday box.

#include <string_view>

#include "Calendar.h"
#include "platform/ClassRegistry.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/SpinEdit.h"
#include "platform/TabControl.h"

class TForm1 : public TForm {
 public:
  TTabControl* TabControl1 = nullptr;
  TCalendar* Calendar1 = nullptr;
  TSpinEdit* SpinEdit1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TEdit* Edit1 = nullptr;
  TLabel* Label3 = nullptr;

  void TabControl1Change(TObject* Sender);
  void SpinEdit1Change(TObject* Sender);
  void Calendar1Change(TObject* Sender);
  void FormCreate(TObject* Sender);

  explicit TForm1(TComponent* Owner);
  // Built from another layout or with other classes: for tests and fuzzing.
  // Its handlers share the application's nesting bound.
  TForm1(TComponent* Owner, std::string_view layout, const TClassRegistry& classes);

  // The classes the stored layout may name.
  static TClassRegistry LayoutClasses();

 private:
  void DescribeDate();
};

extern TForm1* Form1;

// Weekday names by weekday number, 1 = Sunday ... 7 = Saturday, kept as
// short strings of the single-byte Cyrillic code page (at most 11 bytes).
extern const std::string_view WeekdayNames[8];

// The stored layout of TForm1.
std::string_view Unit1Layout();
