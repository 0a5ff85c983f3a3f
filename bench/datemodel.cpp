// The date model at scale: every month from year 1 to 9999 under all seven
// week starts, laid out by the calendar itself (SelectedDate written, so
// RefreshLayout runs, then the 49 cell texts read, each read splitting the
// date anew), beside the same 49 texts computed directly with the standard
// library's calendar types.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <chrono>
#include <memory>
#include <string>

#include "Calendar.h"
#include "platform/Services.h"

namespace {

using namespace std::chrono;

// The day of each month shown: it varies, so the current cell moves about.
int ShownDay(int year, int month) { return 1 + (year + month) % 28; }

// A cheap fold of every text, so that none can be skipped; the same on both
// sides.
inline void Fold(std::uint64_t& sum, const std::string& text) {
  sum = sum * 31 + text.size() + (text.empty() ? 0u : static_cast<unsigned char>(text.back()));
}

struct Reference {
  std::array<std::string, 8> names;  // by weekday number, 1 = Sunday

  Reference() {
    for (int day = 1; day <= 7; ++day) names[static_cast<std::size_t>(day)] = ShortDayName(day);
  }

  // The 49 texts of one month, row by row.
  template <class Sink>
  void Month(int y, int m, int startOfWeek, Sink&& sink) const {
    const year_month ym{year{y}, month{static_cast<unsigned>(m)}};
    const unsigned first = weekday{sys_days{ym / 1}}.c_encoding();  // 0 = Sunday
    const int firstCell = 1 - static_cast<int>((first + 7 - static_cast<unsigned>(startOfWeek)) % 7);
    const int length = static_cast<int>(static_cast<unsigned>((ym / std::chrono::last).day()));
    for (int col = 0; col < 7; ++col) sink(names[static_cast<std::size_t>((col + startOfWeek) % 7 + 1)]);
    char digits[4];
    for (int cell = 0; cell < 42; ++cell) {
      const int n = firstCell + cell;
      if (n < 1 || n > length) {
        sink(std::string());
      } else {
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        sink(std::string(digits, end));
      }
    }
  }
};

template <class Sink>
void CalendarMonth(TCalendar& calendar, int y, int m, Sink&& sink) {
  calendar.SetSelectedDate(EncodeDate(y, m, ShownDay(y, m)));
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 7; ++col) sink(calendar.CellCaption(col, row));
}

// The bounds come from the run, so no loop can be folded away.
struct Range {
  int lastYear;
  int weekStarts;
  explicit Range(benchmark::State& state)
      : lastYear(static_cast<int>(state.range(0))), weekStarts(static_cast<int>(state.range(1))) {
    benchmark::DoNotOptimize(lastYear);
    benchmark::DoNotOptimize(weekStarts);
  }
  double Months() const { return 12.0 * lastYear * weekStarts; }
};

void PerMonth(benchmark::State& state, const Range& range) {
  state.counters["per_month"] =
      benchmark::Counter(range.Months(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DateModel_Calendar(benchmark::State& state) {
  const Range range(state);
  auto calendar = std::make_unique<TCalendar>(nullptr);

  // Untimed: every text must be the reference's, or the figures mean nothing.
  const Reference reference;
  for (int sow = 0; sow < range.weekStarts; ++sow) {
    calendar->SetStartOfWeek(static_cast<TDayOfWeek>(sow));
    for (int y = 1; y <= range.lastYear; ++y)
      for (int m = 1; m <= 12; ++m) {
        std::array<std::string, 49> expected;
        std::size_t i = 0;
        reference.Month(y, m, sow, [&](std::string text) { expected[i++] = std::move(text); });
        i = 0;
        bool same = true;
        CalendarMonth(*calendar, y, m, [&](const std::string& text) { same = same && text == expected[i++]; });
        if (!same) return state.SkipWithError("the calendar's texts differ from the reference");
      }
  }

  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (int sow = 0; sow < range.weekStarts; ++sow) {
      calendar->SetStartOfWeek(static_cast<TDayOfWeek>(sow));
      for (int y = 1; y <= range.lastYear; ++y)
        for (int m = 1; m <= 12; ++m) CalendarMonth(*calendar, y, m, [&](const std::string& text) { Fold(sum, text); });
    }
    benchmark::DoNotOptimize(sum);
  }
  PerMonth(state, range);
}
BENCHMARK(BM_DateModel_Calendar)->Args({9999, 7})->Unit(benchmark::kMillisecond);

void BM_DateModel_Reference(benchmark::State& state) {
  const Range range(state);
  const Reference reference;
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (int sow = 0; sow < range.weekStarts; ++sow)
      for (int y = 1; y <= range.lastYear; ++y)
        for (int m = 1; m <= 12; ++m) {
          // The day is split off as the calendar's layout must, then unused.
          benchmark::DoNotOptimize(ShownDay(y, m));
          reference.Month(y, m, sow, [&](const std::string& text) { Fold(sum, text); });
        }
    benchmark::DoNotOptimize(sum);
  }
  PerMonth(state, range);
}
BENCHMARK(BM_DateModel_Reference)->Args({9999, 7})->Unit(benchmark::kMillisecond);

}  // namespace
