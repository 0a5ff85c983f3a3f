#pragma once
// Platform-internal: work on a widget's accessible side put off to the event
// loop, so that it follows what the change that asked for it has told. The
// side is found again then, through Qt: the widget, or its accessible side,
// may be gone by the time the work runs, which then does not run.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

template <class Side, class Work>
void LaterOnSide(QWidget* widget, Work work) {
  QPointer<QWidget> kept(widget);
  QMetaObject::invokeMethod(
      widget,
      [kept, work] {
        if (auto* side = kept ? dynamic_cast<Side*>(QAccessible::queryAccessibleInterface(kept)) : nullptr)
          work(*side);
      },
      Qt::QueuedConnection);
}
