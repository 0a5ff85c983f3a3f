// How the grid draws itself: its border, its cells with their lines, and
// the repaint requests for the cells that changed.
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/CustomGrid.h"
#include "platform/Exceptions.h"
#include "platform/peers/ControlWidgets.h"

void TCustomGrid::InvalidateCells(const TGridRect& cells) {
  QWidget* widget = WidgetOf(*this);
  // A hidden widget is painted whole when it is shown.
  if (!widget || !widget->isVisible()) return;
  const int border = BorderWidth();
  const TGridGeometry& g = Geometry();
  for (int r = std::max(cells.Top, 0); r <= cells.Bottom && r < rowCount_; ++r)
    for (int c = std::max(cells.Left, 0); c <= cells.Right && c < colCount_; ++c) {
      const int x = g.colX[static_cast<std::size_t>(c)];
      const int y = g.rowY[static_cast<std::size_t>(r)];
      if (x < 0 || y < 0) continue;  // scrolled away
      // What the cell draws: itself (its focus frame within) and the lines
      // after it. Its neighbours are left alone, so a paint of the cell
      // draws no other.
      const TRect drawn = g.Mirror({x, y, x + g.colWidth + g.vertLine[static_cast<std::size_t>(c)],
                                    y + g.rowHeight + g.horzLine[static_cast<std::size_t>(r)]});
      widget->update(drawn.Left + border, drawn.Top + border, drawn.Width(), drawn.Height());
    }
}

void TCustomGrid::PaintCell(int, int, const TRect&, TGridDrawState) {}

TCanvas& TCustomGrid::Canvas() const {
  if (!canvas_) throw Exception("Canvas does not allow drawing");
  return *canvas_;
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

  // A copy: PaintCell may change what the geometry depends on.
  const TGridGeometry g = Geometry();
  canvas.Brush = {Color(), TBrushStyle::Solid};
  if (defaultDrawing_) {
    // The cells and the lines after them tile the client from its corner,
    // each filled as it is drawn: only what lies beyond them is filled
    // here, not the whole client a second time.
    int right = 0, bottom = 0;
    for (int c = 0; c < colCount_; ++c)
      if (const int x = g.colX[static_cast<std::size_t>(c)]; x >= 0)
        right = std::max(right, x + g.colWidth + g.vertLine[static_cast<std::size_t>(c)]);
    for (int r = 0; r < rowCount_; ++r)
      if (const int y = g.rowY[static_cast<std::size_t>(r)]; y >= 0)
        bottom = std::max(bottom, y + g.rowHeight + g.horzLine[static_cast<std::size_t>(r)]);
    right = std::min(right, g.clientWidth);
    bottom = std::min(bottom, g.clientHeight);
    if (right < g.clientWidth) canvas.FillRect(g.Mirror({right, 0, g.clientWidth, g.clientHeight}));
    if (bottom < g.clientHeight) canvas.FillRect(g.Mirror({0, bottom, right, g.clientHeight}));
  } else {
    canvas.FillRect({0, 0, g.clientWidth, g.clientHeight});
  }

  const bool focused = Focused();
  const TGridRect selection = Selection();
  const bool raised = Ctl3D() && Has(options_, TGridOption::FixedVertLine) && Has(options_, TGridOption::FixedHorzLine);
  const TColor cellLine = Color() == clSilver ? clGray : clSilver;
  // The lines after the cells, in the colour of each cell's kind, are
  // gathered into runs and filled once the cells are drawn: a fill costs
  // far more than its pixels, and no cell draws on a line. A column's
  // vertical lines join down the column, a row's horizontal lines join
  // along the row over the corners, which the vertical line of the same
  // colour has already filled.
  struct Run {
    TRect rect;
    TColor color = clBlack;
    bool open = false;
  };
  std::vector<Run> columnRuns(static_cast<std::size_t>(std::max(colCount_, 0)));
  Run rowRun;
  int rowRunNext = 0;  // where a cell must begin to join the row's run
  const auto fillLine = [&canvas, &g](Run& run) {
    if (!run.open) return;
    canvas.Brush = {run.color, TBrushStyle::Solid};
    canvas.FillRect(g.Mirror(run.rect));
    run.open = false;
  };
  for (int r = 0; r < rowCount_; ++r) {
    const int y = g.rowY[static_cast<std::size_t>(r)];
    if (y < 0) continue;
    for (int c = 0; c < colCount_; ++c) {
      const int x = g.colX[static_cast<std::size_t>(c)];
      if (x < 0) continue;
      const TRect cell{x, y, x + g.colWidth, y + g.rowHeight};
      const int vert = g.vertLine[static_cast<std::size_t>(c)];
      const int horz = g.horzLine[static_cast<std::size_t>(r)];
      // All a cell draws lies within it and its lines after it: a cell out
      // of this paint's reach is not drawn (nor its caption asked for).
      if (!canvas.InClip(g.Mirror({cell.Left, cell.Top, cell.Right + vert, cell.Bottom + horz}))) continue;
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

      const TColor line = fixed ? clBlack : cellLine;
      if (vert > 0) {
        Run& column = columnRuns[static_cast<std::size_t>(c)];
        if (column.open && column.color == line && column.rect.Bottom == cell.Top &&
            column.rect.Left == cell.Right && column.rect.Right == cell.Right + vert) {
          column.rect.Bottom = cell.Bottom + horz;
        } else {
          fillLine(column);
          column = {{cell.Right, cell.Top, cell.Right + vert, cell.Bottom + horz}, line, true};
        }
      }
      if (horz > 0) {
        if (rowRun.open && rowRun.color == line && rowRunNext == cell.Left && rowRun.rect.Top == cell.Bottom &&
            rowRun.rect.Bottom == cell.Bottom + horz) {
          rowRun.rect.Right = cell.Right;
        } else {
          fillLine(rowRun);
          rowRun = {{cell.Left, cell.Bottom, cell.Right, cell.Bottom + horz}, line, true};
        }
        // A cell without a vertical line leaves no corner to cross.
        rowRunNext = cell.Right + vert;
      } else {
        fillLine(rowRun);
      }
      // The next cell finds the brush its lines would have left.
      canvas.Brush = {line, TBrushStyle::Solid};
    }
    fillLine(rowRun);
  }
  for (Run& column : columnRuns) fillLine(column);
}
