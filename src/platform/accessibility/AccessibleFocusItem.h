#pragma once
// Platform-internal: when a widget that holds items (a grid's cells, a
// strip's tabs) takes the focus, assistive technology is told that the
// focused item has it, right after Qt has announced the widget itself, so
// the user hears the current day or tab rather than the whole grid or strip.

#include <QObject>

class QWidget;

class AccessibleFocusItem : public QObject {
 public:
  // Once per widget; the forwarder lives as the widget's child.
  static void Attach(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit AccessibleFocusItem(QWidget* widget);
};
