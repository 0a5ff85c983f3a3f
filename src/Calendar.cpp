#include "Calendar.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/LongDates.h"
#include "platform/ScopedValue.h"
#include "platform/Services.h"
#include "platform/Strings.h"

TCalendar::TCalendar(TComponent* owner) : TCustomGrid(owner) {
  useCurrentDate_ = true;
  SetFixedCols(0);
  SetFixedRows(1);
  SetColCount(7);
  SetRowCount(7);
  SetScrollBars(TScrollStyle::None);
  SetOptions(TGridOption::FixedVertLine | TGridOption::FixedHorzLine | TGridOption::VertLine |
             TGridOption::HorzLine | TGridOption::DrawFocusSelected);
  selectedDate_ = Date();
  RefreshLayout();
}

void TCalendar::SetSelectedDate(DateValue date) {
  // Anything else could not be split into a date, and the layout would fail
  // after the value was stored.
  if (!std::isfinite(date) || date < MinDateValue || date >= MaxDateValue + 1) return;
  selectedDate_ = date;
  RefreshLayout();
  DateChanged();
}

void TCalendar::SetDatePart(int index, int value) {
  if (value <= 0) return;
  int year = 0, month = 0, day = 0;
  DecodeDate(selectedDate_, year, month, day);
  switch (index) {
    case 1:
      if (value == year) return;
      year = value;
      break;
    case 2:
      if (value > 12 || value == month) return;
      month = value;
      break;
    case 3:
      if (value > ShownMonthLength() || value == day) return;
      day = value;
      break;
    default: return;
  }
  // Throws for a date that does not exist, before anything is stored.
  const DateValue date = EncodeDate(year, month, day);
  selectedDate_ = date;
  useCurrentDate_ = false;
  RefreshLayout();
  DateChanged();
}

void TCalendar::SetStartOfWeek(TDayOfWeek day) {
  if (day > 6 || day == startOfWeek_) return;
  startOfWeek_ = day;
  RefreshLayout();
}

void TCalendar::SetUseCurrentDate(bool use) {
  if (use == useCurrentDate_) return;
  useCurrentDate_ = use;
  if (!use) return;
  selectedDate_ = Date();
  RefreshLayout();
}

// February's extra day comes from YearIsLeap, so that an override of the
// rule reaches every length the calendar uses.
int TCalendar::MonthLength(int year, int month) const {
  return CommonYearMonthLength(month) + (month == 2 && YearIsLeap(year) ? 1 : 0);
}

// The date is split anew, once for both parts it needs.
int TCalendar::ShownMonthLength() const {
  int year = 0, month = 0, day = 0;
  DecodeDate(selectedDate_, year, month, day);
  return MonthLength(year, month);
}

bool TCalendar::YearIsLeap(int year) const { return IsLeapYear(year); }

void TCalendar::RefreshLayout() {
  // Cleared again even when the layout fails.
  const TScopedValue inProgress(layoutInProgress_, true);
  int year = 0, month = 0, day = 0;
  DecodeDate(selectedDate_, year, month, day);
  const DateValue monthStart = EncodeDate(year, month, 1);
  // One more than the 1st's place in the week, the last place giving 0.
  const int p = (DayOfWeek(monthStart) - startOfWeek_ + 7) % 7;
  firstCellDay_ = p == 0 ? -5 : 2 - p;
  const int length = ShownMonthLength();
  const bool sameDays =
      laidOutMonth_ == monthStart && laidOutLength_ == length && laidOutStartOfWeek_ == startOfWeek_;
  const TCalendarCell cell = CellOf(day);
  if (cell.Col != Col() || cell.Row != Row() || Selection() != TGridRect{cell.Col, cell.Row, cell.Col, cell.Row})
    MoveCurrent(cell.Col, cell.Row, TSelectionAnchor::Move, TScrollIntoView::No);
  else if (!sameDays)
    CurrentCellRenamed();  // the same cell names another date now
  if (!sameDays) {
    // The header row shows the same names under a new month: only the days
    // are painted again.
    std::vector<std::string> header = HeaderCaptions();
    if (laidOutMonth_ && header == laidOutHeader_)
      InvalidateCells({0, 1, ColCount() - 1, RowCount() - 1});
    else
      Invalidate();
    laidOutHeader_ = std::move(header);
  }
  laidOutMonth_ = monthStart;
  laidOutLength_ = length;
  laidOutStartOfWeek_ = startOfWeek_;
}

std::vector<std::string> TCalendar::HeaderCaptions() const {
  std::vector<std::string> captions;
  captions.reserve(static_cast<std::size_t>(ColCount()));
  for (int col = 0; col < ColCount(); ++col) captions.push_back(CellCaption(col, 0));
  return captions;
}

int TCalendar::ColumnWeekday(int col) const { return ((col + startOfWeek_) % 7 + 7) % 7 + 1; }

std::optional<int> TCalendar::DayAt(int col, int row) const {
  if (row == 0) return std::nullopt;
  const int n = col + firstCellDay_ + 7 * (row - 1);
  if (n < 1 || n > ShownMonthLength()) return std::nullopt;
  return n;
}

TCalendarCell TCalendar::CellOf(int day) const {
  const int k = day - firstCellDay_;
  return {k % 7, k / 7 + 1};
}

std::string TCalendar::CellCaption(int col, int row) const {
  if (row == 0) return ShortDayName(ColumnWeekday(col));
  const std::optional<int> day = DayAt(col, row);
  return day ? IntToStr(*day) : std::string();
}

std::string TCalendar::AccessibleName() const { return MonthYearText(Year(), Month()); }

std::string TCalendar::CellAccessibleName(int col, int row) const {
  if (row == 0) return LongDayName(ColumnWeekday(col));
  const std::optional<int> day = DayAt(col, row);
  return day ? LongDateText(Year(), Month(), *day) : std::string();
}

std::string TCalendar::CellAccessibleText(int col, int row) const {
  return row == 0 ? CellAccessibleName(col, row) : CellCaption(col, row);
}

void TCalendar::DateChanged() {
  if (OnChange) OnChange(this);
}

void TCalendar::PaintCell(int col, int row, const TRect& rect, TGridDrawState) {
  TCanvas& canvas = Canvas();
  const std::string text = CellCaption(col, row);
  const int h = canvas.TextHeight(text);
  const int w = canvas.TextWidth(text);
  // Integer division truncates toward zero, which centres a text wider than
  // its cell by the same rule as a narrower one.
  const int x = rect.Left + (rect.Right - rect.Left - w) / 2;
  const int y = rect.Top + (rect.Bottom - rect.Top - h) / 2;
  canvas.TextRect(rect, x, y, text);
}

bool TCalendar::CanSelectCell(int col, int row) {
  if (!LayoutInProgress() && ReadOnly()) return false;
  // No cell outside the month; the header always shows its name.
  if (row != 0 && !DayAt(col, row)) return false;
  return TCustomGrid::CanSelectCell(col, row);
}

void TCalendar::CellClicked() {
  TCustomGrid::CellClicked();
  const std::string text = CellCaption(Col(), Row());
  if (!text.empty()) SetDay(StrToIntDef(text, 0));
}

void TCalendar::ClientResized(std::uint16_t width, std::uint16_t height) {
  const int lines = 6 * GridLineWidth();
  SetDefaultColWidth((int{width} - lines) / 7);
  SetDefaultRowHeight((int{height} - lines) / 7);
}
