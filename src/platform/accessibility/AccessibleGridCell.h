#pragma once
// Platform-internal: one cell of an AccessibleGrid: a column header in the
// fixed rows, a row header in the fixed columns, a table cell elsewhere.
//
// A table cell is named by the grid's CellAccessibleName and, as text,
// reads as that name while it is the current cell and as the grid's short
// CellAccessibleText otherwise. A screen reader speaks a cell's text rather
// than its name, and the whole row when the focus comes into one: the day
// the user is on is heard in full, the rest of its week by its numbers.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "platform/accessibility/AccessibleLeaf.h"

class TCustomGrid;

class AccessibleGridCell : public AccessibleLeaf,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface,
                           public QAccessibleTextInterface {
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

  // QAccessibleTableCellInterface. A table cell lists no column header: its
  // name says all the header would, and a reader would say it twice.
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

  // QAccessibleTextInterface, read-only: no selection, no cursor to move.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override { return static_cast<int>(Text().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  TCustomGrid* Grid() const;
  // The grid's own accessible table, found through Qt like any other.
  QAccessibleInterface* Table() const;
  // The cell of the same table at (col, row), header cells included.
  QAccessibleInterface* Sibling(int col, int row) const;
  bool IsHeader() const;
  bool HoldsSomething() const;
  bool IsCurrent() const;
  // What the cell reads as (see above).
  QString Text() const;

  QPointer<QWidget> gridWidget_;
  int col_, row_;
};
