/*
 * Answers assistive technology's questions about one grid cell by asking the live grid each time.
 * The object keeps only its column, its row and a guarded pointer to the grid's widget, so names,
 * selection and geometry cannot go stale. Grid() leads to the control and Table() to the
 * accessible table, through which neighbouring cells are reached. Validity, header status and a
 * non-empty name together decide which states and actions are offered. Reads are answered at once,
 * while actions are queued and checked again when they run.
 */
#include "platform/accessibility/AccessibleGridCell.h"

#include <algorithm>
#include <climits>

#include "platform/accessibility/AssistiveRequest.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/CustomGrid.h"

AccessibleGridCell::AccessibleGridCell(QWidget* gridWidget, int col, int row)
    : gridWidget_(gridWidget), col_(col), row_(row) {}

TCustomGrid* AccessibleGridCell::Grid() const {
  return ControlOf<TCustomGrid>(gridWidget_.data());
}

QAccessibleInterface* AccessibleGridCell::Table() const {
  return gridWidget_ ? QAccessible::queryAccessibleInterface(gridWidget_) : nullptr;
}

// The table's children are its cells row by row, headers first.
QAccessibleInterface* AccessibleGridCell::Sibling(int col, int row) const {
  const TCustomGrid* grid = Grid();
  QAccessibleInterface* table = Table();
  if (!grid || !table) return nullptr;
  // The inverse of the table's child(): with 8 columns, column 0 of row 2 is index 16, which
  // child() splits back into 16 % 8 = 0 and 16 / 8 = 2. The product is taken in 64 bits so that a
  // huge grid cannot overflow it before the range test.
  const long long index = static_cast<long long>(row) * grid->ColCount() + col;
  return index <= INT_MAX ? table->child(static_cast<int>(index)) : nullptr;
}

bool AccessibleGridCell::IsHeader() const {
  const TCustomGrid* grid = Grid();
  return grid && (row_ < grid->FixedRows() || col_ < grid->FixedCols());
}

// isValid() must come first: it proves that Grid() is not null and that the cell lies inside it.
bool AccessibleGridCell::HoldsSomething() const { return isValid() && !Grid()->CellAccessibleName(col_, row_).empty(); }

bool AccessibleGridCell::isValid() const {
  const TCustomGrid* grid = Grid();
  return grid && col_ < grid->ColCount() && row_ < grid->RowCount();
}

QObject* AccessibleGridCell::object() const { return nullptr; }

QAccessibleInterface* AccessibleGridCell::parent() const { return Table(); }

// A cell of a grid that has since shrunk names nothing: the grid's owner is
// asked about its own cells only.
QString AccessibleGridCell::text(QAccessible::Text t) const {
  if (!isValid() || t != QAccessible::Name) return {};
  return QString::fromStdString(Grid()->CellAccessibleName(col_, row_));
}

bool AccessibleGridCell::IsCurrent() const {
  const TCustomGrid* grid = Grid();
  return grid && col_ == grid->Col() && row_ == grid->Row();
}

QString AccessibleGridCell::Text() const {
  if (!isValid() || IsHeader()) return {};
  const TCustomGrid* grid = Grid();
  return QString::fromStdString(IsCurrent() ? grid->CellAccessibleName(col_, row_)
                                            : grid->CellAccessibleText(col_, row_));
}

QString AccessibleGridCell::text(int startOffset, int endOffset) const {
  const QString all = Text();
  const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
  // A negative end means up to the end of the text. The end is clamped from start upwards, so a
  // reversed range gives an empty string: for 10 characters, (6, 2) becomes (6, 6).
  const qsizetype end = endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, start, all.size());
  return all.mid(start, end - start);
}

QString AccessibleGridCell::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

QRect AccessibleGridCell::rect() const {
  const TCustomGrid* grid = Grid();
  if (!grid) return {};
  const TRect r = grid->CellRect(col_, row_);
  if (r.IsEmpty()) return {};
  const int border = grid->BorderWidth();
  // CellRect is relative to the client area, which begins inside the border, so the border is
  // added before mapping to the screen.
  return QRect(gridWidget_->mapToGlobal(QPoint(border + r.Left, border + r.Top)), QSize(r.Width(), r.Height()));
}

