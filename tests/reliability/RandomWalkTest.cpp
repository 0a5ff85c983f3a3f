// The random walk through the real main window (Walk.h). Each seed starts on
// its own "today"; KALENDAR_WALK_SEED and KALENDAR_WALK_ACTIONS replay one
// walk, for instance a failing one, by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "Walk.h"
#include "ServicesTestAccess.h"
#include "platform/SpinEdit.h"
#include "platform/Application.h"
#include "platform/Services.h"

namespace {

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

class RandomWalk : public testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomWalk, HoldsEveryInvariant) {
  const auto seed = static_cast<std::uint64_t>(EnvInt("KALENDAR_WALK_SEED", static_cast<int>(GetParam())));
  const int count = EnvInt("KALENDAR_WALK_ACTIONS", 20000);
  // Held buttons repeat within milliseconds, so holds cost little time.
  TServicesTestAccess().SetRepeatDelays(2, 1);
  struct Restore {
    ~Restore() { TServicesTestAccess().SetRepeatDelays(400, 100); }
  } restore;
  const DateValue today = WalkToday(seed);
  int y = 0, m = 0, d = 0;
  DecodeDate(today, y, m, d);
  const std::vector<WalkAction> actions = MakeWalk(seed, count);

  WalkFigures figures;
  const auto start = std::chrono::steady_clock::now();
  const auto failure = RunWalk(today, actions, &figures);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("walk seed %llu from %04d-%02d-%02d: %zu actions, %zu checks, %zu error boxes, %zu date changes, %.1f s\n",
              static_cast<unsigned long long>(seed), y, m, d, figures.actions, figures.checks, figures.boxes,
              figures.dateChanges, seconds);
  if (failure) {
    const std::vector<WalkAction> shortest = ShrinkWalk(today, actions);
    std::string list;
    for (const WalkAction& action : shortest) list += "  " + action.Describe() + "\n";
    const auto again = RunWalk(today, shortest);
    FAIL() << "seed " << seed << " from " << y << '-' << m << '-' << d << ": after action " << failure->action
           << " (" << actions[failure->action].Describe() << "): " << failure->what << "\nthe shortest list that fails ("
           << shortest.size() << " actions, " << (again ? again->what : std::string("no longer fails")) << "):\n"
           << list;
  }
}

// 29 February 2024, 31 December 9999, 1 January 1, a 31st, any day.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, testing::Values(10, 11, 12, 13, 14));

}  // namespace
