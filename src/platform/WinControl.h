#pragma once
// A control that can take the keyboard focus and hold other controls.

#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/Signal.h"

class TWinControl : public TControl, public TControlParent {
 public:
  ~TWinControl() override;

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D);

  void SetFocus();
  bool Focused() const;
  bool CanFocus() const;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_[static_cast<std::size_t>(index)]; }
  // Children that take the focus, in tab order.
  std::vector<TWinControl*> TabList() const;

  // TControlParent
  TWinControl* AsWinControl() override { return this; }
  const TControlWidget& WidgetForChildren() const override { return WidgetPart(*this); }
  const TFont& FontForChildren() const override { return Font(); }
  void InsertControl(TControl& control) override;
  void RemoveControl(TControl& control) override;

  // What assistive technology reads as the control's description, for
  // controls whose meaning the program knows better than the control (the
  // date that a month strip or a year field chooses part of); empty for
  // none. A change raises AccessibleDescriptionChanged.
  const std::string& AccessibleDescription() const { return accessibleDescription_; }
  void SetAccessibleDescription(std::string description);
  TSignal<> AccessibleDescriptionChanged;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  TWinControl(TComponent* owner, const TControlWidget& widget);

  // Called from the widget (through WinControlReceiver) for every key; a
  // handler that sets key to 0 or ch to 0 consumes it.
  virtual void KeyDown(TKey& key, TShift shift);
  virtual void KeyUp(TKey& key, TShift shift);
  virtual void KeyPress(char16_t& ch);
  virtual void DoEnter();
  virtual void DoExit();
  virtual void Ctl3DChanged() {}

  // Re-chains the Qt focus order of the whole window from TabOrder values.
  void UpdateTabOrder();
  void FontChanged() override;

 private:
  friend class WinControlReceiver;
  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
  std::string accessibleDescription_;
  bool tabStop_ = true;
  bool ctl3D_ = true;
};
