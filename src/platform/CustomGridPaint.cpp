// How the grid draws itself: its border, its cells with their lines, and
// the repaint requests for the cells that changed.
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/CustomGrid.h"
#include "platform/Exceptions.h"
#include "platform/ScopedValue.h"
#include "platform/peers/ControlWidgets.h"

namespace {

// A shown cell before mirroring, with the widths of the lines after it.
struct CellBox {
  TRect cell;
  int vert = 0, horz = 0;
  // All a cell draws: itself (its focus frame within) and its lines.
  TRect Drawn() const { return {cell.Left, cell.Top, cell.Right + vert, cell.Bottom + horz}; }
};

// None for a cell scrolled away.
inline std::optional<CellBox> BoxOf(const TGridGeometry& g, std::size_t col, std::size_t row) {
  const int x = g.colX[col], y = g.rowY[row];
  if (x < 0 || y < 0) return std::nullopt;
  return CellBox{{x, y, x + g.colWidth, y + g.rowHeight}, g.vertLine[col], g.horzLine[row]};
}

// The lines after the cells, in the colour of each cell's kind, gathered
// into runs and filled once the cells are drawn: a fill costs far more than
// its pixels, and no cell draws on a line. A column's vertical lines join
// down the column, a row's horizontal lines join along the row over the
// corners, which the vertical line of the same colour has already filled.
class LineRuns {
 public:
  LineRuns(TCanvas& canvas, const TGridGeometry& g) : canvas_(canvas), g_(g), columns_(g.colX.size()) {}

  void Add(std::size_t col, const CellBox& box, TColor color) {
    if (box.vert > 0) AddVertical(columns_[col], box, color);
    if (box.horz > 0) {
      AddHorizontal(box, color);
    } else {
      Fill(row_);
    }
  }
  void EndRow() { Fill(row_); }
  void EndPaint() {
    for (Run& column : columns_) Fill(column);
  }

 private:
  struct Run {
    TRect rect;
    TColor color = clBlack;
    bool open = false;
  };

  void AddVertical(Run& column, const CellBox& box, TColor color) {
    const TRect& cell = box.cell;
    if (column.open && column.color == color && column.rect.Bottom == cell.Top && column.rect.Left == cell.Right &&
        column.rect.Right == cell.Right + box.vert) {
      column.rect.Bottom = cell.Bottom + box.horz;
    } else {
      Restart(column, {cell.Right, cell.Top, cell.Right + box.vert, cell.Bottom + box.horz}, color);
    }
  }
  void AddHorizontal(const CellBox& box, TColor color) {
    const TRect& cell = box.cell;
    if (row_.open && row_.color == color && rowNext_ == cell.Left && row_.rect.Top == cell.Bottom &&
        row_.rect.Bottom == cell.Bottom + box.horz) {
      row_.rect.Right = cell.Right;
    } else {
      Restart(row_, {cell.Left, cell.Bottom, cell.Right, cell.Bottom + box.horz}, color);
    }
    // A cell without a vertical line leaves no corner to cross.
    rowNext_ = cell.Right + box.vert;
  }
  void Restart(Run& run, const TRect& rect, TColor color) {
    Fill(run);
    run = {rect, color, true};
  }
  void Fill(Run& run) {
    if (!run.open) return;
    canvas_.Brush = {run.color, TBrushStyle::Solid};
    canvas_.FillRect(g_.Mirror(run.rect));
    run.open = false;
  }

  TCanvas& canvas_;
  const TGridGeometry& g_;
  std::vector<Run> columns_;
  Run row_;
  int rowNext_ = 0;  // where a cell must begin to join the row's run
};

// The focused cell's dotted frame, in the colour of the text the grid
// would draw there: the hook may have changed the canvas's font.
void DrawFocusFrame(TCanvas& canvas, const TRect& rect, const TFont& font) {
  canvas.Font = font;
  canvas.DrawFocusRect(rect);
}

}  // namespace

// What a paint reads of the grid once, before any cell's hook runs.
struct TCustomGrid::PaintPass {
  bool focused = false;
  TGridRect selection;
  bool raised = false;  // fixed cells get a bevel
  TColor cellLine = clSilver;
};

// How one cell shows: its state for the hook, and the colours and marks of
// the default drawing and of its lines.
struct TCustomGrid::CellLook {
  TGridDrawState state = TGridDrawState::None;
  TColor background = clWindow;
  bool highlighted = false;  // its text in the highlight text colour
  bool raised = false;
  bool framed = false;  // the focus frame
  TColor line = clBlack;
};

