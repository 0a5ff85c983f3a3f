/*
 * Presents a single tab as a page tab without children, identified by its strip's widget and an
 * index. A tab has no QObject of its own to offer, and attempts to set its text are ignored.
 */
#pragma once
// Platform-internal: one tab of an AccessibleTabStrip.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

class TTabControl;

class AccessibleTab : public QAccessibleInterface {
 public:
  AccessibleTab(QWidget* stripWidget, int index);

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override;

 private:
  TTabControl* Strip() const;

  // Not owned: the guarded pointer turns null when the widget is destroyed, so it must be tested
  // before use.
  QPointer<QWidget> stripWidget_;
  int index_;
};
