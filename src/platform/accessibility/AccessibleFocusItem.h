#pragma once
// Platform-internal: when a widget that holds items (a grid's cells, a
// strip's tabs) takes the focus, assistive technology is told that the
// focused item has it, right after Qt has announced the widget itself, so
// the user hears the current day or tab rather than the whole grid or strip.

#include <QObject>

class QAccessibleInterface;
class QWidget;

class AccessibleFocusItem : public QObject {
 public:
  // Once per widget; the forwarder lives as the widget's child. announcing,
  // if given, is told each focused item right before its announcement.
  using Hook = void (*)(QAccessibleInterface* item);
  static void Attach(QWidget* widget, Hook announcing = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AccessibleFocusItem(QWidget* widget, Hook announcing);

  Hook announcing_;
};
