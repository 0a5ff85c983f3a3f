/*
 * Drives the real main window through seeded random input and compares it with a model after each
 * action. MakeWalk draws the actions; RunWalk creates a window, performs them in turn and returns
 * the first failed check. WalkRun keeps window and model side by side: tab changes and year texts
 * reach the model through spies on the handlers, while days chosen in the calendar are predicted
 * from the model alone. An expectation that fails in Perform is held until the next Check returns
 * it. Form1 and the hooks are global, so two WalkRuns must not exist at once. ShrinkWalk replays
 * parts of a failing list to shorten it.
 */
#include "Walk.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <sstream>

#include "ErrorBoxRecorder.h"
#include "ReferenceRules.h"
#include "Unit1.h"
#include "WalkModel.h"
#include "ServicesTestAccess.h"
#include "platform/peers/SpinButton.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/peers/ControlWidgets.h"

namespace {

using Kind = WalkAction::Kind;

// The weekday names the box must show, by weekday number (1 = Sunday).
const std::array<std::string, 8> kWeekdayNames = {
    "", "Воскресенье", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};

// Covers the keys that Draw can pick; a key added there but not here shows up as "?" in a failure
// report.
const char* KeyName(int key) {
  switch (key) {
    case Qt::Key_Left: return "Left";
    case Qt::Key_Right: return "Right";
    case Qt::Key_Up: return "Up";
    case Qt::Key_Down: return "Down";
    case Qt::Key_Home: return "Home";
    case Qt::Key_End: return "End";
    case Qt::Key_PageUp: return "PageUp";
    case Qt::Key_PageDown: return "PageDown";
    case Qt::Key_Backspace: return "Backspace";
    case Qt::Key_Delete: return "Delete";
    case Qt::Key_A: return "A";
    case Qt::Key_X: return "X";
    case Qt::Key_Z: return "Z";
    default: return "?";
  }
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Typed text, one key press and release per character; QTest's own typing
// knows only Latin-1, a Russian keyboard sends its letters as text.
void Type(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClick(widget, static_cast<char>(ch.unicode()));
      continue;
    }
    // The key code is 0 because the character has no code that matters here: the widget takes the
    // letter from the event's text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

std::string DateText(int y, int m, int d) {
  return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}

// The source of chance for a walk. It is seeded once and never from the clock, so the same seed
// gives the same draws again with the same standard library; the distribution's algorithm is left
// to the library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  template <class T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    // Between includes both ends, hence N - 1. A braced list can be passed too, but the returned
    // reference then lives only until the end of the calling expression.
    return items[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))];
  }

 private:
  std::mt19937_64 engine_;
};

