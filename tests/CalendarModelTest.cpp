/*
 * Checks which cell shows which day, which writes raise OnChange, and that a refused or failed
 * write leaves the calendar as it was. The tests write through the setters of calendar subclasses
 * that count events, or make a layout step throw, and then read back date, cell and captions.
 * Cells are (column, row) with the weekday names in row 0, so day n has index k = n -
 * FirstCellDay() and sits at (k % 7, k / 7 + 1). Today must be pinned before a calendar is built,
 * and counters are reset after setup writes. The last test compares all months with std::chrono.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PinnedDay.h"
#include "Calendar.h"
#include "GridTestSupport.h"
#include "ServicesTestAccess.h"
#include "platform/Dates.h"
#include "platform/Exceptions.h"
#include "platform/Locale.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/peers/ControlWidgets.h"

namespace {

using Cell = std::pair<int, int>;

// Entries are used from index 1, Sunday first, so weekday w (0 for Sunday) is at w + 1.
const WeekdayNameTable& kNames = kRussianShortNames;

// A calendar that exposes the grid's move path and counts what it raises.
class TestCalendar : public TCalendar {
 public:
  // The handler is attached after the base constructor has run, so it counts later writes only. It
  // captures this, so a copy of the object would count into the original.
  TestCalendar() : TCalendar(nullptr) {
    OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, this);
      ++changes;
    };
  }
  using TCalendar::MoveCurrent;
  // Column first, then row, the reverse of the accessible table's cellAt.
  Cell Current() const { return {Col(), Row()}; }
  int changes = 0;
};

// Today is pinned to Friday 15 March 2024 and the weekday names to Russian.
class CalendarModel : public testing::Test {
 protected:
  // Runs before the fixture is constructed, so its calendar member already starts on the pinned
  // day.
  static void SetUpTestSuite() { PinDayAndNames(2024, 3, 15); }
  static void TearDownTestSuite() { UnpinDayAndNames(); }
  // Sets the date without counting the change.
  void Start(int year, int month, int day) {
    // Writing SelectedDate raises OnChange even for the date already shown, hence the reset after
    // it.
    calendar.SetSelectedDate(EncodeDate(year, month, day));
    calendar.changes = 0;
  }

  TestCalendar calendar;
};

TEST_F(CalendarModel, StartsOnTodayWithTheGridSetUp) {
  EXPECT_EQ(calendar.SelectedDate(), EncodeDate(2024, 3, 15));
  EXPECT_TRUE(calendar.UseCurrentDate());
  EXPECT_FALSE(calendar.ReadOnly());
  EXPECT_FALSE(calendar.LayoutInProgress());
  EXPECT_EQ(calendar.StartOfWeek(), 0);
  // 1 March 2024 is a Friday, column 5 in a week from Sunday, so the first cell would be day 1 - 5
  // = -4.
  EXPECT_EQ(calendar.FirstCellDay(), -4);
  // Day 15 has index 15 + 4 = 19 = 2 * 7 + 5: column 5 in the third week, which is row 3 below the
  // header.
  EXPECT_EQ(calendar.Current(), Cell(5, 3));
  EXPECT_EQ(calendar.changes, 0);

  EXPECT_EQ(calendar.ColCount(), 7);
  EXPECT_EQ(calendar.RowCount(), 7);
  EXPECT_EQ(calendar.FixedCols(), 0);
  EXPECT_EQ(calendar.FixedRows(), 1);
  EXPECT_EQ(calendar.ScrollBars(), TScrollStyle::None);
  EXPECT_EQ(calendar.Options(), TGridOption::FixedVertLine | TGridOption::FixedHorzLine | TGridOption::VertLine |
                                    TGridOption::HorzLine | TGridOption::DrawFocusSelected);
  EXPECT_EQ(calendar.DefaultColWidth(), 64);
  EXPECT_EQ(calendar.DefaultRowHeight(), 24);
  EXPECT_EQ(calendar.GridLineWidth(), 1);
  EXPECT_EQ(calendar.Color(), clWindow);
  EXPECT_EQ(calendar.FixedColor(), clBtnFace);
  EXPECT_EQ(calendar.BorderStyle(), TBorderStyle::Single);
  EXPECT_TRUE(calendar.TabStop());
  EXPECT_TRUE(calendar.ParentFont());
}

TEST_F(CalendarModel, LaysOutTheWorkedMonths) {
  struct Case {
    int year, month;
    TDayOfWeek startOfWeek;
    int firstCellDay;
    Cell first;
    int last;
    Cell lastCell;
  };
  // For March 2025 with the week from Monday, the 1st is a Saturday, column 5, so the first cell
  // is -4. Day 31 has index 35, which is column 0 of row 6, the last row.
  const std::vector<Case> cases = {
      {2026, 2, 0, 1, {0, 1}, 28, {6, 4}},   // the 1st on the first day of the week
      {2024, 9, 0, 1, {0, 1}, 30, {1, 5}},
      {2025, 2, 0, -5, {6, 1}, 28, {5, 5}},  // the 1st on the last day of the week
      {2024, 6, 0, -5, {6, 1}, 30, {0, 6}},
      {2025, 3, 1, -4, {5, 1}, 31, {0, 6}},
      {2024, 3, 0, -4, {5, 1}, 31, {0, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + " week from " +
                 std::to_string(c.startOfWeek));
    calendar.SetStartOfWeek(c.startOfWeek);
    calendar.SetSelectedDate(EncodeDate(c.year, c.month, 1));
    EXPECT_EQ(calendar.FirstCellDay(), c.firstCellDay);
    EXPECT_EQ(calendar.Current(), c.first);
    EXPECT_EQ(calendar.CellCaption(c.first.first, c.first.second), "1");
    calendar.SetDay(c.last);
    EXPECT_EQ(calendar.Current(), c.lastCell);
    EXPECT_EQ(calendar.CellCaption(c.lastCell.first, c.lastCell.second), std::to_string(c.last));
    // Nothing after the last day, nothing before the 1st.
    const int after = c.lastCell.first + 7 * c.lastCell.second + 1;
    // Here k counts from the header's first cell, since after is built from the table row itself,
    // so k / 7 is the row with no 1 added. A last cell of (5, 5) leaves one cell to check, k = 41.
    for (int k = after; k < 7 * 7; ++k) EXPECT_EQ(calendar.CellCaption(k % 7, k / 7), "") << k;
    for (int col = 0; col < c.first.first; ++col) EXPECT_EQ(calendar.CellCaption(col, 1), "") << col;
  }
}

TEST_F(CalendarModel, TheHeaderNamesTheWeekdaysFromTheStartOfTheWeek) {
  const auto header = [&] {
    std::vector<std::string> names;
    for (int col = 0; col < 7; ++col) names.push_back(calendar.CellCaption(col, 0));
    return names;
  };
  EXPECT_EQ(header(), (std::vector<std::string>{"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"}));
  calendar.SetStartOfWeek(1);
  EXPECT_EQ(header(), (std::vector<std::string>{"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"}));
  // 6 is the highest valid start, and it puts Saturday in column 0.
  calendar.SetStartOfWeek(6);
  EXPECT_EQ(header().front(), "Сб");
}

TEST_F(CalendarModel, ChangingTheStartOfTheWeekMovesTheCellButNotTheDate) {
  calendar.SetStartOfWeek(1);
  EXPECT_EQ(calendar.SelectedDate(), EncodeDate(2024, 3, 15));
  // From Monday, Friday is column 4, so the first cell is 1 - 4 = -3. Day 15 then has index 18 = 2
  // * 7 + 4, which is cell (4, 3).
  EXPECT_EQ(calendar.FirstCellDay(), -3);
  EXPECT_EQ(calendar.Current(), Cell(4, 3));
  EXPECT_EQ(calendar.changes, 0);
}

// 1900 is divisible by 100 but not by 400 and so is no leap year; 2000 is one. 9996 is the last
// leap year in the supported range.
TEST_F(CalendarModel, LeapYearsAndMonthLengths) {
  for (const auto& [year, leap] : std::vector<std::pair<int, bool>>{
           {1900, false}, {2000, true}, {2024, true}, {2023, false}, {1, false}, {4, true}, {9996, true}})
    EXPECT_EQ(calendar.YearIsLeap(year), leap) << year;
  EXPECT_EQ(calendar.MonthLength(1900, 2), 28);
  EXPECT_EQ(calendar.MonthLength(2000, 2), 29);
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(calendar.MonthLength(2023, month), lengths[month - 1]);
  EXPECT_EQ(calendar.ShownMonthLength(), 31);
}

// When OnChange is raised, one line of the table per row.
TEST_F(CalendarModel, RaisesOnChangeExactlyWhenTheDateChangesThroughAWriter) {
  struct Row {
    const char* what;
    std::function<void(TestCalendar&)> act;
    int changes;
  };
  // Wraps a write that must throw, so that its row can still go on to check that OnChange was not
  // raised.
  const auto failing = [](std::function<void(TestCalendar&)> write) {
    return [write](TestCalendar& c) { EXPECT_THROW(write(c), EConvertError); };
  };
  const std::vector<Row> rows = {
      {"SelectedDate, another date", [](TestCalendar& c) { c.SetSelectedDate(EncodeDate(2025, 1, 1)); }, 1},
      {"SelectedDate, the same date", [](TestCalendar& c) { c.SetSelectedDate(c.SelectedDate()); }, 1},
      {"Year, another", [](TestCalendar& c) { c.SetYear(2030); }, 1},
      {"Month, another", [](TestCalendar& c) { c.SetMonth(5); }, 1},
      {"Day, another", [](TestCalendar& c) { c.SetDay(1); }, 1},
      {"Year 0", [](TestCalendar& c) { c.SetYear(0); }, 0},
      {"Month 13", [](TestCalendar& c) { c.SetMonth(13); }, 0},
      {"Day beyond the month", [](TestCalendar& c) { c.SetDay(32); }, 0},
      {"Year, the current one", [](TestCalendar& c) { c.SetYear(2024); }, 0},
      {"Month, the current one", [](TestCalendar& c) { c.SetMonth(3); }, 0},
      {"Day, the current one", [](TestCalendar& c) { c.SetDay(15); }, 0},
      {"Year whose date cannot be built", failing([](TestCalendar& c) { c.SetYear(10000); }), 0},
      {"StartOfWeek, another", [](TestCalendar& c) { c.SetStartOfWeek(3); }, 0},
      {"UseCurrentDate set true",
       [](TestCalendar& c) {
         // SetDay switches UseCurrentDate off, so setting it true afterwards really moves the date
         // back to today. SetDay's own OnChange is taken out of the count.
         c.SetDay(2);
         c.changes = 0;
         c.SetUseCurrentDate(true);
       },
       0},
      {"UseCurrentDate set false", [](TestCalendar& c) { c.SetUseCurrentDate(false); }, 0},
      {"ReadOnly", [](TestCalendar& c) { c.SetReadOnly(true); }, 0},
  };
  for (const Row& row : rows) {
    // A new calendar per row keeps one row's date, week start or read-only flag from reaching the
    // next.
    TestCalendar fresh;
    row.act(fresh);
    EXPECT_EQ(fresh.changes, row.changes) << row.what;
  }
}

// The handler reads the calendar from inside the event. Day 20 has index 24, cell (3, 4), and
// UseCurrentDate is already off by then. Switching it on adds no entry, and SelectedDate leaves it
// on, so the second entry ends in "today".
TEST_F(CalendarModel, OnChangeSeesTheNewDateWithItsCellAlreadyCurrent) {
  std::vector<std::string> seen;
  calendar.OnChange = [&](TObject*) {
    seen.push_back(std::to_string(calendar.Day()) + " at " + std::to_string(calendar.Col()) + "," +
                   std::to_string(calendar.Row()) + (calendar.UseCurrentDate() ? " today" : ""));
  };
  calendar.SetDay(20);
  calendar.SetUseCurrentDate(true);
  calendar.SetSelectedDate(EncodeDate(2024, 3, 1));
  EXPECT_EQ(seen, (std::vector<std::string>{"20 at 3,4", "1 at 5,1 today"}));
}

// The date error, for each case a user can reach: nothing changes.
TEST_F(CalendarModel, ADateThatCannotBeBuiltFailsAndChangesNothing) {
  struct Case {
    int year, month, day;
    int index, value;
  };
  // The index picks the part: 1 is the year, 2 the month, 3 the day. In these cases the value is
  // not refused by itself, but the whole date does not exist: 31 January with month 2, 29 February
  // with year 2023, or a year past 9999.
  const std::vector<Case> cases = {
      {2024, 1, 31, 2, 2},  {2024, 3, 31, 2, 4},    {2024, 1, 30, 2, 2}, {2023, 1, 29, 2, 2},
      {2024, 2, 29, 1, 2023}, {2024, 6, 15, 1, 10000}, {2024, 6, 15, 1, 123456},
  };
  TestCalendar shown;
  // The calendar has to be visible, since a hidden widget is not painted and a repaint count of 0
  // would prove nothing.
  WidgetOf(shown)->show();
  PaintCounter paints(WidgetOf(shown));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) +
                 " part " + std::to_string(c.index) + " = " + std::to_string(c.value));
    shown.SetSelectedDate(EncodeDate(c.year, c.month, c.day));
    shown.changes = 0;
    const Cell cell = shown.Current();
    const int firstCellDay = shown.FirstCellDay();
    // Lets the repaint from the setup write pass first, so that a count of 0 at the end speaks for
    // the failed write alone.
    paints.Settle();
    try {
      // A try block is used because the message is checked as well as the type; the next line is
      // reached only when nothing was thrown.
      shown.SetDatePart(c.index, c.value);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      EXPECT_STREQ(error.what(), "Invalid argument to date encode");
    }
    EXPECT_EQ(shown.SelectedDate(), EncodeDate(c.year, c.month, c.day));
    EXPECT_EQ(shown.Current(), cell);
    EXPECT_EQ(shown.FirstCellDay(), firstCellDay);
    // A successful SetDatePart would have switched this off, so it must not be touched before the
    // new date has been built.
    EXPECT_TRUE(shown.UseCurrentDate());
    EXPECT_EQ(shown.changes, 0);
    EXPECT_EQ(paints.Count(), 0);
  }
  // A leap year takes the 29th of February; and the counter does see repaints.
  shown.SetSelectedDate(EncodeDate(2024, 2, 29));
  paints.Settle();
  shown.SetYear(2028);
  EXPECT_EQ(shown.SelectedDate(), EncodeDate(2028, 2, 29));
  EXPECT_GT(paints.Count(), 0);
}

TEST_F(CalendarModel, RefusedValuesChangeNothingAndRaiseNothing) {
  struct Case {
    const char* what;
    int index, value;
  };
  // These are ignored without an error: a year or month below 1, month 13, a day outside the shown
  // month, the value already set, and an index other than 1 to 3. A year or month that passes
  // these checks but gives no date throws instead, as the test above shows.
  const std::vector<Case> cases = {
      {"year 0", 1, 0},          {"year -5", 1, -5},        {"month 0", 2, 0},
      {"month -1", 2, -1},       {"month 13", 2, 13},       {"day 0", 3, 0},
      {"day 31 in April", 3, 31}, {"year, the same", 1, 2024}, {"month, the same", 2, 4},
      {"day, the same", 3, 15},  {"index 0", 0, 5},         {"index 4", 4, 5},
      {"index -1", -1, 5},
  };
  // April 2024 starts on a Monday, so its first cell is day 0 and day 15 has index 15, which is
  // cell (1, 3).
  Start(2024, 4, 15);
  WidgetOf(calendar)->show();
  PaintCounter paints(WidgetOf(calendar));
  for (const Case& c : cases) {
    paints.Settle();
    EXPECT_NO_THROW(calendar.SetDatePart(c.index, c.value)) << c.what;
    EXPECT_EQ(calendar.SelectedDate(), EncodeDate(2024, 4, 15)) << c.what;
    EXPECT_EQ(calendar.Current(), Cell(1, 3)) << c.what;
    EXPECT_TRUE(calendar.UseCurrentDate()) << c.what;
    EXPECT_EQ(calendar.changes, 0) << c.what;
    EXPECT_EQ(paints.Count(), 0) << c.what;
  }
  // -1 is no possible year, month or day, so it can stand for an unknown index.
  for (const int index : {0, 4, -1}) EXPECT_EQ(calendar.GetDatePart(index), -1);

  // A SelectedDate that is no date at all, and a week start that is no weekday.
  for (const DateValue bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), MinDateValue - 1, MaxDateValue + 1}) {
    // NaN compares false with both limits, so a plain test for below the minimum or above the
    // maximum would let it through.
    calendar.SetSelectedDate(bad);
    EXPECT_EQ(calendar.SelectedDate(), EncodeDate(2024, 4, 15)) << bad;
  }
  // Such a start is refused, not reduced modulo 7: 255 would become 3 and move the current cell.
  for (const TDayOfWeek bad : {TDayOfWeek{7}, TDayOfWeek{255}}) calendar.SetStartOfWeek(bad);
  EXPECT_EQ(calendar.StartOfWeek(), 0);
  EXPECT_EQ(calendar.Current(), Cell(1, 3));
  EXPECT_EQ(calendar.changes, 0);

  // The edges of the range are dates.
  calendar.SetSelectedDate(MaxDateValue);
  EXPECT_EQ(calendar.Year(), 9999);
  calendar.SetSelectedDate(MinDateValue);
  EXPECT_EQ(calendar.Year(), 1);
  // The two edge dates are the only writes in this test that count, so none of the refused ones
  // raised the event.
  EXPECT_EQ(calendar.changes, 2);
}

TEST_F(CalendarModel, UseCurrentDateTakesTodayAgainWithoutOnChange) {
  // Switches UseCurrentDate off, so that setting it true below has something to do.
  calendar.SetDay(2);
  EXPECT_FALSE(calendar.UseCurrentDate());
  calendar.changes = 0;
  TServicesTestAccess().SetTodayProvider([] { return EncodeDate(2023, 1, 1); });
  calendar.SetUseCurrentDate(true);
  // The pinned day is put back before the checks, because the pin is set once for the suite and
  // later tests rely on it. The calendar has already taken 1 January 2023.
  TServicesTestAccess().SetTodayProvider([] { return EncodeDate(2024, 3, 15); });
  EXPECT_EQ(calendar.SelectedDate(), EncodeDate(2023, 1, 1));
  // 1 January 2023 is a Sunday, so day 1 is the first cell itself. Switching the property off
  // afterwards keeps that date and does not return to an earlier one.
  EXPECT_EQ(calendar.FirstCellDay(), 1);
  EXPECT_EQ(calendar.Current(), Cell(0, 1));
  calendar.SetUseCurrentDate(false);
  EXPECT_EQ(calendar.SelectedDate(), EncodeDate(2023, 1, 1));
  EXPECT_EQ(calendar.changes, 0);
}

// Writes from the program pass in spite of ReadOnly, and each raises OnChange. 20 April 2024 has
// index 20 = 2 * 7 + 6, which is cell (6, 3).
TEST_F(CalendarModel, ReadOnlyLocksOnlyTheUser) {
  calendar.SetReadOnly(true);
  calendar.SetDay(20);
  calendar.SetMonth(4);
  EXPECT_EQ(calendar.SelectedDate(), EncodeDate(2024, 4, 20));
  EXPECT_EQ(calendar.Current(), Cell(6, 3));
  EXPECT_EQ(calendar.changes, 2);
}

// Counts every overridable operation and can make the layout fail.
class InstrumentedCalendar : public TestCalendar {
 public:
  // Counting starts at 0 after construction, because virtual calls made in a base constructor do
  // not reach these overrides.
  int refreshes = 0, dateChanges = 0;
  bool leapYears = true, failSelection = false, layoutSeen = false;

  // With leapYears false no year is leap; with true the base rule decides.
  bool YearIsLeap(int year) const override { return leapYears && TestCalendar::YearIsLeap(year); }
  void RefreshLayout() override {
    ++refreshes;
    TestCalendar::RefreshLayout();
  }

 protected:
  // The base call must stay: it is what leads to OnChange, and the tests count both.
  void DateChanged() override {
    ++dateChanges;
    TestCalendar::DateChanged();
  }
  bool CanSelectCell(int col, int row) override {
    // Noted before the possible throw, so a failing selection is recorded too. It holds the state
    // at the latest call.
    layoutSeen = LayoutInProgress();
    if (failSelection) throw std::runtime_error("selection failed");
    return TestCalendar::CanSelectCell(col, row);
  }
};

TEST_F(CalendarModel, OverridesTakeEffectEverywhere) {
  InstrumentedCalendar c;
  c.SetSelectedDate(EncodeDate(2024, 2, 1));
  c.SetStartOfWeek(2);
  c.SetDay(10);
  c.SetUseCurrentDate(true);
  // Each of the four writes lays out once, but the week start and UseCurrentDate do not go through
  // DateChanged, which leaves 2.
  EXPECT_EQ(c.refreshes, 4);
  EXPECT_EQ(c.dateChanges, 2);
  EXPECT_EQ(c.changes, 2);  // the override passed it on

  // The month length comes from the overridden leap-year rule.
  c.leapYears = false;
  // UseCurrentDate had moved the calendar to March, so this brings February back, now with 28
  // days. Day 29 is then beyond the month and silently refused, leaving day 1.
  c.SetSelectedDate(EncodeDate(2024, 2, 1));
  EXPECT_EQ(c.ShownMonthLength(), 28);
  c.SetDay(29);
  EXPECT_EQ(c.Day(), 1);
  c.SetDay(28);
  // The index the 29th would have. With the week from Tuesday, 1 February 2024 is in column 2 and
  // the first cell is -1, so k is 30 and cell (2, 5) must be empty.
  const int k = 29 - c.FirstCellDay();
  EXPECT_EQ(c.CellCaption(k % 7, k / 7 + 1), "");
}

TEST_F(CalendarModel, LayoutInProgressIsSetOnlyWhileTheLayoutRunsEvenWhenItFails) {
  InstrumentedCalendar c;
  c.SetDay(20);
  EXPECT_TRUE(c.layoutSeen);
  EXPECT_FALSE(c.LayoutInProgress());
  c.failSelection = true;
  // The exception leaves from the middle of the layout, and the flag must be cleared on that way
  // out too, or the calendar would go on reporting a layout that has ended.
  EXPECT_THROW(c.SetStartOfWeek(1), std::runtime_error);
  EXPECT_FALSE(c.LayoutInProgress());
  // A user's request, outside the layout, sees it cleared.
  c.failSelection = false;
  // layoutSeen is still true from the layouts above, so finding it false proves that this move
  // asked CanSelectCell again, outside a layout.
  c.MoveCurrent(0, 4, TSelectionAnchor::Move, TScrollIntoView::No);
  EXPECT_FALSE(c.layoutSeen);
}

// Every month from January 1 to December 9999 for one start of the week,
// against a layout computed with std::chrono: the first cell, every caption
// and the day it stands for, and the cell of every day, current when chosen.
class EveryMonth : public CalendarModel, public testing::WithParamInterface<int> {};

TEST_P(EveryMonth, MatchesAnIndependentLayout) {
  using namespace std::chrono;
  const auto startOfWeek = static_cast<unsigned>(GetParam());
  calendar.SetStartOfWeek(static_cast<TDayOfWeek>(startOfWeek));
  for (int col = 0; col < 7; ++col) {
    // The header depends on the week start alone, so it is checked once, before the months. Row 0
    // stands for no day.
    ASSERT_EQ(calendar.CellCaption(col, 0), kNames[(static_cast<unsigned>(col) + startOfWeek) % 7 + 1]);
    ASSERT_EQ(calendar.DayAt(col, 0), std::nullopt);
  }
  constexpr int kDaysBefore1970 = 25569;  // 30 December 1899 to 1 January 1970
  for (int y = 1; y <= 9999; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      const year_month_day first{year{y}, month{m}, day{1}};
      const auto firstDays = sys_days{first};
      // Adding 7 before subtracting keeps the unsigned value from wrapping: a Sunday (0) in a week
      // from Saturday (6) gives column 1.
      const int column = static_cast<int>((weekday{firstDays}.c_encoding() + 7 - startOfWeek) % 7);
      const int length = static_cast<int>(static_cast<unsigned>(year_month_day_last{year{y}, month_day_last{month{m}}}.day()));
      // Shifts the count of days from 1970 to the calendar's own day 0, 30 December 1899. Earlier
      // dates are negative: 1 January of year 1 is -719162 + 25569 = -693593.
      calendar.SetSelectedDate(static_cast<DateValue>(firstDays.time_since_epoch().count() + kDaysBefore1970));
      ASSERT_EQ(calendar.FirstCellDay(), 1 - column) << y << "-" << m;
      for (int row = 1; row <= 6; ++row)
        for (int col = 0; col < 7; ++col) {
          // The day this cell would show, which may be 0 or less before the 1st or greater than
          // the length after the end; both must be empty.
          const int n = 7 * (row - 1) + col - column + 1;
          const bool inMonth = n >= 1 && n <= length;
          // ASSERT stops at the first wrong cell; with EXPECT one layout error could be reported
          // for thousands of months.
          ASSERT_EQ(calendar.CellCaption(col, row), inMonth ? std::to_string(n) : "")
              << y << "-" << m << " cell " << col << "," << row;
          ASSERT_EQ(calendar.DayAt(col, row), inMonth ? std::optional<int>(n) : std::nullopt)
              << y << "-" << m << " cell " << col << "," << row;
        }
      for (int d = 1; d <= length; ++d) {
        // For d = 1 the date is already set and the write is ignored, so that pass checks the cell
        // SelectedDate made current.
        calendar.SetDay(d);
        const int k = column + d - 1;
        ASSERT_EQ(calendar.CellOf(d), (TCalendarCell{k % 7, k / 7 + 1})) << y << "-" << m << "-" << d;
        ASSERT_EQ(calendar.Current(), Cell(k % 7, k / 7 + 1)) << y << "-" << m << "-" << d;
      }
    }
  }
}

// The upper bound is left out, so this gives the seven starts 0 to 6.
INSTANTIATE_TEST_SUITE_P(StartOfWeek, EveryMonth, testing::Range(0, 7));

}  // namespace
