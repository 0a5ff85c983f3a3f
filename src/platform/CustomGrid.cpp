#include "platform/CustomGrid.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/accessibility/AccessibleGrid.h"
#include "platform/Exceptions.h"
#include "platform/qt/CustomGridHost.h"

// Where each shown column and row starts, left to right and top to bottom
// (mirrored afterwards for right to left); -1 for those scrolled away.
struct TCustomGrid::Geometry {
  std::vector<int> colX, rowY;
  int colWidth = 0, rowHeight = 0;
  int clientWidth = 0, clientHeight = 0;
  bool rightToLeft = false;
  std::vector<int> vertLine, horzLine;  // width of the line after each column / row

  TRect Mirror(TRect r) const {
    if (!rightToLeft) return r;
    return {clientWidth - r.Right, r.Top, clientWidth - r.Left, r.Bottom};
  }
};

namespace {

[[noreturn]] void ThrowIndexError() { throw Exception("Grid index out of range"); }

std::uint16_t ToSize(int value) {
  return static_cast<std::uint16_t>(std::clamp(value, 0, int{std::numeric_limits<std::uint16_t>::max()}));
}

}  // namespace

TCustomGrid::TCustomGrid(TComponent* owner) : TWinControl(owner, new CustomGridHost) { SetColor(clWindow); }

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::SetColCount(int count) {
  count = std::max(count, 1);
  if (count == colCount_) return;
  colCount_ = count;
  if (fixedCols_ >= colCount_) fixedCols_ = colCount_ - 1;
  ClampCurrent();
}

void TCustomGrid::SetRowCount(int count) {
  count = std::max(count, 1);
  if (count == rowCount_) return;
  rowCount_ = count;
  if (fixedRows_ >= rowCount_) fixedRows_ = rowCount_ - 1;
  ClampCurrent();
}

void TCustomGrid::SetFixedCols(int count) {
  // At least one column must stay free to hold the current cell.
  if (count < 0 || count >= colCount_ || count == fixedCols_) return;
  fixedCols_ = count;
  leftCol_ = fixedCols_;
  ClampCurrent();
}

void TCustomGrid::SetFixedRows(int count) {
  if (count < 0 || count >= rowCount_ || count == fixedRows_) return;
  fixedRows_ = count;
  topRow_ = fixedRows_;
  ClampCurrent();
}

void TCustomGrid::ClampCurrent() {
  const auto clampCol = [this](int c) { return std::clamp(c, fixedCols_, colCount_ - 1); };
  const auto clampRow = [this](int r) { return std::clamp(r, fixedRows_, rowCount_ - 1); };
  col_ = clampCol(col_);
  row_ = clampRow(row_);
  anchorCol_ = clampCol(anchorCol_);
  anchorRow_ = clampRow(anchorRow_);
  leftCol_ = clampCol(leftCol_);
  topRow_ = clampRow(topRow_);
  Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions options) {
  if (options == options_) return;
  options_ = options;
  if (!Has(options_, TGridOption::RangeSelect)) {
    anchorCol_ = col_;
    anchorRow_ = row_;
  }
  Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int width) {
  if (width == defaultColWidth_) return;
  defaultColWidth_ = width;
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int height) {
  if (height == defaultRowHeight_) return;
  defaultRowHeight_ = height;
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int width) {
  if (width < 0 || width == gridLineWidth_) return;
  gridLineWidth_ = width;
  Invalidate();
}

void TCustomGrid::SetFixedColor(TColor color) {
  if (color == fixedColor_) return;
  fixedColor_ = color;
  Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool on) {
  if (on == defaultDrawing_) return;
  defaultDrawing_ = on;
  Invalidate();
}

void TCustomGrid::SetBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  Invalidate();
  NotifyClientSize();
}

void TCustomGrid::Ctl3DChanged() {
  Invalidate();
  NotifyClientSize();
}

TGridRect TCustomGrid::Selection() const {
  return {std::min(col_, anchorCol_), std::min(row_, anchorRow_), std::max(col_, anchorCol_),
          std::max(row_, anchorRow_)};
}

int TCustomGrid::BorderWidth() const {
  if (borderStyle_ == TBorderStyle::None) return 0;
  return Ctl3D() ? 2 : 1;
}

int TCustomGrid::ClientWidth() const { return Widget() ? std::max(0, Widget()->width() - 2 * BorderWidth()) : 0; }

int TCustomGrid::ClientHeight() const {
  return Widget() ? std::max(0, Widget()->height() - 2 * BorderWidth()) : 0;
}

bool TCustomGrid::UseRightToLeftAlignment() const { return Widget() && Widget()->isRightToLeft(); }

