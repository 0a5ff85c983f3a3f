#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "AccessibilitySwitch.h"
#include "PinnedDay.h"
#include "Calendar.h"
#include "GridTestSupport.h"
#include "platform/Dates.h"
#include "platform/Signal.h"
#include "platform/peers/ControlWidgets.h"

namespace {

using Log = std::vector<std::string>;

Log* events = nullptr;

// Every event the program sends, as "kind: name of its object".
void Record(QAccessibleEvent* event) {
  const char* kind = event->type() == QAccessible::Focus           ? "focus"
                     : event->type() == QAccessible::Selection     ? "selection"
                     : event->type() == QAccessible::NameChanged   ? "name"
                                                                   : nullptr;
  QAccessibleInterface* iface = event->accessibleInterface();
  if (kind && iface && iface->role() == QAccessible::Cell)
    events->push_back(std::string(kind) + ": " + iface->text(QAccessible::Name).toStdString());
}

// The calendar on 15 March 2024 (a Friday), shown and focused, while
// assistive technology listens; day d of March sits at column (d + 4) mod 7.
class CalendarAccessibility : public testing::Test {
 protected:
  static void SetUpTestSuite() { PinDayAndNames(2024, 3, 15); }
  static void TearDownTestSuite() { UnpinDayAndNames(); }
  void SetUp() override {
    ASSERT_TRUE(SetAccessibilityActive(true));
    WidgetOf(calendar)->setParent(&parent);
    calendar.SetBounds(8, 48, 273, 145);
    WidgetOf(calendar)->show();
    ASSERT_TRUE(ShowActive(&parent));
    calendar.SetFocus();
    ASSERT_NE(QAccessible::queryAccessibleInterface(WidgetOf(calendar)), nullptr);
    QApplication::processEvents();  // the focus announcements of the start
    events = &log;
    QAccessible::installUpdateHandler(Record);
  }
  void TearDown() override {
    QAccessible::installUpdateHandler(nullptr);
    events = nullptr;
    SetAccessibilityActive(false);
  }
  void Click(int day) {
    const int k = day + 4;
    QTest::mouseClick(WidgetOf(calendar), Qt::LeftButton, {}, CellCentre(calendar, k % 7, k / 7 + 1));
  }

