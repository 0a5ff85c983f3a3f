#pragma once
// A seeded random walk through the real main window: every action is a
// complete user action (a press with its release) made of real Qt events,
// and after each one the window is checked against an independent model of
// the rules (WalkModel.h). A failing walk is cut down to the shortest list
// of actions that still fails.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Dates.h"

struct WalkAction {
  enum class Kind {
    ClickTab,     // a: tab index
    TabKey,       // a: Qt key, sent to the tab strip
    TypeYear,     // text: characters typed into the year field
    KeyYear,      // a: Qt key, b: 1 with Ctrl
    PasteYear,    // text: the clipboard; b: 1 replaces the whole text
    ClickButton,  // a: 1 up, 0 down
    HoldButton,   // a: 1 up, 0 down; b: repeats to wait for
    ClickCell,    // a, b: column, row
    DragCells,    // from (a, b) to (c, d)
    DoubleClickCell,
    GridKey,      // a: Qt key, b: 1 with Ctrl
    Wheel,        // a: notches, positive = up
    TypeWeekday,  // text typed into the weekday box; empty: a Backspace
    Resize,       // a x b: the window's new client size
    FocusNext,    // Tab on the focused control
  };
  Kind kind = Kind::ClickTab;
  int a = 0, b = 0, c = 0, d = 0;
  std::string text;

  std::string Describe() const;
};

// The actions of one walk, drawn from a seed.
std::vector<WalkAction> MakeWalk(std::uint64_t seed, int count);

// "Today" of a walk, drawn from the same seed: often a day that is hard on
// the rules (29 February, the ends of the range, the 31st).
DateValue WalkToday(std::uint64_t seed);

struct WalkFailure {
  std::size_t action = 0;  // index of the action after which a check failed
  std::string what;
};

struct WalkFigures {
  std::size_t actions = 0;
  std::size_t checks = 0;  // single invariant checks made
  std::size_t boxes = 0;   // error boxes that appeared (all predicted)
  std::size_t dateChanges = 0;
};

// Runs the actions on a freshly built main window under that today; stops at
// the first failed check.
std::optional<WalkFailure> RunWalk(DateValue today, const std::vector<WalkAction>& actions,
                                   WalkFigures* figures = nullptr);

// The shortest list found (delta debugging) that still fails, from a list
// that fails.
std::vector<WalkAction> ShrinkWalk(DateValue today, std::vector<WalkAction> actions);
