// Interaction costs of our main window: the stored layout loaded for real,
// each step a real event up to a completed repaint of the calendar.
#include <memory>
#include <string_view>

#include "Interaction.h"
#include "Unit1.h"
#include "ServicesTestAccess.h"
#include "platform/Dates.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/peers/ControlWidgets.h"

namespace {

// 15 March 2024, as the stock window starts: a mid-month day, so every
// month and every neighbour exists.
struct OurWindow {
  OurWindow() {
    TServicesTestAccess().SetTodayProvider([] { return EncodeDate(2024, 3, 15); });
    form = std::make_unique<TForm1>(nullptr);
    ShowAndSettle(WidgetOf(*form));
  }
  ~OurWindow() {
    form.reset();
    TServicesTestAccess().SetTodayProvider(nullptr);
  }
  OurWindow(const OurWindow&) = delete;
  OurWindow& operator=(const OurWindow&) = delete;

  QWidget* Grid() const { return WidgetOf(*form->Calendar1); }
  std::unique_ptr<TForm1> form;
};

void Fail(benchmark::State& state, const char* what) { state.SkipWithError(what); }

// A tab key press moves the month: Right to April, Left back to March.
void BM_Ours_MonthChangeViaTabs(benchmark::State& state) {
  OurWindow window;
  QWidget* tabs = WidgetOf(*window.form->TabControl1);
  tabs->setFocus();
  PaintCounter paints(window.Grid());
  bool forward = true;
  for (auto _ : state) {
    QTest::keyClick(tabs, forward ? Qt::Key_Right : Qt::Key_Left);
    FinishRepaint();
    if (window.form->Calendar1->Month() != (forward ? 4 : 3)) return Fail(state, "month did not move");
    forward = !forward;
  }
  ReportPaints(state, paints);
}
BENCHMARK(BM_Ours_MonthChangeViaTabs)->Unit(benchmark::kMicrosecond);

// Right moves to the 16th, Left back to the 15th.
void BM_Ours_DayChangeByKey(benchmark::State& state) {
  OurWindow window;
  window.Grid()->setFocus();
  PaintCounter paints(window.Grid());
  bool forward = true;
  for (auto _ : state) {
    QTest::keyClick(window.Grid(), forward ? Qt::Key_Right : Qt::Key_Left);
    FinishRepaint();
    if (window.form->Calendar1->Day() != (forward ? 16 : 15)) return Fail(state, "day did not move");
    forward = !forward;
  }
  ReportPaints(state, paints);
}
BENCHMARK(BM_Ours_DayChangeByKey)->Unit(benchmark::kMicrosecond);

// Select all, then four digits, each one a new year and a repaint: 1, 19,
// 199, 1999, then 2, 20, 202, 2024.
void BM_Ours_YearTyped(benchmark::State& state) {
  OurWindow window;
  QWidget* year = WidgetOf(*window.form->SpinEdit1);
  year->setFocus();
  PaintCounter paints(window.Grid());
  bool first = true;
  for (auto _ : state) {
    QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
    for (const char digit : std::string_view(first ? "1999" : "2024")) {
      QTest::keyClick(year, digit);
      FinishRepaint();
    }
    if (window.form->Calendar1->Year() != (first ? 1999 : 2024)) return Fail(state, "year did not follow");
    first = !first;
  }
  ReportPaints(state, paints, 4);
}
BENCHMARK(BM_Ours_YearTyped)->Unit(benchmark::kMicrosecond);

void BM_Ours_FullRepaint(benchmark::State& state) {
  OurWindow window;
  PaintCounter paints(window.Grid());
  for (auto _ : state) window.Grid()->repaint();
  ReportPaints(state, paints);
}
BENCHMARK(BM_Ours_FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
