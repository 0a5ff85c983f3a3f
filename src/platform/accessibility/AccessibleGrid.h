#pragma once
// Platform-internal: a grid as assistive technology sees it, a table whose
// fixed rows are column headers and whose cells carry the names the grid's
// owner gives them (TCustomGrid::CellAccessibleName).

#include <QAccessibleWidget>
#include <vector>

#include "platform/Signal.h"

class TCustomGrid;

class AccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit AccessibleGrid(QWidget* widget);
  ~AccessibleGrid() override;

  TCustomGrid* Grid() const;  // null once the grid is going
  // The cell interface of (col, row), made on first use and kept.
  QAccessibleInterface* Cell(int col, int row) const;
  // Tells assistive technology that the current cell moved (or stayed and
  // took on another meaning) and so did the selection and the focus.
  // Called for each of the grid's CurrentCellChanged while assistive
  // technology listens and the grid is shown and focused.
  void CurrentCellMoved(int oldCol, int oldRow);
  // QAccessibleInterface
  bool isValid() const override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // QAccessibleTableInterface: rows and columns of the cells that are not
  // headers.
  QAccessibleInterface* caption() const override;
  QAccessibleInterface* summary() const override;
  QAccessibleInterface* cellAt(int row, int column) const override;
  int columnCount() const override;
  int rowCount() const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override;
  int selectedRowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int column) override;
  bool unselectRow(int row) override;
  bool unselectColumn(int column) override;
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

 private:
  // Whether cells_ is laid out for the grid's shape now.
  bool CellsFitGrid(const TCustomGrid& grid) const;

  mutable std::vector<QAccessible::Id> cells_;  // by row * columns + col; 0 until made
  mutable int cellColumns_ = 0;
  TSubscription cellChanges_;
  TSubscription moveRefused_;
};
