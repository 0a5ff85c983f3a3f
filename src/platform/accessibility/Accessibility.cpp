#include "platform/accessibility/Accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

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

// The application as Qt presents it, with its open popups (menus) as
// children after its windows: Qt leaves them out, and an assistive tool
// that looks for the focused menu item under the application would find
// nothing.
class AccessibleApplication : public QAccessibleApplication {
 public:
  int childCount() const override { return QAccessibleApplication::childCount() + static_cast<int>(Popups().size()); }

  QAccessibleInterface* child(int index) const override {
    const int windows = QAccessibleApplication::childCount();
    if (index < windows) return QAccessibleApplication::child(index);
    const QWidgetList popups = Popups();
    return index - windows < popups.size() ? QAccessible::queryAccessibleInterface(popups.at(index - windows))
                                           : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (const int at = QAccessibleApplication::indexOfChild(child); at >= 0) return at;
    const qsizetype at = child ? Popups().indexOf(qobject_cast<QWidget*>(child->object())) : -1;
    return at < 0 ? -1 : QAccessibleApplication::childCount() + static_cast<int>(at);
  }

 private:
  static QWidgetList Popups() {
    QWidgetList popups;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->windowType() == Qt::Popup && widget->isVisible()) popups.append(widget);
    return popups;
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object == QCoreApplication::instance()) return new AccessibleApplication;
  TWinControl* control = ControlOf(object);
  if (!control) return nullptr;
  QWidget* widget = control->Widget();
  if (dynamic_cast<TCustomGrid*>(control)) return new AccessibleGrid(widget);
  if (dynamic_cast<TTabControl*>(control)) return new AccessibleTabStrip(widget);
  if (dynamic_cast<TSpinEdit*>(control)) return new AccessibleSpinEdit(widget);
  if (dynamic_cast<TEdit*>(control)) return new AccessibleTextField(widget, QAccessible::EditableText);
  // Of our controls only forms are top-level windows.
  if (widget && widget->isWindow()) return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

AccessibilityBridge::AccessibilityBridge() { QAccessible::installFactory(Factory); }

AccessibilityBridge::~AccessibilityBridge() { QAccessible::removeFactory(Factory); }