// Turns one roll from 0 to 99 into an action kind by rising limits: a roll of 30 passes 26 and
// stops below 33, so it is a KeyYear, which gets 7 rolls in 100. Kinds take different numbers of
// further draws, so a change to a limit, a table or the order of draws changes what an existing
// seed replays.
WalkAction Draw(Random& random) {
  static const int kTabKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
  static const int kYearKeys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                                  Qt::Key_End,       Qt::Key_Up,     Qt::Key_Down, Qt::Key_A,     Qt::Key_X,
                                  Qt::Key_Z};
  static const int kGridKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                  Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
  // "9" and "1" stand twice to come up more often. Longer entries such as "2024" are typed one
  // character at a time, so the years 2, 20 and 202 can be passed on the way.
  static const char* const kTyped[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "9", "1",
                                       "+", "-", ".", ",", "a", " ", "Я", "e", "00", "29", "2024"};
  // Texts around the edges of reading a number. By ReadInt " 12" is 12 and "0x7E8" is 2024, while
  // "12 ", "1e3" and "99999999999" denote no number; the two 10-digit values are the ends of the
  // 32-bit range.
  static const char* const kPasted[] = {"Среда", "abc", " 12", "2024", "0x7E8", "$FF", "-5", "99999999999",
                                        "", "1e3", "29", "10000", "9999", "2023", "2100", "1600", "1",
                                        "4", "2000", "1900", "2147483647", "-2147483648", "12 ", "+7"};
  static const char* const kWeekdayTexts[] = {"Среда", "x", "понедельник", " ", ""};

  WalkAction action;
  const int roll = random.Between(0, 99);
  if (roll < 10) {
    action.kind = Kind::ClickTab;
    action.a = random.Between(0, 11);
  } else if (roll < 14) {
    action.kind = Kind::TabKey;
    action.a = random.Pick(kTabKeys);
  } else if (roll < 26) {
    action.kind = Kind::TypeYear;
    action.text = random.Pick(kTyped);
  } else if (roll < 33) {
    action.kind = Kind::KeyYear;
    action.a = random.Pick(kYearKeys);
    // The letters go out with Ctrl, as editing shortcuts; without it they would be typed text,
    // which TypeYear already covers.
    action.b = action.a == Qt::Key_A || action.a == Qt::Key_X || action.a == Qt::Key_Z ? 1 : 0;
  } else if (roll < 41) {
    action.kind = Kind::PasteYear;
    // Three pastes in four replace the whole text; the rest go in at the cursor. One text in three
    // is a number from -20 to 10050, which reaches past both ends of the years 1 to 9999.
    action.b = random.Between(0, 3) == 0 ? 0 : 1;
    action.text = random.Between(0, 2) == 0 ? std::to_string(random.Between(-20, 10050)) : random.Pick(kPasted);
  } else if (roll < 47) {
    action.kind = Kind::ClickButton;
    action.a = random.Between(0, 1);
  } else if (roll < 50) {
    action.kind = Kind::HoldButton;
    action.a = random.Between(0, 1);
    action.b = random.Between(1, 6);
  } else if (roll < 64) {
    action.kind = Kind::ClickCell;
    // Row 0 is the header with the weekday names, so clicks and drags also land where there is no
    // day to choose.
    action.a = random.Between(0, 6);
    action.b = random.Between(0, 6);
  } else if (roll < 69) {
    action.kind = Kind::DragCells;
    action.a = random.Between(0, 6);
    action.b = random.Between(0, 6);
    action.c = random.Between(0, 6);
    action.d = random.Between(0, 6);
  } else if (roll < 71) {
    action.kind = Kind::DoubleClickCell;
    action.a = random.Between(0, 6);
    action.b = random.Between(0, 6);
  } else if (roll < 84) {
    action.kind = Kind::GridKey;
    action.a = random.Pick(kGridKeys);
    // The extra draw happens only for Home and End, the two keys for which GridKeyTarget treats
    // Ctrl differently.
    action.b = (action.a == Qt::Key_Home || action.a == Qt::Key_End) && random.Between(0, 1) ? 1 : 0;
  } else if (roll < 90) {
    action.kind = Kind::Wheel;
    action.a = random.Between(0, 1) ? 1 : -1;
  } else if (roll < 94) {
    action.kind = Kind::TypeWeekday;
    action.text = random.Pick(kWeekdayTexts);
  } else if (roll < 97) {
    action.kind = Kind::Resize;
    action.a = random.Between(60, 900);
    action.b = random.Between(60, 700);
  } else {
    action.kind = Kind::FocusNext;
  }
  return action;
}

// The offscreen platform cannot grab the mouse and says so at every press on
// a spin button; that says nothing about the program.
QtMessageHandler gPreviousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("This plugin does not support grabbing the mouse")) return;
  if (gPreviousHandler) gPreviousHandler(type, context, message);
}

