#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace {

// Who is told of a raise, when observers come and go during it: one that
// subscribes meanwhile is told next time; one cancelled meanwhile, by an
// earlier observer of the same raise (its owner destroyed, say), is not
// told at all, since what it would touch may be gone.
TEST(Signal, ARaiseTellsTheObserversSubscribedAndStillSubscribed) {
  TSignal<int> changed;
  std::vector<std::string> told;
  std::unique_ptr<TSubscription> second;
  TSubscription late;
  TSubscription first = changed.Subscribe([&](int n) {
    told.push_back("first " + std::to_string(n));
    second.reset();  // the second observer's owner goes
    if (!late.Active()) late = changed.Subscribe([&](int m) { told.push_back("late " + std::to_string(m)); });
  });
  second =
      std::make_unique<TSubscription>(changed.Subscribe([&](int n) { told.push_back("second " + std::to_string(n)); }));
  TSubscription third = changed.Subscribe([&](int n) { told.push_back("third " + std::to_string(n)); });

  changed.Raise(1);
  EXPECT_EQ(told, (std::vector<std::string>{"first 1", "third 1"}));
  told.clear();
  changed.Raise(2);
  EXPECT_EQ(told, (std::vector<std::string>{"first 2", "third 2", "late 2"}));
  told.clear();
  first.Cancel();
  changed.Raise(3);
  EXPECT_EQ(told, (std::vector<std::string>{"third 3", "late 3"}));
}

// A subscription may outlive its signal, and an observer may cancel itself.
TEST(Signal, EitherSideMayGoFirst) {
  TSubscription outliving;
  {
    TSignal<> gone;
    outliving = gone.Subscribe([] {});
  }
  outliving.Cancel();  // nothing to reach
  TSignal<> changed;
  int calls = 0;
  TSubscription self;
  self = changed.Subscribe([&] {
    ++calls;
    self.Cancel();
  });
  changed.Raise();
  changed.Raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
