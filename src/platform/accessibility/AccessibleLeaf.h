#pragma once
// Platform-internal: an accessible item that holds no items of its own and
// whose text is not editable (a grid cell, a tab).

#include <QAccessible>

class AccessibleLeaf : public QAccessibleInterface {
 public:
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
};
