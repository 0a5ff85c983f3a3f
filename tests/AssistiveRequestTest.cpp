// Requests from assistive technology that choose something: a tab's or a
// cell's press and focus actions, and the year field's writes. Each returns
// at once, runs from the event loop as the same click or typing would, and
// is refused while a modal window is open, as the user's input is.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ErrorBoxRecorder.h"
#include "GridTestSupport.h"
#include "PinnedDay.h"
#include "Unit1.h"
#include "platform/peers/ControlWidgets.h"

namespace {

// The single box that both refused requests are compared against, caption first, then text. The
// text ends in a full stop that the EConvertError message itself lacks.
const ErrorBox kDateError{"mainwindow_tests", "Invalid argument to date encode."};
const QString kPress = QAccessibleActionInterface::pressAction();
const QString kFocus = QAccessibleActionInterface::setFocusAction();

// Builds a new form per test on the pinned day, 15 March 2024, and counts tab changes and cell
// clicks on top of the form's own handlers. Requests are made through the accessible interfaces
// and take effect in Settle().
class AssistiveRequest : public testing::Test {
 public:
  AssistiveRequest() {
    // Pinning comes before the form is built because a calendar takes today's date on
    // construction; later would be too late for the starting day.
    PinDayAndNames(2024, 3, 15);
    form = std::make_unique<TForm1>(nullptr);
    EXPECT_TRUE(ShowActive(WidgetOf(*form)));
    // The capture takes the form's handler before the assignment replaces it, so the program's
    // reaction still runs after the count. It is called without a check, so the form must have set
    // one; the OnClick wrapper below allows for none.
    form->TabControl1->OnChange = [this, handler = form->TabControl1->OnChange](TObject* sender) {
      ++tabChanges;
      handler(sender);
    };
    form->Calendar1->OnClick = [this, handler = form->Calendar1->OnClick](TObject* sender) {
      ++cellClicks;
      if (handler) handler(sender);
    };
    form->SpinEdit1->SetFocus();  // neither the strip nor the grid
  }
  ~AssistiveRequest() override {
    // The form goes while the day and the names are still pinned. Left to the member's own
    // destruction, it would outlive the unpinning.
    form.reset();
    UnpinDayAndNames();
  }

  // Delivers what is already posted and returns, which is the moment a queued request runs. Checks
  // made before this call see the state the caller of the request sees.
  static void Settle() { QCoreApplication::sendPostedEvents(); }
  static QAccessibleInterface* Of(TControl* control) { return QAccessible::queryAccessibleInterface(WidgetOf(*control)); }
  // Tabs count from 0, so Tab(3) is April.
  QAccessibleInterface* Tab(int index) const { return Of(form->TabControl1)->child(index); }
  // A cell of the table, headers left out.
  QAccessibleInterface* Cell(int row, int column) const {
    // Row comes first here, and row 0 is the first week. In March 2024 day d has index d + 4: 18
    // March is 22 = 3 * 7 + 1, so Cell(3, 1).
    return Of(form->Calendar1)->tableInterface()->cellAt(row, column);
  }
  QAccessibleInterface* Year() const { return Of(form->SpinEdit1); }
  // Puts the three controls in agreement, with the date first so that the tab and the year then
  // name what the calendar already shows. The boxes and counters are cleared last, after settling,
  // so that nothing the setup causes is counted against the request under test.
  void StartAt(int year, int month, int day) {
    form->Calendar1->SetSelectedDate(EncodeDate(year, month, day));
    form->TabControl1->SetTabIndex(month - 1);
    form->SpinEdit1->SetValue(year);
    Settle();
    recorder.boxes.clear();
    tabChanges = cellClicks = 0;
  }

