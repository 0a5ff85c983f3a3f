#include "platform/accessibility/BridgeEvents.h"

#include <algorithm>

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

namespace {

// The names Qt's bridge uses for its connection to the accessibility bus and
// for the objects it serves there.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString kObjectEvents = QStringLiteral("org.a11y.atspi.Event.Object");

// An object as AT-SPI names it in an event: its bus and path, "(so)".
struct ObjectReference {
  QString service;
  QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
  argument.beginStructure();
  argument << reference.service << reference.path;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
  argument.beginStructure();
  argument >> reference.service >> reference.path;
  argument.endStructure();
  return argument;
}

}  // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace {

// The bridge's connection, if it serves iface there. The application's own
// object has a path of its own, and no event of ours concerns it.
bool Served(const QDBusConnection& bus, QAccessibleInterface* iface) {
  return bus.isConnected() && iface && iface->isValid() && iface->role() != QAccessible::Application;
}

QString PathOf(QAccessibleInterface* iface) { return kObjectPathPrefix + QString::number(QAccessible::uniqueId(iface)); }

// type, detail1, detail2, the event's data, and no properties to cache: the
// signature "siiva{sv}".
bool Send(const QDBusConnection& bus, QAccessibleInterface* source, const QString& member, const QString& type,
          int detail, const QVariant& data) {
  QDBusMessage event = QDBusMessage::createSignal(PathOf(source), kObjectEvents, member);
  event.setArguments({type, detail, 0, QVariant::fromValue(QDBusVariant(data)), QVariant::fromValue(QVariantMap())});
  return bus.send(event);
}

QVariant Reference(const QDBusConnection& bus, QAccessibleInterface* iface) {
  static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
  Q_UNUSED(registered);
  return QVariant::fromValue(ObjectReference{bus.baseService(), QDBusObjectPath(PathOf(iface))});
}

}  // namespace

void NotifyDescriptionChanged(QAccessibleInterface* iface) {
  if (!iface || !iface->isValid()) return;
  RetellDescription(iface, iface->text(QAccessible::Description));
}

void RetellDescription(QAccessibleInterface* iface, const QString& told) {
  if (!iface || !iface->isValid()) return;
  const QDBusConnection bus(kBridgeConnection);
  if (Served(bus, iface) &&
      Send(bus, iface, QStringLiteral("PropertyChange"), QStringLiteral("accessible-description"), 0, told))
    return;
  QAccessibleEvent described(iface, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
}

void NotifyParentChanged(QAccessibleInterface* child, QAccessibleInterface* before, QAccessibleInterface* now) {
  if (!child || !child->isValid()) return;
  const QDBusConnection bus(kBridgeConnection);
  if (!Served(bus, child)) {
    QAccessibleEvent moved(child, QAccessible::ParentChanged);
    QAccessible::updateAccessibility(&moved);
    return;
  }
  // The child stands at the same place among the page's children under
  // either parent.
  const int index = now ? std::max(0, now->indexOfChild(child)) : 0;
  const QVariant reference = Reference(bus, child);
  if (Served(bus, before))
    Send(bus, before, QStringLiteral("ChildrenChanged"), QStringLiteral("remove"), index, reference);
  if (Served(bus, now)) {
    Send(bus, now, QStringLiteral("ChildrenChanged"), QStringLiteral("add"), index, reference);
    Send(bus, child, QStringLiteral("PropertyChange"), QStringLiteral("accessible-parent"), 0, Reference(bus, now));
  }
}
