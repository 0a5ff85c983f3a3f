// The grid's properties, its current cell and the one path that moves it.
// Its geometry, input and painting live in CustomGridGeometry.cpp,
// CustomGridInput.cpp and CustomGridPaint.cpp.
#include "platform/CustomGrid.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/peers/CustomGridHost.h"
#include "platform/services/CanvasDevice.h"
#include "platform/peers/ControlWidgets.h"

namespace {

[[noreturn]] void ThrowIndexError() { throw Exception("Grid index out of range"); }

// Brings a client size into the range ClientResized can carry: 70000 becomes 65535, where a bare
// cast would wrap it to 4464, and a negative value becomes 0.
std::uint16_t ToSize(int value) {
  return static_cast<std::uint16_t>(std::clamp(value, 0, int{std::numeric_limits<std::uint16_t>::max()}));
}

}  // namespace

// The grid's side of its peer's paint and mouse events.
class CustomGridReceiver final : public GridEvents {
 public:
  explicit CustomGridReceiver(TCustomGrid& grid) : grid_(grid) {}

  void Paint(QPainter& painter, const QPalette& palette, const QRegion& shown, int width, int height) override {
    TCanvas::Device device{painter, palette};
    TCanvas canvas(device);
    // The border is drawn in widget coordinates, before the origin moves to the client area's
    // corner. With a border of 2, widget point (2, 2) is then client point (0, 0), and the shown
    // region shifts by the same amount. The clip keeps the cells off the border.
    grid_.PaintBorder(canvas, width, height);
    const int border = grid_.BorderWidth();
    device.shown = shown.translated(-border, -border);
    painter.translate(border, border);
    painter.setClipRect(0, 0, grid_.ClientWidth(), grid_.ClientHeight());
    grid_.Paint(canvas);
  }
  int BorderWidth() const override { return grid_.BorderWidth(); }
  void MouseDown(int x, int y, TShift shift) override { grid_.MouseDown(x, y, shift); }
  void MouseMove(int x, int y) override { grid_.MouseMove(x, y); }
  void MouseUp() override { grid_.MouseUp(); }
  void DoubleClicked() override { grid_.DoubleClicked(); }
  void Wheel(int delta) override { grid_.Wheel(delta); }
  void Resized() override { grid_.NotifyClientSize(); }

 private:
  TCustomGrid& grid_;
};

TCustomGrid::TCustomGrid(TComponent* owner) : TWinControl(owner, TControlWidget{new CustomGridHost}) {
  static_cast<CustomGridHost*>(WidgetOf(*this))->gridEvents = std::make_unique<CustomGridReceiver>(*this);
  SetColor(clWindow);
}

TCustomGrid::~TCustomGrid() = default;

// A count below 1 becomes 1. The fixed columns are cut back before ClampCurrent, whose std::clamp
// ranges need fixedCols_ below colCount_: going from 5 columns with 3 fixed to 2 columns leaves 1
// fixed and moves the current cell to column 1.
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
  // Scrolls back to the first free column. Going from 3 fixed columns to 1 with leftCol_ still 3
  // would leave columns 1 and 2 scrolled out.
  leftCol_ = fixedCols_;
  ClampCurrent();
}

void TCustomGrid::SetFixedRows(int count) {
  if (count < 0 || count >= rowCount_ || count == fixedRows_) return;
  fixedRows_ = count;
  topRow_ = fixedRows_;
  ClampCurrent();
}

// After every change of a count or a fixed count: the geometry goes too.
void TCustomGrid::ClampCurrent() {
  const auto clampCol = [this](int c) { return std::clamp(c, fixedCols_, colCount_ - 1); };
  const auto clampRow = [this](int r) { return std::clamp(r, fixedRows_, rowCount_ - 1); };
  col_ = clampCol(col_);
  row_ = clampRow(row_);
  anchorCol_ = clampCol(anchorCol_);
  anchorRow_ = clampRow(anchorRow_);
  leftCol_ = clampCol(leftCol_);
  topRow_ = clampRow(topRow_);
  InvalidateGeometry();
  Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions options) {
  if (options == options_) return;
  options_ = options;
  // Without range selection the selection is the current cell alone, so the anchor joins it.
  if (!Has(options_, TGridOption::RangeSelect)) {
    anchorCol_ = col_;
    anchorRow_ = row_;
  }
  InvalidateGeometry();  // the lines come and go with the options
  Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int width) {
  if (width == defaultColWidth_) return;
  defaultColWidth_ = width;
  InvalidateGeometry();
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int height) {
  if (height == defaultRowHeight_) return;
  defaultRowHeight_ = height;
  InvalidateGeometry();
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int width) {
  if (width < 0 || width == gridLineWidth_) return;
  gridLineWidth_ = width;
  InvalidateGeometry();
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
  // The widget keeps its size but the client area does not: a width of 100 leaves 98 inside a
  // border of 1 and 100 without one. Geometry() compares the client size itself, so it is not
  // dropped here.
  NotifyClientSize();
}

