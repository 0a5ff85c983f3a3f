#include "platform/accessibility/AccessibleSpinEdit.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <climits>
#include <cmath>
#include <optional>

#include "platform/accessibility/AssistiveRequest.h"
#include "platform/SpinEdit.h"
#include "platform/peers/SpinButton.h"
#include "platform/peers/ControlWidgets.h"

namespace {

// A whole number of the signed 32-bit range, or nothing. Qt's bridges hand
// numbers (AT-SPI's value is a double); a text is no number here, the text
// interfaces take text.
std::optional<int> WholeNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong: {
      const qlonglong n = value.toLongLong();
      if (n < INT_MIN || n > INT_MAX) return std::nullopt;
      return static_cast<int>(n);
    }
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const qulonglong n = value.toULongLong();
      if (n > static_cast<qulonglong>(INT_MAX)) return std::nullopt;
      return static_cast<int>(n);
    }
    case QMetaType::Float:
    case QMetaType::Double: {
      const double d = value.toDouble();
      // NaN fails both comparisons; both limits are exact doubles.
      if (!(d >= INT_MIN && d <= INT_MAX) || std::trunc(d) != d) return std::nullopt;
      return static_cast<int>(d);
    }
    default: return std::nullopt;
  }
}

}  // namespace

AccessibleSpinEdit::AccessibleSpinEdit(QWidget* widget) : AccessibleTextField(widget, QAccessible::SpinBox) {
  toldValue_ = currentValue();
  if (QLineEdit* line = Line()) textChanged_ = QObject::connect(line, &QLineEdit::textChanged, line, [this] { TextChanged(); });
}

AccessibleSpinEdit::~AccessibleSpinEdit() { QObject::disconnect(textChanged_); }

// Every change of the text, typed or written, may change the number; a
// hidden field is read afresh once shown.
void AccessibleSpinEdit::TextChanged() {
  const QVariant value = currentValue();
  if (value == toldValue_) return;
  toldValue_ = value;
  if (!QAccessible::isActive() || !widget()->isVisible()) return;
  QAccessibleValueChangeEvent changed(this, value);
  QAccessible::updateAccessibility(&changed);
}

TSpinEdit* AccessibleSpinEdit::Spin() const {
  return ControlOf<TSpinEdit>(widget());
}

int AccessibleSpinEdit::Lowest() const {
  const TSpinEdit* spin = Spin();
  if (!spin) return 0;
  return spin->MinValue() == spin->MaxValue() ? INT_MIN : spin->MinValue();
}

int AccessibleSpinEdit::Highest() const {
  const TSpinEdit* spin = Spin();
  if (!spin) return 0;
  return spin->MinValue() == spin->MaxValue() ? INT_MAX : spin->MaxValue();
}

bool AccessibleSpinEdit::isValid() const { return AccessibleTextField::isValid() && Spin(); }

void* AccessibleSpinEdit::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return AccessibleTextField::interface_cast(t);
}

// Offered here, Increase and Decrease keep Qt's bridge from making them of
// the value (current plus the step, as a double), which knows nothing of the
// field's own rule at the ends of the range.
QStringList AccessibleSpinEdit::actionNames() const {
  if (!isValid()) return {};
  QStringList names;
  // A disabled field's buttons do not press.
  if (widget()->isEnabled()) names << increaseAction() << decreaseAction();
  return names + QAccessibleWidget::actionNames();
}

void AccessibleSpinEdit::doAction(const QString& actionName) {
  if (!isValid()) return;
  const bool up = actionName == increaseAction();
  if (!up && actionName != decreaseAction()) return QAccessibleWidget::doAction(actionName);
  if (!widget()->isEnabled()) return;
  // As a click on the button, from the event loop: its step reports a
  // failure itself.
  const SpinButton::Direction which = up ? SpinButton::Direction::Up : SpinButton::Direction::Down;
  for (QObject* child : widget()->children())
    if (auto* button = dynamic_cast<SpinButton*>(child); button && button->Which() == which) {
      DeferAssistiveRequest(widget(), [pressed = QPointer<SpinButton>(button), field = QPointer<QWidget>(widget())] {
        if (pressed && field && field->isEnabled()) pressed->Click();
      });
      return;
    }
}

// The arrow keys are no shortcut of the field's: a reader speaks the first
// action's binding as the field's accelerator ("up" after its value).
QStringList AccessibleSpinEdit::keyBindingsForAction(const QString& actionName) const {
  if (actionName == increaseAction() || actionName == decreaseAction()) return {};
  return QAccessibleWidget::keyBindingsForAction(actionName);
}

QVariant AccessibleSpinEdit::currentValue() const {
  const TSpinEdit* spin = Spin();
  return spin ? QVariant(spin->Value()) : QVariant();
}

// Written as code writes the value, from the event loop. A value outside the range offered is
// ignored, as Qt asks, and so is any write to a disabled field: Qt's bridge
// steps a field that offers no Increase through its value.
void AccessibleSpinEdit::setCurrentValue(const QVariant& value) {
  TSpinEdit* spin = Spin();
  const std::optional<int> number = WholeNumber(value);
  if (!spin || !widget()->isEnabled() || !number || *number < Lowest() || *number > Highest()) return;
  DeferAssistiveRequest(widget(), [field = QPointer<QWidget>(widget()), n = *number] {
    TSpinEdit* now = ControlOf<TSpinEdit>(field.data());
    if (now && field->isEnabled()) now->SetValue(n);
  });
}

QVariant AccessibleSpinEdit::maximumValue() const { return Spin() ? QVariant(Highest()) : QVariant(); }

QVariant AccessibleSpinEdit::minimumValue() const { return Spin() ? QVariant(Lowest()) : QVariant(); }

QVariant AccessibleSpinEdit::minimumStepSize() const {
  const TSpinEdit* spin = Spin();
  return spin ? QVariant(spin->Increment()) : QVariant();
}
