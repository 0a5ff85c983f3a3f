// Faults that a user or the system can cause, injected into the real main
// window: failures inside each handler and inside FormCreate, the error box
// while a year button is held, a locale without weekday names, and a clock at
// either end of the representable days. The broken layout is a whole process
// of its own (BrokenLayoutProgram.cpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "ErrorBoxRecorder.h"
#include "PrivateRuntime.h"
#include "Unit1.h"
#include "ApplicationTestAccess.h"
#include "ServicesTestAccess.h"
#include "platform/Locale.h"
#include "platform/peers/SpinButton.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/peers/ControlWidgets.h"

namespace {

// The main window as the program body makes it, on a fixed today.
class Window {
 public:
  explicit Window(DateValue today) {
    TServicesTestAccess().SetTodayProvider([today] { return today; });
    Application->CreateForm(Form1);
    form = Form1;
    form->Show();
    QCoreApplication::processEvents();
  }
  ~Window() {
    delete form;
    Form1 = nullptr;
    TServicesTestAccess().SetTodayProvider(nullptr);
  }

  std::string Date() const {
    return std::to_string(form->Calendar1->Year()) + "-" + std::to_string(form->Calendar1->Month()) + "-" +
           std::to_string(form->Calendar1->Day());
  }
  QLineEdit* Year() const { return static_cast<QLineEdit*>(WidgetOf(*form->SpinEdit1)); }
  SpinButton* Button(const char* name) const {
    for (QObject* child : Year()->children())
      if (auto* button = dynamic_cast<SpinButton*>(child); button && button->objectName() == QLatin1String(name))
        return button;
    return nullptr;
  }
  void ClickTab(int index) const {
    const TRect r = form->TabControl1->TabRect(index);
    QTest::mouseClick(WidgetOf(*form->TabControl1), Qt::LeftButton, {},
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  }
  void PasteYear(const char* text) const {
    QApplication::clipboard()->setText(QString::fromUtf8(text));
    QTest::keyClick(Year(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Year(), Qt::Key_V, Qt::ControlModifier);
  }
  void GridKey(Qt::Key key) const { QTest::keyClick(WidgetOf(*form->Calendar1), key); }

  TForm1* form = nullptr;
};

// Makes event throw once, after the handler bound to it has run.
void FailOnceAfter(TNotifyEvent& event) {
  event = [original = event, failed = false](TObject* sender) mutable {
    if (original) original(sender);
    if (!std::exchange(failed, true)) throw std::runtime_error("injected fault");
  };
}

struct HandlerFault {
  const char* handler;
  std::function<TNotifyEvent&(TForm1&)> event;  // where the fault goes in
  std::function<void(const Window&)> trigger;
  const char* dateAfter;  // nothing is rolled back: the handler's work stays
  const char* weekdayAfter;
};

void PrintTo(const HandlerFault& fault, std::ostream* out) { *out << fault.handler; }

class FailingHandler : public testing::TestWithParam<HandlerFault> {};

TEST_P(FailingHandler, IsReportedOnceAndTheWindowCarriesOn) {
  const HandlerFault& fault = GetParam();
  ErrorBoxRecorder recorder;
  Window window(EncodeDate(2024, 3, 15));
  FailOnceAfter(fault.event(*window.form));

  fault.trigger(window);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, "injected fault.");
  EXPECT_EQ(window.Date(), fault.dateAfter);
  EXPECT_EQ(window.form->Edit1->Text(), fault.weekdayAfter);

  // The next message is handled as ever.
  const int day = window.form->Calendar1->Day();
  window.GridKey(Qt::Key_Down);
  EXPECT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(window.form->Calendar1->Day(), day + 7);
  window.ClickTab(0);
  EXPECT_EQ(window.form->Calendar1->Month(), 1);
  EXPECT_EQ(recorder.boxes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EachHandler, FailingHandler,
    testing::Values(
        HandlerFault{"TabControl1Change", [](TForm1& f) -> TNotifyEvent& { return f.TabControl1->OnChange; },
                     [](const Window& w) { w.ClickTab(6); }, "2024-7-15", "Понедельник"},
        HandlerFault{"SpinEdit1Change", [](TForm1& f) -> TNotifyEvent& { return f.SpinEdit1->OnChange; },
                     [](const Window& w) { w.PasteYear("2025"); }, "2025-3-15", "Суббота"},
        HandlerFault{"Calendar1Change", [](TForm1& f) -> TNotifyEvent& { return f.Calendar1->OnChange; },
                     [](const Window& w) { w.GridKey(Qt::Key_Down); }, "2024-3-22", "Пятница"},
        // Deep inside Calendar1Change, reached from the tab strip: the
        // weekday box's own change notification fails after its text is set.
        HandlerFault{"Calendar1Change, deep", [](TForm1& f) -> TNotifyEvent& { return f.Edit1->OnChange; },
                     [](const Window& w) { w.ClickTab(6); }, "2024-7-15", "Понедельник"}),
    [](const testing::TestParamInfo<HandlerFault>& info) {
      std::string name = info.param.handler;
      std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
      return name;
    });

TEST(FailingFormCreate, ShowsTheBoxBeforeTheWindowAndTheWindowStillOpens) {
  // The calendar's constructor reads the clock first; FormCreate's read fails.
  int reads = 0;
  TServicesTestAccess().SetTodayProvider([&reads]() -> DateValue {
    if (++reads == 2) throw std::runtime_error("the clock cannot be read");
    return EncodeDate(2024, 3, 15);
  });
  struct Restore {
    ~Restore() {
      TApplicationTestAccess().SetMessageBoxHook(nullptr);
      TServicesTestAccess().SetTodayProvider(nullptr);
    }
  } restore;
  std::vector<std::string> boxes;
  bool shownAtBox = true;
  TApplicationTestAccess().SetMessageBoxHook([&](const std::string&, const std::string& text) {
    boxes.push_back(text);
    shownAtBox = Form1 && Form1->Showing();
  });
  Application->CreateForm(Form1);
  TApplicationTestAccess().SetMessageBoxHook(nullptr);
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(boxes, std::vector<std::string>{"the clock cannot be read."});
  EXPECT_FALSE(shownAtBox);
  Form1->Show();
  EXPECT_TRUE(Form1->Showing());
  // FormCreate ended at its first step; the window works all the same.
  EXPECT_EQ(Form1->SpinEdit1->Text(), "0");
  EXPECT_EQ(Form1->Calendar1->Year(), 2024);
  QTest::keyClick(WidgetOf(*Form1->Calendar1), Qt::Key_Right);
  EXPECT_EQ(Form1->Edit1->Text(), "Суббота");
  delete Form1;
  Form1 = nullptr;
}

// The real modal box, opened by the first repeat of a held down button on
// 29 February 2024 (2023 has no such day): the repeat stops, the mouse is let
// go before the box shows, one box only, and the release adds no step.
TEST(HeldYearButton, AFailedStepStopsTheRepeatBeforeItsOneBox) {
  TServicesTestAccess().SetRepeatDelays(5, 1);
  struct Restore {
    ~Restore() { TServicesTestAccess().SetRepeatDelays(400, 100); }
  } restore;
  Window window(EncodeDate(2024, 2, 29));
  SpinButton* down = window.Button("down");
  ASSERT_NE(down, nullptr);
  std::vector<std::string> texts;
  const TNotifyEvent original = window.form->SpinEdit1->OnChange;
  window.form->SpinEdit1->OnChange = [&](TObject* sender) {
    texts.push_back(window.form->SpinEdit1->Text());
    original(sender);
  };

  int boxes = 0;
  bool grabbedDuringBox = true;
  std::size_t stepsWhenShown = 0, stepsBeforeOk = 0;
  QString text;
  std::function<void()> watch = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return QTimer::singleShot(1, watch);
    ++boxes;
    text = box->text();
    grabbedDuringBox = QWidget::mouseGrabber() != nullptr;
    stepsWhenShown = texts.size();
    // Many repeat intervals pass inside the box's own loop.
    QTimer::singleShot(50, box, [&, box] {
      stepsBeforeOk = texts.size();
      box->button(QMessageBox::Ok)->click();
    });
  };
  QTimer::singleShot(0, watch);
  QTest::mousePress(down, Qt::LeftButton, {}, down->rect().center());
  for (int i = 0; i < 200 && boxes == 0; ++i) QTest::qWait(2);
  QTest::qWait(20);
  QTest::mouseRelease(down, Qt::LeftButton, {}, down->rect().center());
  QTest::qWait(20);

  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(text, QStringLiteral("Invalid argument to date encode."));
  EXPECT_FALSE(grabbedDuringBox);
  EXPECT_EQ(stepsWhenShown, 1u);
  EXPECT_EQ(stepsBeforeOk, 1u);
  EXPECT_EQ(texts, std::vector<std::string>{"2023"});
  EXPECT_EQ(window.Date(), "2024-2-29");
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// A locale that names no weekdays: the header falls back to the English
// abbreviations, and a locale table left all empty still paints.
TEST(LocaleWithoutNames, TheHeaderFallsBackAndThePaintingCopes) {
  TServicesTestAccess().SetShortDayNames(ReadShortDayNames("xx_XX.UTF-8"));
  {
    Window window(EncodeDate(2024, 3, 15));
    const char* expected[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int col = 0; col < 7; ++col) EXPECT_EQ(window.form->Calendar1->CellCaption(col, 0), expected[col]);
    EXPECT_FALSE(WidgetOf(*window.form)->grab().isNull());
  }
  TServicesTestAccess().SetShortDayNames(WeekdayNameTable{});
  {
    Window window(EncodeDate(2024, 3, 15));
    EXPECT_FALSE(WidgetOf(*window.form)->grab().isNull());
    window.GridKey(Qt::Key_Right);
    EXPECT_EQ(window.form->Edit1->Text(), "Суббота");
  }
  TServicesTestAccess().ResetShortDayNames();
}

struct EdgeDay {
  int year, month, day;
  int tab;
  const char* yearText;
  const char* weekday;
  bool up;                // which button leaves the range
  const char* textAfter;  // the year field after that step
  std::size_t boxes;      // 10000 is the date error, 0 is ignored
};

void PrintTo(const EdgeDay& edge, std::ostream* out) { *out << edge.year << '-' << edge.month << '-' << edge.day; }

class ClockAtTheEnd : public testing::TestWithParam<EdgeDay> {};

TEST_P(ClockAtTheEnd, StartsThereAndRefusesToLeaveTheRange) {
  const EdgeDay& edge = GetParam();
  ErrorBoxRecorder recorder;
  Window window(EncodeDate(edge.year, edge.month, edge.day));
  EXPECT_EQ(window.form->TabControl1->TabIndex(), edge.tab);
  EXPECT_EQ(window.form->SpinEdit1->Text(), edge.yearText);
  EXPECT_EQ(window.form->Edit1->Text(), edge.weekday);

  SpinButton* button = window.Button(edge.up ? "up" : "down");
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  EXPECT_EQ(window.form->SpinEdit1->Text(), edge.textAfter);
  EXPECT_EQ(recorder.boxes.size(), edge.boxes);
  // Every key towards the edge of the range stays inside it.
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                            Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
    window.GridKey(key);
  EXPECT_EQ(window.form->Calendar1->Year(), edge.year);
  EXPECT_EQ(window.form->Calendar1->Month(), edge.month);
  window.ClickTab(edge.month == 1 ? 11 : 0);
  EXPECT_EQ(window.form->Calendar1->Year(), edge.year);
  EXPECT_EQ(recorder.boxes.size(), edge.boxes);
}

INSTANTIATE_TEST_SUITE_P(FirstAndLastDay, ClockAtTheEnd,
                         testing::Values(EdgeDay{1, 1, 1, 0, "1", "Понедельник", false, "0", 0},
                                         EdgeDay{9999, 12, 31, 11, "9999", "Пятница", true, "10000", 1}));

// Found by fuzzing the stored layout: with the calendar's OnChange bound to
// FormCreate, which writes the calendar's date, the two called each other
// until the stack overflowed. The nesting now fails like any handler.
TEST(LayoutBindingARecursiveHandler, LoadsWithOneBoxInsteadOfOverflowingTheStack) {
  std::string layout(Unit1Layout());
  const std::string bound = "OnChange = Calendar1Change";
  ASSERT_NE(layout.find(bound), std::string::npos);
  layout.replace(layout.find(bound), bound.size(), "OnChange = FormCreate");
  ErrorBoxRecorder recorder;
  TServicesTestAccess().SetTodayProvider([] { return EncodeDate(2024, 3, 15); });
  {
    TForm1 form(nullptr, layout, TForm1::LayoutClasses());
    EXPECT_EQ(recorder.boxes, (std::vector<ErrorBox>{{Application->Title(), "Event handlers nested too deeply."}}));
    EXPECT_EQ(form.Calendar1->SelectedDate(), EncodeDate(2024, 3, 15));
    // The bound is on nesting only: the next change runs the handler again.
    QTest::keyClick(WidgetOf(*form.Calendar1), Qt::Key_Right);
    EXPECT_EQ(recorder.boxes.size(), 2u);
  }
  TServicesTestAccess().SetTodayProvider(nullptr);
}

// A whole program whose stored layout is broken: no window, the last-chance
// report on standard error under a platform without a screen, exit code 1.
TEST(BrokenLayout, EndsTheProgramWithTheReportAndExitCodeOne) {
  QProcess program;
  program.setProcessEnvironment(OffscreenEnvironment());
  program.start(QStringLiteral(BROKEN_LAYOUT_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_EQ(program.readAllStandardOutput().toStdString(), "");
  EXPECT_EQ(program.readAllStandardError().toStdString(), "Layout line 3: TForm1 has no property Colour.\n");
}

}  // namespace