TCustomGrid::Geometry TCustomGrid::Layout() const {
  Geometry g;
  g.clientWidth = ClientWidth();
  g.clientHeight = ClientHeight();
  g.rightToLeft = UseRightToLeftAlignment();
  // Sizes below zero draw as nothing.
  g.colWidth = std::max(0, defaultColWidth_);
  g.rowHeight = std::max(0, defaultRowHeight_);
  const auto lineAfter = [this](bool fixed, TGridOption fixedLine, TGridOption line) {
    return Has(options_, fixed ? fixedLine : line) ? gridLineWidth_ : 0;
  };
  const auto place = [](std::vector<int>& at, const std::vector<int>& lines, int fixed, int first, int size,
                        int limit) {
    int pos = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
      const int index = static_cast<int>(i);
      if (index >= fixed && index < first) continue;
      if (pos >= limit && index >= fixed) break;
      at[i] = pos;
      pos += size + lines[i];
    }
  };
  g.colX.assign(static_cast<std::size_t>(colCount_), -1);
  g.rowY.assign(static_cast<std::size_t>(rowCount_), -1);
  for (int c = 0; c < colCount_; ++c)
    g.vertLine.push_back(lineAfter(c < fixedCols_, TGridOption::FixedVertLine, TGridOption::VertLine));
  for (int r = 0; r < rowCount_; ++r)
    g.horzLine.push_back(lineAfter(r < fixedRows_, TGridOption::FixedHorzLine, TGridOption::HorzLine));
  place(g.colX, g.vertLine, fixedCols_, leftCol_, g.colWidth, g.clientWidth);
  place(g.rowY, g.horzLine, fixedRows_, topRow_, g.rowHeight, g.clientHeight);
  return g;
}

TRect TCustomGrid::CellRect(int col, int row) const {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
  const Geometry g = Layout();
  const int x = g.colX[static_cast<std::size_t>(col)];
  const int y = g.rowY[static_cast<std::size_t>(row)];
  if (x < 0 || y < 0) return {};
  return g.Mirror({x, y, x + g.colWidth, y + g.rowHeight});
}

bool TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const {
  const Geometry g = Layout();
  if (x < 0 || y < 0 || x >= g.clientWidth || y >= g.clientHeight) return false;
  if (g.rightToLeft) x = g.clientWidth - 1 - x;
  // A cell owns the grid line after it.
  const auto find = [](const std::vector<int>& at, const std::vector<int>& lines, int size, int p) {
    for (std::size_t i = 0; i < at.size(); ++i)
      if (at[i] >= 0 && p >= at[i] && p < at[i] + size + lines[i]) return static_cast<int>(i);
    return -1;
  };
  col = find(g.colX, g.vertLine, g.colWidth, x);
  row = find(g.rowY, g.horzLine, g.rowHeight, y);
  return col >= 0 && row >= 0;
}

int TCustomGrid::VisibleRowCount() const {
  const Geometry g = Layout();
  int count = 0;
  for (int r = topRow_; r < rowCount_; ++r) {
    const int y = g.rowY[static_cast<std::size_t>(r)];
    if (y < 0 || y + g.rowHeight > g.clientHeight) break;
    ++count;
  }
  return count;
}

int TCustomGrid::VisibleColCount() const {
  const Geometry g = Layout();
  int count = 0;
  for (int c = leftCol_; c < colCount_; ++c) {
    const int x = g.colX[static_cast<std::size_t>(c)];
    if (x < 0 || x + g.colWidth > g.clientWidth) break;
    ++count;
  }
  return count;
}

void TCustomGrid::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  NotifyClientSize();
}

void TCustomGrid::NotifyClientSize() {
  const int width = ClientWidth();
  const int height = ClientHeight();
  if (width == notifiedWidth_ && height == notifiedHeight_) return;
  notifiedWidth_ = width;
  notifiedHeight_ = height;
  ClientResized(ToSize(width), ToSize(height));
}

void TCustomGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show) {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) ThrowIndexError();
  if (!CanSelectCell(col, row)) return;
  const TGridRect before = Selection();
  const int oldCol = col_, oldRow = row_;
  col_ = col;
  row_ = row;
  if (moveAnchor || !Has(options_, TGridOption::RangeSelect)) {
    anchorCol_ = col;
    anchorRow_ = row;
  }
  if (show) ScrollIntoView(col, row);
  InvalidateCells(before);
  InvalidateCells(Selection());
  // Also when the cell stays: what it holds may have changed with it.
  AccessibleCurrentCellMoved(*this, oldCol, oldRow);
}

void TCustomGrid::ScrollIntoView(int col, int row) {
  const int oldLeft = leftCol_, oldTop = topRow_;
  if (row >= fixedRows_) {
    if (row < topRow_) topRow_ = row;
    const int rows = std::max(1, VisibleRowCount());
    if (row >= topRow_ + rows) topRow_ = row - rows + 1;
  }
  if (col >= fixedCols_) {
    if (col < leftCol_) leftCol_ = col;
    const int cols = std::max(1, VisibleColCount());
    if (col >= leftCol_ + cols) leftCol_ = col - cols + 1;
  }
  if (leftCol_ != oldLeft || topRow_ != oldTop) Invalidate();
}

