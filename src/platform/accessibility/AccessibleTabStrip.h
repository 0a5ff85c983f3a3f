#pragma once
// Platform-internal: a tab strip as assistive technology sees it, a list of
// page tabs (AccessibleTab) followed by the controls on its page.

#include <QAccessibleWidget>
#include <vector>

#include "platform/Signal.h"

class TTabControl;

class AccessibleTabStrip : public QAccessibleWidget {
 public:
  explicit AccessibleTabStrip(QWidget* widget);
  ~AccessibleTabStrip() override;

  TTabControl* Strip() const;  // null once the strip is going
  QAccessibleInterface* Tab(int index) const;
  // Tells assistive technology which tab is selected now.
  void TabChanged();

  bool isValid() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  int TabCount() const;

  mutable std::vector<QAccessible::Id> tabs_;  // made on first use
  TSubscription tabIndexChanged_;
};