QAccessible::Role AccessibleGridCell::role() const {
  const TCustomGrid* grid = Grid();
  // Rows are tested first, so a corner cell in both fixed rows and fixed columns is a column
  // header.
  if (grid && row_ < grid->FixedRows()) return QAccessible::ColumnHeader;
  if (grid && col_ < grid->FixedCols()) return QAccessible::RowHeader;
  return QAccessible::Cell;
}

QAccessible::State AccessibleGridCell::state() const {
  QAccessible::State s;
  const TCustomGrid* grid = Grid();
  if (!isValid()) {
    s.invalid = true;
    return s;
  }
  if (rect().isEmpty()) s.invisible = true;
  if (!grid->Enabled()) s.disabled = true;
  // An empty cell is no choice: nothing to select, nothing to focus.
  if (IsHeader() || !HoldsSomething()) return s;
  s.selectable = true;
  s.focusable = true;
  if (isSelected()) {
    s.selected = true;
    s.focused = grid->Focused() && col_ == grid->Col() && row_ == grid->Row();
  }
  return s;
}

void* AccessibleGridCell::interface_cast(QAccessible::InterfaceType t) {
  // Each base has its own address within the object, so the cast must be to the requested
  // interface before the pointer becomes void*.
  if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
  if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  if (t == QAccessible::TextInterface && !IsHeader()) return static_cast<QAccessibleTextInterface*>(this);
  return nullptr;
}

bool AccessibleGridCell::isSelected() const {
  const TCustomGrid* grid = Grid();
  return grid && !IsHeader() && grid->Selection().Contains(col_, row_);
}

QList<QAccessibleInterface*> AccessibleGridCell::columnHeaderCells() const { return {}; }

QList<QAccessibleInterface*> AccessibleGridCell::rowHeaderCells() const {
  QList<QAccessibleInterface*> headers;
  const TCustomGrid* grid = Grid();
  if (!grid || col_ < grid->FixedCols()) return headers;
  for (int col = 0; col < grid->FixedCols(); ++col)
    if (QAccessibleInterface* header = Sibling(col, row_)) headers.append(header);
  return headers;
}

// Indexes count the cells that are not headers, as the table does.
int AccessibleGridCell::columnIndex() const {
  const TCustomGrid* grid = Grid();
  // Header cells all give -1: with 2 fixed columns, column 0 would be -2 and is raised to -1,
  // while column 2 gives 0.
  return grid ? std::max(-1, col_ - grid->FixedCols()) : -1;
}

int AccessibleGridCell::rowIndex() const {
  const TCustomGrid* grid = Grid();
  return grid ? std::max(-1, row_ - grid->FixedRows()) : -1;
}

QAccessibleInterface* AccessibleGridCell::table() const { return Table(); }

QStringList AccessibleGridCell::actionNames() const {
  if (IsHeader() || !HoldsSomething() || !Grid()->Enabled()) return {};
  return {pressAction(), setFocusAction()};
}

void AccessibleGridCell::doAction(const QString& actionName) {
  const bool focus = actionName == setFocusAction();
  // Refuses unknown names as well as actions the cell does not offer at this moment.
  if ((!focus && actionName != pressAction()) || !actionNames().contains(actionName)) return;
  // Captures copies rather than this: the table deletes its cell interfaces when the grid changes
  // shape, possibly before the request runs.
  DeferAssistiveRequest(gridWidget_, [grid = gridWidget_, col = col_, row = row_, focus] {
    // The grid may have changed shape or meaning meanwhile.
    TCustomGrid* control = ControlOf<TCustomGrid>(grid.data());
    if (!control || !control->Enabled() || col >= control->ColCount() || row >= control->RowCount() ||
        control->CellAccessibleName(col, row).empty())
      return;
    if (focus && control->CanFocus()) control->SetFocus();
    control->ClickCell(col, row);
  });
}
