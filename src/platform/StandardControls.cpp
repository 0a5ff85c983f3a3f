// The stored properties of the platform's own controls.
#include "platform/ClassRegistry.h"
#include "platform/CustomGrid.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/SpinEdit.h"
#include "platform/TabControl.h"

namespace {

template <class T>
T& As(TComponent& component) {
  return static_cast<T&>(component);
}

template <class T>
TClassInfo Creatable(const char* name, const char* parent) {
  return {name, parent, [](TComponent* owner) { return new T(owner); }, {}};
}

}  // namespace

void RegisterStandardControls(TClassRegistry& classes) {
  TClassInfo label = Creatable<TLabel>("TLabel", "TControl");
  label.properties["Caption"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TLabel>(c).SetCaption(LayoutString(v));
  };
  label.properties["AutoSize"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TLabel>(c).SetAutoSize(LayoutBool(v));
  };
  classes.Register(std::move(label));

  TClassInfo edit = Creatable<TEdit>("TEdit", "TWinControl");
  edit.properties["Text"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TEdit>(c).SetText(LayoutString(v));
  };
  edit.properties["ReadOnly"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TEdit>(c).SetReadOnly(LayoutBool(v));
  };
  edit.properties["AutoSize"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TEdit>(c).SetAutoSize(LayoutBool(v));
  };
  edit.properties["OnChange"] = [](TComponent& c, const TLayoutValue& v, TForm& root) {
    As<TEdit>(c).OnChange = LayoutEvent(v, root);
  };
  classes.Register(std::move(edit));

  TClassInfo tabs = Creatable<TTabControl>("TTabControl", "TWinControl");
  tabs.properties["MultiLine"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TTabControl>(c).SetMultiLine(LayoutBool(v));
  };
  tabs.properties["Tabs.Strings"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TTabControl>(c).SetTabs(LayoutStrings(v));
  };
  tabs.properties["TabIndex"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TTabControl>(c).SetTabIndex(LayoutInt(v));
  };
  tabs.properties["OnChange"] = [](TComponent& c, const TLayoutValue& v, TForm& root) {
    As<TTabControl>(c).OnChange = LayoutEvent(v, root);
  };
  classes.Register(std::move(tabs));

  TClassInfo spin = Creatable<TSpinEdit>("TSpinEdit", "TWinControl");
  spin.properties["MinValue"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TSpinEdit>(c).SetMinValue(LayoutInt(v));
  };
  spin.properties["MaxValue"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TSpinEdit>(c).SetMaxValue(LayoutInt(v));
  };
  spin.properties["Value"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TSpinEdit>(c).SetValue(LayoutInt(v));
  };
  spin.properties["Increment"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TSpinEdit>(c).SetIncrement(LayoutInt(v));
  };
  spin.properties["EditorEnabled"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TSpinEdit>(c).SetEditorEnabled(LayoutBool(v));
  };
  spin.properties["OnChange"] = [](TComponent& c, const TLayoutValue& v, TForm& root) {
    As<TSpinEdit>(c).OnChange = LayoutEvent(v, root);
  };
  classes.Register(std::move(spin));

  // The grid base cannot be created on its own; its descendants inherit these.
  TClassInfo grid{"TCustomGrid", "TWinControl", nullptr, {}};
  grid.properties["GridLineWidth"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TCustomGrid>(c).SetGridLineWidth(LayoutInt(v));
  };
  grid.properties["BorderStyle"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    if (v.kind == TLayoutValue::Kind::Identifier && v.text == "bsNone")
      As<TCustomGrid>(c).SetBorderStyle(TBorderStyle::None);
    else if (v.kind == TLayoutValue::Kind::Identifier && v.text == "bsSingle")
      As<TCustomGrid>(c).SetBorderStyle(TBorderStyle::Single);
    else
      ThrowLayoutError(v.line, "expected bsNone or bsSingle");
  };
  grid.properties["OnDblClick"] = [](TComponent& c, const TLayoutValue& v, TForm& root) {
    As<TCustomGrid>(c).OnDblClick = LayoutEvent(v, root);
  };
  classes.Register(std::move(grid));
}
