/*
 * Gives Qt the accessible side of this platform's controls. While an AccessibilityBridge lives, Qt
 * calls Factory with an object; Factory finds the control behind it and picks the interface by the
 * control's type.
 */
#include "platform/accessibility/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/accessibility/AccessibleGrid.h"
#include "platform/accessibility/AccessibleSpinEdit.h"
#include "platform/accessibility/AccessibleTabStrip.h"
#include "platform/accessibility/AccessibleTextField.h"
#include "platform/qt/WinControlHost.h"
#include "platform/CustomGrid.h"
#include "platform/Edit.h"
#include "platform/SpinEdit.h"
#include "platform/TabControl.h"

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object) {
  TWinControl* control = ControlOf(object);
  if (!control) return nullptr;
  QWidget* widget = control->Widget();
  // The first match wins, so a class derived from another one tested here has to be tested before
  // it.
  if (dynamic_cast<TCustomGrid*>(control)) return new AccessibleGrid(widget);
  if (dynamic_cast<TTabControl*>(control)) return new AccessibleTabStrip(widget);
  if (dynamic_cast<TSpinEdit*>(control)) return new AccessibleSpinEdit(widget);
  if (dynamic_cast<TEdit*>(control)) return new AccessibleTextField(widget, QAccessible::EditableText);
  // Of our controls only forms are top-level windows.
  if (widget && widget->isWindow()) return new QAccessibleWidget(widget, QAccessible::Window);
  // Null lets Qt go on to its other factories.
  return nullptr;
}

}  // namespace

AccessibilityBridge::AccessibilityBridge() { QAccessible::installFactory(Factory); }

// Must name the same function as the constructor, since Qt finds the entry by its pointer.
AccessibilityBridge::~AccessibilityBridge() { QAccessible::removeFactory(Factory); }
