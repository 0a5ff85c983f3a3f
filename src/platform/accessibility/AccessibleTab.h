#pragma once
// Platform-internal: one tab of an AccessibleTabStrip, named by the strip's
// accessible name for it. The selected tab holds the controls on the page
// and carries the strip's description.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "platform/accessibility/AccessibleLeaf.h"

class TTabControl;

// Where a tab finds the controls on the page: its strip.
class AccessiblePage {
 public:
  virtual int PageChildCount() const = 0;
  virtual QAccessibleInterface* PageChild(int index) const = 0;
  virtual int IndexOfPageChild(const QAccessibleInterface* child) const = 0;

 protected:
  ~AccessiblePage() = default;
};

class AccessibleTab : public AccessibleLeaf, public QAccessibleActionInterface {
 public:
  // The page outlives the tab: the strip deletes its tabs.
  AccessibleTab(QWidget* stripWidget, int index, const AccessiblePage* page);

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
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
  // The page while this tab is selected, else null.
  const AccessiblePage* Page() const;

  QPointer<QWidget> stripWidget_;
  int index_;
  const AccessiblePage* page_;
};
