#pragma once
// A grid of cells that our own code draws: fixed header rows and columns,
// grid lines, a current cell that the mouse, the keys, the wheel and code
// all move through one path (MoveCurrent), and hooks through which a derived
// control paints its cells and decides which may become current.

#include <cstdint>
#include <string>

#include "platform/BorderStyle.h"
#include "platform/Canvas.h"
#include "platform/GridGeometry.h"
#include "platform/Rect.h"
#include "platform/Signal.h"
#include "platform/WinControl.h"

enum class TGridOption : unsigned {
  None = 0,
  FixedVertLine = 1,  // lines between fixed cells
  FixedHorzLine = 2,
  VertLine = 4,  // lines between the other cells
  HorzLine = 8,
  RangeSelect = 16,        // Shift with a key or a press extends the selection
  DrawFocusSelected = 32,  // the current cell stays highlighted while focused
};
using TGridOptions = TGridOption;

template <>
inline constexpr bool kIsFlagEnum<TGridOption> = true;

enum class TGridDrawState : unsigned { None = 0, Selected = 1, Focused = 2, Fixed = 4 };

template <>
inline constexpr bool kIsFlagEnum<TGridDrawState> = true;

enum class TScrollStyle { None, Horizontal, Vertical, Both };

// Whether a move of the current cell takes the other corner of a range
// selection along (a plain move) or leaves it where it is (a Shift move).
enum class TSelectionAnchor { Move, Keep };
// Whether a move of the current cell scrolls it into view.
enum class TScrollIntoView { No, Yes };

// Cells from (Left, Top) to (Right, Bottom), both corners included.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
  bool operator==(const TGridRect&) const = default;
};

class TCustomGrid : public TWinControl {
 public:
  ~TCustomGrid() override;

