// Interaction costs of the stock calendar window, the peer of ours: the
// same steps, each up to a completed repaint of the calendar.
#include <QCalendarWidget>
#include <QDate>
#include <QSpinBox>
#include <QTabBar>
#include <memory>
#include <string_view>

#include "Interaction.h"
#include "StockCalendarWindow.h"

namespace {

// 15 March 2024: a mid-month day, so every month and every neighbour exists.
std::unique_ptr<StockCalendarWindow> OpenStock() {
  auto window = std::make_unique<StockCalendarWindow>();
  window->calendar->setSelectedDate(QDate(2024, 3, 15));
  window->tabs->setCurrentIndex(2);
  ShowAndSettle(window.get());
  return window;
}

void Fail(benchmark::State& state, const char* what) { state.SkipWithError(what); }

// A tab key press moves the month: Right to April, Left back to March.
void BM_Stock_MonthChangeViaTabs(benchmark::State& state) {
  auto window = OpenStock();
  window->tabs->setFocus();
  PaintCounter paints(window->grid);
  bool forward = true;
  for (auto _ : state) {
    QTest::keyClick(window->tabs, forward ? Qt::Key_Right : Qt::Key_Left);
    FinishRepaint();
    if (window->calendar->selectedDate().month() != (forward ? 4 : 3)) return Fail(state, "month did not move");
    forward = !forward;
  }
  ReportPaints(state, paints);
}
BENCHMARK(BM_Stock_MonthChangeViaTabs)->Unit(benchmark::kMicrosecond);

// The widget's own step to the next month, for reference.
void BM_Stock_NextMonth(benchmark::State& state) {
  auto window = OpenStock();
  PaintCounter paints(window->grid);
  for (auto _ : state) {
    QCalendarWidget* calendar = window->calendar;
    const QDate date = calendar->selectedDate();
    calendar->setSelectedDate(date.month() == 3 ? date.addMonths(1) : date.addMonths(-1));
    FinishRepaint();
  }
  ReportPaints(state, paints);
}
BENCHMARK(BM_Stock_NextMonth)->Unit(benchmark::kMicrosecond);

// Right moves to the 16th, Left back to the 15th.
void BM_Stock_DayChangeByKey(benchmark::State& state) {
  auto window = OpenStock();
  QWidget* view = window->grid->parentWidget();
  view->setFocus();
  PaintCounter paints(window->grid);
  bool forward = true;
  for (auto _ : state) {
    QTest::keyClick(view, forward ? Qt::Key_Right : Qt::Key_Left);
    FinishRepaint();
    if (window->calendar->selectedDate().day() != (forward ? 16 : 15)) return Fail(state, "day did not move");
    forward = !forward;
  }
  ReportPaints(state, paints);
}
BENCHMARK(BM_Stock_DayChangeByKey)->Unit(benchmark::kMicrosecond);

// Select all, then four digits, each one a new year and a repaint: 1, 19,
// 199, 1999, then 2, 20, 202, 2024.
void BM_Stock_YearTyped(benchmark::State& state) {
  auto window = OpenStock();
  window->year->setFocus();
  PaintCounter paints(window->grid);
  bool first = true;
  for (auto _ : state) {
    QTest::keyClick(window->year, Qt::Key_A, Qt::ControlModifier);
    for (const char digit : std::string_view(first ? "1999" : "2024")) {
      QTest::keyClick(window->year, digit);
      FinishRepaint();
    }
    if (window->calendar->selectedDate().year() != (first ? 1999 : 2024)) return Fail(state, "year did not follow");
    first = !first;
  }
  ReportPaints(state, paints, 4);
}
BENCHMARK(BM_Stock_YearTyped)->Unit(benchmark::kMicrosecond);

void BM_Stock_FullRepaint(benchmark::State& state) {
  auto window = OpenStock();
  PaintCounter paints(window->grid);
  for (auto _ : state) window->grid->repaint();
  ReportPaints(state, paints);
}
BENCHMARK(BM_Stock_FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
