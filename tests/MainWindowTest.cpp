// The main window in-process, on the offscreen platform: its stored layout
// loaded for real, its controls driven by real mouse and key events, and
// what the user sees asserted after each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <map>
#include <memory>

#include "ErrorBoxRecorder.h"
#include "GridTestSupport.h"
#include "PinnedDay.h"
#include "Unit1.h"
#include "platform/Dates.h"
#include "platform/Locale.h"
#include "platform/peers/ControlWidgets.h"

namespace {

const ErrorBox kDateError{"mainwindow_tests", "Invalid argument to date encode."};

// Runs the form from its stored layout on a pinned day. A test calls Start first, since form is
// null until then; it acts through the mouse and key helpers and reads the result through the
// accessors. calls tells which handlers ran, and recorder which error boxes came up.
class MainWindow : public testing::Test {
 protected:
  ~MainWindow() override {
    // The form goes while the day and names are still pinned, and while calls, which its wrapped
    // handlers write to, still exists.
    form.reset();
    UnpinDayAndNames();
  }

  // The order matters: the day is pinned before the form is made, because the form starts on
  // today, and the handlers are wrapped before the layout binds them. A failed assertion in here
  // ends only Start, not the test that called it.
  void Start(int year, int month, int day) {
    PinDayAndNames(year, month, day);
    TClassRegistry classes = TForm1::LayoutClasses();
    // Every bound handler counts its runs, start-up included.
    Count(classes, "TForm", "OnCreate", [](TComponent& c) -> TNotifyEvent& { return static_cast<TForm&>(c).OnCreate; });
    Count(classes, "TCalendar", "OnChange",
          [](TComponent& c) -> TNotifyEvent& { return static_cast<TCalendar&>(c).OnChange; });
    Count(classes, "TSpinEdit", "OnChange",
          [](TComponent& c) -> TNotifyEvent& { return static_cast<TSpinEdit&>(c).OnChange; });
    Count(classes, "TTabControl", "OnChange",
          [](TComponent& c) -> TNotifyEvent& { return static_cast<TTabControl&>(c).OnChange; });
    form = std::make_unique<TForm1>(nullptr, Unit1Layout(), classes);
    ASSERT_TRUE(ShowActive(WidgetOf(*form)));
  }

  // Swaps the writer of one event property for one that binds the handler as before and then wraps
  // it. When the layout binds Calendar1Change to OnChange, each later run adds one to
  // calls["Calendar1Change"] and goes on to the real handler. The class and the property must both
  // be registered: the result of Find is used unchecked, and at() throws on a missing name.
  void Count(TClassRegistry& classes, const char* cls, const char* property, TNotifyEvent& (*event)(TComponent&)) {
    TClassInfo info = *classes.Find(cls);
    const TPropertyWriter bind = info.properties.at(property);
    info.properties[property] = [this, bind, event](TComponent& c, const TLayoutValue& v,
                                                    const THandlerSource& handlers) {
      bind(c, v, handlers);
      // The original writer has to run first: event(c) is copied into the wrapper here, and before
      // the binding there would be no handler to pass the call on to.
      event(c) = [this, name = v.text, handler = event(c)](TObject* sender) {
        ++calls[name];
        handler(sender);
      };
    };
    classes.Register(std::move(info));
  }

  // What the user sees.
  std::string Weekday() const { return form->Edit1->Text(); }
  std::string YearText() const { return form->SpinEdit1->Text(); }
  int Tab() const { return form->TabControl1->TabIndex(); }
  DateValue Shown() const { return form->Calendar1->SelectedDate(); }
  // Day cells run seven to a row below a heading row, and FirstCellDay is the day number belonging
  // to the first of them, below 1 when the month starts later in the week. With -4 there, day 15
  // gives k = 19: column 5, row 3.
  bool CurrentCellIsTheSelectedDay() const {
    const int k = form->Calendar1->Day() - form->Calendar1->FirstCellDay();
    return form->Calendar1->Col() == k % 7 && form->Calendar1->Row() == k / 7 + 1;
  }

