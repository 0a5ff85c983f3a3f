#include "platform/accessibility/AssistiveRequest.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/Guard.h"

bool BlockedByModal(const QWidget* widget) {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && (!widget || modal != widget->window());
}

bool DeferAssistiveRequest(QWidget* widget, std::function<void()> change) {
  if (!widget || BlockedByModal(widget)) return false;
  QPointer<QWidget> target(widget);
  // Checked again when it runs: an earlier request may have opened a box
  // whose own event loop runs this one.
  QMetaObject::invokeMethod(
      widget,
      [target, change = std::move(change)] {
        if (target && !BlockedByModal(target)) Guarded(change);
      },
      Qt::QueuedConnection);
  return true;
}
