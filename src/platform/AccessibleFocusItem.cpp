/*
 * Tells assistive technology which item inside a widget has the focus when the widget itself gains
 * it. The filter belongs to the widget it watches and lets the event pass on unchanged.
 */
#include "platform/AccessibleFocusItem.h"

#include <QAccessible>
#include <QEvent>
#include <QPointer>
#include <QWidget>

AccessibleFocusItem::AccessibleFocusItem(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

void AccessibleFocusItem::Attach(QWidget* widget) {
  // The filter is itself a direct child of the widget, so finding one there keeps a second Attach
  // from announcing items twice.
  if (widget && !widget->findChild<AccessibleFocusItem*>(QString(), Qt::FindDirectChildrenOnly))
    new AccessibleFocusItem(widget);
}

bool AccessibleFocusItem::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn || !QAccessible::isActive()) return false;
  QPointer<QObject> widget(watched);
  // Queued: Qt announces the widget's own focus after this event.
  QMetaObject::invokeMethod(
      this,
      [widget] {
        QAccessibleInterface* iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        if (QAccessibleInterface* item = iface ? iface->focusChild() : nullptr) {
          QAccessibleEvent focused(item, QAccessible::Focus);
          QAccessible::updateAccessibility(&focused);
        }
      },
      Qt::QueuedConnection);
  return false;
}
