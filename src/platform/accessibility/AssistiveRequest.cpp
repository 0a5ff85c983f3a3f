#include "platform/accessibility/AssistiveRequest.h"

#include <QPointer>
#include <QWidget>

#include "platform/Guard.h"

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
