// The grid's picture under the settings the stored window never uses,
// against a reference drawn here from what each setting means, pixel by
// pixel: after a whole paint, and after the current cell moved, which
// repaints only the two cells.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "GridTestSupport.h"
#include "platform/CustomGrid.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/services/ColorMapping.h"

namespace {

using Cell = std::pair<int, int>;

constexpr int kWidth = 30, kHeight = 20;  // of every cell
constexpr int kBorder = 2;                // the sunken border

constexpr TColor kScribble = RGBColor(255, 0, 0);

// A grid whose hook may fill its cell with the brush it finds, and then
// leaves a red brush and font on the canvas, which must reach nothing else.
class HookedGrid : public TCustomGrid {
 public:
  HookedGrid() : TCustomGrid(nullptr) {}
  using TCustomGrid::MoveCurrent;
  bool hookFills = false;

 protected:
  void PaintCell(int, int, const TRect& rect, TGridDrawState) override {
    TCanvas& canvas = Canvas();
    if (hookFills) canvas.FillRect(rect);
    canvas.Brush = {kScribble, TBrushStyle::Solid};
    canvas.Font.Color = kScribble;
  }
};

struct Case {
  const char* what;
  TGridOptions options = TGridOption::FixedVertLine | TGridOption::FixedHorzLine | TGridOption::VertLine |
                         TGridOption::HorzLine | TGridOption::RangeSelect;
  int lineWidth = 1;
  bool defaultDrawing = true;
  bool hookFills = false;
  bool rightToLeft = false;
  bool focused = true;
  int colCount = 5, rowCount = 5;
  Cell current{2, 2};   // moved to with scrolling, then one column right
  Cell scrolled{1, 1};  // the first non-fixed column and row shown
};

// The grid's picture as each setting describes it, drawn longhand.
class Reference {
 public:
  Reference(const Case& c, const QPalette& palette, Cell current, int clientWidth, int clientHeight)
      : c_(c), palette_(palette), current_(current), image_(clientWidth, clientHeight, QImage::Format_RGB32) {}

  QImage Draw(TColor gridColor, const TFont& font) {
    QPainter painter(&image_);
    painter.fillRect(image_.rect(), Mapped(gridColor));
    std::vector<int> widths, heights;  // of the line after each column, row
    for (int col = 0; col < c_.colCount; ++col)
      widths.push_back(LineWidth(col < 1 ? TGridOption::FixedVertLine : TGridOption::VertLine));
    for (int row = 0; row < c_.rowCount; ++row)
      heights.push_back(LineWidth(row < 1 ? TGridOption::FixedHorzLine : TGridOption::HorzLine));
    const std::vector<int> xs = Starts(widths, c_.scrolled.first, kWidth, image_.width());
    const std::vector<int> ys = Starts(heights, c_.scrolled.second, kHeight, image_.height());
    for (std::size_t row = 0; row < ys.size(); ++row)
      for (std::size_t col = 0; col < xs.size(); ++col)
        if (xs[col] >= 0 && ys[row] >= 0)
          DrawCell(painter, {static_cast<int>(col), static_cast<int>(row)}, QRect(xs[col], ys[row], kWidth, kHeight),
                   widths[col], heights[row], gridColor, font);
    return image_;
  }

 private:
  int LineWidth(TGridOption line) const { return Has(c_.options, line) ? c_.lineWidth : 0; }
  QColor Mapped(TColor color) const { return ToQColor(color, palette_); }
  // Mirrored when the grid reads right to left.
  QRect Mirrored(const QRect& r) const {
    return c_.rightToLeft ? QRect(image_.width() - r.x() - r.width(), r.y(), r.width(), r.height()) : r;
  }

  // Where each column (row) starts: the fixed one at the edge, then the
  // scrolled-in ones from the first shown, each its size and its line after
  // the one before, until the client is full; -1 for those not shown.
  static std::vector<int> Starts(const std::vector<int>& lines, int first, int size, int limit) {
    std::vector<int> at(lines.size(), -1);
    int pos = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i >= 1 && (static_cast<int>(i) < first || pos >= limit)) continue;
      at[i] = pos;
      pos += size + lines[i];
    }
    return at;
  }

  void DrawCell(QPainter& painter, Cell at, const QRect& box, int vertical, int horizontal, TColor gridColor,
                const TFont& font) {
    const bool fixed = at.first < 1 || at.second < 1;
    const bool isCurrent = !fixed && at == current_;
    const bool highlighted = isCurrent && (Has(c_.options, TGridOption::DrawFocusSelected) || !c_.focused);
    const QRect cell = Mirrored(box);
    if (c_.defaultDrawing || c_.hookFills)
      painter.fillRect(cell, Mapped(highlighted ? clHighlight : fixed ? clBtnFace : gridColor));
    // The lines after the cell: the vertical one down to the bottom of the
    // horizontal one, black after fixed cells, else silver.
    const QColor line = fixed ? Qt::black : Mapped(clSilver);
    painter.fillRect(Mirrored(QRect(box.right() + 1, box.top(), vertical, kHeight + horizontal)), line);
    painter.fillRect(Mirrored(QRect(box.left(), box.bottom() + 1, kWidth, horizontal)), line);
    if (!c_.defaultDrawing) return;
    const bool raised = Has(c_.options, TGridOption::FixedVertLine) && Has(c_.options, TGridOption::FixedHorzLine);
    if (fixed && raised) {
      const QColor light = Mapped(clBtnHighlight), dark = Mapped(clBtnShadow);
      painter.fillRect(cell.left(), cell.top(), kWidth, 1, light);
      painter.fillRect(cell.left(), cell.top(), 1, kHeight, light);
      painter.fillRect(cell.left(), cell.bottom(), kWidth, 1, dark);
      painter.fillRect(cell.right(), cell.top(), 1, kHeight, dark);
    }
    if (isCurrent && c_.focused) {
      // Dotted: every other pixel of the cell's edge, the corner inked.
      const QColor ink = Mapped(highlighted ? clHighlightText : font.Color);
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
          const bool edge = x == cell.left() || x == cell.right() || y == cell.top() || y == cell.bottom();
          if (edge && (x - cell.left() + y - cell.top()) % 2 == 0) painter.fillRect(x, y, 1, 1, ink);
        }
    }
  }

  const Case& c_;
  const QPalette& palette_;
  Cell current_;
  QImage image_;
};

