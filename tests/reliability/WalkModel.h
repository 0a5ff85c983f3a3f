#pragma once
// What the main window must show, predicted from the rules alone: the
// calendar's date, the layout of its month, which day a cell stands for, and
// when the date error's box must appear. It knows nothing of the program's
// code; it is fed what the user did and which notifications the tab strip
// and the year field raised.

#include <string>

#include "ReferenceRules.h"

class WalkModel {
 public:
  WalkModel(int year, int month, int day) : y_(year), m_(month), d_(day), tab_(month - 1) {}

  int Year() const { return y_; }
  int Month() const { return m_; }
  int Day() const { return d_; }
  int Tab() const { return tab_; }
  int Boxes() const { return boxes_; }
  int Changes() const { return changes_; }
  bool TypedIntoWeekday() const { return typed_; }
  void TypedIntoWeekdayBox() { typed_ = true; }

  long long Ordinal() const { return *reference::Ordinal(y_, m_, d_); }
  int Weekday() const { return reference::Weekday(Ordinal()); }

  // The day that column 0 of week row 1 stands for; the week starts on Sunday.
  int FirstCellDay() const {
    const int w = reference::Weekday(*reference::Ordinal(y_, m_, 1));
    const int p = (w - 0 + 7) % 7;
    return p == 0 ? -5 : 2 - p;
  }
  int ColOf(int day) const { return (day - FirstCellDay()) % 7; }
  int RowOf(int day) const { return (day - FirstCellDay()) / 7 + 1; }
  // The day of a week cell, or 0 for an empty one (and for the header).
  int DayAt(int col, int row) const {
    if (row < 1 || row > 6 || col < 0 || col > 6) return 0;
    const int n = col + FirstCellDay() + 7 * (row - 1);
    return n >= 1 && n <= reference::MonthLength(y_, m_) ? n : 0;
  }

  // The user selected tab index i.
  void TabSelected(int i) {
    tab_ = i;
    SetMonth(i + 1);
  }

  // The year field's text changed to text; returns whether a box follows.
  bool YearTextChanged(const std::string& text) {
    const int value = reference::ReadInt(text).value_or(0);
    if (value <= 0 || value == y_) return false;
    if (value > 9999 || (m_ == 2 && d_ == 29 && !reference::Leap(value))) {
      ++boxes_;
      return true;
    }
    y_ = value;
    Changed();
    return false;
  }

  // The grid made a day cell current and then reported the click.
  void DayChosen(int day) {
    if (day == 0 || day == d_) return;
    d_ = day;
    Changed();
  }

 private:
  void SetMonth(int month) {
    if (month < 1 || month > 12 || month == m_) return;
    if (d_ > reference::MonthLength(y_, month)) {
      ++boxes_;
      return;
    }
    m_ = month;
    Changed();
  }
  void Changed() {
    ++changes_;
    typed_ = false;
  }

  int y_, m_, d_;
  int tab_;
  int boxes_ = 0;
  int changes_ = 0;
  bool typed_ = false;
};