  // What the user does.
  void ClickTab(int index) {
    const TRect r = form->TabControl1->TabRect(index);
    QTest::mouseClick(WidgetOf(*form->TabControl1), Qt::LeftButton, {},
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  }
  // The day must belong to the month now shown, as its cell is worked out from that month's first
  // cell.
  void ClickDay(int day) {
    const int k = day - form->Calendar1->FirstCellDay();
    QTest::mouseClick(WidgetOf(*form->Calendar1), Qt::LeftButton, {}, CellCentre(*form->Calendar1, k % 7, k / 7 + 1));
  }
  QWidget* YearField() const { return WidgetOf(*form->SpinEdit1); }
  // Takes the button's object name, "up" or "down"; findChild returns null for a name it doesn't
  // find, and the result is used unchecked.
  void ClickSpin(const char* which) {
    QWidget* button = YearField()->findChild<QWidget*>(which);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  void TypeYear(const char* keys) {
    YearField()->setFocus();
    QTest::keyClicks(YearField(), keys);
  }
  void ClearYear() {
    YearField()->setFocus();
    QTest::keyClick(YearField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(YearField(), Qt::Key_Backspace);
  }
  // Pasting over the selection puts the whole text in at once, where typing changes the field key
  // by key. It also takes text that keyClicks cannot type.
  void PasteYear(const char* text) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    YearField()->setFocus();
    QTest::keyClick(YearField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(YearField(), Qt::Key_V, Qt::ControlModifier);
  }

  ErrorBoxRecorder recorder;
  // Runs by handler name. Reading a name that never ran with [] adds it with 0, which matters
  // where the whole map is compared.
  std::map<std::string, int> calls;
  std::unique_ptr<TForm1> form;
};

TEST_F(MainWindow, StartsOnTodayWithEachStartUpHandlerRunOnce) {
  Start(2023, 1, 1);
  // Comparing the whole map also shows that TabControl1Change did not run.
  EXPECT_EQ(calls, (std::map<std::string, int>{{"FormCreate", 1}, {"Calendar1Change", 1}, {"SpinEdit1Change", 1}}));
  EXPECT_EQ(Tab(), 0);
  EXPECT_EQ(YearText(), "2023");
  EXPECT_EQ(Weekday(), "Воскресенье");
  EXPECT_EQ(Shown(), EncodeDate(2023, 1, 1));
  // 1 January 2023 is a Sunday: the first column, in the row right below the headings.
  EXPECT_EQ(form->Calendar1->Col(), 0);
  EXPECT_EQ(form->Calendar1->Row(), 1);
  EXPECT_TRUE(form->TabControl1->Focused());
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(MainWindow, TheLayoutPlacesEveryControl) {
  Start(2024, 3, 15);
  EXPECT_EQ(form->Caption(), "Календарь");
  EXPECT_EQ(WidgetOf(*form)->frameGeometry(), QRect(473, 124, 328, 360));
  struct Place {
    TControl* control;
    int left, top, width, height;
    TWinControl* parent;
  };
  // Calendar1's place counts from the corner of TabControl1, its parent, not from the form's.
  const Place places[] = {
      {form->TabControl1, 16, 112, 289, 201, form.get()}, {form->Calendar1, 8, 48, 273, 145, form->TabControl1},
      {form->SpinEdit1, 16, 80, 121, 22, form.get()},     {form->Edit1, 179, 80, 121, 21, form.get()},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.control->Parent(), p.parent) << p.control->Name();
    EXPECT_EQ(WidgetOf(*p.control)->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.control->Name();
  }
  EXPECT_EQ(form->Calendar1->DefaultColWidth(), 37);
  EXPECT_EQ(form->Calendar1->DefaultRowHeight(), 19);
  EXPECT_EQ(form->Label3->Font().Height, -33);
  EXPECT_EQ(form->TabControl1->Tabs(), (std::vector<std::string>{"Янв", "Фев", "Март", "Апр", "Май", "Июнь", "Июль",
                                                                  "Авг", "Сент", "Окт", "Нояб", "Дек"}));
  // Resizing the window moves nothing.
  WidgetOf(*form)->resize(600, 500);
  // Lets any events the resize has posted arrive before the places are read again.
  QApplication::processEvents();
  EXPECT_EQ(WidgetOf(*form->TabControl1)->geometry(), QRect(16, 112, 289, 201));
  EXPECT_EQ(WidgetOf(*form->Calendar1)->geometry(), QRect(8, 48, 273, 145));
}

TEST_F(MainWindow, TabOrderRunsFromTheTabsThroughCalendarYearAndWeekday) {
  Start(2024, 3, 15);
  const QWidget* expected[] = {WidgetOf(*form->Calendar1), YearField(), WidgetOf(*form->Edit1),
                               WidgetOf(*form->TabControl1)};
  for (const QWidget* next : expected) {
    // The focus starts on the tabs, so the fourth press comes round to them again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
}

TEST_F(MainWindow, AMonthTabMovesTheCalendarWithinTheYear) {
  Start(2024, 3, 15);
  ClickTab(6);
  // Tabs count from 0, so tab 6 is July.
  EXPECT_EQ(Shown(), EncodeDate(2024, 7, 15));
  EXPECT_EQ(Weekday(), "Понедельник");
  EXPECT_TRUE(CurrentCellIsTheSelectedDay());

  form->Edit1->SetText("typed");
  ClickTab(6);  // already selected: nothing at all
  EXPECT_EQ(calls["TabControl1Change"], 1);
  EXPECT_EQ(Weekday(), "typed");
}

TEST_F(MainWindow, TabsWorkFromTheKeyboardToo) {
  Start(2024, 3, 15);
  // Four steps from March, tab 2, pass April, May and June on the way to July. The 15th exists in
  // each, so none is refused.
  for (int i = 0; i < 4; ++i) QTest::keyClick(WidgetOf(*form->TabControl1), Qt::Key_Right);
  EXPECT_EQ(Tab(), 6);
  EXPECT_EQ(Shown(), EncodeDate(2024, 7, 15));
  EXPECT_EQ(calls["TabControl1Change"], 4);
}

// No year has a 31 February, so the tab and the calendar part: the tab shows February while the
// date stays in January.
TEST_F(MainWindow, AShorterMonthIsRefusedAndTheTabStaysOnIt) {
  Start(2024, 1, 31);
  ClickTab(1);
  EXPECT_EQ(recorder.boxes, std::vector<ErrorBox>{kDateError});
  EXPECT_EQ(Tab(), 1);
  EXPECT_EQ(Shown(), EncodeDate(2024, 1, 31));
  EXPECT_EQ(Weekday(), "Среда");

  // Going back is needed for the last step as well, since a click on the tab already selected does
  // nothing.
  ClickTab(0);  // the calendar already shows January
  EXPECT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(Shown(), EncodeDate(2024, 1, 31));

  // The 28th exists in both months, so the move refused above now goes through.
  ClickDay(28);
  ClickTab(1);
  EXPECT_EQ(Shown(), EncodeDate(2024, 2, 28));
  EXPECT_EQ(Weekday(), "Среда");
  EXPECT_EQ(recorder.boxes.size(), 1u);
}

// 2023 has no 29 February. The field keeps the year it stepped to, while the date and the weekday
// stay as they were.
TEST_F(MainWindow, StepsOfTheYearFieldThatMissADayAreRefused) {
  Start(2024, 2, 29);
  ClickSpin("down");
  EXPECT_EQ(recorder.boxes, std::vector<ErrorBox>{kDateError});
  EXPECT_EQ(YearText(), "2023");
  EXPECT_EQ(Shown(), EncodeDate(2024, 2, 29));
  EXPECT_EQ(Weekday(), "Четверг");
}

TEST_F(MainWindow, TheUpButtonAtTheLastYearIsRefused) {
  Start(9999, 12, 31);
  ClickSpin("up");
  // The field itself does not stop at 9999; it is the date that is refused.
  EXPECT_EQ(YearText(), "10000");
  EXPECT_EQ(recorder.boxes, std::vector<ErrorBox>{kDateError});
  EXPECT_EQ(Shown(), EncodeDate(9999, 12, 31));
}

TEST_F(MainWindow, AClearedFieldIsIgnoredAndTheFirstYearsAreReachable) {
  Start(2024, 3, 15);
  ClearYear();
  EXPECT_EQ(YearText(), "");
  EXPECT_EQ(Shown(), EncodeDate(2024, 3, 15));
  TypeYear("5");
  // The digit is taken as the year 5, not as short for 2005.
  EXPECT_EQ(Shown(), EncodeDate(5, 3, 15));
  ClearYear();
  // A step up from an empty field counts from 0 and gives 1.
  ClickSpin("up");
  EXPECT_EQ(YearText(), "1");
  EXPECT_EQ(Shown(), EncodeDate(1, 3, 15));
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(MainWindow, YearTextsThatDenoteNoYearChangeNothing) {
  Start(2024, 3, 15);
  struct Entry {
    const char* what;
    std::function<void()> act;
  };
  const Entry entries[] = {
      {"0", [&] { PasteYear("0"); }},         {"-7", [&] { PasteYear("-7"); }},
      {"-", [&] { PasteYear("-"); }},         {"empty", [&] { ClearYear(); }},
      {"word", [&] { PasteYear("слово"); }},  {"2024,5", [&] { PasteYear("2024,5"); }},
      {"too big", [&] { PasteYear("99999999999"); }},
  };
  for (const Entry& entry : entries) {
    // A new date would write its weekday over the marker, so a marker still there shows that the
    // calendar did not change, not even back to the same date.
    form->Edit1->SetText("marker");
    entry.act();
    EXPECT_EQ(Shown(), EncodeDate(2024, 3, 15)) << entry.what;
    EXPECT_EQ(Weekday(), "marker") << entry.what;
  }
  // Unlike the year 10000, which brings up an error box, these texts are passed over in silence.
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(MainWindow, EveryDigitTypedCountsAsAYear) {
  Start(2024, 3, 15);
  ClearYear();
  std::vector<DateValue> dates;
  // The date the calendar holds after each change of the field's text.
  form->SpinEdit1->OnChange = [&, handler = form->SpinEdit1->OnChange](TObject* sender) {
    // The handler copied here is the counting one Start put in. It runs first, so the date noted
    // is the one after the calendar has moved.
    handler(sender);
    dates.push_back(Shown());
  };
  TypeYear("1999");
  EXPECT_EQ(dates, (std::vector<DateValue>{EncodeDate(1, 3, 15), EncodeDate(19, 3, 15), EncodeDate(199, 3, 15),
                                           EncodeDate(1999, 3, 15)}));
  EXPECT_EQ(Weekday(), "Понедельник");
}

TEST_F(MainWindow, TypingIntoTheWeekdayBoxChangesNothingUntilTheNextDate) {
  Start(2024, 3, 15);
  WidgetOf(*form->Edit1)->setFocus();
  QTest::keyClick(WidgetOf(*form->Edit1), Qt::Key_A, Qt::ControlModifier);
  // QTest types only ASCII: Cyrillic goes as the key events a layout sends.
  for (const QChar ch : QStringLiteral("Среда")) {
    // The field inserts the event's text, so the key code can stay unknown.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(WidgetOf(*form->Edit1), &press);
    QApplication::sendEvent(WidgetOf(*form->Edit1), &release);
  }
  EXPECT_EQ(Weekday(), "Среда");
  EXPECT_EQ(Shown(), EncodeDate(2024, 3, 15));
  // The one run is from start-up; typing added none.
  EXPECT_EQ(calls["Calendar1Change"], 1);
  ClickDay(16);
  EXPECT_EQ(Weekday(), "Суббота");
}

TEST_F(MainWindow, ChoosingTheSelectedDayRaisesNothing) {
  Start(2024, 3, 15);
  form->Edit1->SetText("marker");
  ClickDay(15);
  // Again only the start-up run: a click on the selected day raises no change.
  EXPECT_EQ(calls["Calendar1Change"], 1);
  EXPECT_EQ(Weekday(), "marker");
  ClickDay(20);
  EXPECT_EQ(calls["Calendar1Change"], 2);
  EXPECT_EQ(Weekday(), "Среда");
  EXPECT_TRUE(CurrentCellIsTheSelectedDay());
}

}  // namespace
