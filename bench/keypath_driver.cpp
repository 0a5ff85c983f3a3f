// Drives one user action on the real main window a number of rounds, for
// callgrind to count what a key press costs inside the program. The rounds
// between KeypathMeasureBegin and KeypathMeasureEnd make a callgrind dump of
// their own; bench/keypath-counts runs this and reads that dump.
//
//   bench_keypath day|month|year [rounds=20] [--a11y]
//
// day: Right then Left on the calendar grid; month: Right then Left on the
// tab strip; year: Up then Down in the year field. Each press is followed
// by the event round that finishes its repaint.
#include <QAccessible>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AccessibilitySwitch.h"
#include "Interaction.h"
#include "Unit1.h"
#include "ServicesTestAccess.h"
#include "platform/Application.h"
#include "platform/Program.h"
#include "platform/Dates.h"
#include "platform/Services.h"
#include "platform/peers/ControlWidgets.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind's header no dump is made; the script says so.
#define CALLGRIND_DUMP_STATS_AT(what) ((void)0)
#endif

// Out of line and unmangled, so that they stand out in callgrind's output.
// The measured rounds go into a dump of their own: set-up and warm-up are
// dumped before them, teardown after. Toggling collection would not do, as
// callgrind counts calls even while it collects no cost.
extern "C" __attribute__((noinline)) void KeypathMeasureBegin() {
  CALLGRIND_DUMP_STATS_AT("keypath set-up");
}
extern "C" __attribute__((noinline)) void KeypathMeasureEnd() {
  CALLGRIND_DUMP_STATS_AT("keypath measured rounds");
}

namespace {

struct Action {
  const char* name;
  QWidget* (*target)(TForm1&);
  Qt::Key forward, back;
  int (*value)(TForm1&);  // what the forward press changes
  int before, after;      // its value at rest and after the forward press
};

// 15 March 2024 is pinned below: every neighbour day, month and year exists.
const Action kActions[] = {
    {"day", [](TForm1& f) { return WidgetOf(*f.Calendar1); }, Qt::Key_Right, Qt::Key_Left,
     [](TForm1& f) { return f.Calendar1->Day(); }, 15, 16},
    {"month", [](TForm1& f) { return WidgetOf(*f.TabControl1); }, Qt::Key_Right, Qt::Key_Left,
     [](TForm1& f) { return f.Calendar1->Month(); }, 3, 4},
    {"year", [](TForm1& f) { return WidgetOf(*f.SpinEdit1); }, Qt::Key_Up, Qt::Key_Down,
     [](TForm1& f) { return f.Calendar1->Year(); }, 2024, 2025},
};

int Usage() {
  std::fprintf(stderr, "usage: bench_keypath day|month|year [rounds] [--a11y]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const Action* action = nullptr;
  int rounds = 20;
  bool a11y = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--a11y") {
      a11y = true;
      continue;
    }
    bool known = false;
    for (const Action& a : kActions)
      if (arg == a.name) action = &a, known = true;
    if (known) continue;
    char* end = nullptr;
    const long n = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || n < 1 || n > 100000) return Usage();
    rounds = static_cast<int>(n);
  }
  if (!action) return Usage();

  TProgram program(argv[0]);
  // As if assistive technology listened from the start.
  if (a11y && !SetAccessibilityActive(true)) {
    std::fprintf(stderr, "bench_keypath: accessibility could not be made active\n");
    return 1;
  }

  TServicesTestAccess().SetTodayProvider([] { return EncodeDate(2024, 3, 15); });
  auto form = std::make_unique<TForm1>(nullptr);
  ShowAndSettle(WidgetOf(*form));
  QWidget* target = action->target(*form);
  target->setFocus();
  FinishRepaint();

  // One round: forward, repainted; back, repainted. The values seen are
  // only read in the measured region (a date split each) and checked after.
  std::vector<int> seen(static_cast<std::size_t>(2 * (rounds + 2)));
  std::size_t at = 0;
  const auto round = [&] {
    QTest::keyClick(target, action->forward);
    FinishRepaint();
    seen[at++] = action->value(*form);
    QTest::keyClick(target, action->back);
    FinishRepaint();
    seen[at++] = action->value(*form);
  };
  // Warm-up rounds, unmeasured: first-use costs (glyph caches, accessible
  // interfaces made on demand) belong to no single press.
  round();
  round();

  KeypathMeasureBegin();
  for (int i = 0; i < rounds; ++i) round();
  KeypathMeasureEnd();

  for (std::size_t i = 0; i < at; ++i) {
    const int expected = i % 2 == 0 ? action->after : action->before;
    if (seen[i] != expected) {
      std::fprintf(stderr, "bench_keypath: %s press %zu gave %d, expected %d\n", action->name, i, seen[i], expected);
      return 1;
    }
  }
  std::printf("%s: %d rounds, %d key presses measured%s\n", action->name, rounds, 2 * rounds,
              a11y ? ", accessibility active" : "");
  form.reset();
  TServicesTestAccess().SetTodayProvider(nullptr);
  return 0;
}