  int ColCount() const { return colCount_; }
  void SetColCount(int count);
  int RowCount() const { return rowCount_; }
  void SetRowCount(int count);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int count);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int count);

  // Stored only: the grid draws no scroll bars.
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle scrollBars) { scrollBars_ = scrollBars; }
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions options);

  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int width);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int height);
  // Every column has the default width and every row the default height:
  // there is one of each to read.
  int ColWidths() const { return defaultColWidth_; }
  int RowHeights() const { return defaultRowHeight_; }
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int width);

  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor color);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool on);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);

  // The current cell. The setters move it as a user would, scrolled into view.
  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCol(int col) { MoveCurrent(col, row_, TSelectionAnchor::Move, TScrollIntoView::Yes); }
  void SetRow(int row) { MoveCurrent(col_, row, TSelectionAnchor::Move, TScrollIntoView::Yes); }
  TGridRect Selection() const;
  // A click on a cell that is no header, as the left button makes it: moves
  // there if the grid allows it, then reports the click. Any other cell is
  // ignored.
  void ClickCell(int col, int row);
  // The first non-fixed column and row shown.
  int LeftCol() const { return leftCol_; }
  int TopRow() const { return topRow_; }

  // Raised after the current cell moved, and after it stayed while coming to
  // stand for something else; carries the cell that was current before
  // (the current one itself when it stayed). Observers read the rest
  // through the getters.
  TSignal<int, int> CurrentCellChanged;
  // Raised when a key that moves the current cell left it where it was: the
  // step went past the edge, or the grid refused the cell. For observers
  // that tell the user nothing moved.
  TSignal<> MoveRefused;

  // The width of the border on each side: the client area starts this far
  // right of and below the widget's corner.
  int BorderWidth() const;
  // The area inside the border, in which the cells lie.
  int ClientWidth() const;
  int ClientHeight() const;
  // A cell's rectangle in client coordinates, mirrored when the control reads
  // right to left; empty when the cell is scrolled out of view.
  TRect CellRect(int col, int row) const;
  // The cell at a client point; false when no cell is there.
  bool MouseToCell(int x, int y, int& col, int& row) const;
  // Non-fixed rows (columns) that fit wholly in the client area.
  int VisibleRowCount() const;
  int VisibleColCount() const;
  bool UseRightToLeftAlignment() const;

  // What assistive technology calls the grid and each of its cells (UTF-8);
  // an empty cell name marks a cell that holds nothing to announce.
  virtual std::string AccessibleName() const;
  virtual std::string CellAccessibleName(int col, int row) const;
  // The short text a cell that is not current reads as, with its row (UTF-8):
  // what it shows. The grid's own is the cell's name.
  virtual std::string CellAccessibleText(int col, int row) const;

  void SetBounds(int left, int top, int width, int height) override;

 protected:
  explicit TCustomGrid(TComponent* owner);

  // The one path of every move of the current cell. A cell outside the grid
  // throws Exception("Grid index out of range"); then CanSelectCell decides,
  // and a refusal changes nothing and says nothing. An accepted move repaints
  // the old and new selection and raises CurrentCellChanged; accepted onto
  // the cell already current with the selection as it was, it is no move
  // and repaints and raises nothing.
  void MoveCurrent(int col, int row, TSelectionAnchor anchor, TScrollIntoView scroll);
  // For a derived grid whose current cell stays while it comes to stand for
  // something else: raises CurrentCellChanged as a move would.
  void CurrentCellRenamed();

  virtual bool CanSelectCell(int col, int row);
  // Called for every cell a paint reaches. Canvas() is prepared for the cell
  // alone, default drawing on or off: the grid's font, in the highlight text
  // colour on a highlighted cell, and a solid brush of the cell's background
  // (the highlight, the fixed colour or the grid's colour). With default
  // drawing the cell is filled with it already (as far as anything the hook
  // draws can tell: the fill waits for it, and a TextRect over the whole cell
  // drawn from a kept picture leaves it out), and the bevel of a fixed cell
  // and the focus frame are drawn after; the lines follow in any case.
  // Whatever the hook leaves on the canvas reaches no other cell.
  virtual void PaintCell(int col, int row, const TRect& rect, TGridDrawState state);
  // After every attempt of the user to choose a cell; raises OnClick.
  virtual void CellClicked();
  // On every change of the client area's size.
  virtual void ClientResized(std::uint16_t width, std::uint16_t height);

  // The canvas being painted on; throws outside painting.
  TCanvas& Canvas() const;
  // Repaints the cells, with the lines after them, and nothing else.
  void InvalidateCells(const TGridRect& cells);

  void KeyDown(TKey& key, TShift shift) override;
  void Ctl3DChanged() override;

 private:
  friend class CustomGridReceiver;

  // The geometry as it stands, worked out again only when something it
  // depends on has changed.
  const TGridGeometry& Geometry() const;
  TGridGeometry BuildGeometry() const;
  // Every setter of the grid's own settings that the geometry depends on
  // calls this; the client size and reading direction are compared instead.
  void InvalidateGeometry() { geometryValid_ = false; }
  void ClampCurrent();
  void ScrollIntoView(int col, int row);
  void NotifyClientSize();
  // A step of the user's (key or wheel): clamped to the non-fixed cells,
  // asked for when it differs from the current cell, then CellClicked.
  void UserStep(int col, int row, TShift shift);
  int PageStep() const;

  // From the widget, in client coordinates.
  void Paint(TCanvas& canvas);
  // The steps of a paint (CustomGridPaint.cpp).
  struct PaintPass;
  struct CellLook;
  void FillUncovered(TCanvas& canvas, const TGridGeometry& g) const;
  CellLook LookOf(int col, int row, const PaintPass& pass) const;
  void DrawCell(TCanvas& canvas, int col, int row, const TRect& rect, const CellLook& look);
  void PaintBorder(TCanvas& canvas, int width, int height);
  void MouseDown(int x, int y, TShift shift);
  void MouseMove(int x, int y);
  void MouseUp();
  void DoubleClicked();
  void Wheel(int delta);

  int colCount_ = 5;
  int rowCount_ = 5;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  TScrollStyle scrollBars_ = TScrollStyle::Both;
  TGridOptions options_ = TGridOption::FixedVertLine | TGridOption::FixedHorzLine | TGridOption::VertLine |
                          TGridOption::HorzLine | TGridOption::RangeSelect;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  int gridLineWidth_ = 1;
  TColor fixedColor_ = clBtnFace;
  bool defaultDrawing_ = true;
  TBorderStyle borderStyle_ = TBorderStyle::Single;

  int col_ = 1, row_ = 1;              // current cell
  int anchorCol_ = 1, anchorRow_ = 1;  // other corner of the selection
  int leftCol_ = 1, topRow_ = 1;

  bool tracking_ = false;  // a left press on a cell, until its release
  int trackCol_ = -1, trackRow_ = -1;
  int wheelDelta_ = 0;  // high-resolution wheel units not yet a whole notch
  int notifiedWidth_ = -1, notifiedHeight_ = -1;
  TCanvas* canvas_ = nullptr;

  mutable TGridGeometry geometry_;
  mutable bool geometryValid_ = false;
};