// One main window under test, built the way the program builds it, with
// spies on the three notifications the model is fed from.
class WalkRun {
 public:
  // The clock and beep hooks go in before CreateForm because the form reads today while it is
  // being built. The model starts from the same day. The spies come after CreateForm, so changes
  // made during creation are not counted, but recorder_ already exists and sees an error box from
  // start-up.
  WalkRun(DateValue today, WalkFigures* figures) : figures_(figures) {
    gPreviousHandler = qInstallMessageHandler(QuietHandler);
    TServicesTestAccess().SetTodayProvider([today] { return today; });
    TServicesTestAccess().SetBeepHook([this] { ++beeps_; });
    Application->CreateForm(Form1);
    form_ = Form1;
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    model_.emplace(y, m, d);
    Spy(form_->TabControl1->OnChange, [this] { tabChanges_.push_back(form_->TabControl1->TabIndex()); });
    Spy(form_->SpinEdit1->OnChange, [this] { yearTexts_.push_back(form_->SpinEdit1->Text()); });
    Spy(form_->Calendar1->OnChange, [this] { ++calendarChanges_; });
    form_->Show();
    QCoreApplication::processEvents();
    // Taken once the window is shown and its pending events have run, as the layout that Check
    // holds the controls to from then on.
    for (TControl* control : Controls()) geometry_.push_back(WidgetOf(*control)->geometry());
    for (QObject* child : Year()->children())
      if (auto* button = dynamic_cast<SpinButton*>(child))
        (button->objectName() == QLatin1String("up") ? up_ : down_) = button;
  }

  // The form goes first, while the members its spies write to still exist. The beep hook captures
  // this and must be cleared before the object is gone; the message handler that was there before
  // is put back last.
  ~WalkRun() {
    delete form_;
    Form1 = nullptr;
    TServicesTestAccess().SetBeepHook(nullptr);
    TServicesTestAccess().SetTodayProvider(nullptr);
    qInstallMessageHandler(gPreviousHandler);
  }

  // Checks the window as it stands; empty when all holds.
  std::string Check() {
    const TCalendar& calendar = *form_->Calendar1;
    const bool sameDate =
        calendar.Year() == model_->Year() && calendar.Month() == model_->Month() && calendar.Day() == model_->Day();
    // Recorded ahead of the plain expectation below because Fail keeps the first text only, so the
    // report shows both dates. The Expect still runs to count the check.
    if (!sameDate)
      Fail("the calendar's date is " + DateText(calendar.Year(), calendar.Month(), calendar.Day()) + ", not " +
           DateText(model_->Year(), model_->Month(), model_->Day()));
    Expect(sameDate, "the calendar's date");
    // The seven values from -5 to 1 match the seven columns in which day 1 can stand: 1 for column
    // 0, -5 for column 6.
    const int first = form_->Calendar1->FirstCellDay();
    Expect(first >= -5 && first <= 1 && first == model_->FirstCellDay(), "FirstCellDay");
    Expect(form_->Calendar1->Col() == model_->ColOf(model_->Day()) &&
               form_->Calendar1->Row() == model_->RowOf(model_->Day()),
           "the current cell is the selected day's");
    // Both sides are running totals since start-up, so a missing box and a surplus one both show.
    // checkedBoxes_ remembers how far the texts have been read, and each box's text is checked
    // once.
    Expect(static_cast<int>(recorder_.boxes.size()) == model_->Boxes(), "an error box exactly when predicted");
    for (; checkedBoxes_ < recorder_.boxes.size(); ++checkedBoxes_)
      Expect(recorder_.boxes[checkedBoxes_].text == "Invalid argument to date encode.", "the error box's text");
    Expect(calendarChanges_ == model_->Changes(), "one OnChange per accepted date change");
    // Text typed by the user replaces the weekday name, so the box is compared only while the
    // model does not count it as typed over.
    if (!model_->TypedIntoWeekday())
      Expect(form_->Edit1->Text() == kWeekdayNames[static_cast<std::size_t>(model_->Weekday())],
             "the weekday box names the date's weekday");
    Expect(form_->TabControl1->TabIndex() == model_->Tab(), "the selected tab");
    Expect(QWidget::mouseGrabber() == nullptr, "nothing holds the mouse");
    const std::vector<TControl*> controls = Controls();
    // geometry_ was filled in the order of Controls(), so index i means the same control in both.
    // This also holds after a Resize action: the window changes size, its controls do not.
    for (std::size_t i = 0; i < controls.size(); ++i)
      Expect(WidgetOf(*controls[i])->geometry() == geometry_[i], "no control moves or resizes");
    // Assigned and not added, because both counts are already totals for the run; checks is
    // counted up in Expect.
    if (figures_) {
      figures_->boxes = recorder_.boxes.size();
      figures_->dateChanges = static_cast<std::size_t>(calendarChanges_);
    }
    // Hands out the first failure since the last call, including one from Perform, and leaves
    // failure_ empty for the next action.
    return std::exchange(failure_, {});
  }

