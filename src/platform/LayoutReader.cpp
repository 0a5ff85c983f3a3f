/*
 * Turns a parsed layout into live components under a form, then pairs captions with text fields by
 * position. Read parses everything first, writes the form's own properties, creates the children
 * depth first, checks that the fields were bound and finally ends the loading. The order matters:
 * a syntax error or wrong root class is found before the form is touched, while a later failure
 * leaves it partly built.
 */
#include "platform/LayoutReader.h"

#include <cstdlib>
#include <limits>
#include <set>

#include "platform/CustomEdit.h"
#include "platform/Label.h"
#include "platform/Layout.h"

namespace {

// The target's handlers, each bounded by the nesting as it is bound.
class BoundedHandlers final : public THandlerSource {
 public:
  BoundedHandlers(const THandlerSource& handlers, THandlerNesting& nesting) : handlers_(handlers), nesting_(nesting) {}
  TNotifyEvent MethodAddress(std::string_view name) const override {
    // The returned handler refers to the nesting and not to this object, which lives only as long
    // as Read.
    return nesting_.Bounded(handlers_.MethodAddress(name));
  }

 private:
  const THandlerSource& handlers_;
  THandlerNesting& nesting_;
};

bool IsTextField(const TControl* control) { return dynamic_cast<const TCustomEdit*>(control) != nullptr; }

// How far field lies from where label would caption it: just above it at
// the same left edge, or just before it on the same line; -1 for neither.
int CaptionDistance(const TLabel& label, const TControl& field) {
  // A label at left 16, top 10, height 13 and a field at left 16, top 26 give 26 - 23 = 3, so the
  // field counts as captioned from above.
  const int below = field.Top() - (label.Top() + label.Height());
  if (below >= 0 && below <= 8 && std::abs(field.Left() - label.Left()) <= 4) return below;
  const int after = field.Left() - (label.Left() + label.Width());
  // Compares vertical centres, so a short label beside a taller field still matches: top 12,
  // height 13 and top 8, height 21 both centre on 18.
  const int middle = (field.Top() + field.Height() / 2) - (label.Top() + label.Height() / 2);
  if (after >= 0 && after <= 16 && std::abs(middle) <= 4) return after;
  return -1;
}

}  // namespace

void TLayoutReader::Read(std::string_view layout, std::string_view className, const TLayoutTarget& target) const {
  const TLayoutObject root = ParseLayout(layout);
  if (root.className != className)
    ThrowLayoutError(root.line, "the layout is of " + root.className + ", not of " + std::string(className));
  TWinControl& form = target.root;
  form.SetName(root.name);
  const BoundedHandlers handlers(target.handlers, nesting_);

  // The class to look properties up by is passed separately because the root uses
  // target.rootClass, not the class named in the layout.
  const auto writeProperties = [&](TComponent& component, const TLayoutObject& object, std::string_view cls) {
    for (const TLayoutProperty& property : object.properties) {
      const TPropertyWriter* writer = classes_.FindProperty(cls, property.name);
      if (!writer) ThrowLayoutError(property.value.line, object.className + " has no property " + property.name);
      (*writer)(component, property.value, handlers);
    }
  };

  // Starts with the root's name, so no child can take it; names are unique across the whole
  // layout, not just within one parent.
  std::set<std::string, std::less<>> names{root.name};
  std::set<std::string, std::less<>> bound;
  const std::function<void(const TLayoutObject&, TWinControl&)> readChild = [&](const TLayoutObject& object,
                                                                                 TWinControl& parent) {
    const TClassInfo* info = classes_.Find(object.className);
    if (!info || !info->create) ThrowLayoutError(object.line, "class " + object.className + " not found");
    if (!names.insert(object.name).second) ThrowLayoutError(object.line, "a second object named " + object.name);
    // The form is passed as owner at every depth; nesting in the layout decides only the parent.
    TComponent* component = info->create(&form);
    component->SetName(object.name);
    if (const auto field = target.fields.find(object.name); field != target.fields.end()) {
      if (!field->second(component)) ThrowLayoutError(object.line, object.name + " is not a " + object.className);
      bound.insert(object.name);
    }
    auto* control = dynamic_cast<TControl*>(component);
    // Set before the properties are written, so the writers meet a control that already has its
    // parent. Components that are not controls get none.
    if (control) control->SetParent(&parent);
    writeProperties(*component, object, object.className);
    if (object.children.empty()) return;
    auto* container = dynamic_cast<TWinControl*>(component);
    if (!container) ThrowLayoutError(object.line, object.name + " cannot hold controls");
    for (const TLayoutObject& child : object.children) readChild(child, *container);
  };

  writeProperties(form, root, target.rootClass);
  {
    // Whatever the layout makes meanwhile is made loading.
    const TComponent::TLoadingScope loading(form);
    for (const TLayoutObject& child : root.children) readChild(child, form);
  }
  // Catches fields that no object in the layout matched; objects without a field of their name are
  // accepted.
  for (const auto& field : target.fields)
    if (!bound.contains(field.first)) ThrowLayoutError(root.line, "the layout has no " + field.first);
  // Waits until the whole tree exists and the fields are bound, so whatever runs at the end of
  // loading can reach its siblings.
  for (int i = 0; i < form.ComponentCount(); ++i) form.Component(i)->EndLoading();
  // Comes after loading has ended, because it judges by the bounds the controls have then.
  LabelFieldsByPlace(form);
}

void LabelFieldsByPlace(TWinControl& parent) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    if (auto* container = dynamic_cast<TWinControl*>(parent.Controls(i))) LabelFieldsByPlace(*container);
    auto* label = dynamic_cast<TLabel*>(parent.Controls(i));
    // A caption that already names a control keeps it, so an explicit choice wins over position.
    if (!label || label->FocusControl()) continue;
    TWinControl* nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (int j = 0; j < parent.ControlCount(); ++j) {
      TControl* field = parent.Controls(j);
      const int distance = IsTextField(field) ? CaptionDistance(*label, *field) : -1;
      // Only fields with the same parent compete. The comparison is strict, so of two equally near
      // fields the earlier in control order wins.
      if (distance >= 0 && distance < best) {
        best = distance;
        // The unchecked cast rests on the distance: anything but a TCustomEdit was given -1 and
        // cannot get here.
        nearest = static_cast<TWinControl*>(field);
      }
    }
    if (nearest) label->SetFocusControl(nearest);
  }
}
