#include "platform/accessibility/AccessibleFocusItem.h"

#include <QAccessible>
#include <QEvent>
#include <QWidget>

#include "platform/accessibility/Later.h"

namespace {

// The forwarder has no meta-object of its own, so it is found by its name:
// a typed search would match any child, the widget's controls among them.
const QString kName = QStringLiteral("kalendar-accessible-focus");

}  // namespace

AccessibleFocusItem::AccessibleFocusItem(QWidget* widget) : QObject(widget) {
  setObjectName(kName);
  widget->installEventFilter(this);
}

void AccessibleFocusItem::Attach(QWidget* widget) {
  if (widget && !widget->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) new AccessibleFocusItem(widget);
}

bool AccessibleFocusItem::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn || !QAccessible::isActive()) return false;
  // Later: Qt announces the widget's own focus after this event.
  LaterOnSide<QAccessibleInterface>(static_cast<QWidget*>(watched), [](QAccessibleInterface& iface) {
    if (QAccessibleInterface* item = iface.focusChild()) {
      QAccessibleEvent focused(item, QAccessible::Focus);
      QAccessible::updateAccessibility(&focused);
    }
  });
  return false;
}
