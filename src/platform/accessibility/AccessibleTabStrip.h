#pragma once
// Platform-internal: a tab strip as assistive technology sees it, a list of
// page tabs (AccessibleTab). The controls on its page belong to the selected
// tab, as a notebook's page does elsewhere; with no tab selected they follow
// the tabs. The selected tab carries the strip's accessible description.

#include <QAccessibleWidget>
#include <vector>

#include "platform/Signal.h"
#include "platform/accessibility/AccessibleTab.h"

class TTabControl;

class AccessibleTabStrip : public QAccessibleWidget, public AccessiblePage {
 public:
  explicit AccessibleTabStrip(QWidget* widget);
  ~AccessibleTabStrip() override;

  TTabControl* Strip() const;  // null once the strip is going
  QAccessibleInterface* Tab(int index) const;
  // Tells assistive technology which tab is selected now, and that the
  // page's controls moved to it.
  void TabChanged();

  // The controls on the page, as Qt finds them among the widget's children.
  int PageChildCount() const override { return QAccessibleWidget::childCount(); }
  QAccessibleInterface* PageChild(int index) const override { return QAccessibleWidget::child(index); }
  int IndexOfPageChild(const QAccessibleInterface* child) const override {
    return QAccessibleWidget::indexOfChild(child);
  }
  // The accessible parent of a widget on a strip's page (the selected tab,
  // or the strip while none is), or null for a widget on no strip.
  static QAccessibleInterface* PageParentOf(const QWidget* widget);

  bool isValid() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  int TabCount() const;
  bool HasSelectedTab() const;
  // Runs what on this strip's accessible side from the event loop, if the
  // strip is still there then.
  void Later(void (AccessibleTabStrip::*what)());
  // Tells the selected tab's description, which a reader speaks.
  void TellDescription();
  void EndTurn() { focusTold_ = false; }

  mutable std::vector<QAccessible::Id> tabs_;  // made on first use
  int toldTab_ = -1;  // the selected tab as assistive technology last heard of it
  bool focusTold_ = false;  // a focus event on the selected tab went out in this turn
  TSubscription tabIndexChanged_;
  TSubscription descriptionChanged_;
  TSubscription moveRefused_;
};
