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
    calendar.Widget()->setParent(&parent);
    calendar.SetBounds(8, 48, 273, 145);
    calendar.Widget()->show();
    ASSERT_TRUE(ShowActive(&parent));
    calendar.SetFocus();
    ASSERT_NE(QAccessible::queryAccessibleInterface(calendar.Widget()), nullptr);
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
    QTest::mouseClick(calendar.Widget(), Qt::LeftButton, {}, CellCentre(calendar, k % 7, k / 7 + 1));
  }

  RecordingParent parent;
  TCalendar calendar{nullptr};
  Log log;
};

// Each change of the current cell is told once: the old cell loses the
// selection when it is another cell, then the new one is named, selected and
// focused.
TEST_F(CalendarAccessibility, EachChangeOfTheChosenDayIsAnnouncedOnce) {
  struct Case {
    const char* what;
    std::function<void()> act;
    Log expected;
  };
  const std::vector<Case> cases = {
      {"Right",
       [&] { QTest::keyClick(calendar.Widget(), Qt::Key_Right); },
       {"selection: пятница, 15 марта 2024 г.", "name: суббота, 16 марта 2024 г.",
        "selection: суббота, 16 марта 2024 г.", "focus: суббота, 16 марта 2024 г."}},
      {"a click on another day",
       [&] { Click(3); },
       {"selection: пятница, 15 марта 2024 г.", "name: воскресенье, 3 марта 2024 г.",
        "selection: воскресенье, 3 марта 2024 г.", "focus: воскресенье, 3 марта 2024 г."}},
      {"a click on the chosen day", [&] { Click(15); }, {}},
      {"the same date again", [&] { calendar.SetSelectedDate(calendar.SelectedDate()); }, {}},
      {"a refused step: after the last day",
       [&] {
         calendar.SetDay(31);
         log.clear();
         QTest::keyClick(calendar.Widget(), Qt::Key_Right);
       },
       {}},
      // April starts on a Monday: day 15 moves to another cell, and the old
      // cell is named by what it stands for now.
      {"another month, another cell",
       [&] { calendar.SetMonth(4); },
       {"selection: пятница, 19 апреля 2024 г.", "name: понедельник, 15 апреля 2024 г.",
        "selection: понедельник, 15 апреля 2024 г.", "focus: понедельник, 15 апреля 2024 г."}},
      // November starts on a Friday as March does: the same cell names another date.
      {"another month, the same cell",
       [&] { calendar.SetMonth(11); },
       {"name: пятница, 15 ноября 2024 г.", "selection: пятница, 15 ноября 2024 г.",
        "focus: пятница, 15 ноября 2024 г."}},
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

// A reader may read the whole week when the focus comes into a row; the day
// then describes itself, so that it is heard last. Within the row it does not,
// or a reader that speaks the one day would speak it twice.
TEST_F(CalendarAccessibility, TheFocusedDayDescribesItselfWhereTheFocusEnteredItsRow) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(calendar.Widget());
  const auto description = [&] {
    QAccessibleInterface* cell = table->focusChild();
    return cell ? cell->text(QAccessible::Description).toStdString() : std::string("(no focused cell)");
  };
  EXPECT_EQ(description(), "пятница, 15 марта 2024 г.") << "the focus came into the grid";
  const struct {
    Qt::Key key;
    const char* expected;
  } steps[] = {
      {Qt::Key_Right, ""},                                 // 16 March, the same week
      {Qt::Key_Up, "суббота, 9 марта 2024 г."},            // the week before
      {Qt::Key_Left, ""},                                  // 8 March
      {Qt::Key_Right, ""},                                 // 9 March again, still the same week
      {Qt::Key_Down, "суббота, 16 марта 2024 г."},         // the week after
  };
  for (const auto& step : steps) {
    QTest::keyClick(calendar.Widget(), step.key);
    QApplication::processEvents();
    EXPECT_EQ(description(), step.expected) << "after key " << step.key;
  }
  // Not focused, the grid describes none of its days.
  calendar.Widget()->clearFocus();
  QApplication::processEvents();
  EXPECT_EQ(table->focusChild(), nullptr);
  QAccessibleInterface* chosen = table->child(7 * 3 + 6);  // the third week's Saturday: 16 March
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->text(QAccessible::Name).toStdString(), "суббота, 16 марта 2024 г.");
  EXPECT_EQ(chosen->text(QAccessible::Description).toStdString(), "");
}

TEST_F(CalendarAccessibility, NothingIsAnnouncedForAHiddenCalendar) {
  calendar.Widget()->hide();
  QApplication::processEvents();
  log.clear();
  calendar.SetDay(20);
  calendar.SetMonth(11);
  EXPECT_EQ(log, Log{});
}

}  // namespace
