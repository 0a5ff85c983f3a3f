#pragma once
// The month calendar control. It holds one date and shows that date's month
// on seven columns under a header row of weekday names; the selected day is
// the grid's current cell.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/CustomGrid.h"
#include "platform/Dates.h"

// First day of the week: 0 Sunday, 1 Monday ... 6 Saturday.
using TDayOfWeek = std::uint8_t;

// A cell of the calendar's grid.
struct TCalendarCell {
  int Col = 0;
  int Row = 0;
  bool operator==(const TCalendarCell&) const = default;
};

class TCalendar : public TCustomGrid {
 public:
  explicit TCalendar(TComponent* owner);

  DateValue SelectedDate() const { return selectedDate_; }
  // Always lays the month out again and raises OnChange, even for the date
  // already held. A value that is no date of 1 January 1 .. 31 December 9999
  // (not finite, or out of range) is refused silently.
  void SetSelectedDate(DateValue date);

  int Year() const { return GetDatePart(1); }
  void SetYear(int year) { SetDatePart(1, year); }
  int Month() const { return GetDatePart(2); }
  void SetMonth(int month) { SetDatePart(2, month); }
  int Day() const { return GetDatePart(3); }
  void SetDay(int day) { SetDatePart(3, day); }

  // A part of SelectedDate: 1 year, 2 month, 3 day; -1 for any other index.
  // Inline, so that a read of one part splits off only what it returns:
  // every read splits the date anew, a hundred times a layout.
  int GetDatePart(int index) const {
    int year = 0, month = 0, day = 0;
    DecodeDate(selectedDate_, year, month, day);
    switch (index) {
      case 1: return year;
      case 2: return month;
      case 3: return day;
      default: return -1;
    }
  }
  // Replaces one part and keeps the other two. Ignores a value <= 0, a month
  // above 12, a day beyond the shown month, the current value and an unknown
  // index; a date that cannot be built throws EConvertError before anything
  // changes.
  void SetDatePart(int index, int value);

  TDayOfWeek StartOfWeek() const { return startOfWeek_; }
  void SetStartOfWeek(TDayOfWeek day);  // values above 6 are refused
  bool UseCurrentDate() const { return useCurrentDate_; }
  void SetUseCurrentDate(bool use);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // The day number that column 0 of week row 1 stands for, -5 .. 1.
  int FirstCellDay() const { return firstCellDay_; }
  bool LayoutInProgress() const { return layoutInProgress_; }

  // Row 0: the weekday name of the column; rows 1..6: the day number, or
  // empty outside the month. Derived afresh on every call.
  std::string CellCaption(int col, int row) const;

  // The weekday a column stands for: 1 Sunday ... 7 Saturday.
  int ColumnWeekday(int col) const;
  // The day of the shown month that a cell stands for: none for the header
  // row and for the cells before the 1st and after the last day.
  std::optional<int> DayAt(int col, int row) const;
  // The cell that a day of the shown month stands in.
  TCalendarCell CellOf(int day) const;

  // What assistive technology reads: the shown month for the grid; for a
  // header cell its full weekday name, for a day its full date in Russian
  // ("пятница, 15 марта 2024 г."), nothing for an empty cell.
  std::string AccessibleName() const override;
  std::string CellAccessibleName(int col, int row) const override;
  // A day reads as its number when it is not the current one: a row of seven
  // full dates is long to hear.
  std::string CellAccessibleText(int col, int row) const override;

  virtual int MonthLength(int year, int month) const;
  virtual int ShownMonthLength() const;
  virtual bool YearIsLeap(int year) const;
  // Places day 1 in week row 1 and makes the selected day's cell current.
  virtual void RefreshLayout();

  TNotifyEvent OnChange;

 protected:
  virtual void DateChanged();

  void PaintCell(int col, int row, const TRect& rect, TGridDrawState state) override;
  bool CanSelectCell(int col, int row) override;
  void CellClicked() override;
  void ClientResized(std::uint16_t width, std::uint16_t height) override;

 private:
  DateValue selectedDate_ = 0;
  int firstCellDay_ = 1;
  bool readOnly_ = false;
  TDayOfWeek startOfWeek_ = 0;
  bool layoutInProgress_ = false;
  bool useCurrentDate_ = false;
  // What the last layout placed: the 1st of its month, the month's length
  // (an override of YearIsLeap may change it) and the week's start. While
  // they stay, every cell keeps its day and a layout repaints only the
  // cells whose highlight moves.
  std::optional<DateValue> laidOutMonth_;
  int laidOutLength_ = 0;
  TDayOfWeek laidOutStartOfWeek_ = 0;
  // The header row's captions as last painted whole: a new month under the
  // same names leaves the header as it is.
  std::vector<std::string> laidOutHeader_;

  std::vector<std::string> HeaderCaptions() const;
};
