#pragma once
// Qt turns accessibility on only when a bridge reports that assistive
// technology listens, and offscreen there is none. The switch is Qt's
// platform object, reached through API that Qt exports though no installed
// header declares it. For in-process tests and measurements of what our
// controls tell assistive technology; nothing is sent anywhere.

#include <QAccessible>

class QPlatformAccessibility {
 public:
  void setActive(bool active);
};
class QPlatformIntegration {
 public:
  QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
 public:
  static QPlatformIntegration* platform_integration;
};

// True once Qt reports accessibility as asked.
inline bool SetAccessibilityActive(bool active) {
  if (QPlatformIntegration* platform = QGuiApplicationPrivate::platform_integration)
    if (QPlatformAccessibility* accessibility = platform->accessibility()) accessibility->setActive(active);
  return QAccessible::isActive() == active;
}
