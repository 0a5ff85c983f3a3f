/*
 * Turns a parsed layout into components on a form. Read checks the root's class, writes the root's
 * properties, then walks the children depth first: each is made, named, bound to its field, given
 * its parent and filled before its own children. A mismatch throws at once, and nothing here
 * undoes what was made before it.
 */
#include "platform/LayoutReader.h"

#include <set>

#include "platform/Layout.h"

namespace {

// The target's handlers, each bounded by the nesting as it is bound.
class BoundedHandlers final : public THandlerSource {
 public:
  BoundedHandlers(const THandlerSource& handlers, THandlerNesting& nesting) : handlers_(handlers), nesting_(nesting) {}
  TNotifyEvent MethodAddress(std::string_view name) const override {
    return nesting_.Bounded(handlers_.MethodAddress(name));
  }

 private:
  const THandlerSource& handlers_;
  THandlerNesting& nesting_;
};

}  // namespace

void TLayoutReader::Read(std::string_view layout, std::string_view className, const TLayoutTarget& target) const {
  const TLayoutObject root = ParseLayout(layout);
  if (root.className != className)
    ThrowLayoutError(root.line, "the layout is of " + root.className + ", not of " + std::string(className));
  TWinControl& form = target.root;
  form.SetName(root.name);
  // May be local to Read: the handlers it hands out capture the nesting and the method, not this
  // adapter.
  const BoundedHandlers handlers(target.handlers, nesting_);

  const auto writeProperties = [&](TComponent& component, const TLayoutObject& object, std::string_view cls) {
    for (const TLayoutProperty& property : object.properties) {
      // The lookup goes by cls, which for the root is target.rootClass rather than the class named
      // in the layout.
      const TPropertyWriter* writer = classes_.FindProperty(cls, property.name);
      if (!writer) ThrowLayoutError(property.value.line, object.className + " has no property " + property.name);
      (*writer)(component, property.value, handlers);
    }
  };

  // Starts with the root's name, so no child can take the form's own name either.
  std::set<std::string, std::less<>> names{root.name};
  std::set<std::string, std::less<>> bound;
  const std::function<void(const TLayoutObject&, TWinControl&)> readChild = [&](const TLayoutObject& object,
                                                                                 TWinControl& parent) {
    const TClassInfo* info = classes_.Find(object.className);
    if (!info || !info->create) ThrowLayoutError(object.line, "class " + object.className + " not found");
    if (!names.insert(object.name).second) ThrowLayoutError(object.line, "a second object named " + object.name);
    // The form is the owner at every depth; only the parent follows the nesting.
    TComponent* component = info->create(&form);
    component->SetName(object.name);
    if (const auto field = target.fields.find(object.name); field != target.fields.end()) {
      if (!field->second(component)) ThrowLayoutError(object.line, object.name + " is not a " + object.className);
      bound.insert(object.name);
    }
    auto* control = dynamic_cast<TControl*>(component);
    if (control) control->SetParent(&parent);
    writeProperties(*component, object, object.className);
    // Leaves before the container test, so a component that cannot hold controls is accepted as
    // long as it has no children.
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
  // The converse of the check in readChild: a field whose name no object in the layout bore.
  for (const auto& field : target.fields)
    if (!bound.contains(field.first)) ThrowLayoutError(root.line, "the layout has no " + field.first);
  // Reached only when every object was read and every field bound; a failure above skips it.
  for (int i = 0; i < form.ComponentCount(); ++i) form.Component(i)->EndLoading();
}
