#include "platform/accessibility/DescriptionEvent.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace {

// The names Qt's bridge uses for its connection to the accessibility bus and
// for the objects it serves there.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

}  // namespace

void NotifyDescriptionChanged(QAccessibleInterface* iface) {
  if (!iface || !iface->isValid()) return;
  const QDBusConnection bus(kBridgeConnection);
  if (bus.isConnected() && iface->role() != QAccessible::Application) {
    QDBusMessage event = QDBusMessage::createSignal(kObjectPathPrefix + QString::number(QAccessible::uniqueId(iface)),
                                                    QStringLiteral("org.a11y.atspi.Event.Object"),
                                                    QStringLiteral("PropertyChange"));
    // type, detail1, detail2, the new value, and no properties to cache:
    // the signature "siiva{sv}".
    event.setArguments({QStringLiteral("accessible-description"), 0, 0,
                        QVariant::fromValue(QDBusVariant(iface->text(QAccessible::Description))),
                        QVariant::fromValue(QVariantMap())});
    if (bus.send(event)) return;
  }
  QAccessibleEvent described(iface, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
}
