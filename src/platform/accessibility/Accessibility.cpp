#include "platform/accessibility/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <cstdlib>
#include <limits>

#include "platform/accessibility/AccessibleGrid.h"
#include "platform/accessibility/AccessibleSpinEdit.h"
#include "platform/accessibility/AccessibleTabStrip.h"
#include "platform/accessibility/AccessibleTextField.h"
#include "platform/qt/WinControlHost.h"
#include "platform/CustomGrid.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/SpinEdit.h"
#include "platform/TabControl.h"

namespace {

bool IsTextField(const TControl* control) {
  return dynamic_cast<const TEdit*>(control) || dynamic_cast<const TSpinEdit*>(control);
}

// How far field lies from where label would caption it: just above it at
// the same left edge, or just before it on the same line; -1 for neither.
int CaptionDistance(const TLabel& label, const TControl& field) {
  const int below = field.Top() - (label.Top() + label.Height());
  if (below >= 0 && below <= 8 && std::abs(field.Left() - label.Left()) <= 4) return below;
  const int after = field.Left() - (label.Left() + label.Width());
  const int middle = (field.Top() + field.Height() / 2) - (label.Top() + label.Height() / 2);
  if (after >= 0 && after <= 16 && std::abs(middle) <= 4) return after;
  return -1;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
  TWinControl* control = ControlOf(object);
  if (!control) return nullptr;
  QWidget* widget = control->Widget();
  if (dynamic_cast<TCustomGrid*>(control)) return new AccessibleGrid(widget);
  if (dynamic_cast<TTabControl*>(control)) return new AccessibleTabStrip(widget);
  if (dynamic_cast<TSpinEdit*>(control)) return new AccessibleSpinEdit(widget);
  if (dynamic_cast<TEdit*>(control)) return new AccessibleTextField(widget, QAccessible::EditableText);
  if (dynamic_cast<TForm*>(control)) return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(Factory); }

void LabelFieldsByPlace(TWinControl& parent) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    if (auto* container = dynamic_cast<TWinControl*>(parent.Controls(i))) LabelFieldsByPlace(*container);
    auto* label = dynamic_cast<TLabel*>(parent.Controls(i));
    if (!label || label->FocusControl()) continue;
    TWinControl* nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (int j = 0; j < parent.ControlCount(); ++j) {
      TControl* field = parent.Controls(j);
      const int distance = IsTextField(field) ? CaptionDistance(*label, *field) : -1;
      if (distance >= 0 && distance < best) {
        best = distance;
        nearest = static_cast<TWinControl*>(field);
      }
    }
    if (nearest) label->SetFocusControl(nearest);
  }
}