// The grid's client area as the window shows it now.
QImage Shown(const TCustomGrid& grid) {
  QWidget* widget = WidgetOf(grid);
  const QPoint origin = widget->mapTo(widget->window(), QPoint(kBorder, kBorder));
  return widget->screen()
      ->grabWindow(widget->window()->winId(), origin.x(), origin.y(), grid.ClientWidth(), grid.ClientHeight())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The grid painted whole, its client area.
QImage PaintedWhole(const TCustomGrid& grid) {
  return WidgetOf(grid)
      ->grab(QRect(kBorder, kBorder, grid.ClientWidth(), grid.ClientHeight()))
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Where two pictures first differ, and in how many pixels.
std::string Difference(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size()) return "the sizes differ";
  int count = 0;
  std::string first;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      if (actual.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
        first = "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                QColor(actual.pixel(x, y)).name().toStdString() + " instead of " +
                QColor(expected.pixel(x, y)).name().toStdString();
  return std::to_string(count) + " pixels differ, first " + first;
}

TEST(CustomGridPixels, EverySettingPaintsWhatItMeans) {
  using O = TGridOption;
  const std::vector<Case> cases = {
      {.what = "grid lines 2 wide", .lineWidth = 2},
      {.what = "only vertical lines", .options = O::FixedVertLine | O::VertLine},
      {.what = "only horizontal lines", .options = O::FixedHorzLine | O::HorzLine},
      {.what = "lines between the other cells only", .options = O::VertLine | O::HorzLine, .lineWidth = 3},
      {.what = "default drawing off", .defaultDrawing = false},
      {.what = "default drawing off, the hook filling with the brush it finds",
       .defaultDrawing = false,
       .hookFills = true},
      {.what = "right to left", .rightToLeft = true},
      {.what = "unfocused, right to left", .rightToLeft = true, .focused = false},
      {.what = "right to left, the focused cell highlighted, lines 2 wide",
       .options = O::FixedVertLine | O::FixedHorzLine | O::VertLine | O::HorzLine | O::DrawFocusSelected,
       .lineWidth = 2,
       .rightToLeft = true},
      {.what = "scrolled", .colCount = 20, .rowCount = 30, .current{12, 20}, .scrolled{8, 15}},
      {.what = "scrolled, right to left",
       .rightToLeft = true,
       .colCount = 20,
       .rowCount = 30,
       .current{12, 20},
       .scrolled{8, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingParent parent;
    HookedGrid grid;
    WidgetOf(grid)->setParent(&parent);
    grid.SetBounds(10, 10, 200, 150);
    grid.SetDefaultColWidth(kWidth);
    grid.SetDefaultRowHeight(kHeight);
    grid.SetColCount(c.colCount);
    grid.SetRowCount(c.rowCount);
    grid.SetOptions(c.options);
    grid.SetGridLineWidth(c.lineWidth);
    grid.SetDefaultDrawing(c.defaultDrawing);
    grid.hookFills = c.hookFills;
    if (c.rightToLeft) WidgetOf(grid)->setLayoutDirection(Qt::RightToLeft);
    WidgetOf(grid)->show();
    ASSERT_TRUE(ShowActive(&parent));
    if (c.focused) grid.SetFocus();
    ASSERT_EQ(grid.Focused(), c.focused);
    grid.MoveCurrent(c.current.first, c.current.second, TSelectionAnchor::Move, TScrollIntoView::Yes);
    ASSERT_EQ(Cell(grid.LeftCol(), grid.TopRow()), c.scrolled);
    ASSERT_EQ(grid.BorderWidth(), kBorder);
    QApplication::processEvents();

    const QPalette palette = WidgetOf(grid)->palette();
    const auto expected = [&](Cell current) {
      return Reference(c, palette, current, grid.ClientWidth(), grid.ClientHeight()).Draw(grid.Color(), grid.Font());
    };
    QImage actual = PaintedWhole(grid);
    const QImage before = expected(c.current);
    EXPECT_TRUE(actual == before) << "painted whole: " << Difference(actual, before);

    const Cell next{c.current.first + 1, c.current.second};
    grid.MoveCurrent(next.first, next.second, TSelectionAnchor::Move, TScrollIntoView::No);
    QApplication::processEvents();
    actual = Shown(grid);
    const QImage after = expected(next);
    EXPECT_TRUE(actual == after) << "after a move: " << Difference(actual, after);
  }
}

}  // namespace