  ErrorBoxRecorder recorder;
  std::unique_ptr<TForm1> form;
  int tabChanges = 0, cellClicks = 0;
};

// Runs each row twice over the same checks: unchanged right after doAction, changed after
// Settle(). Press leaves the focus on the year field, while focus moves it to the strip or the
// grid. Pressing the selected tab counts no change, but pressing the chosen day still counts a
// click.
TEST_F(AssistiveRequest, PressAndFocusChooseAsAClickDoesOnceTheCallHasReturned) {
  struct Case {
    const char* name;
    std::function<QAccessibleInterface*(AssistiveRequest&)> item;
    QString action;
    DateValue date;
    const char* weekday;
    int tabIndex, tabChanges, cellClicks;
    bool stripFocused, gridFocused;
  };
  const Case cases[] = {
      {"press April", [](AssistiveRequest& t) { return t.Tab(3); }, kPress, EncodeDate(2024, 4, 15), "Понедельник", 3,
       1, 0, false, false},
      {"focus May", [](AssistiveRequest& t) { return t.Tab(4); }, kFocus, EncodeDate(2024, 5, 15), "Среда", 4, 1, 0,
       true, false},
      {"press the selected tab", [](AssistiveRequest& t) { return t.Tab(2); }, kPress, EncodeDate(2024, 3, 15),
       "Пятница", 2, 0, 0, false, false},
      {"press 18 March", [](AssistiveRequest& t) { return t.Cell(3, 1); }, kPress, EncodeDate(2024, 3, 18),
       "Понедельник", 2, 0, 1, false, false},
      {"focus 31 March", [](AssistiveRequest& t) { return t.Cell(5, 0); }, kFocus, EncodeDate(2024, 3, 31),
       "Воскресенье", 2, 0, 1, false, true},
      // A click on the chosen day is still a click.
      {"press 15 March", [](AssistiveRequest& t) { return t.Cell(2, 5); }, kPress, EncodeDate(2024, 3, 15),
       "Пятница", 2, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAt(2024, 3, 15);
    // The focus rows leave the focus on the strip or the grid, so without this the next row would
    // start from there and its expected false could fail.
    form->SpinEdit1->SetFocus();
    QAccessibleInterface* item = c.item(*this);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->actionInterface(), nullptr);
    EXPECT_EQ(item->actionInterface()->actionNames(), (QStringList{kPress, kFocus}));
    item->actionInterface()->doAction(c.action);
    // Nothing yet: the caller is back before anything happens.
    EXPECT_EQ(form->Calendar1->SelectedDate(), EncodeDate(2024, 3, 15));
    // Neither counter ever goes down after the reset, so a sum of 0 means that both are 0.
    EXPECT_EQ(tabChanges + cellClicks, 0);
    Settle();
    EXPECT_EQ(form->Calendar1->SelectedDate(), c.date);
    EXPECT_EQ(form->Edit1->Text(), c.weekday);
    EXPECT_EQ(form->TabControl1->TabIndex(), c.tabIndex);
    EXPECT_EQ(tabChanges, c.tabChanges);
    EXPECT_EQ(cellClicks, c.cellClicks);
    EXPECT_EQ(form->TabControl1->Focused(), c.stripFocused);
    EXPECT_EQ(form->Calendar1->Focused(), c.gridFocused);
    EXPECT_TRUE(recorder.boxes.empty());
  }
}

// A refused month and a refused year: the box comes after the request has
// returned, and the calendar keeps its day.
TEST_F(AssistiveRequest, ABoxARequestLeadsToOpensAfterTheCallHasReturned) {
  // 31 January with the February tab asks for 31 February, which cannot be built. The tab stays on
  // February while the date stays in January.
  StartAt(2024, 1, 31);
  Tab(1)->actionInterface()->doAction(kPress);
  EXPECT_TRUE(recorder.boxes.empty());
  Settle();
  EXPECT_EQ(form->TabControl1->TabIndex(), 1);
  EXPECT_EQ(form->Calendar1->SelectedDate(), EncodeDate(2024, 1, 31));
  EXPECT_EQ(recorder.boxes, std::vector<ErrorBox>{kDateError});

  // StartAt clears the first box, so the comparison at the end again expects exactly one.
  // Inserting at -1 appends: 2026 becomes 20261, past the last year 9999, and the field keeps that
  // text although the calendar refuses it.
  StartAt(2026, 3, 15);
  Year()->editableTextInterface()->insertText(-1, "1");
  EXPECT_EQ(form->SpinEdit1->Text(), "2026");
  EXPECT_TRUE(recorder.boxes.empty());
  Settle();
  EXPECT_EQ(form->SpinEdit1->Text(), "20261");
  EXPECT_EQ(form->Calendar1->SelectedDate(), EncodeDate(2026, 3, 15));
  EXPECT_EQ(recorder.boxes, std::vector<ErrorBox>{kDateError});
}

TEST_F(AssistiveRequest, HeadersEmptyCellsAndADisabledGridOfferNoPress) {
  QAccessibleInterface* grid = Of(form->Calendar1);
  QAccessibleInterface* header = grid->child(0);
  QAccessibleInterface* empty = Cell(0, 0);  // 25 February, outside March
  ASSERT_EQ(header->role(), QAccessible::ColumnHeader);
  ASSERT_TRUE(empty->text(QAccessible::Name).isEmpty());
  // The third item, 18 March, takes a press in an enabled grid, so its empty action list comes
  // from the disabling alone.
  form->Calendar1->SetEnabled(false);
  for (QAccessibleInterface* item : {header, empty, Cell(3, 1)}) {
    SCOPED_TRACE(item->text(QAccessible::Name).toStdString());
    // The interface is still there with no actions in it, and calling an action it does not list
    // must do nothing.
    ASSERT_NE(item->actionInterface(), nullptr);
    EXPECT_TRUE(item->actionInterface()->actionNames().isEmpty());
    item->actionInterface()->doAction(kPress);
    item->actionInterface()->doAction(kFocus);
  }
  // A request that was wrongly accepted would still be waiting, so the checks mean something only
  // after the queue has run.
  Settle();
  EXPECT_EQ(form->Calendar1->SelectedDate(), EncodeDate(2024, 3, 15));
  EXPECT_EQ(cellClicks, 0);
  EXPECT_FALSE(form->Calendar1->Focused());
}

// Qt keeps the keyboard and mouse from a window behind a modal one; assistive
// requests are refused there too, whether asked while the modal window is
// open or asked before and due to run while it is.
TEST_F(AssistiveRequest, NoRequestChangesTheWindowBehindAModalOne) {
  const std::vector<std::pair<const char*, std::function<void()>>> requests = {
      {"press a tab", [this] { Tab(3)->actionInterface()->doAction(kPress); }},
      {"focus a tab", [this] { Tab(3)->actionInterface()->doAction(kFocus); }},
      {"press a cell", [this] { Cell(3, 1)->actionInterface()->doAction(kPress); }},
      {"focus a cell", [this] { Cell(3, 1)->actionInterface()->doAction(kFocus); }},
      {"increase", [this] { Year()->actionInterface()->doAction(QAccessibleActionInterface::increaseAction()); }},
      {"value", [this] { Year()->valueInterface()->setCurrentValue(2030); }},
      {"insert", [this] { Year()->editableTextInterface()->insertText(0, "1"); }},
      {"replace", [this] { Year()->editableTextInterface()->replaceText(0, -1, "1999"); }},
      {"delete", [this] { Year()->editableTextInterface()->deleteText(0, 2); }},
      {"set text", [this] { Year()->setText(QAccessible::Value, "1999"); }},
  };
  // The first pass asks while the box is open; the second queues the request before the box, so
  // its turn comes while the box is open.
  for (const bool askedBefore : {false, true}) {
    for (const auto& [name, request] : requests) {
      SCOPED_TRACE(std::string(name) + (askedBefore ? ", asked before the box" : ""));
      StartAt(2024, 3, 15);
      form->SpinEdit1->SetFocus();
      const std::string yearBefore = form->SpinEdit1->Text();
      if (askedBefore) request();
      QDialog box(WidgetOf(*form));
      // Shown with show(), not exec(), so that control returns to the test while the window is
      // modal.
      box.setWindowModality(Qt::ApplicationModal);
      box.show();
      ASSERT_EQ(QApplication::activeModalWidget(), &box);
      if (!askedBefore) request();
      Settle();
      EXPECT_EQ(form->Calendar1->SelectedDate(), EncodeDate(2024, 3, 15));
      EXPECT_EQ(form->TabControl1->TabIndex(), 2);
      EXPECT_EQ(form->SpinEdit1->Text(), yearBefore);
      EXPECT_EQ(tabChanges + cellClicks, 0);
      // Asks the window for its focus widget, which Qt remembers even while another window is
      // active.
      EXPECT_EQ(WidgetOf(*form)->focusWidget(), WidgetOf(*form->SpinEdit1));
      box.close();
      // Once it is closed, the same request goes through.
      request();
      Settle();
      // Repeating the request proves that the modal window was what stopped it. Any one trace is
      // enough, since the requests differ: inserting "1" before 2024 gives 12024, which changes
      // the text but cannot change the date.
      EXPECT_TRUE(form->Calendar1->SelectedDate() != EncodeDate(2024, 3, 15) ||
                  form->SpinEdit1->Text() != yearBefore || tabChanges + cellClicks > 0);
    }
  }
}

}  // namespace
