#pragma once
// Platform-internal: one tab of an AccessibleTabStrip.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "platform/accessibility/AccessibleLeaf.h"

class TTabControl;

class AccessibleTab : public AccessibleLeaf {
 public:
  AccessibleTab(QWidget* stripWidget, int index);

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override;
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override;

 private:
  TTabControl* Strip() const;

  QPointer<QWidget> stripWidget_;
  int index_;
};
