#include "platform/accessibility/AccessibleGrid.h"

#include <algorithm>
#include <climits>

#include "platform/accessibility/AccessibleFocusItem.h"
#include "platform/accessibility/AccessibleGridCell.h"
#include "platform/accessibility/AccessibleTabStrip.h"
#include "platform/accessibility/BridgeEvents.h"
#include "platform/accessibility/Later.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/CustomGrid.h"

AccessibleGrid::AccessibleGrid(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {
  AccessibleFocusItem::Attach(widget);
  // Costs nothing while no assistive technology listens; a hidden grid is
  // read afresh once it is shown, so its moves are not told one by one.
  // Without the focus nothing is told: the focused control tells the date,
  // the cells are read afresh when the grid takes the focus, and a reader
  // works through every event it is sent, asking the program a dozen things
  // about each, before it speaks.
  if (TCustomGrid* grid = Grid()) {
    cellChanges_ = grid->CurrentCellChanged.Subscribe([this](int oldCol, int oldRow) {
      if (QAccessible::isActive() && this->widget()->isVisible() && Grid()->Focused())
        CurrentCellMoved(oldCol, oldRow);
    });
    // Nothing moved: the day that stays is told again, from the event loop
    // (the key may yet change something else).
    moveRefused_ = grid->MoveRefused.Subscribe([this] {
      if (!QAccessible::isActive() || !this->widget()->isVisible()) return;
      LaterOnSide<AccessibleGrid>(this->widget(), [](AccessibleGrid& self) {
        if (QAccessibleInterface* cell = self.focusChild()) RetellDescription(cell, cell->text(QAccessible::Name));
      });
    });
  }
}

AccessibleGrid::~AccessibleGrid() {
  for (const QAccessible::Id id : cells_)
    if (id) QAccessible::deleteAccessibleInterface(id);
}

TCustomGrid* AccessibleGrid::Grid() const {
  return ControlOf<TCustomGrid>(widget());
}

namespace {

// Counts and places of cells in std::size_t: a product of two ints may not
// fit one.
std::size_t Cells(const TCustomGrid& grid) {
  return static_cast<std::size_t>(grid.ColCount()) * static_cast<std::size_t>(grid.RowCount());
}

}  // namespace

bool AccessibleGrid::CellsFitGrid(const TCustomGrid& grid) const {
  return cellColumns_ == grid.ColCount() && cells_.size() == Cells(grid);
}

QAccessibleInterface* AccessibleGrid::Cell(int col, int row) const {
  const TCustomGrid* grid = Grid();
  if (!grid || col < 0 || row < 0 || col >= grid->ColCount() || row >= grid->RowCount()) return nullptr;
  // A grid of another shape starts afresh.
  if (!CellsFitGrid(*grid)) {
    for (const QAccessible::Id id : cells_)
      if (id) QAccessible::deleteAccessibleInterface(id);
    cells_.assign(Cells(*grid), 0);
    cellColumns_ = grid->ColCount();
  }
  const std::size_t at =
      static_cast<std::size_t>(row) * static_cast<std::size_t>(grid->ColCount()) + static_cast<std::size_t>(col);
  QAccessible::Id& id = cells_[at];
  if (!id) id = QAccessible::registerAccessibleInterface(new AccessibleGridCell(widget(), col, row));
  return QAccessible::accessibleInterface(id);
}

void AccessibleGrid::CurrentCellMoved(int oldCol, int oldRow) {
  const TCustomGrid* grid = Grid();
  if (!grid) return;
  const int col = grid->Col(), row = grid->Row();
  QAccessibleInterface* now = Cell(col, row);
  if (!now) return;
  // A cell that stayed current while coming to stand for another day is
  // renamed first; a move reaches a cell whose name stands.
  if (col == oldCol && row == oldRow) {
    QAccessibleEvent renamed(now, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
  // A reader works through events in order: the focus, which it speaks,
  // before the selection, which it reads with it.
  QAccessibleEvent focus(now, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
  if (QAccessibleInterface* before = Cell(oldCol, oldRow); before && before != now) {
    QAccessibleEvent unselected(before, QAccessible::Selection);
    QAccessible::updateAccessibility(&unselected);
  }
  QAccessibleEvent selected(now, QAccessible::Selection);
  QAccessible::updateAccessibility(&selected);
}

bool AccessibleGrid::isValid() const { return QAccessibleWidget::isValid() && Grid(); }

// On a tab strip's page the grid belongs to the selected tab, which lists it.
QAccessibleInterface* AccessibleGrid::parent() const {
  if (QAccessibleInterface* tab = AccessibleTabStrip::PageParentOf(widget())) return tab;
  return QAccessibleWidget::parent();
}

QString AccessibleGrid::text(QAccessible::Text t) const {
  if (t == QAccessible::Name)
    if (const TCustomGrid* grid = Grid(); grid && !grid->AccessibleName().empty())
      return QString::fromStdString(grid->AccessibleName());
  return QAccessibleWidget::text(t);
}

int AccessibleGrid::childCount() const {
  const TCustomGrid* grid = Grid();
  return grid ? static_cast<int>(std::min<std::size_t>(Cells(*grid), INT_MAX)) : 0;
}

QAccessibleInterface* AccessibleGrid::child(int index) const {
  const TCustomGrid* grid = Grid();
  if (!grid || index < 0 || index >= childCount()) return nullptr;
  return Cell(index % grid->ColCount(), index / grid->ColCount());
}

// Cells kept from a grid of another shape are no children of this one.
int AccessibleGrid::indexOfChild(const QAccessibleInterface* child) const {
  const TCustomGrid* grid = Grid();
  if (!child || !grid || !CellsFitGrid(*grid)) return -1;
  const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i] == id) return static_cast<int>(i);
  return -1;
}

// The screen point is made the client area's own in 64 bits: it may lie
// anywhere an int reaches.
QAccessibleInterface* AccessibleGrid::childAt(int x, int y) const {
  const TCustomGrid* grid = Grid();
  if (!grid) return nullptr;
  const int border = grid->BorderWidth();
  const QPoint origin = widget()->mapToGlobal(QPoint(border, border));
  const long long cx = static_cast<long long>(x) - origin.x();
  const long long cy = static_cast<long long>(y) - origin.y();
  if (cx < 0 || cy < 0 || cx >= grid->ClientWidth() || cy >= grid->ClientHeight()) return nullptr;
  int col = 0, row = 0;
  return grid->MouseToCell(static_cast<int>(cx), static_cast<int>(cy), col, row) ? Cell(col, row) : nullptr;
}

QAccessibleInterface* AccessibleGrid::focusChild() const {
  const TCustomGrid* grid = Grid();
  return grid && grid->Focused() ? Cell(grid->Col(), grid->Row()) : nullptr;
}

void* AccessibleGrid::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QAccessibleInterface* AccessibleGrid::caption() const { return nullptr; }
QAccessibleInterface* AccessibleGrid::summary() const { return nullptr; }

// Checked against the table's own rows and columns before the headers are
// added, so that no sum overflows.
QAccessibleInterface* AccessibleGrid::cellAt(int row, int column) const {
  const TCustomGrid* grid = Grid();
  if (!grid || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
  return Cell(column + grid->FixedCols(), row + grid->FixedRows());
}

int AccessibleGrid::columnCount() const {
  const TCustomGrid* grid = Grid();
  return grid ? grid->ColCount() - grid->FixedCols() : 0;
}

int AccessibleGrid::rowCount() const {
  const TCustomGrid* grid = Grid();
  return grid ? grid->RowCount() - grid->FixedRows() : 0;
}

QList<QAccessibleInterface*> AccessibleGrid::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  const TCustomGrid* grid = Grid();
  if (!grid) return cells;
  // Headers are never selected, as their cells say.
  const TGridRect s = grid->Selection();
  for (int row = std::max(s.Top, grid->FixedRows()); row <= s.Bottom; ++row)
    for (int col = std::max(s.Left, grid->FixedCols()); col <= s.Right; ++col)
      if (QAccessibleInterface* cell = Cell(col, row)) cells.append(cell);
  return cells;
}

int AccessibleGrid::selectedCellCount() const { return static_cast<int>(selectedCells().size()); }

// A column is described by its header.
QString AccessibleGrid::columnDescription(int column) const {
  const TCustomGrid* grid = Grid();
  if (!grid || grid->FixedRows() == 0 || column < 0 || column >= columnCount()) return {};
  return QString::fromStdString(grid->CellAccessibleName(column + grid->FixedCols(), 0));
}

QString AccessibleGrid::rowDescription(int) const { return {}; }
int AccessibleGrid::selectedColumnCount() const { return 0; }
int AccessibleGrid::selectedRowCount() const { return 0; }
QList<int> AccessibleGrid::selectedColumns() const { return {}; }
QList<int> AccessibleGrid::selectedRows() const { return {}; }
bool AccessibleGrid::isColumnSelected(int) const { return false; }
bool AccessibleGrid::isRowSelected(int) const { return false; }
// The grid chooses its cells itself, through its rules.
bool AccessibleGrid::selectRow(int) { return false; }
bool AccessibleGrid::selectColumn(int) { return false; }
bool AccessibleGrid::unselectRow(int) { return false; }
bool AccessibleGrid::unselectColumn(int) { return false; }
void AccessibleGrid::modelChange(QAccessibleTableModelChangeEvent*) {}
