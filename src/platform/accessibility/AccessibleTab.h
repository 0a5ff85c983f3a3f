#pragma once
// Platform-internal: one tab of an AccessibleTabStrip.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "platform/accessibility/AccessibleLeaf.h"

class TTabControl;

class AccessibleTab : public AccessibleLeaf, public QAccessibleActionInterface {
 public:
  AccessibleTab(QWidget* stripWidget, int index);

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override;
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // QAccessibleActionInterface: Press chooses the tab as a click does;
  // SetFocus also gives the strip the focus first. Both run from the event
  // loop (AssistiveRequest.h).
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  TTabControl* Strip() const;

  QPointer<QWidget> stripWidget_;
  int index_;
};