  // Sends the action to the widgets as Qt events and tells the model about it. The two lists are
  // cleared first, so they hold only what this action caused. Expectations that need the details
  // of the action are tested here; the state of the window as a whole is left to Check.
  void Perform(const WalkAction& action) {
    tabChanges_.clear();
    yearTexts_.clear();
    switch (action.kind) {
      case Kind::ClickTab: {
        // Read before the click, because a click on the tab that is already selected must report
        // nothing.
        const int before = form_->TabControl1->TabIndex();
        const TRect r = form_->TabControl1->TabRect(action.a);
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        FeedTabs();
        Expect(tabChanges_ == (action.a == before ? std::vector<int>{} : std::vector<int>{action.a}),
               "a click on a tab selects it and reports it once");
        break;
      }
      case Kind::TabKey:
        QTest::keyClick(Tabs(), static_cast<Qt::Key>(action.a));
        // The target tab is not predicted: the model follows the reported index, and Check then
        // compares it with the strip's own.
        FeedTabs();
        Expect(tabChanges_.size() <= 1, "a key moves the tab strip at most one tab");
        break;
      case Kind::TypeYear:
        for (const QChar ch : QString::fromStdString(action.text)) TypeIntoYear(ch);
        break;
      case Kind::KeyYear: {
        const bool step = action.a == Qt::Key_Up || action.a == Qt::Key_Down;
        const std::string before = form_->SpinEdit1->Text();
        QTest::keyClick(Year(), static_cast<Qt::Key>(action.a), action.b ? Qt::ControlModifier : Qt::NoModifier);
        if (step) CheckSteps(before, action.a == Qt::Key_Up ? 1 : -1, false);
        FeedYear(false);
        break;
      }
      case Kind::PasteYear:
        QApplication::clipboard()->setText(QString::fromStdString(action.text));
        if (action.b) QTest::keyClick(Year(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Year(), Qt::Key_V, Qt::ControlModifier);
        Expect(yearTexts_.size() <= 1, "a paste changes the text once");
        // Only a paste over the selected text has a result known beforehand. One at the cursor
        // depends on where the cursor stands, so the model just takes the text that the field
        // reports.
        if (action.b && !action.text.empty())
          Expect(form_->SpinEdit1->Text() == action.text, "a paste over the whole text replaces it unfiltered");
        FeedYear(false);
        break;
      case Kind::ClickButton: {
        const std::string before = form_->SpinEdit1->Text();
        SpinButton* button = action.a ? up_ : down_;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        CheckSteps(before, action.a ? 1 : -1, false);
        Expect(yearTexts_.size() <= 1, "a click on a button steps once");
        FeedYear(false);
        break;
      }
      case Kind::HoldButton:
        HoldButton(action.a ? up_ : down_, action.a ? 1 : -1, action.b);
        break;
      case Kind::ClickCell: {
        const int chosen = model_->DayAt(action.a, action.b);
        QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellCentre(action.a, action.b));
        model_->DayChosen(chosen);
        break;
      }
      case Kind::DoubleClickCell: {
        const int chosen = model_->DayAt(action.a, action.b);
        // As the system delivers one: a click, then the second press as a
        // double-click, then its release.
        const QPoint at = CellCentre(action.a, action.b);
        QTest::mouseClick(Grid(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Grid(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(Grid(), Qt::LeftButton, {}, at);
        // Told once for two presses: the second finds the day already chosen, and a further
        // OnChange for it would break the count in Check.
        model_->DayChosen(chosen);
        break;
      }
      case Kind::DragCells: {
        // A press on the header starts nothing; otherwise the last day cell
        // that the pointer was on is chosen at the release.
        int chosen = 0;
        // The release cell wins if it holds a day; over a blank cell or the header, DayAt gives 0
        // and the day under the press stays. A press on a blank cell that ends on a day chooses
        // that day.
        if (action.b >= 1) {
          chosen = model_->DayAt(action.a, action.b);
          if (const int over = model_->DayAt(action.c, action.d)) chosen = over;
        }
        QTest::mousePress(Grid(), Qt::LeftButton, {}, CellCentre(action.a, action.b));
        QTest::mouseMove(Grid(), CellCentre(action.c, action.d));
        QTest::mouseRelease(Grid(), Qt::LeftButton, {}, CellCentre(action.c, action.d));
        model_->DayChosen(chosen);
        break;
      }
      case Kind::GridKey: {
        model_->DayChosen(GridKeyTarget(action.a, action.b != 0));
        QTest::keyClick(Grid(), static_cast<Qt::Key>(action.a), action.b ? Qt::ControlModifier : Qt::NoModifier);
        break;
      }
      case Kind::Wheel: {
        const int row = model_->RowOf(model_->Day());
        // One notch moves one week row, kept within rows 1 to 6. From row 2 a notch down (a = -1)
        // aims at row 3 in the same column, seven days later; from row 6 it aims nowhere, and the
        // model is told nothing.
        const int target = action.a < 0 ? (row < 6 ? row + 1 : row) : (row > 1 ? row - 1 : row);
        if (target != row) model_->DayChosen(model_->DayAt(model_->ColOf(model_->Day()), target));
        const QPointF at = CellCentre(3, 3);
        // 120 is one notch of an ordinary wheel in Qt's units, positive for up.
        QWheelEvent wheel(at, Grid()->mapToGlobal(at), QPoint(), QPoint(0, 120 * action.a), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Grid(), &wheel);
        break;
      }
      case Kind::TypeWeekday:
        if (action.text.empty())
          QTest::keyClick(Weekday(), Qt::Key_Backspace);
        else
          Type(Weekday(), QString::fromStdString(action.text));
        model_->TypedIntoWeekdayBox();
        break;
      case Kind::Resize:
        WidgetOf(*form_)->resize(action.a, action.b);
        break;
      case Kind::FocusNext: {
        // No widget may have the focus, for instance if the window is not active; the key then
        // goes to the window itself.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : WidgetOf(*form_), Qt::Key_Tab);
        break;
      }
    }
    // Repaints and anything else posted run before the checks.
    QCoreApplication::processEvents();
    // Tested after the posted events have run, so a tab change that arrives late is caught as
    // well.
    Expect(tabChanges_.empty() || action.kind == Kind::ClickTab || action.kind == Kind::TabKey,
           "only the tab strip's own input selects a tab");
  }

 private:
  using Event = std::function<void()>;

  // The capture copies the old handler before the assignment replaces it. The spy runs first, so a
  // change is on record even when the handler then throws, as it does for a year the calendar
  // refuses; run afterwards, the refused text would never reach the model.
  static void Spy(TNotifyEvent& event, Event spy) {
    event = [spy = std::move(spy), original = event](TObject* sender) {
      spy();
      if (original) original(sender);
    };
  }

  void Expect(bool ok, const char* what) {
    if (figures_) ++figures_->checks;
    if (!ok) Fail(what);
  }
  // Keeps the first failure, since later ones in the same step are often its consequences.
  void Fail(const std::string& what) {
    if (failure_.empty()) failure_ = what;
  }

  std::vector<TControl*> Controls() const {
    return {form_->TabControl1, form_->Calendar1, form_->SpinEdit1, form_->Label1,
            form_->Label2,      form_->Edit1,     form_->Label3};
  }
  QWidget* Tabs() const { return WidgetOf(*form_->TabControl1); }
  QWidget* Grid() const { return WidgetOf(*form_->Calendar1); }
  QLineEdit* Year() const { return static_cast<QLineEdit*>(WidgetOf(*form_->SpinEdit1)); }
  QWidget* Weekday() const { return WidgetOf(*form_->Edit1); }

  // CellRect counts from inside the border, while mouse positions count from the widget's corner,
  // so the border is added to both coordinates.
  QPoint CellCentre(int col, int row) const {
    const TRect r = form_->Calendar1->CellRect(col, row);
    const int border = form_->Calendar1->BorderWidth();
    return {border + (r.Left + r.Right) / 2, border + (r.Top + r.Bottom) / 2};
  }

  // The day a key chooses, or 0 when it moves nothing: the target is clamped
  // to the week cells and must hold a day.
  int GridKeyTarget(int key, bool ctrl) const {
    // Works from the model's day, not the calendar's, so it stays a prediction. PageDown from row
    // 3 gives 8, clamped to 6, where DayAt may find no day. Left in column 0 is clamped back and
    // yields the current day.
    int col = model_->ColOf(model_->Day()), row = model_->RowOf(model_->Day());
    switch (key) {
      case Qt::Key_Left: --col; break;
      case Qt::Key_Right: ++col; break;
      case Qt::Key_Up: --row; break;
      case Qt::Key_Down: ++row; break;
      case Qt::Key_Home: col = 0; if (ctrl) row = 1; break;
      case Qt::Key_End: col = 6; if (ctrl) row = 6; break;
      case Qt::Key_PageUp: row -= 5; break;
      case Qt::Key_PageDown: row += 5; break;
      default: break;
    }
    return model_->DayAt(std::clamp(col, 0, 6), std::clamp(row, 1, 6));
  }

  void FeedTabs() {
    for (const int index : tabChanges_) model_->TabSelected(index);
  }

  // Feeds every text the year field went through; stepping stops at the
  // first step the calendar refused.
  void FeedYear(bool stepping) {
    // YearTextChanged returns whether the model expects an error box for the text. Held down from
    // 29 February 2024, the button gives "2023", which is refused, so that text must be the last
    // in the list.
    for (std::size_t i = 0; i < yearTexts_.size(); ++i) {
      const bool box = model_->YearTextChanged(yearTexts_[i]);
      if (box && stepping) Expect(i + 1 == yearTexts_.size(), "a held button stops at the first refused step");
    }
  }

  // Each step goes one up or down from the number the text before denotes
  // (0 when none), and the next starts from there.
  void CheckSteps(std::string before, int direction, bool many) {
    // Compares the reported texts with sums made by ReadInt: from "0x7E8" a step up must give
    // "2025", from "abc" it must give "1". Without many only the first text is looked at, and the
    // callers limit the number of changes themselves. No text at all passes here.
    if (AtLimit(before, direction)) Expect(yearTexts_.empty(), "a step past the whole numbers changes nothing");
    for (const std::string& text : yearTexts_) {
      const long long next = static_cast<long long>(reference::ReadInt(before).value_or(0)) + direction;
      Expect(text == std::to_string(next), "a step goes one from the value before");
      before = text;
      if (!many) break;
    }
  }

  // Whether a step from the number of text would leave the 32-bit range.
  static bool AtLimit(const std::string& text, int direction) {
    // Added in 64 bits so that the sum itself cannot overflow: 2147483647 and one up is
    // 2147483648, which is past the limit. A text too large to read counts as 0 and is not at the
    // limit.
    const long long next = static_cast<long long>(reference::ReadInt(text).value_or(0)) + direction;
    return next > INT32_MAX || next < INT32_MIN;
  }

  void TypeIntoYear(QChar ch) {
    const std::size_t changes = yearTexts_.size();
    const int beeps = beeps_;
    const std::string before = form_->SpinEdit1->Text();
    Type(Year(), QString(ch));
    // Characters in neither group, such as "." and ",", carry no expectation of their own;
    // whatever text results is still fed to the model.
    const bool refused = ch.isLetter() || ch.isSpace();
    const bool allowed = ch.isDigit() || ch == u'+' || ch == u'-';
    if (refused)
      Expect(yearTexts_.size() == changes && beeps_ == beeps + 1 && form_->SpinEdit1->Text() == before,
             "a refused character beeps and leaves the text");
    if (allowed) Expect(beeps_ == beeps && yearTexts_.size() <= changes + 1, "an allowed character is typed");
    FeedYear(false);
    // The next character of the same action must start with an empty list, or FeedYear would
    // report this text to the model twice.
    yearTexts_.clear();
  }

  // Press, wait for the repeats (or the first failed step), release.
  void HoldButton(SpinButton* button, int direction, int repeats) {
    const std::string before = form_->SpinEdit1->Text();
    const std::size_t boxesBefore = recorder_.boxes.size();
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    // At the end of the whole numbers a step changes nothing, so there is
    // nothing to wait for but a few repeat intervals.
    const bool stuck = AtLimit(before, direction);
    QElapsedTimer clock;
    clock.start();
    // qWait runs the event loop, which lets the repeat timer fire and the spy fill yearTexts_. The
    // wait ends with enough changes, with an error box, or at the time limit, so a button that
    // fails to repeat ends as a failed check and not as a hang.
    while (static_cast<int>(yearTexts_.size()) < repeats && recorder_.boxes.size() == boxesBefore &&
           clock.elapsed() < (stuck ? 20 : 3000))
      QTest::qWait(1);
    const bool failed = recorder_.boxes.size() != boxesBefore;
    Expect(stuck || failed || static_cast<int>(yearTexts_.size()) >= repeats, "a held button repeats");
    // Counted before the release, so that a step added by the release after a failure shows as a
    // difference.
    const std::size_t steps = yearTexts_.size();
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    if (failed) Expect(yearTexts_.size() == steps, "no step after a failed one, and none at the release");
    CheckSteps(before, direction, true);
    FeedYear(true);
  }

  // Not owned, and null when the caller wants no figures, as in ShrinkWalk.
  WalkFigures* figures_;
  // The same object as the global Form1; the destructor here deletes it.
  TForm1* form_ = nullptr;
  ErrorBoxRecorder recorder_;
  // Empty until the constructor's body has split today into year, month and day.
  std::optional<WalkModel> model_;
  std::vector<int> tabChanges_;
  std::vector<std::string> yearTexts_;
  int calendarChanges_ = 0;
  int beeps_ = 0;
  std::size_t checkedBoxes_ = 0;
  std::vector<QRect> geometry_;
  SpinButton* up_ = nullptr;
  SpinButton* down_ = nullptr;
  std::string failure_;
};

}  // namespace

std::string WalkAction::Describe() const {
  std::ostringstream out;
  // b means Ctrl only for the keys in the year field and the calendar; for other kinds it is a
  // row, a height or a repeat count, and this prefix is not used.
  const std::string ctrl = b ? "Ctrl+" : "";
  switch (kind) {
    case Kind::ClickTab: out << "click tab " << a; break;
    case Kind::TabKey: out << "key " << KeyName(a) << " on the tab strip"; break;
    case Kind::TypeYear: out << "type " << Quoted(text) << " into the year field"; break;
    case Kind::KeyYear: out << "key " << ctrl << KeyName(a) << " in the year field"; break;
    case Kind::PasteYear: out << "paste " << Quoted(text) << (b ? " over the year field's text" : " into the year field"); break;
    case Kind::ClickButton: out << "click the " << (a ? "up" : "down") << " button"; break;
    case Kind::HoldButton: out << "hold the " << (a ? "up" : "down") << " button for " << b << " repeats"; break;
    case Kind::ClickCell: out << "click cell (" << a << ", " << b << ")"; break;
    case Kind::DoubleClickCell: out << "double-click cell (" << a << ", " << b << ")"; break;
    case Kind::DragCells: out << "drag from cell (" << a << ", " << b << ") to (" << c << ", " << d << ")"; break;
    case Kind::GridKey: out << "key " << ctrl << KeyName(a) << " on the calendar"; break;
    case Kind::Wheel: out << "wheel " << (a > 0 ? "up" : "down") << " on the calendar"; break;
    case Kind::TypeWeekday: out << (text.empty() ? std::string("Backspace") : "type " + Quoted(text)) << " in the weekday box"; break;
    case Kind::Resize: out << "resize the window to " << a << " x " << b; break;
    case Kind::FocusNext: out << "Tab to the next control"; break;
  }
  return out.str();
}

// Actions are drawn one after another from one generator, so a smaller count gives the beginning
// of the same walk, which lets a failing walk be replayed up to its failure.
std::vector<WalkAction> MakeWalk(std::uint64_t seed, int count) {
  Random random(seed);
  std::vector<WalkAction> actions;
  actions.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) actions.push_back(Draw(random));
  return actions;
}

// The seed is altered so that these draws do not repeat the ones MakeWalk takes from the same
// seed. The remainder picks the kind of day: seed 10 gives 29 February 2024, seed 13 a 31st, and
// five seeds in a row cover the five cases.
DateValue WalkToday(std::uint64_t seed) {
  Random random(seed ^ 0x9E3779B97F4A7C15ull);
  switch (seed % 5) {
    case 0: return EncodeDate(2024, 2, 29);
    case 1: return EncodeDate(9999, 12, 31);
    case 2: return EncodeDate(1, 1, 1);
    case 3: return EncodeDate(random.Between(1, 9999), random.Pick({1, 3, 5, 7, 8, 10, 12}), 31);
    default: {
      const int year = random.Between(1, 9999), month = random.Between(1, 12);
      // Year and month are drawn first because they set the upper bound: 28, 29, 30 or 31.
      return EncodeDate(year, month, random.Between(1, reference::MonthLength(year, month)));
    }
  }
}

// Each call builds its own window and closes it on return, so runs do not share state. A failure
// at start-up also has index 0; its text tells it from one after the first action.
std::optional<WalkFailure> RunWalk(DateValue today, const std::vector<WalkAction>& actions, WalkFigures* figures) {
  WalkRun run(today, figures);
  if (std::string what = run.Check(); !what.empty()) return WalkFailure{0, "at start-up: " + what};
  for (std::size_t i = 0; i < actions.size(); ++i) {
    run.Perform(actions[i]);
    if (figures) ++figures->actions;
    if (std::string what = run.Check(); !what.empty()) return WalkFailure{i, what};
  }
  return std::nullopt;
}

std::vector<WalkAction> ShrinkWalk(DateValue today, std::vector<WalkAction> actions) {
  // Counts whatever failure occurs, not necessarily the one the full list had, so the shortened
  // list may end in a different message.
  const auto fails = [&](const std::vector<WalkAction>& list) { return RunWalk(today, list).has_value(); };
  // Actions after the failing one cannot have caused it, so they go before the slow part, in which
  // each trial replays a whole walk.
  if (auto failure = RunWalk(today, actions)) actions.resize(failure->action + 1);
  // Delta debugging: drop ever smaller chunks while the walk still fails.
  std::size_t chunks = 2;
  while (actions.size() >= 2) {
    // Rounded up so that the chunks cover the list: 10 actions in 4 chunks give a size of 3, that
    // is 3, 3, 3 and 1. The min below keeps the short last chunk from reaching past the end.
    const std::size_t size = (actions.size() + chunks - 1) / chunks;
    bool dropped = false;
    for (std::size_t start = 0; start < actions.size(); start += size) {
      std::vector<WalkAction> rest(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(start));
      rest.insert(rest.end(), actions.begin() + static_cast<std::ptrdiff_t>(std::min(start + size, actions.size())),
                  actions.end());
      if (fails(rest)) {
        actions = std::move(rest);
        // One chunk is gone, so one fewer keeps the size about the same: 7 actions left in 3
        // chunks are again 3 at a time.
        chunks = std::max<std::size_t>(chunks - 1, 2);
        dropped = true;
        break;
      }
    }
    if (!dropped) {
      // With chunks of one action and nothing dropped, each action left is needed for a failure,
      // and the search is done. Otherwise the chunks are halved; the cap at the list's length
      // makes sure that size 1 is reached.
      if (size == 1) break;
      chunks = std::min(chunks * 2, actions.size());
    }
  }
  return actions;
}
