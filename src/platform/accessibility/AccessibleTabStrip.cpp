#include "platform/accessibility/AccessibleTabStrip.h"

#include "platform/accessibility/AccessibleFocusItem.h"
#include "platform/accessibility/AccessibleTab.h"
#include "platform/qt/WinControlHost.h"
#include "platform/TabControl.h"

AccessibleTabStrip::AccessibleTabStrip(QWidget* widget) : QAccessibleWidget(widget, QAccessible::PageTabList) {
  AccessibleFocusItem::Attach(widget);
  // Nobody listens, or nothing shows: nothing to tell.
  if (TTabControl* strip = Strip())
    tabIndexChanged_ = strip->TabIndexChanged.Subscribe([this] {
      if (QAccessible::isActive() && this->widget()->isVisible()) TabChanged();
    });
}

AccessibleTabStrip::~AccessibleTabStrip() {
  for (const QAccessible::Id id : tabs_)
    if (id) QAccessible::deleteAccessibleInterface(id);
}

TTabControl* AccessibleTabStrip::Strip() const {
  return ControlOf<TTabControl>(widget());
}

int AccessibleTabStrip::TabCount() const {
  const TTabControl* strip = Strip();
  return strip ? static_cast<int>(strip->Tabs().size()) : 0;
}

QAccessibleInterface* AccessibleTabStrip::Tab(int index) const {
  const int count = TabCount();
  if (index < 0 || index >= count) return nullptr;
  // Other tabs start afresh.
  if (tabs_.size() != static_cast<std::size_t>(count)) {
    for (const QAccessible::Id id : tabs_)
      if (id) QAccessible::deleteAccessibleInterface(id);
    tabs_.assign(static_cast<std::size_t>(count), 0);
  }
  QAccessible::Id& id = tabs_[static_cast<std::size_t>(index)];
  if (!id) id = QAccessible::registerAccessibleInterface(new AccessibleTab(widget(), index));
  return QAccessible::accessibleInterface(id);
}

void AccessibleTabStrip::TabChanged() {
  const TTabControl* strip = Strip();
  QAccessibleInterface* tab = strip ? Tab(strip->TabIndex()) : nullptr;
  if (!tab) return;
  QAccessibleEvent selected(tab, QAccessible::Selection);
  QAccessible::updateAccessibility(&selected);
  if (strip->Focused()) {
    QAccessibleEvent focused(tab, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
  }
}

bool AccessibleTabStrip::isValid() const { return QAccessibleWidget::isValid() && Strip(); }

int AccessibleTabStrip::childCount() const { return TabCount() + QAccessibleWidget::childCount(); }

QAccessibleInterface* AccessibleTabStrip::child(int index) const {
  const int tabs = TabCount();
  return index < tabs ? Tab(index) : QAccessibleWidget::child(index - tabs);
}

// Tabs kept from other tabs are no children of the strip as it is.
int AccessibleTabStrip::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  const int tabs = TabCount();
  const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
  if (tabs_.size() == static_cast<std::size_t>(tabs))
    for (std::size_t i = 0; i < tabs_.size(); ++i)
      if (tabs_[i] == id) return static_cast<int>(i);
  const int index = QAccessibleWidget::indexOfChild(child);
  return index < 0 ? -1 : tabs + index;
}

QAccessibleInterface* AccessibleTabStrip::focusChild() const {
  const TTabControl* strip = Strip();
  if (strip && strip->Focused()) return Tab(strip->TabIndex());
  return QAccessibleWidget::focusChild();
}