void TCustomGrid::InvalidateCells(const TGridRect& cells) {
  QWidget* widget = WidgetOf(*this);
  // A hidden widget is painted whole when it is shown.
  if (!widget || !widget->isVisible()) return;
  const TGridGeometry& g = Geometry();
  // Only what the cells draw: their neighbours are left alone, so a paint
  // of them draws no other. The shown cells of a block and the lines after
  // them tile one rectangle, asked for at once.
  TRect drawn{0, 0, 0, 0};
  for (int r = std::max(cells.Top, 0); r <= cells.Bottom && r < rowCount_; ++r)
    for (int c = std::max(cells.Left, 0); c <= cells.Right && c < colCount_; ++c) {
      const std::optional<CellBox> box = BoxOf(g, static_cast<std::size_t>(c), static_cast<std::size_t>(r));
      if (!box || box->Drawn().IsEmpty()) continue;
      const TRect cell = box->Drawn();
      drawn = drawn.IsEmpty() ? cell
                              : TRect{std::min(drawn.Left, cell.Left), std::min(drawn.Top, cell.Top),
                                      std::max(drawn.Right, cell.Right), std::max(drawn.Bottom, cell.Bottom)};
    }
  if (drawn.IsEmpty()) return;
  const int border = BorderWidth();
  drawn = g.Mirror(drawn);
  widget->update(drawn.Left + border, drawn.Top + border, drawn.Width(), drawn.Height());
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
  // Canvas() is there for the hooks only while they paint.
  const TScopedValue painting(canvas_, &canvas);
  // A copy: PaintCell may change what the geometry depends on.
  const TGridGeometry g = Geometry();
  FillUncovered(canvas, g);
  const PaintPass pass{
      .focused = Focused(),
      .selection = Selection(),
      .raised = Ctl3D() && Has(options_, TGridOption::FixedVertLine) && Has(options_, TGridOption::FixedHorzLine),
      .cellLine = Color() == clSilver ? clGray : clSilver};
  LineRuns lines(canvas, g);
  for (std::size_t r = 0; r < g.rowY.size(); ++r) {
    for (std::size_t c = 0; c < g.colX.size(); ++c) {
      const std::optional<CellBox> box = BoxOf(g, c, r);
      // A cell out of this paint's reach is not drawn (nor its caption
      // asked for): all it draws lies within it and its lines.
      if (!box || !canvas.InClip(g.Mirror(box->Drawn()))) continue;
      const CellLook look = LookOf(static_cast<int>(c), static_cast<int>(r), pass);
      DrawCell(canvas, static_cast<int>(c), static_cast<int>(r), g.Mirror(box->cell), look);
      lines.Add(c, *box, look.line);
    }
    lines.EndRow();
  }
  lines.EndPaint();
}

void TCustomGrid::FillUncovered(TCanvas& canvas, const TGridGeometry& g) const {
  canvas.Brush = {Color(), TBrushStyle::Solid};
  if (!defaultDrawing_) {
    // No cell fills itself.
    canvas.FillRect({0, 0, g.clientWidth, g.clientHeight});
    return;
  }
  // The cells and the lines after them tile the client from its corner,
  // each filled as it is drawn: only what lies beyond them is filled here,
  // not the whole client a second time.
  int right = 0, bottom = 0;
  for (std::size_t c = 0; c < g.colX.size(); ++c)
    if (g.colX[c] >= 0) right = std::max(right, g.colX[c] + g.colWidth + g.vertLine[c]);
  for (std::size_t r = 0; r < g.rowY.size(); ++r)
    if (g.rowY[r] >= 0) bottom = std::max(bottom, g.rowY[r] + g.rowHeight + g.horzLine[r]);
  right = std::min(right, g.clientWidth);
  bottom = std::min(bottom, g.clientHeight);
  if (right < g.clientWidth) canvas.FillRect(g.Mirror({right, 0, g.clientWidth, g.clientHeight}));
  if (bottom < g.clientHeight) canvas.FillRect(g.Mirror({0, bottom, right, g.clientHeight}));
}

TCustomGrid::CellLook TCustomGrid::LookOf(int col, int row, const PaintPass& pass) const {
  const bool fixed = col < fixedCols_ || row < fixedRows_;
  const bool focused = pass.focused && !fixed && col == col_ && row == row_;
  const bool selected = !fixed && pass.selection.Contains(col, row);
  CellLook look;
  if (selected) look.state = look.state | TGridDrawState::Selected;
  if (focused) look.state = look.state | TGridDrawState::Focused;
  if (fixed) look.state = look.state | TGridDrawState::Fixed;
  look.highlighted = selected && (Has(options_, TGridOption::DrawFocusSelected) || !focused);
  look.background = look.highlighted ? clHighlight : fixed ? fixedColor_ : Color();
  look.raised = fixed && pass.raised;
  look.framed = focused;
  look.line = fixed ? clBlack : pass.cellLine;
  return look;
}

void TCustomGrid::DrawCell(TCanvas& canvas, int col, int row, const TRect& rect, const CellLook& look) {
  TFont font = Font();
  if (look.highlighted) font.Color = clHighlightText;
  // Set afresh for every cell, default drawing or not: nothing one cell's
  // hook leaves on the canvas reaches the next.
  canvas.Font = font;
  canvas.Brush = {look.background, TBrushStyle::Solid};
  // Held back until the hook draws: a kept picture of a text over the
  // whole cell makes the fill needless.
  if (defaultDrawing_) canvas.DeferFill(rect);
  try {
    PaintCell(col, row, rect, look.state);
  } catch (...) {
    canvas.FillDeferred();  // as it was filled before the hook failed
    throw;
  }
  if (!defaultDrawing_) return;
  canvas.FillDeferred();
  if (look.raised) canvas.Bevel(rect, clBtnHighlight, clBtnShadow);
  if (look.framed) DrawFocusFrame(canvas, rect, font);
}
