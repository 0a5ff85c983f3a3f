#pragma once
// Platform-internal: the numeric spin edit as assistive technology sees it,
// a spin box whose value is the number its text denotes; its text can be
// read and edited like any field's, its caption names it, and Increase and
// Decrease press its buttons. A value that is no whole number of the range
// offered is refused. A change of the number is told as Qt's spin box
// tells it (the text's own change the field tells itself).

#include "platform/accessibility/AccessibleTextField.h"

class TSpinEdit;

class AccessibleSpinEdit : public AccessibleTextField, public QAccessibleValueInterface {
 public:
  explicit AccessibleSpinEdit(QWidget* widget);
  ~AccessibleSpinEdit() override;

  // QAccessibleInterface: the up and down buttons are part of the box.
  bool isValid() const override;
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void* interface_cast(QAccessible::InterfaceType t) override;

  // QAccessibleActionInterface: the widget's own actions, and Increase and
  // Decrease, each one press of the up or down button.
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

  // QAccessibleValueInterface; equal bounds mean no limit.
  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  TSpinEdit* Spin() const;
  // The range of values offered.
  int Lowest() const;
  int Highest() const;
  void TextChanged();

  QMetaObject::Connection textChanged_;
  QVariant toldValue_;  // the value assistive technology last heard of
};
