/*
 * Ties a focusable control to its Qt widget and to the controls placed in it. Key and focus events
 * come from the widget through the receiver into virtual methods, whose versions here call the
 * matching On handler if one is set. Each control keeps its tab order as a number, and
 * UpdateTabOrder turns the numbers of the whole tree into one Qt focus chain. The child list holds
 * plain pointers and does not own the controls.
 */
#include "platform/WinControl.h"

#include <QWidget>
#include <algorithm>

#include "platform/peers/ControlEvents.h"
#include "platform/peers/ControlWidgets.h"

// The control's side of its peer's key and focus events.
class WinControlReceiver final : public ControlEvents {
 public:
  explicit WinControlReceiver(TWinControl& control) : control_(control) {}

  TWinControl& Control() const { return control_; }

  void KeyDown(TKey& key, TShift shift) override { control_.KeyDown(key, shift); }
  void KeyUp(TKey& key, TShift shift) override { control_.KeyUp(key, shift); }
  void KeyPress(char16_t& ch) override { control_.KeyPress(ch); }
  void Enter() override { control_.DoEnter(); }
  void Exit() override { control_.DoExit(); }

 private:
  TWinControl& control_;
};

// Finds the control by way of the receiver that the constructor installed. The result is null for
// a null object, for one that is no ControlLink, and for one whose events are empty or of another
// kind.
TWinControl* ControlOf(const QObject* object) {
  const auto* link = dynamic_cast<const ControlLink*>(object);
  const auto* receiver = link ? dynamic_cast<const WinControlReceiver*>(link->events.get()) : nullptr;
  return receiver ? &receiver->Control() : nullptr;
}

TWinControl::TWinControl(TComponent* owner, const TControlWidget& widget) : TControl(owner, widget) {
  // Agrees with tabStop_ starting as true; SetTabStop skips equal values, so the two must start in
  // step.
  widget.widget->setFocusPolicy(Qt::StrongFocus);
  if (auto* link = dynamic_cast<ControlLink*>(widget.widget))
    link->events = std::make_unique<WinControlReceiver>(*this);
}

TWinControl::~TWinControl() {
  // From here on, no widget event reaches this control.
  if (auto* link = dynamic_cast<ControlLink*>(WidgetOf(*this))) link->CutEvents();
  // Children are components of the same owner, or of this control; either
  // way they must not point back at a parent that is gone.
  for (TControl* child : controls_) Orphan(*child);
}

void TWinControl::InsertControl(TControl& control) { controls_.push_back(&control); }

// Removing a control that is not in the list changes nothing.
void TWinControl::RemoveControl(TControl& control) { std::erase(controls_, &control); }

void TWinControl::SetTabOrder(int order) {
  if (order == tabOrder_) return;
  tabOrder_ = order;
  UpdateTabOrder();
}

void TWinControl::SetTabStop(bool tabStop) {
  if (tabStop == tabStop_) return;
  tabStop_ = tabStop;
  // Without a tab stop the widget leaves the Tab chain but still takes the focus on a click.
  if (WidgetOf(*this)) WidgetOf(*this)->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::SetCtl3D(bool ctl3D) {
  if (ctl3D == ctl3D_) return;
  ctl3D_ = ctl3D;
  Ctl3DChanged();
  Invalidate();
}

void TWinControl::SetFocus() {
  if (WidgetOf(*this)) WidgetOf(*this)->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return WidgetOf(*this) && WidgetOf(*this)->hasFocus(); }

bool TWinControl::CanFocus() const {
  // One hidden or disabled ancestor is enough to rule the control out.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

std::vector<TWinControl*> TWinControl::TabList() const {
  std::vector<TWinControl*> list;
  for (TControl* child : controls_)
    if (auto* win = dynamic_cast<TWinControl*>(child)) list.push_back(win);
  // Stable, so that equal orders, such as the initial -1, keep their insertion order: A, B and C
  // with orders 1, -1 and -1 come out as B, C, A.
  std::stable_sort(list.begin(), list.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
  return list;
}

void TWinControl::UpdateTabOrder() {
  TWinControl* top = this;
  while (top->Parent()) top = top->Parent();
  // Depth first: a container comes before the controls it holds.
  std::vector<QWidget*> chain;
  // A lambda cannot name itself, so it is handed itself as an argument in order to recurse.
  const auto append = [&chain](const TWinControl* parent, const auto& self) -> void {
    for (TWinControl* child : parent->TabList()) {
      if (WidgetOf(*child)) chain.push_back(WidgetOf(*child));
      self(child, self);
    }
  };
  append(top, append);
  // Qt links widgets in pairs: a, b, c becomes a to b, then b to c. Fewer than two widgets leave
  // nothing to link.
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* child : controls_) NotifyParentFont(*child, Font());
}

void TWinControl::KeyDown(TKey& key, TShift shift) {
  // The handler gets key by reference, so an override that calls this first sees 0 when the key
  // was consumed.
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(TKey& key, TShift shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char16_t& ch) {
  if (OnKeyPress) OnKeyPress(this, ch);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::SetAccessibleDescription(std::string description) {
  if (description == accessibleDescription_) return;
  accessibleDescription_ = std::move(description);
  // Raised after the new text is stored, so observers that read it back get the new one.
  AccessibleDescriptionChanged.Raise();
}
