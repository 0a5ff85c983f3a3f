/*
 * Presents one tab of a strip to assistive technology by reading the strip control afresh on each
 * call, so nothing but the widget pointer, the index and the page is kept. Page() is the gate for
 * the child methods: they pass through to the strip's page while this tab is selected and report
 * no children otherwise. Requests to act are checked at once, then checked again when they run.
 */
#include "platform/accessibility/AccessibleTab.h"

#include "platform/accessibility/AssistiveRequest.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/TabControl.h"

AccessibleTab::AccessibleTab(QWidget* stripWidget, int index, const AccessiblePage* page)
    : stripWidget_(stripWidget), index_(index), page_(page) {}

TTabControl* AccessibleTab::Strip() const {
  return ControlOf<TTabControl>(stripWidget_.data());
}

bool AccessibleTab::isValid() const {
  const TTabControl* strip = Strip();
  // Only the upper bound is tested: AccessibleTabStrip::Tab makes tabs for indexes from 0 up. With
  // three tabs left, index 3 is invalid.
  return strip && index_ < static_cast<int>(strip->Tabs().size());
}

QAccessibleInterface* AccessibleTab::parent() const {
  return stripWidget_ ? QAccessible::queryAccessibleInterface(stripWidget_) : nullptr;
}

const AccessiblePage* AccessibleTab::Page() const {
  // isValid() comes first because it also proves Strip() non-null.
  return isValid() && index_ == Strip()->TabIndex() ? page_ : nullptr;
}

int AccessibleTab::childCount() const {
  const AccessiblePage* page = Page();
  return page ? page->PageChildCount() : 0;
}

QAccessibleInterface* AccessibleTab::child(int index) const {
  const AccessiblePage* page = Page();
  return page && index >= 0 && index < page->PageChildCount() ? page->PageChild(index) : nullptr;
}

int AccessibleTab::indexOfChild(const QAccessibleInterface* child) const {
  const AccessiblePage* page = Page();
  return page && child ? page->IndexOfPageChild(child) : -1;
}

QAccessibleInterface* AccessibleTab::childAt(int x, int y) const {
  // The page's controls are searched without asking whether the point is in rect(), which covers
  // the tab alone; AccessibleTabStrip::childAt relies on this.
  for (int i = 0; i < childCount(); ++i)
    if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
  return nullptr;
}

QString AccessibleTab::text(QAccessible::Text t) const {
  const TTabControl* strip = Strip();
  if (!isValid()) return {};
  if (t == QAccessible::Name) return QString::fromStdString(strip->TabAccessibleName(index_));
  if (t == QAccessible::Description && index_ == strip->TabIndex())
    return QString::fromStdString(strip->AccessibleDescription());
  return {};
}

QRect AccessibleTab::rect() const {
  const TTabControl* strip = Strip();
  if (!strip) return {};
  const TRect r = strip->TabRect(index_);
  // An empty rectangle stays empty instead of being mapped to the screen, and state() turns it
  // into invisible.
  if (r.IsEmpty()) return {};
  return QRect(stripWidget_->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height()));
}

QAccessible::State AccessibleTab::state() const {
  QAccessible::State s;
  const TTabControl* strip = Strip();
  if (!isValid()) {
    s.invalid = true;
    return s;
  }
  s.selectable = true;
  if (!strip->Enabled()) s.disabled = true;
  if (rect().isEmpty()) s.invisible = true;
  if (index_ == strip->TabIndex()) {
    s.selected = true;
    s.focused = strip->Focused();  // the keys move the selection
  }
  return s;
}

void* AccessibleTab::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList AccessibleTab::actionNames() const {
  const TTabControl* strip = Strip();
  if (!isValid() || !strip->Enabled()) return {};
  return {pressAction(), setFocusAction()};
}

void AccessibleTab::doAction(const QString& actionName) {
  const bool focus = actionName == setFocusAction();
  // Asking actionNames() also refuses a disabled strip or an index past the last tab.
  if ((!focus && actionName != pressAction()) || !actionNames().contains(actionName)) return;
  // Captures copies and not this: the strip may delete this tab before the request runs.
  DeferAssistiveRequest(stripWidget_, [strip = stripWidget_, index = index_, focus] {
    // The tabs may have changed meanwhile.
    TTabControl* control = ControlOf<TTabControl>(strip.data());
    if (!control || !control->Enabled() || index >= static_cast<int>(control->Tabs().size())) return;
    // Focus goes first so that TabChanged, run by the selection, can find the strip focused and
    // tell the focus before the selection. A strip that cannot take focus still changes tab.
    if (focus && control->CanFocus()) control->SetFocus();
    control->SelectByUser(index);
  });
}