  RecordingParent parent;
  TCalendar calendar{nullptr};
  Log log;
};

// Each change of the current cell is told once: the new cell is focused
// (what a reader speaks comes first; renamed before, when it stayed and
// stands for another day), then the old cell, when it is another cell, loses
// the selection and the new one takes it. Without the focus nothing is told.
TEST_F(CalendarAccessibility, EachChangeOfTheChosenDayIsAnnouncedOnce) {
  struct Case {
    const char* what;
    std::function<void()> act;
    Log expected;
  };
  const std::vector<Case> cases = {
      {"Right",
       [&] { QTest::keyClick(WidgetOf(calendar), Qt::Key_Right); },
       {"focus: суббота, 16 марта 2024 г.",
        "selection: пятница, 15 марта 2024 г.", "selection: суббота, 16 марта 2024 г."}},
      {"a click on another day",
       [&] { Click(3); },
       {"focus: воскресенье, 3 марта 2024 г.",
        "selection: пятница, 15 марта 2024 г.", "selection: воскресенье, 3 марта 2024 г."}},
      {"a click on the chosen day", [&] { Click(15); }, {}},
      {"the same date again", [&] { calendar.SetSelectedDate(calendar.SelectedDate()); }, {}},
      {"a refused step: after the last day",
       [&] {
         calendar.SetDay(31);
         log.clear();
         QTest::keyClick(WidgetOf(calendar), Qt::Key_Right);
       },
       {}},
      // April starts on a Monday: day 15 moves to another cell, and the old
      // cell is named by what it stands for now.
      {"another month, another cell",
       [&] { calendar.SetMonth(4); },
       {"focus: понедельник, 15 апреля 2024 г.",
        "selection: пятница, 19 апреля 2024 г.", "selection: понедельник, 15 апреля 2024 г."}},
      // November starts on a Friday as March does: the same cell names another date.
      {"another month, the same cell",
       [&] { calendar.SetMonth(11); },
       {"name: пятница, 15 ноября 2024 г.", "focus: пятница, 15 ноября 2024 г.",
        "selection: пятница, 15 ноября 2024 г."}},
      {"a move without the focus",
       [&] {
         WidgetOf(calendar)->clearFocus();
         QApplication::processEvents();
         log.clear();
         calendar.SetMonth(4);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calendar.SetSelectedDate(EncodeDate(2024, 3, 15));
    QApplication::processEvents();
    log.clear();
    c.act();
    QApplication::processEvents();
    EXPECT_EQ(log, c.expected);
  }
}

// A reader speaks a cell's text, and the whole week when the focus comes
// into a row: the current day reads as its full date, every other day as its
// number, so a week is short to hear and the chosen day is said once. The
// name stays the full date; headers and empty cells have no text.
TEST_F(CalendarAccessibility, TheCurrentDayReadsInFullAndItsWeekByNumber) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(WidgetOf(calendar));
  const auto week = [&](int row) {
    std::string texts;
    for (int col = 0; col < 7; ++col) {
      QAccessibleTextInterface* text = table->child(7 * row + col)->textInterface();
      texts += (col ? "|" : "") + (text ? text->text(0, -1).toStdString() : std::string("(none)"));
    }
    return texts;
  };
  EXPECT_EQ(week(3), "10|11|12|13|14|пятница, 15 марта 2024 г.|16");
  QTest::keyClick(WidgetOf(calendar), Qt::Key_Up);
  QApplication::processEvents();
  EXPECT_EQ(week(2), "3|4|5|6|7|пятница, 8 марта 2024 г.|9");
  EXPECT_EQ(week(3), "10|11|12|13|14|15|16");
  EXPECT_EQ(week(1), "|||||1|2") << "days of February are empty; 1 March is a Friday";
  EXPECT_EQ(week(0), "(none)|(none)|(none)|(none)|(none)|(none)|(none)") << "headers";
  QAccessibleInterface* current = table->child(7 * 2 + 5);
  EXPECT_EQ(current->text(QAccessible::Name).toStdString(), "пятница, 8 марта 2024 г.");
  EXPECT_EQ(table->child(7 * 2 + 6)->text(QAccessible::Name).toStdString(), "суббота, 9 марта 2024 г.");
  // Pieces of the text, as a reader asks for them.
  EXPECT_EQ(current->textInterface()->characterCount(), 24);
  EXPECT_EQ(current->textInterface()->text(11, 16).toStdString(), "марта");
  EXPECT_EQ(current->textInterface()->text(22, 99).toStdString(), "г.");
  // The weekday is in every day's name: no day lists a column header, which
  // a reader would speak before it.
  auto* cell = static_cast<QAccessibleTableCellInterface*>(current->interface_cast(QAccessible::TableCellInterface));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->columnHeaderCells().isEmpty());
  EXPECT_EQ(table->child(5)->text(QAccessible::Name).toStdString(), "пятница") << "the header is still there";
}

// A key that leaves the current day where it is raises the refusal that
// assistive technology tells; a step that moves does not.
TEST_F(CalendarAccessibility, AStepThatGoesNowhereIsReportedAsRefused) {
  int refused = 0;
  const TSubscription counting = calendar.MoveRefused.Subscribe([&] { ++refused; });
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int refusals;  // counted so far
  } steps[] = {
      {Qt::Key_Right, {}, 0},            // 16 March, a Saturday
      {Qt::Key_Right, {}, 1},            // the last column
      {Qt::Key_End, Qt::ControlModifier, 2},  // the 42nd cell is always empty
      {Qt::Key_Up, {}, 2},               // 9 March
      {Qt::Key_Up, {}, 2},               // 2 March
      {Qt::Key_Up, {}, 3},               // the header row is no day
      {Qt::Key_Left, {}, 3},             // 1 March
      {Qt::Key_Left, {}, 4},             // 29 February is not shown
  };
  for (const auto& step : steps) {
    QTest::keyClick(WidgetOf(calendar), step.key, step.modifiers);
    EXPECT_EQ(refused, step.refusals) << "after key " << step.key;
  }
  EXPECT_EQ(calendar.Day(), 1);
}

TEST_F(CalendarAccessibility, NothingIsAnnouncedForAHiddenCalendar) {
  WidgetOf(calendar)->hide();
  QApplication::processEvents();
  log.clear();
  calendar.SetDay(20);
  calendar.SetMonth(11);
  EXPECT_EQ(log, Log{});
}

}  // namespace
