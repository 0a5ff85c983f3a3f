#pragma once
// Platform-internal: one cell of an AccessibleGrid: a column header in the
// fixed rows, a row header in the fixed columns, a table cell elsewhere.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "platform/accessibility/AccessibleLeaf.h"

class TCustomGrid;

class AccessibleGridCell : public AccessibleLeaf,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
 public:
  AccessibleGridCell(QWidget* gridWidget, int col, int row);

  // QAccessibleInterface
  bool isValid() const override;
  QObject* object() const override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // QAccessibleTableCellInterface
  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

  // QAccessibleActionInterface: on a cell that holds something, Press
  // chooses it as a click does, and SetFocus gives the grid the focus first.
  // Both run from the event loop (AssistiveRequest.h).
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // Whether the cell describes itself by its day while it has the focus.
  void SetDescribed(bool described) { described_ = described; }

 private:
  TCustomGrid* Grid() const;
  // The grid's own accessible table, found through Qt like any other.
  QAccessibleInterface* Table() const;
  // The cell of the same table at (col, row), header cells included.
  QAccessibleInterface* Sibling(int col, int row) const;
  bool IsHeader() const;
  bool HoldsSomething() const;

  QPointer<QWidget> gridWidget_;
  int col_, row_;
  bool described_ = false;
};