void TCustomGrid::Ctl3DChanged() {
  Invalidate();
  NotifyClientSize();
}

void TCustomGrid::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  NotifyClientSize();
}

void TCustomGrid::NotifyClientSize() {
  const int width = ClientWidth();
  const int height = ClientHeight();
  // One resize can lead here twice, from SetBounds and from the widget's resize event, and only a
  // new size is passed on. It is recorded before the hook runs, so a call from the hook with the
  // same size ends here.
  if (width == notifiedWidth_ && height == notifiedHeight_) return;
  notifiedWidth_ = width;
  notifiedHeight_ = height;
  ClientResized(ToSize(width), ToSize(height));
}

TGridRect TCustomGrid::Selection() const {
  return {std::min(col_, anchorCol_), std::min(row_, anchorRow_), std::max(col_, anchorCol_),
          std::max(row_, anchorRow_)};
}

void TCustomGrid::MoveCurrent(int col, int row, TSelectionAnchor anchor, TScrollIntoView scroll) {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) ThrowIndexError();
  if (!CanSelectCell(col, row)) return;
  const TGridRect before = Selection();
  const int oldCol = col_, oldRow = row_;
  col_ = col;
  row_ = row;
  if (anchor == TSelectionAnchor::Move || !Has(options_, TGridOption::RangeSelect)) {
    anchorCol_ = col;
    anchorRow_ = row;
  }
  // Comes before the test for a real move, so asking for the current cell again still brings it
  // back into view.
  if (scroll == TScrollIntoView::Yes) ScrollIntoView(col, row);
  // A plain move onto the current cell still counts when it shrinks a range: with the anchor at
  // column 1 and the cell at column 3, the selection goes from 1..3 to 3..3, which is repainted
  // and raised.
  if (col == oldCol && row == oldRow && Selection() == before) return;
  InvalidateCells(before);
  InvalidateCells(Selection());
  CurrentCellChanged.Raise(oldCol, oldRow);
}

void TCustomGrid::CurrentCellRenamed() { CurrentCellChanged.Raise(col_, row_); }

void TCustomGrid::ScrollIntoView(int col, int row) {
  const int oldLeft = leftCol_, oldTop = topRow_;
  // Each count is taken with the scroll position just set.
  if (row >= fixedRows_) {
    if (row < topRow_) {
      topRow_ = row;
      // Geometry() does not compare the scroll position, so it has to be dropped here, before
      // VisibleRowCount reads it.
      InvalidateGeometry();
    }
    // At least 1, because a client area too low for one row counts 0, which would set topRow_ past
    // the row itself. With topRow_ at 1 and 4 rows fitting, row 7 moves topRow_ to 4, and rows 4
    // to 7 show.
    const int rows = std::max(1, VisibleRowCount());
    if (row >= topRow_ + rows) {
      topRow_ = row - rows + 1;
      InvalidateGeometry();
    }
  }
  // A header column keeps its place at any scroll position, so there is nothing to scroll for.
  if (col >= fixedCols_) {
    if (col < leftCol_) {
      leftCol_ = col;
      InvalidateGeometry();
    }
    const int cols = std::max(1, VisibleColCount());
    if (col >= leftCol_ + cols) {
      leftCol_ = col - cols + 1;
      InvalidateGeometry();
    }
  }
  if (leftCol_ != oldLeft || topRow_ != oldTop) Invalidate();
}

bool TCustomGrid::CanSelectCell(int, int) { return true; }

std::string TCustomGrid::AccessibleName() const { return {}; }

std::string TCustomGrid::CellAccessibleName(int, int) const { return {}; }

std::string TCustomGrid::CellAccessibleText(int col, int row) const { return CellAccessibleName(col, row); }

void TCustomGrid::CellClicked() { Click(); }

void TCustomGrid::ClientResized(std::uint16_t, std::uint16_t) {}
