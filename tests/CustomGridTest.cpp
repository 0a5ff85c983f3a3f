/*
 * Drives a custom grid through code moves, size and option changes, painting, mouse, keys and
 * wheel, and checks the resulting current cell, selection, geometry and pixels. A grid subclass
 * logs what its hooks are asked and counts the clicks raised, so a test can tell a move that was
 * refused from one that was never attempted. Tests of pure state build a bare grid. Those needing
 * focus, events or a laid-out picture use a fixture that shows the grid in a parent which records
 * whatever keys and wheel turns get through to it. The logs accumulate, so tests clear them before
 * the step they measure.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QTest>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "ErrorBoxRecorder.h"
#include "GridTestSupport.h"
#include "platform/services/ColorMapping.h"
#include "platform/CustomGrid.h"
#include "platform/Exceptions.h"
#include "platform/peers/ControlWidgets.h"

namespace {

using Cell = std::pair<int, int>;

// A grid that records what the base asks of it and refuses chosen cells.
class TestGrid : public TCustomGrid {
 public:
  // The handlers capture this, so the counters work as long as the grid stays at the address where
  // it was built.
  TestGrid() : TCustomGrid(nullptr) {
    OnClick = [this](TObject*) { ++clicks; };
    OnDblClick = [this](TObject*) { ++doubleClicks; };
  }
  using TCustomGrid::Canvas;
  using TCustomGrid::MoveCurrent;

  std::set<Cell> refused;
  std::vector<Cell> asked;
  // Client sizes as width and height, not cells; the pair type is merely reused.
  std::vector<Cell> resized;
  int clicks = 0;
  int doubleClicks = 0;
  Cell Current() const { return {Col(), Row()}; }

  // What the hook found on entry. The brush and font are copied out of the canvas at each call,
  // because the canvas is gone once the paint is over.
  struct Painted {
    TRect rect;
    TGridDrawState state;
    TColor brush;
    TFont font;
  };
  std::vector<Painted> painted;
  // While set, the hook throws before it records, so a failed paint adds nothing to the painted
  // list.
  bool failPaint = false;

 protected:
  // The cell is logged before the answer is given, so the log holds refused cells as well as
  // accepted ones.
  bool CanSelectCell(int col, int row) override {
    asked.emplace_back(col, row);
    return !refused.contains({col, row});
  }
  void ClientResized(std::uint16_t width, std::uint16_t height) override { resized.emplace_back(width, height); }
  void PaintCell(int, int, const TRect& rect, TGridDrawState state) override {
    if (failPaint) throw Exception("the hook failed");
    painted.push_back({rect, state, Canvas().Brush.Color, Canvas().Font});
  }
};

// A shown grid of 5 x 5 cells of 30 x 20 pixels inside a recording parent.
class ShownGrid : public testing::Test {
 protected:
  // The client is 196 x 146 inside the 2 pixel border, and the cells with their lines take 5 * 31
  // = 155 by 5 * 21 = 105, so all 25 are in view without scrolling. The move to (2, 2) is itself
  // asked about, hence the clearing at the end; without it each test would find that cell in its
  // log.
  void SetUp() override {
    WidgetOf(grid)->setParent(&parent);
    grid.SetBounds(10, 10, 200, 150);
    grid.SetDefaultColWidth(30);
    grid.SetDefaultRowHeight(20);
    WidgetOf(grid)->show();
    ASSERT_TRUE(ShowActive(&parent));
    grid.SetFocus();
    ASSERT_TRUE(grid.Focused());
    grid.MoveCurrent(2, 2, TSelectionAnchor::Move, TScrollIntoView::No);
    grid.asked.clear();
  }
  // Leaves the button down, so a test can look at the grid between the press and the release or
  // drag in between.
  void Press(int col, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(WidgetOf(grid), Qt::LeftButton, modifiers, CellCentre(grid, col, row));
  }
  void Release(int col, int row) { QTest::mouseRelease(WidgetOf(grid), Qt::LeftButton, {}, CellCentre(grid, col, row)); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(WidgetOf(grid), key, modifiers); }

  // Declared before the grid so that the grid is destroyed first: a Qt parent deletes the children
  // it still has, and this one is a member, not on the heap.
  RecordingParent parent;
  TestGrid grid;
};

TEST(CustomGrid, MovingTheCurrentCellChecksBoundsThenAsks) {
  TestGrid grid;
  // A new grid is 5 x 5, so valid indexes run from 0 to 4; each case puts one coordinate just past
  // one end and keeps the other valid.
  for (const Cell& outside : {Cell{-1, 1}, Cell{5, 1}, Cell{1, -1}, Cell{1, 5}}) {
    try {
      grid.MoveCurrent(outside.first, outside.second, TSelectionAnchor::Move, TScrollIntoView::No);
      ADD_FAILURE() << "no error for " << outside.first << "," << outside.second;
    } catch (const Exception& error) {
      EXPECT_STREQ(error.what(), "Grid index out of range");
    }
  }
  // An index out of range throws before the hook is reached, so an override of CanSelectCell need
  // not check bounds itself.
  EXPECT_TRUE(grid.asked.empty());

  // A refusal is silent: no exception, and the current cell stays at (1, 1), the first cell after
  // the fixed row and column.
  grid.refused = {{3, 3}};
  grid.MoveCurrent(3, 3, TSelectionAnchor::Move, TScrollIntoView::No);
  EXPECT_EQ(grid.asked, (std::vector<Cell>{{3, 3}}));
  EXPECT_EQ(grid.Current(), Cell(1, 1));

  grid.MoveCurrent(4, 2, TSelectionAnchor::Move, TScrollIntoView::No);
  EXPECT_EQ(grid.Current(), Cell(4, 2));
  EXPECT_EQ(grid.Selection(), (TGridRect{4, 2, 4, 2}));
  EXPECT_EQ(grid.clicks, 0);  // code moves raise nothing
}

TEST(CustomGrid, ScrollsOnlyWhenAsked) {
  TestGrid grid;
  grid.SetRowCount(20);
  // The client is 96 high; the header takes 25 and leaves 71. Two rows use 50, and the 21 left are
  // too few for a third row of 24.
  grid.SetBounds(0, 0, 200, 100);  // two week rows of 24 + 1 fit under the header
  ASSERT_EQ(grid.VisibleRowCount(), 2);
  // Row 10 is far out of view, yet the top row stays: the current cell may lie outside the visible
  // part.
  grid.MoveCurrent(1, 10, TSelectionAnchor::Move, TScrollIntoView::No);
  EXPECT_EQ(grid.TopRow(), 1);
  // Scrolling down goes just far enough to make the target the last fully visible row: 12 - 2 + 1
  // = 11.
  grid.MoveCurrent(1, 12, TSelectionAnchor::Move, TScrollIntoView::Yes);
  EXPECT_EQ(grid.TopRow(), 11);
  EXPECT_FALSE(grid.CellRect(1, 12).IsEmpty());
  EXPECT_TRUE(grid.CellRect(1, 10).IsEmpty());
  // Scrolling up makes the target the first row shown, so the top row equals it.
  grid.MoveCurrent(1, 3, TSelectionAnchor::Move, TScrollIntoView::Yes);
  EXPECT_EQ(grid.TopRow(), 3);
}

TEST(CustomGrid, TheClientAreaLiesInsideTheBorderAndEachChangeIsNotified) {
  TestGrid grid;
  // The sunken border takes 2 pixels on each side: 273 - 4 = 269 and 145 - 4 = 141.
  grid.SetBounds(8, 48, 273, 145);
  EXPECT_EQ(grid.ClientWidth(), 269);
  EXPECT_EQ(grid.ClientHeight(), 141);
  grid.SetBounds(0, 0, 273, 145);  // moved only
  // The flat border is 1 pixel a side, giving 271 x 143; with no border the client equals the
  // bounds. Both change the client without changing the bounds, and each must be notified.
  grid.SetCtl3D(false);
  grid.SetBorderStyle(TBorderStyle::None);
  grid.SetBounds(0, 0, 100, 50);
  WidgetOf(grid)->show();
  WidgetOf(grid)->resize(120, 60);  // a resize from Qt's side counts too
  QApplication::processEvents();
  // Five entries for six changes: the pure move left the client size as it was and so added none.
  EXPECT_EQ(grid.resized, (std::vector<Cell>{{269, 141}, {271, 143}, {273, 145}, {100, 50}, {120, 60}}));
}

// Every cell's rectangle, the cell under a row of points and the visible
// counts: all that the grid's geometry decides.
std::vector<int> GeometryOf(const TCustomGrid& grid) {
  // Everything goes into one flat list of numbers, so two grids can be compared with a single
  // vector comparison.
  std::vector<int> seen{grid.ClientWidth(), grid.ClientHeight(), grid.VisibleColCount(), grid.VisibleRowCount()};
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) {
      const TRect rect = grid.CellRect(c, r);
      seen.insert(seen.end(), {rect.Left, rect.Top, rect.Right, rect.Bottom});
    }
  // The points run down a slope of one half, crossing columns and rows, and go on past the right
  // edge of a 200 wide grid so that misses are compared too.
  for (int x = 0; x < 220; x += 7) {
    int col = -1, row = -1;
    // A hit is packed as column * 100 + row, so column 2, row 1 gives 201. That stays unambiguous
    // while rows number under 100, and -1 cannot be a hit.
    seen.push_back(grid.MouseToCell(x, x / 2, col, row) ? col * 100 + row : -1);
  }
  return seen;
}

// The geometry is kept between reads: a grid read before a change must see
// what a grid given the same change without any read before sees.
TEST(CustomGrid, EveryChangeTheGeometryDependsOnIsSeenAtOnce) {
  struct Case {
    const char* what;
    std::function<void(TestGrid&)> change;
  };
  const std::vector<Case> cases = {
      {"column width", [](TestGrid& g) { g.SetDefaultColWidth(40); }},
      {"row height", [](TestGrid& g) { g.SetDefaultRowHeight(30); }},
      {"line width", [](TestGrid& g) { g.SetGridLineWidth(4); }},
      {"options without lines", [](TestGrid& g) { g.SetOptions(TGridOption::None); }},
      {"no border", [](TestGrid& g) { g.SetBorderStyle(TBorderStyle::None); }},
      {"flat border", [](TestGrid& g) { g.SetCtl3D(false); }},
      {"bounds", [](TestGrid& g) { g.SetBounds(0, 0, 120, 70); }},
      {"a resize from Qt's side while hidden", [](TestGrid& g) { WidgetOf(g)->resize(130, 60); }},
      {"right to left", [](TestGrid& g) { WidgetOf(g)->setLayoutDirection(Qt::RightToLeft); }},
      {"fewer columns", [](TestGrid& g) { g.SetColCount(3); }},
      {"more rows", [](TestGrid& g) { g.SetRowCount(9); }},
      {"no fixed column", [](TestGrid& g) { g.SetFixedCols(0); }},
      {"two fixed rows", [](TestGrid& g) { g.SetFixedRows(2); }},
      {"scrolled down",
       [](TestGrid& g) {
         // The row count must grow first: in a grid of 5 rows, row 15 would be out of range and
         // the move would throw.
         g.SetRowCount(20);
         g.MoveCurrent(1, 15, TSelectionAnchor::Move, TScrollIntoView::Yes);
       }},
      {"scrolled right",
       [](TestGrid& g) {
         g.SetColCount(20);
         g.MoveCurrent(18, 1, TSelectionAnchor::Move, TScrollIntoView::Yes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both grids get the same bounds and the same change. Only the first is read beforehand, so a
    // kept value that the change failed to drop would show as a difference between them.
    TestGrid read, fresh;
    for (TestGrid* grid : {&read, &fresh}) grid->SetBounds(0, 0, 200, 100);
    const std::vector<int> before = GeometryOf(read);
    c.change(read);
    c.change(fresh);
    const std::vector<int> after = GeometryOf(fresh);
    // Guards the next check: a change that moved nothing would let an outdated geometry pass as
    // correct.
    EXPECT_NE(after, before);  // the change does move something
    EXPECT_EQ(GeometryOf(read), after);
  }
}

TEST(CustomGrid, CountsKeepTheCurrentCellInsideTheGrid) {
  TestGrid grid;
  // Fixing all 5 columns is ignored rather than cut down to 4; the count stays at 1.
  grid.SetFixedCols(5);  // no column would be left for the current cell
  EXPECT_EQ(grid.FixedCols(), 1);
  grid.MoveCurrent(4, 4, TSelectionAnchor::Move, TScrollIntoView::No);
  // Shrinking pulls the current cell from (4, 4) to the last column and row left, here (2, 1).
  grid.SetColCount(3);
  grid.SetRowCount(2);
  EXPECT_EQ(grid.Current(), Cell(2, 1));
  // With one column left, a fixed one would leave no place for the current cell, so the fixed
  // count falls to 0 and the current cell moves to column 0.
  grid.SetColCount(1);
  EXPECT_EQ(grid.FixedCols(), 0);
  EXPECT_EQ(grid.Current(), Cell(0, 1));
}

TEST_F(ShownGrid, SettersOfSizesAndOptionsRepaint) {
  PaintCounter counter(WidgetOf(grid));
  const std::vector<std::function<void()>> changes = {
      [&] { grid.SetDefaultColWidth(31); }, [&] { grid.SetDefaultRowHeight(21); },
      [&] { grid.SetGridLineWidth(2); }, [&] { grid.SetOptions(TGridOption::VertLine); }};
  for (const auto& change : changes) {
    // Settling before each call keeps paints still pending from the previous step out of this
    // count.
    counter.Settle();
    change();
    EXPECT_GT(counter.Count(), 0);
    counter.Settle();
    change();  // the same value again
    EXPECT_EQ(counter.Count(), 0);
  }
}

TEST_F(ShownGrid, PaintCellGetsACanvasPreparedForTheCell) {
  TFont font{"Times New Roman", -15, TFontStyle::Bold, clWindowText};
  grid.SetFont(font);
  grid.SetColor(clWhite);
  // Without this option the focused cell keeps the plain brush and font, and the highlight colours
  // expected below would not appear.
  grid.SetOptions(grid.Options() | TGridOption::DrawFocusSelected);
  grid.painted.clear();
  grid.Repaint();
  ASSERT_EQ(grid.painted.size(), 25u);
  for (const auto& cell : grid.painted) {
    // Cells start at multiples of 31 and 21, their size plus a line of 1, so integer division
    // gives back the cell: left 62 and top 42 mean (2, 2).
    const int col = (cell.rect.Left) / 31, row = cell.rect.Top / 21;
    // The rectangle handed to the hook leaves out the grid line after the cell.
    EXPECT_EQ(cell.rect.Width(), 30);
    EXPECT_EQ(cell.font.Name, "Times New Roman");
    EXPECT_EQ(cell.font.Height, -15);
    if (col == 2 && row == 2) {
      EXPECT_EQ(cell.state, TGridDrawState::Selected | TGridDrawState::Focused);
      EXPECT_EQ(cell.brush, clHighlight);
      EXPECT_EQ(cell.font.Color, clHighlightText);
    } else if (col == 0 || row == 0) {
      EXPECT_EQ(cell.state, TGridDrawState::Fixed);
      EXPECT_EQ(cell.brush, clBtnFace);
      EXPECT_EQ(cell.font.Color, clWindowText);
    } else {
      EXPECT_EQ(cell.state, TGridDrawState::None);
      EXPECT_EQ(cell.brush, clWhite);
    }
  }
}

TEST_F(ShownGrid, TheCanvasIsThereOnlyWhileTheGridPaintsEvenAfterAHookFailed) {
  EXPECT_THROW(grid.Canvas(), Exception);
  ErrorBoxRecorder recorder;
  grid.failPaint = true;
  grid.Repaint();
  // One box for the whole repaint, although the hook would throw for each of the 25 cells.
  EXPECT_EQ(recorder.boxes.size(), 1u);
  // The canvas has to be withdrawn on the failing path too, or later code could reach one whose
  // paint is over.
  EXPECT_THROW(grid.Canvas(), Exception);
  grid.failPaint = false;
  grid.painted.clear();
  grid.Repaint();
  EXPECT_EQ(grid.painted.size(), 25u);
}

// Pixels of a grabbed widget, at a widget point or at a client point.
QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }
// Adds the 2 pixels of the sunken border, so it fits that border style alone.
QRgb ClientPixel(const QImage& image, int x, int y) { return Pixel(image, x + 2, y + 2); }
// QColor::rgb() gives an opaque value, which is why Pixel forces the alpha bits on before the two
// are compared.
QRgb Mapped(const QPalette& palette, TColor color) { return ToQColor(color, palette).rgb(); }
constexpr QRgb kBlack = 0xFF000000u, kSilver = 0xFFC0C0C0u, kGray = 0xFF808080u;

TEST_F(ShownGrid, PaintsCellsLinesEdgesAndBorderInTheirColours) {
  const QPalette palette = WidgetOf(grid)->palette();
  parent.setFocus();  // unfocused: the current cell is highlighted, unframed
  QImage image = WidgetOf(grid)->grab().toImage();
  const int w = image.width(), h = image.height();
  EXPECT_EQ(Pixel(image, 0, 0), Mapped(palette, clBtnShadow));  // the sunken client edge
  EXPECT_EQ(Pixel(image, 1, 1), kBlack);
  EXPECT_EQ(Pixel(image, w - 1, h - 1), Mapped(palette, clBtnHighlight));
  EXPECT_EQ(Pixel(image, w - 2, h - 2), Mapped(palette, clBtnFace));

  // Cells are 30 x 20 with a line of 1 after each: cell (c, r) starts at 31c, 21r.
  EXPECT_EQ(ClientPixel(image, 15, 10), Mapped(palette, clBtnFace));       // header
  EXPECT_EQ(ClientPixel(image, 31 * 3 + 15, 21 * 3 + 10), Mapped(palette, clWindow));
  EXPECT_EQ(ClientPixel(image, 31 * 2 + 15, 21 * 2 + 10), Mapped(palette, clHighlight));
  EXPECT_EQ(ClientPixel(image, 31 * 2 + 2, 21 * 2 + 2), Mapped(palette, clHighlight));  // no frame
  EXPECT_EQ(ClientPixel(image, 30, 5), kBlack);                  // between header cells
  EXPECT_EQ(ClientPixel(image, 31 * 3 + 10, 20), kBlack);        // under the header row
  EXPECT_EQ(ClientPixel(image, 31 * 3 + 30, 21 * 3 + 5), kSilver);  // between week cells
  EXPECT_EQ(ClientPixel(image, 31 * 3 + 5, 21 * 3 + 20), kSilver);
  EXPECT_EQ(ClientPixel(image, 31 * 2, 21 * 0), Mapped(palette, clBtnHighlight));       // raised header
  EXPECT_EQ(ClientPixel(image, 31 * 2 + 29, 21 * 0 + 19), Mapped(palette, clBtnShadow));
  // The cells end at 155 x 105 and the client at 196 x 146, so this point lies in the empty area,
  // which takes the grid's own colour.
  EXPECT_EQ(ClientPixel(image, 190, 140), Mapped(palette, clWindow));   // beyond the cells

  // Silver lines would vanish on a silver grid, so the lines between normal cells are expected in
  // gray.
  grid.SetColor(clSilver);
  image = WidgetOf(grid)->grab().toImage();
  EXPECT_EQ(ClientPixel(image, 31 * 3 + 30, 21 * 3 + 5), kGray);
}

TEST_F(ShownGrid, TheFocusedCellGetsADottedFrame) {
  const QPalette palette = WidgetOf(grid)->palette();
  const int left = 31 * 2, top = 21 * 2;
  QImage image = WidgetOf(grid)->grab().toImage();
  // Without the option the focused cell is drawn plain, framed in the text colour.
  EXPECT_EQ(ClientPixel(image, left + 15, top + 10), Mapped(palette, clWindow));
  // The dots fall on every other pixel counted from the corner: offsets 0 and 2 are inked, offset
  // 1 shows the cell's background.
  EXPECT_EQ(ClientPixel(image, left, top), Mapped(palette, clWindowText));
  EXPECT_EQ(ClientPixel(image, left + 1, top), Mapped(palette, clWindow));
  EXPECT_EQ(ClientPixel(image, left + 2, top), Mapped(palette, clWindowText));

  grid.SetOptions(grid.Options() | TGridOption::DrawFocusSelected);
  image = WidgetOf(grid)->grab().toImage();
  EXPECT_EQ(ClientPixel(image, left + 15, top + 10), Mapped(palette, clHighlight));
  EXPECT_EQ(ClientPixel(image, left, top), Mapped(palette, clHighlightText));
  EXPECT_EQ(ClientPixel(image, left + 1, top), Mapped(palette, clHighlight));
}

TEST_F(ShownGrid, APressMovesAtOnceAndTheReleaseClicks) {
  Press(3, 1);
  // The press alone asks and moves; the click waits for the release.
  EXPECT_EQ(grid.asked, (std::vector<Cell>{{3, 1}}));
  EXPECT_EQ(grid.Current(), Cell(3, 1));
  EXPECT_EQ(grid.clicks, 0);
  Release(3, 1);
  EXPECT_EQ(grid.clicks, 1);

  grid.refused = {{4, 4}};
  Press(4, 4);
  Release(4, 4);
  EXPECT_EQ(grid.Current(), Cell(3, 1));
  EXPECT_EQ(grid.clicks, 2);  // clicked although refused
}

TEST_F(ShownGrid, APressOnAFixedCellOnlyTakesTheFocus) {
  for (const Cell& fixed : {Cell{2, 0}, Cell{0, 3}}) {
    // The focus is moved away before each press, so that gaining it can be put down to this press
    // and not to the one before.
    parent.next->setFocus();
    ASSERT_FALSE(grid.Focused());
    Press(fixed.first, fixed.second);
    EXPECT_TRUE(grid.Focused());
    Release(fixed.first, fixed.second);
  }
  EXPECT_TRUE(grid.asked.empty());
  EXPECT_EQ(grid.Current(), Cell(2, 2));
  EXPECT_EQ(grid.clicks, 0);
}

TEST_F(ShownGrid, DraggingAsksForEachCellEntered) {
  Press(1, 1);
  const QPoint start = CellCentre(grid, 2, 1);
  // The second point is still inside the cell of the first and must not ask again; the last lies
  // in the fixed header row, which is not asked about at all.
  for (const QPoint at : {start, start + QPoint(3, 2), CellCentre(grid, 3, 1), CellCentre(grid, 3, 0)})
    QTest::mouseMove(WidgetOf(grid), at);
  EXPECT_EQ(grid.asked, (std::vector<Cell>{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(grid.clicks, 0);
  // Released over the header, the drag still ends in one click, and the current cell stays at the
  // last one entered.
  Release(3, 0);
  EXPECT_EQ(grid.Current(), Cell(3, 1));
  EXPECT_EQ(grid.clicks, 1);
}

TEST_F(ShownGrid, TheSecondPressOfADoubleClickRaisesOnlyOnDblClick) {
  const QPoint at = CellCentre(grid, 3, 3);
  QTest::mouseClick(WidgetOf(grid), Qt::LeftButton, {}, at);
  ASSERT_EQ(grid.clicks, 1);
  grid.asked.clear();
  // Aimed at a different cell from the first click, so that a move wrongly made by the second
  // press would show in the log and in the current cell.
  QTest::mouseDClick(WidgetOf(grid), Qt::LeftButton, {}, CellCentre(grid, 1, 1));
  QTest::mouseRelease(WidgetOf(grid), Qt::LeftButton, {}, CellCentre(grid, 1, 1));
  EXPECT_EQ(grid.doubleClicks, 1);
  EXPECT_EQ(grid.clicks, 1);
  EXPECT_TRUE(grid.asked.empty());
  EXPECT_EQ(grid.Current(), Cell(3, 3));
}

TEST_F(ShownGrid, KeysStepWithinTheNonFixedCells) {
  struct Case {
    Cell from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Cell to;
    // How many times OnClick is expected: 1 when the key leads to another cell, 0 when the edge
    // stops it.
    int clicks;
  };
  const std::vector<Case> cases = {
      {{2, 2}, Qt::Key_Right, {}, {3, 2}, 1},  {{2, 2}, Qt::Key_Left, {}, {1, 2}, 1},
      {{2, 2}, Qt::Key_Up, {}, {2, 1}, 1},     {{2, 2}, Qt::Key_Down, {}, {2, 3}, 1},
      {{2, 2}, Qt::Key_Home, {}, {1, 2}, 1},   {{2, 2}, Qt::Key_End, {}, {4, 2}, 1},
      {{2, 2}, Qt::Key_Home, Qt::ControlModifier, {1, 1}, 1},
      {{2, 2}, Qt::Key_End, Qt::ControlModifier, {4, 4}, 1},
      {{4, 2}, Qt::Key_Right, {}, {4, 2}, 0},  {{1, 2}, Qt::Key_Left, {}, {1, 2}, 0},  // clamped: nothing
      {{2, 1}, Qt::Key_Up, {}, {2, 1}, 0},     {{2, 4}, Qt::Key_Down, {}, {2, 4}, 0},
      {{1, 1}, Qt::Key_Home, Qt::ControlModifier, {1, 1}, 0},
  };
  for (const Case& c : cases) {
    // Code moves raise no click, but the count is reset anyway to drop the one from the previous
    // key.
    grid.MoveCurrent(c.from.first, c.from.second, TSelectionAnchor::Move, TScrollIntoView::No);
    grid.clicks = 0;
    Key(c.key, c.modifiers);
    EXPECT_EQ(grid.Current(), c.to) << "key " << c.key << " from " << c.from.first << "," << c.from.second;
    EXPECT_EQ(grid.clicks, c.clicks) << "key " << c.key << " from " << c.from.first << "," << c.from.second;
    // A key without Shift collapses the selection to the new current cell.
    EXPECT_EQ(grid.Selection(), (TGridRect{c.to.first, c.to.second, c.to.first, c.to.second}));
  }

  grid.refused = {{3, 2}};
  grid.MoveCurrent(2, 2, TSelectionAnchor::Move, TScrollIntoView::No);
  grid.clicks = 0;
  grid.asked.clear();
  Key(Qt::Key_Right);
  EXPECT_EQ(grid.asked, (std::vector<Cell>{{3, 2}}));
  EXPECT_EQ(grid.Current(), Cell(2, 2));
  EXPECT_EQ(grid.clicks, 1);  // refused, and clicked all the same
}

TEST_F(ShownGrid, ShiftExtendsTheSelectionOnlyWithRangeSelect) {
  ASSERT_TRUE(Has(grid.Options(), TGridOption::RangeSelect));
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  // The selection spans from the cell where Shift was first used, (2, 2), to the current cell, (3,
  // 3), as left, top, right, bottom.
  EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 3, 3}));
  // A press without Shift drops the range and starts again from the pressed cell.
  Press(1, 1);
  Release(1, 1);
  EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(ShownGrid, PageKeysMoveByTheFullyVisibleRowsLessOne) {
  grid.SetRowCount(7);
  grid.SetFixedCols(0);
  // The client is 141 high and a row with its line takes 20: after the header 121 are left, room
  // for 6 rows. A page is then 6 - 1 = 5 rows, from row 1 to 6 and back.
  grid.SetBounds(10, 10, 273, 145);
  grid.SetDefaultColWidth(37);
  grid.SetDefaultRowHeight(19);
  ASSERT_EQ(grid.VisibleRowCount(), 6);
  grid.MoveCurrent(2, 1, TSelectionAnchor::Move, TScrollIntoView::No);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(grid.Current(), Cell(2, 6));
  Key(Qt::Key_PageUp);
  EXPECT_EQ(grid.Current(), Cell(2, 1));

  // Rows now take 61, so one fits under the header. One less would make a page of 0 rows and the
  // key would do nothing, hence the minimum step of 1.
  grid.SetDefaultRowHeight(60);  // one week row fits: still one row a page
  ASSERT_EQ(grid.VisibleRowCount(), 1);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(grid.Current(), Cell(2, 2));
  // One click for each of the three page keys.
  EXPECT_EQ(grid.clicks, 3);
}

TEST_F(ShownGrid, RightToLeftMirrorsColumnsAndArrows) {
  WidgetOf(grid)->setLayoutDirection(Qt::RightToLeft);
  EXPECT_GT(grid.CellRect(1, 1).Left, grid.CellRect(2, 1).Left);
  // The fixed column sits flush against the right edge of the client.
  EXPECT_EQ(grid.CellRect(0, 0).Right, grid.ClientWidth());
  // Arrows follow the picture: Left goes to the column drawn on the left, which is the higher one,
  // 2 to 3.
  Key(Qt::Key_Left);
  EXPECT_EQ(grid.Current(), Cell(3, 2));
  Key(Qt::Key_Right);
  EXPECT_EQ(grid.Current(), Cell(2, 2));
  Press(4, 3);
  EXPECT_EQ(grid.Current(), Cell(4, 3));
  Release(4, 3);
}

TEST_F(ShownGrid, NavigationKeysAndTheWheelNeverReachTheParent) {
  const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
      {Qt::Key_Left, {}},     {Qt::Key_Right, {}},    {Qt::Key_Up, {}},       {Qt::Key_Down, {}},
      {Qt::Key_Home, {}},     {Qt::Key_End, {}},      {Qt::Key_PageUp, {}},   {Qt::Key_PageDown, {}},
      {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier}};
  // The second round refuses every cell, so the keys and the wheel must be consumed even when no
  // move can succeed.
  for (const bool refuseAll : {false, true}) {
    if (refuseAll)
      for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) grid.refused.insert({c, r});
    for (const auto& [key, modifiers] : keys)
      for (int i = 0; i < 4; ++i) Key(key, modifiers);  // into the edges too
    // The list includes several notches at once and a part of a notch; the part moves nothing yet
    // and must still be accepted.
    for (const int delta : {-120, 120, -360, 40})
      EXPECT_TRUE(SendWheel(WidgetOf(grid), CellCentre(grid, 2, 2), delta));
  }
  EXPECT_TRUE(parent.keys.empty());
  EXPECT_EQ(parent.wheels, 0);

  Key(Qt::Key_A);  // not the grid's: the parent gets it
  EXPECT_EQ(parent.keys, std::vector<int>{Qt::Key_A});
  Key(Qt::Key_Tab);  // not taken: the focus moves on
  EXPECT_TRUE(parent.next->hasFocus());
}

TEST_F(ShownGrid, OnKeyDownSeesTheKeyFirstAndMayTakeIt) {
  std::vector<TKey> seen;
  // The key comes by reference, and setting it to 0 takes it: the grid then neither moves nor
  // clicks.
  grid.OnKeyDown = [&](TObject*, TKey& key, TShift) {
    seen.push_back(key);
    key = 0;
  };
  Key(Qt::Key_Right);
  // The handler receives a virtual key code, not Qt's key value.
  EXPECT_EQ(seen, std::vector<TKey>{VK_RIGHT});
  EXPECT_EQ(grid.Current(), Cell(2, 2));
  EXPECT_EQ(grid.clicks, 0);
}

TEST_F(ShownGrid, TheWheelStepsOneRowPerNotch) {
  const QPoint at = CellCentre(grid, 2, 2);
  // A negative delta goes down, one row for 120.
  SendWheel(WidgetOf(grid), at, -120);
  EXPECT_EQ(grid.Current(), Cell(2, 3));
  SendWheel(WidgetOf(grid), at, 120);
  EXPECT_EQ(grid.Current(), Cell(2, 2));
  EXPECT_EQ(grid.clicks, 2);

  SendWheel(WidgetOf(grid), at, -360);  // three notches at once; the last finds the edge
  EXPECT_EQ(grid.Current(), Cell(2, 4));
  // From row 2 the three notches reach 3 and 4 and then the edge. The notch that moves nothing
  // raises no click, so the total rises by 2.
  EXPECT_EQ(grid.clicks, 4);

  // A high-resolution wheel: parts of a notch add up.
  SendWheel(WidgetOf(grid), at, 40);
  // 40 + 40 = 80 is short of a notch; the third 40 completes 120 and steps one row up.
  SendWheel(WidgetOf(grid), at, 40);
  EXPECT_EQ(grid.Current(), Cell(2, 4));
  SendWheel(WidgetOf(grid), at, 40);
  EXPECT_EQ(grid.Current(), Cell(2, 3));
  // Turning back starts afresh.
  SendWheel(WidgetOf(grid), at, 80);
  // The 80 gathered upwards is dropped on turning, so -80 and -40 make a full notch down. Had it
  // been kept, the sum would be -40 and the row would stay at 3.
  SendWheel(WidgetOf(grid), at, -80);
  SendWheel(WidgetOf(grid), at, -40);
  EXPECT_EQ(grid.Current(), Cell(2, 4));
  EXPECT_EQ(grid.clicks, 6);
}

}  // namespace
