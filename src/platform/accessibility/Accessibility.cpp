#include "platform/accessibility/Accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QWidget>

#include "platform/accessibility/AccessibleGrid.h"
#include "platform/accessibility/AccessibleSpinEdit.h"
#include "platform/accessibility/AccessibleTabStrip.h"
#include "platform/accessibility/AccessibleTextField.h"
#include "platform/peers/ControlWidgets.h"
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

// A message box's message, when it describes the box's button as well: tied
// to the button, a reader takes it for the button's and does not read it a
// second time as the box's own text when the box opens.
class AccessibleMessage : public QAccessibleWidget {
 public:
  explicit AccessibleMessage(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    // The button is labelled by the message.
    if (QAbstractButton* button = (match & QAccessible::Labelled) ? Described() : nullptr)
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button))
        found.append({iface, QAccessible::Labelled});
    return found;
  }

 private:
  // The box's button that its message describes, if any.
  QAbstractButton* Described() const {
    auto* box = qobject_cast<QMessageBox*>(widget()->window());
    if (!box) return nullptr;
    const QList<QAbstractButton*> buttons = box->buttons();
    QAbstractButton* button = buttons.size() == 1 ? buttons.first() : box->defaultButton();
    const QString message = static_cast<QLabel*>(widget())->text();
    return button && !message.isEmpty() && button->accessibleDescription() == message ? button : nullptr;
  }
};

// Qt names the message of its message box so.
bool IsMessage(QObject* object) {
  return qobject_cast<QLabel*>(object) && object->objectName() == QStringLiteral("qt_msgbox_label");
}

// Qt tells nothing when a menu opens: a reader would go straight to its
// first item, with no word that a menu is open. Once the menu has the
// keyboard, and Qt has told the window's activation that comes with it, the
// menu takes the focus for assistive technology, unless an item is current
// already.
class MenuOpening : public QObject {
 public:
  // Every event of the program passes here: the type is looked at first,
  // and the accessibility bridge only then (asking it may make it, which
  // sends events of its own).
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      auto* menu = qobject_cast<QMenu*>(watched);
      if (menu && !menu->activeAction() && QAccessible::isActive()) FocusReturns();
      return false;
    }
    if (event->type() != QEvent::FocusIn || !QAccessible::isActive()) return false;
    // The menu's window takes the keyboard; the menu itself is told later.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && static_cast<QObject*>(menu->windowHandle()) == watched)
      QMetaObject::invokeMethod(
          menu,
          [menu] {
            if (!menu->isVisible() || menu->activeAction()) return;
            QAccessibleEvent focused(menu, QAccessible::Focus);
            QAccessible::updateAccessibility(&focused);
          },
          Qt::QueuedConnection);
    return false;
  }

 private:
  // A menu closed with no item current hands the focus back without a word
  // from Qt (it tells it when an item was): the control that has it again
  // is told, once what the closing brings has been.
  static void FocusReturns() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
          QWidget* widget = QApplication::focusWidget();
          if (QAccessibleInterface* iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr) {
            QAccessibleEvent focused(iface, QAccessible::Focus);
            QAccessible::updateAccessibility(&focused);
          }
        },
        Qt::QueuedConnection);
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object == QCoreApplication::instance()) return new AccessibleApplication;
  if (IsMessage(object)) return new AccessibleMessage(static_cast<QLabel*>(object));
  TWinControl* control = ControlOf(object);
  if (!control) return nullptr;
  QWidget* widget = WidgetOf(*control);
  if (dynamic_cast<TCustomGrid*>(control)) return new AccessibleGrid(widget);
  if (dynamic_cast<TTabControl*>(control)) return new AccessibleTabStrip(widget);
  if (dynamic_cast<TSpinEdit*>(control)) return new AccessibleSpinEdit(widget);
  if (dynamic_cast<TEdit*>(control)) return new AccessibleTextField(widget, QAccessible::EditableText);
  // Of our controls only forms are top-level windows.
  if (widget && widget->isWindow()) return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

AccessibilityBridge::AccessibilityBridge() : menuOpening_(std::make_unique<MenuOpening>()) {
  QAccessible::installFactory(Factory);
  QCoreApplication::instance()->installEventFilter(menuOpening_.get());
}

AccessibilityBridge::~AccessibilityBridge() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(menuOpening_.get());
  QAccessible::removeFactory(Factory);
}
