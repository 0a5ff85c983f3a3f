// What the user does to the grid: keys, the wheel and the left button, each
// turned into a move of the current cell and a click.
#include <algorithm>
#include <cstdlib>

#include "platform/CustomGrid.h"

namespace {

// Shift extends a range selection only where the grid has one.
TSelectionAnchor AnchorFor(TShift shift, TGridOptions options) {
  return Has(shift, TShift::Shift) && Has(options, TGridOption::RangeSelect) ? TSelectionAnchor::Keep
                                                                             : TSelectionAnchor::Move;
}

}  // namespace

void TCustomGrid::KeyDown(TKey& key, TShift shift) {
  TWinControl::KeyDown(key, shift);
  if (!key) return;
  const bool ctrl = Has(shift, TShift::Ctrl);
  const int forward = UseRightToLeftAlignment() ? -1 : 1;
  int col = col_, row = row_;
  switch (key) {
    case VK_LEFT: col -= forward; break;
    case VK_RIGHT: col += forward; break;
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_HOME:
      col = fixedCols_;
      if (ctrl) row = fixedRows_;
      break;
    case VK_END:
      col = colCount_ - 1;
      if (ctrl) row = rowCount_ - 1;
      break;
    case VK_PRIOR: row -= PageStep(); break;
    case VK_NEXT: row += PageStep(); break;
    default: return;
  }
  // Taken even when the step goes nowhere, so the parent never sees it.
  key = 0;
  UserStep(col, row, shift);
}

int TCustomGrid::PageStep() const { return std::max(1, VisibleRowCount() - 1); }

void TCustomGrid::UserStep(int col, int row, TShift shift) {
  col = std::clamp(col, fixedCols_, colCount_ - 1);
  row = std::clamp(row, fixedRows_, rowCount_ - 1);
  const int oldCol = col_, oldRow = row_;
  if (col != col_ || row != row_) {
    MoveCurrent(col, row, AnchorFor(shift, options_), TScrollIntoView::Yes);
    CellClicked();
  }
  // Past the edge, or onto a cell the grid refused.
  if (col_ == oldCol && row_ == oldRow) MoveRefused.Raise();
}

void TCustomGrid::Wheel(int delta) {
  if (delta == 0) return;
  // A turn the other way starts afresh; high-resolution wheels send parts
  // of a notch, which add up.
  if ((wheelDelta_ > 0) != (delta > 0)) wheelDelta_ = 0;
  wheelDelta_ += delta;
  const int notches = wheelDelta_ / 120;
  wheelDelta_ %= 120;
  // More notches than rows cannot take the cell further.
  const int steps = std::min(std::abs(notches), rowCount_);
  for (int i = 0; i < steps; ++i) UserStep(col_, notches > 0 ? row_ - 1 : row_ + 1, TShift::None);
}

void TCustomGrid::MouseDown(int x, int y, TShift shift) {
  if (CanFocus() && !Focused()) SetFocus();
  int col = 0, row = 0;
  if (!MouseToCell(x, y, col, row) || col < fixedCols_ || row < fixedRows_) return;
  tracking_ = true;
  trackCol_ = col;
  trackRow_ = row;
  MoveCurrent(col, row, AnchorFor(shift, options_), TScrollIntoView::Yes);
}

void TCustomGrid::ClickCell(int col, int row) {
  if (col < fixedCols_ || row < fixedRows_ || col >= colCount_ || row >= rowCount_) return;
  MoveCurrent(col, row, TSelectionAnchor::Move, TScrollIntoView::Yes);
  CellClicked();
}

void TCustomGrid::MouseMove(int x, int y) {
  if (!tracking_) return;
  int col = 0, row = 0;
  if (!MouseToCell(x, y, col, row) || col < fixedCols_ || row < fixedRows_) {
    trackCol_ = trackRow_ = -1;
    return;
  }
  if (col == trackCol_ && row == trackRow_) return;
  trackCol_ = col;
  trackRow_ = row;
  MoveCurrent(col, row, TSelectionAnchor::Keep, TScrollIntoView::Yes);
}

void TCustomGrid::MouseUp() {
  if (!tracking_) return;
  tracking_ = false;
  CellClicked();
}

void TCustomGrid::DoubleClicked() {
  tracking_ = false;
  DblClick();
}
