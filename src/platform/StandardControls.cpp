// The stored properties of the platform's own controls.
#include "platform/StandardControls.h"

#include "platform/CustomGrid.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/SpinEdit.h"
#include "platform/TabControl.h"

namespace {

// Starts the description of a class that a layout can create: the factory makes a T for the owner
// it is given, and the caller then adds the properties and events. The base classes below pass
// nullptr in the factory's place.
template <class T>
TClassInfo Creatable(const char* name, const char* parent) {
  return {name, parent, [](TComponent* owner) { return new T(owner); }, {}};
}

// A property that sets one of the four bounds and keeps the other three.
template <int Which>
void WriteBound(TComponent& component, const TLayoutValue& value, const THandlerSource&) {
  auto& c = As<TControl>(component);
  // SetBounds takes all four bounds together, so the present ones are read first and one is
  // replaced. Which counts in the order Left, Top, Width, Height: WriteBound<2> with 80, on a
  // control at 10, 20 sized 50 by 30, calls SetBounds(10, 20, 80, 30).
  int b[4] = {c.Left(), c.Top(), c.Width(), c.Height()};
  b[Which] = LayoutInt(value);
  c.SetBounds(b[0], b[1], b[2], b[3]);
}

// The five writers share one lambda, each holding its own copy of the property name, which tells
// WriteFontProperty what part of the font to change.
void AddFontProperties(TClassInfo& info) {
  for (const char* name : {"Font.Name", "Font.Height", "Font.Style", "Font.Color", "Font.Charset"}) {
    info.properties[name] = [property = std::string(name)](TComponent& component, const TLayoutValue& value,
                                                           const THandlerSource&) {
      auto& control = As<TControl>(component);
      // The font is copied, changed in one part and set back whole; the other parts return as
      // Font() gave them.
      TFont font = control.Font();
      WriteFontProperty(font, property, value);
      control.SetFont(font);
    };
  }
}

// What the stored design metrics record is already true of every layout.
void Ignored(TComponent&, const TLayoutValue&, const THandlerSource&) {}

// Takes a bare identifier only, in exactly this spelling. A value of another kind is refused even
// when its text is bsNone, and the error carries the value's line in the layout.
void WriteBorderStyle(TComponent& component, const TLayoutValue& value, const THandlerSource&) {
  if (value.kind == TLayoutValue::Kind::Identifier && value.text == "bsNone")
    As<TCustomGrid>(component).SetBorderStyle(TBorderStyle::None);
  else if (value.kind == TLayoutValue::Kind::Identifier && value.text == "bsSingle")
    As<TCustomGrid>(component).SetBorderStyle(TBorderStyle::Single);
  else
    ThrowLayoutError(value.line, "expected bsNone or bsSingle");
}

// Builds the registry from the base classes down: TControl, TWinControl, TForm, and then the
// controls that name the first two as parents. Each description holds only what its class adds to
// its parent.
TClassRegistry MakeStandardClasses() {
  TClassRegistry classes;

  TClassInfo control{"TControl", "", nullptr, {}};
  control.properties["Left"] = WriteBound<0>;
  control.properties["Top"] = WriteBound<1>;
  control.properties["Width"] = WriteBound<2>;
  control.properties["Height"] = WriteBound<3>;
  control.Property("Visible", &TControl::SetVisible);
  control.Property("Enabled", &TControl::SetEnabled);
  control.Property("Color", &TControl::SetColor);
  control.Property("ParentFont", &TControl::SetParentFont);
  control.Property("ShowHint", &TControl::SetShowHint);
  control.Property("ParentShowHint", &TControl::SetParentShowHint);
  control.Event("OnClick", &TControl::OnClick);
  AddFontProperties(control);
  // The description is moved away here, so everything belonging to the class must be added before
  // this line.
  classes.Register(std::move(control));

  TClassInfo winControl{"TWinControl", "TControl", nullptr, {}};
  winControl.Property("TabOrder", &TWinControl::SetTabOrder);
  winControl.Property("TabStop", &TWinControl::SetTabStop);
  winControl.Property("Ctl3D", &TWinControl::SetCtl3D);
  winControl.Event("OnEnter", &TWinControl::OnEnter);
  winControl.Event("OnExit", &TWinControl::OnExit);
  classes.Register(std::move(winControl));

  TClassInfo form{"TForm", "TWinControl", nullptr, {}};
  form.Property("Caption", &TForm::SetCaption);
  form.Event("OnCreate", &TForm::OnCreate);
  // OnCreate always runs once the whole layout is loaded; the metrics are
  // those of the 96 dpi screen the positions were designed on.
  form.properties["OldCreateOrder"] = Ignored;
  form.properties["PixelsPerInch"] = Ignored;
  form.properties["TextHeight"] = Ignored;
  classes.Register(std::move(form));

  RegisterStandardControls(classes);
  return classes;
}

}  // namespace

// Built on the first call and shared from then on; the language makes sure that a function's
// static is initialised once, even when several threads call together.
const TClassRegistry& StandardClasses() {
  static const TClassRegistry classes = MakeStandardClasses();
  return classes;
}

// Names TControl and TWinControl as parents without adding them; MakeStandardClasses has
// registered both by the time it calls this.
void RegisterStandardControls(TClassRegistry& classes) {
  TClassInfo label = Creatable<TLabel>("TLabel", "TControl");
  label.Property("Caption", &TLabel::SetCaption);
  label.Property("AutoSize", &TLabel::SetAutoSize);
  classes.Register(std::move(label));

  TClassInfo edit = Creatable<TEdit>("TEdit", "TWinControl");
  edit.Property("Text", &TEdit::SetText);
  edit.Property("ReadOnly", &TEdit::SetReadOnly);
  edit.Property("AutoSize", &TEdit::SetAutoSize);
  edit.Event("OnChange", &TEdit::OnChange);
  classes.Register(std::move(edit));

  TClassInfo tabs = Creatable<TTabControl>("TTabControl", "TWinControl");
  tabs.Property("MultiLine", &TTabControl::SetMultiLine);
  tabs.Property("Tabs.Strings", &TTabControl::SetTabs);
  tabs.Property("TabIndex", &TTabControl::SetTabIndex);
  tabs.Event("OnChange", &TTabControl::OnChange);
  classes.Register(std::move(tabs));

  TClassInfo spin = Creatable<TSpinEdit>("TSpinEdit", "TWinControl");
  spin.Property("MinValue", &TSpinEdit::SetMinValue);
  spin.Property("MaxValue", &TSpinEdit::SetMaxValue);
  // SetValue applies the bounds held at that moment, so the order of writing matters. With
  // MinValue 1 and MaxValue 10 already set, 50 becomes 10; written before them it stays 50,
  // because equal bounds mean no limit and the bounds' setters leave the text alone.
  spin.Property("Value", &TSpinEdit::SetValue);
  spin.Property("Increment", &TSpinEdit::SetIncrement);
  spin.Property("EditorEnabled", &TSpinEdit::SetEditorEnabled);
  spin.Event("OnChange", &TSpinEdit::OnChange);
  classes.Register(std::move(spin));

  // The grid base cannot be created on its own; its descendants inherit these.
  TClassInfo grid{"TCustomGrid", "TWinControl", nullptr, {}};
  grid.Property("GridLineWidth", &TCustomGrid::SetGridLineWidth);
  // The value is one of two names, so it needs a writer that turns the name into a TBorderStyle.
  grid.properties["BorderStyle"] = WriteBorderStyle;
  grid.Event("OnDblClick", &TCustomGrid::OnDblClick);
  classes.Register(std::move(grid));
}