void TCustomGrid::InvalidateCells(const TGridRect& cells) {
  QWidget* widget = Widget();
  // A hidden widget is painted whole when it is shown.
  if (!widget || !widget->isVisible()) return;
  const int border = BorderWidth();
  for (int r = cells.Top; r <= cells.Bottom; ++r)
    for (int c = cells.Left; c <= cells.Right; ++c) {
      const TRect rect = CellRect(c, r);
      // The focus frame and the lines around it go with the cell.
      if (!rect.IsEmpty())
        widget->update(rect.Left + border - 1, rect.Top + border - 1, rect.Width() + 2 + gridLineWidth_,
                       rect.Height() + 2 + gridLineWidth_);
    }
}

bool TCustomGrid::CanSelectCell(int, int) { return true; }

std::string TCustomGrid::AccessibleName() const { return {}; }

std::string TCustomGrid::CellAccessibleName(int, int) const { return {}; }

void TCustomGrid::PaintCell(int, int, const TRect&, TGridDrawState) {}

void TCustomGrid::CellClicked() { Click(); }

void TCustomGrid::ClientResized(std::uint16_t, std::uint16_t) {}

TCanvas& TCustomGrid::Canvas() const {
  if (!canvas_) throw Exception("Canvas does not allow drawing");
  return *canvas_;
}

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
  if (col == col_ && row == row_) return;
  const bool extend = Has(shift, TShift::Shift) && Has(options_, TGridOption::RangeSelect);
  MoveCurrent(col, row, !extend, true);
  CellClicked();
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
  const bool extend = Has(shift, TShift::Shift) && Has(options_, TGridOption::RangeSelect);
  MoveCurrent(col, row, !extend, true);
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
  MoveCurrent(col, row, false, true);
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

void TCustomGrid::PaintBorder(TCanvas& canvas, int width, int height) {
  const int border = BorderWidth();
  if (border == 0) return;
  // Sunken: the outer ring in the shadow colours, the inner one darker.
  if (border == 2) {
    canvas.Bevel({0, 0, width, height}, clBtnShadow, clBtnHighlight);
    canvas.Bevel({1, 1, width - 1, height - 1}, clBlack, clBtnFace);
  } else {
    canvas.Bevel({0, 0, width, height}, clBlack, clBlack);
  }
}

void TCustomGrid::Paint(TCanvas& canvas) {
  struct Scope {
    TCanvas*& slot;
    ~Scope() { slot = nullptr; }
  } scope{canvas_};
  canvas_ = &canvas;

  const Geometry g = Layout();
  canvas.Brush = {Color(), TBrushStyle::Solid};
  canvas.FillRect({0, 0, g.clientWidth, g.clientHeight});

  const bool focused = Focused();
  const TGridRect selection = Selection();
  const bool raised = Ctl3D() && Has(options_, TGridOption::FixedVertLine) && Has(options_, TGridOption::FixedHorzLine);
  const TColor cellLine = Color() == clSilver ? clGray : clSilver;
  for (int r = 0; r < rowCount_; ++r) {
    const int y = g.rowY[static_cast<std::size_t>(r)];
    if (y < 0) continue;
    for (int c = 0; c < colCount_; ++c) {
      const int x = g.colX[static_cast<std::size_t>(c)];
      if (x < 0) continue;
      const TRect cell{x, y, x + g.colWidth, y + g.rowHeight};
      const TRect rect = g.Mirror(cell);
      const bool fixed = c < fixedCols_ || r < fixedRows_;
      const bool focusedCell = focused && !fixed && c == col_ && r == row_;
      const bool selected = !fixed && selection.Contains(c, r);
      const bool highlight = selected && (Has(options_, TGridOption::DrawFocusSelected) || !focusedCell);
      TGridDrawState state = TGridDrawState::None;
      if (selected) state = state | TGridDrawState::Selected;
      if (focusedCell) state = state | TGridDrawState::Focused;
      if (fixed) state = state | TGridDrawState::Fixed;

      TFont font = Font();
      if (highlight) font.Color = clHighlightText;
      if (defaultDrawing_) {
        canvas.Font = font;
        canvas.Brush = {highlight ? clHighlight : fixed ? fixedColor_ : Color(), TBrushStyle::Solid};
        canvas.FillRect(rect);
      }
      PaintCell(c, r, rect, state);
      if (defaultDrawing_ && fixed && raised) canvas.Bevel(rect, clBtnHighlight, clBtnShadow);
      if (defaultDrawing_ && focusedCell) {
        canvas.Font = font;
        canvas.DrawFocusRect(rect);
      }

      // The lines after the cell, in the colour of the cell's kind.
      const int vert = g.vertLine[static_cast<std::size_t>(c)];
      const int horz = g.horzLine[static_cast<std::size_t>(r)];
      canvas.Brush = {fixed ? clBlack : cellLine, TBrushStyle::Solid};
      if (vert > 0) canvas.FillRect(g.Mirror({cell.Right, cell.Top, cell.Right + vert, cell.Bottom + horz}));
      if (horz > 0) canvas.FillRect(g.Mirror({cell.Left, cell.Bottom, cell.Right, cell.Bottom + horz}));
    }
  }
}
