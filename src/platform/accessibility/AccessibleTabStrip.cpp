#include "platform/accessibility/AccessibleTabStrip.h"

#include "platform/accessibility/AccessibleFocusItem.h"
#include "platform/accessibility/BridgeEvents.h"
#include "platform/accessibility/AccessibleTab.h"
#include "platform/accessibility/Later.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/TabControl.h"

AccessibleTabStrip::AccessibleTabStrip(QWidget* widget) : QAccessibleWidget(widget, QAccessible::PageTabList) {
  AccessibleFocusItem::Attach(widget);
  // Nobody listens, or nothing shows: nothing to tell.
  if (TTabControl* strip = Strip()) {
    toldTab_ = strip->TabIndex();
    tabIndexChanged_ = strip->TabIndexChanged.Subscribe([this] {
      if (QAccessible::isActive() && this->widget()->isVisible()) TabChanged();
    });
    // A focus event on the selected tab makes a reader speak its name and
    // description: a new description in the same turn is told by it.
    // Otherwise it is told from the event loop, after the focus and
    // selection of the change that caused it; without the focus, not at all
    // (the tab is read afresh when the strip takes it).
    descriptionChanged_ = strip->AccessibleDescriptionChanged.Subscribe([this] {
      if (QAccessible::isActive() && Strip()->Focused() && !focusTold_)
        Later(&AccessibleTabStrip::TellDescription);
    });
    // Nothing moved: the date that stays is told again.
    moveRefused_ = strip->MoveRefused.Subscribe([this] {
      if (QAccessible::isActive() && this->widget()->isVisible()) Later(&AccessibleTabStrip::TellDescription);
    });
  }
}

AccessibleTabStrip::~AccessibleTabStrip() {
  // Registered interfaces belong to Qt's cache and are freed by id; 0 marks a tab not made yet.
  // They hold this strip as their page, so they must not outlive it.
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
  if (!id) id = QAccessible::registerAccessibleInterface(new AccessibleTab(widget(), index, this));
  return QAccessible::accessibleInterface(id);
}

void AccessibleTabStrip::TabChanged() {
  const TTabControl* strip = Strip();
  QAccessibleInterface* tab = strip ? Tab(strip->TabIndex()) : nullptr;
  QAccessibleInterface* before = Tab(toldTab_);
  toldTab_ = strip ? strip->TabIndex() : -1;
  if (!tab) return;
  // A reader works through events in order: the focus, which it speaks,
  // goes before the selection.
  if (strip->Focused()) {
    QAccessibleEvent focused(tab, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
    if (!focusTold_) {
      focusTold_ = true;
      Later(&AccessibleTabStrip::EndTurn);
    }
  }
  QAccessibleEvent selected(tab, QAccessible::Selection);
  QAccessible::updateAccessibility(&selected);
  if (before != tab)
    for (int i = 0; i < PageChildCount(); ++i)
      if (QAccessibleInterface* child = PageChild(i)) NotifyParentChanged(child, before ? before : this, tab);
}

void AccessibleTabStrip::Later(void (AccessibleTabStrip::*what)()) {
  LaterOnSide<AccessibleTabStrip>(widget(), [what](AccessibleTabStrip& self) { (self.*what)(); });
}

void AccessibleTabStrip::TellDescription() {
  const TTabControl* strip = Strip();
  if (QAccessibleInterface* tab = strip ? Tab(strip->TabIndex()) : nullptr) NotifyDescriptionChanged(tab);
}

bool AccessibleTabStrip::HasSelectedTab() const {
  const TTabControl* strip = Strip();
  return strip && strip->TabIndex() >= 0 && strip->TabIndex() < TabCount();
}

QAccessibleInterface* AccessibleTabStrip::PageParentOf(const QWidget* widget) {
  QWidget* parent = widget ? widget->parentWidget() : nullptr;
  if (!parent || !ControlOf<TTabControl>(parent)) return nullptr;
  auto* strip = dynamic_cast<AccessibleTabStrip*>(QAccessible::queryAccessibleInterface(parent));
  if (!strip) return nullptr;
  if (!strip->HasSelectedTab()) return strip;
  return strip->Tab(strip->Strip()->TabIndex());
}

bool AccessibleTabStrip::isValid() const { return QAccessibleWidget::isValid() && Strip(); }

// With 3 tabs and 2 controls on the page, there are 3 children while a tab is selected and 5 while
// none is; then child(3) is the first control.
int AccessibleTabStrip::childCount() const { return TabCount() + (HasSelectedTab() ? 0 : PageChildCount()); }

QAccessibleInterface* AccessibleTabStrip::child(int index) const {
  const int tabs = TabCount();
  if (index < 0 || index >= childCount()) return nullptr;
  return index < tabs ? Tab(index) : PageChild(index - tabs);
}

// Tabs kept from other tabs are no children of the strip as it is.
int AccessibleTabStrip::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  const int tabs = TabCount();
  // Compared by id, as tabs_ holds no pointers; the 0 of an empty slot matches no registered
  // interface.
  const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
  if (tabs_.size() == static_cast<std::size_t>(tabs))
    for (std::size_t i = 0; i < tabs_.size(); ++i)
      if (tabs_[i] == id) return static_cast<int>(i);
  if (HasSelectedTab()) return -1;
  const int index = IndexOfPageChild(child);
  return index < 0 ? -1 : tabs + index;
}

// A point on the page lies in the selected tab, which holds the page.
QAccessibleInterface* AccessibleTabStrip::childAt(int x, int y) const {
  for (int i = 0; i < childCount(); ++i)
    if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
  // The selected tab is returned, not the control under the point: a caller gets to the control by
  // asking the tab's own childAt().
  if (QAccessibleInterface* tab = HasSelectedTab() ? Tab(Strip()->TabIndex()) : nullptr)
    if (tab->childAt(x, y)) return tab;
  return nullptr;
}

QAccessibleInterface* AccessibleTabStrip::focusChild() const {
  const TTabControl* strip = Strip();
  // The strip's own focus is shown on the selected tab, in line with the Focus event and the tab's
  // state().
  if (strip && strip->Focused()) return Tab(strip->TabIndex());
  return QAccessibleWidget::focusChild();
}
