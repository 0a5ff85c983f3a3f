// Where the grid's cells lie: the client area inside the border, the
// geometry of the shown columns and rows, and what is read from it.
#include <QWidget>
#include <algorithm>

#include "platform/CustomGrid.h"
#include "platform/peers/ControlWidgets.h"

int TCustomGrid::BorderWidth() const {
  if (borderStyle_ == TBorderStyle::None) return 0;
  return Ctl3D() ? 2 : 1;
}

int TCustomGrid::ClientWidth() const { return WidgetOf(*this) ? std::max(0, WidgetOf(*this)->width() - 2 * BorderWidth()) : 0; }

int TCustomGrid::ClientHeight() const {
  return WidgetOf(*this) ? std::max(0, WidgetOf(*this)->height() - 2 * BorderWidth()) : 0;
}

bool TCustomGrid::UseRightToLeftAlignment() const { return WidgetOf(*this) && WidgetOf(*this)->isRightToLeft(); }

const TGridGeometry& TCustomGrid::Geometry() const {
  // The grid's own settings drop the geometry when they change; the client
  // size (the widget's size less the border) and the reading direction are
  // compared on every read instead, since Qt may change them without a word
  // to the grid (a hidden widget gets its resize event only when shown).
  if (!geometryValid_ || geometry_.clientWidth != ClientWidth() || geometry_.clientHeight != ClientHeight() ||
      geometry_.rightToLeft != UseRightToLeftAlignment()) {
    geometry_ = BuildGeometry();
    geometryValid_ = true;
  }
  return geometry_;
}

TGridGeometry TCustomGrid::BuildGeometry() const {
  TGridGeometry g;
  g.clientWidth = ClientWidth();
  g.clientHeight = ClientHeight();
  g.rightToLeft = UseRightToLeftAlignment();
  // Sizes below zero draw as nothing.
  g.colWidth = std::max(0, defaultColWidth_);
  g.rowHeight = std::max(0, defaultRowHeight_);
  const auto lineWidth = [this](TGridOption line) { return Has(options_, line) ? gridLineWidth_ : 0; };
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
    g.vertLine.push_back(lineWidth(c < fixedCols_ ? TGridOption::FixedVertLine : TGridOption::VertLine));
  for (int r = 0; r < rowCount_; ++r)
    g.horzLine.push_back(lineWidth(r < fixedRows_ ? TGridOption::FixedHorzLine : TGridOption::HorzLine));
  place(g.colX, g.vertLine, fixedCols_, leftCol_, g.colWidth, g.clientWidth);
  place(g.rowY, g.horzLine, fixedRows_, topRow_, g.rowHeight, g.clientHeight);
  return g;
}

TRect TCustomGrid::CellRect(int col, int row) const {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
  const TGridGeometry& g = Geometry();
  const int x = g.colX[static_cast<std::size_t>(col)];
  const int y = g.rowY[static_cast<std::size_t>(row)];
  if (x < 0 || y < 0) return {};
  return g.Mirror({x, y, x + g.colWidth, y + g.rowHeight});
}

bool TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const {
  const TGridGeometry& g = Geometry();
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
  const TGridGeometry& g = Geometry();
  int count = 0;
  for (int r = topRow_; r < rowCount_; ++r) {
    const int y = g.rowY[static_cast<std::size_t>(r)];
    if (y < 0 || y + g.rowHeight > g.clientHeight) break;
    ++count;
  }
  return count;
}

int TCustomGrid::VisibleColCount() const {
  const TGridGeometry& g = Geometry();
  int count = 0;
  for (int c = leftCol_; c < colCount_; ++c) {
    const int x = g.colX[static_cast<std::size_t>(c)];
    if (x < 0 || x + g.colWidth > g.clientWidth) break;
    ++count;
  }
  return count;
}
