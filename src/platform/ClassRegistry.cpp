#include "platform/ClassRegistry.h"

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/WinControl.h"

namespace {

[[noreturn]] void Wrong(const TLayoutValue& value, const char* expected) {
  ThrowLayoutError(value.line, std::string("expected ") + expected);
}

struct NamedColor {
  const char* name;
  TColor color;
};

constexpr NamedColor kColors[] = {
    {"clBlack", clBlack},         {"clGray", clGray},           {"clSilver", clSilver},
    {"clWhite", clWhite},         {"clNone", clNone},           {"clCaptionText", clCaptionText},
    {"clWindow", clWindow},       {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText},   {"clBtnText", clBtnText},
    {"clBtnHighlight", clBtnHighlight}, {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
};

template <class T>
T& As(TComponent& component) {
  return static_cast<T&>(component);
}

// A property that sets one of the four bounds and keeps the other three.
template <int Which>
void WriteBound(TComponent& component, const TLayoutValue& value, TForm&) {
  auto& c = As<TControl>(component);
  int b[4] = {c.Left(), c.Top(), c.Width(), c.Height()};
  b[Which] = LayoutInt(value);
  c.SetBounds(b[0], b[1], b[2], b[3]);
}

void AddFontProperties(TClassInfo& info) {
  for (const char* name : {"Font.Name", "Font.Height", "Font.Style", "Font.Color", "Font.Charset"}) {
    info.properties[name] = [property = std::string(name)](TComponent& component, const TLayoutValue& value, TForm&) {
      auto& control = As<TControl>(component);
      TFont font = control.Font();
      WriteFontProperty(font, property, value);
      control.SetFont(font);
    };
  }
}

// What the stored design metrics record is already true of every layout.
void Ignored(TComponent&, const TLayoutValue&, TForm&) {}

TClassRegistry MakeStandardClasses() {
  TClassRegistry classes;

  TClassInfo control{"TControl", "", nullptr, {}};
  control.properties["Left"] = WriteBound<0>;
  control.properties["Top"] = WriteBound<1>;
  control.properties["Width"] = WriteBound<2>;
  control.properties["Height"] = WriteBound<3>;
  control.properties["Visible"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TControl>(c).SetVisible(LayoutBool(v));
  };
  control.properties["Enabled"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TControl>(c).SetEnabled(LayoutBool(v));
  };
  control.properties["Color"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TControl>(c).SetColor(LayoutColor(v));
  };
  control.properties["ParentFont"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TControl>(c).SetParentFont(LayoutBool(v));
  };
  control.properties["ShowHint"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TControl>(c).SetShowHint(LayoutBool(v));
  };
  control.properties["ParentShowHint"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TControl>(c).SetParentShowHint(LayoutBool(v));
  };
  control.properties["OnClick"] = [](TComponent& c, const TLayoutValue& v, TForm& root) {
    As<TControl>(c).OnClick = LayoutEvent(v, root);
  };
  AddFontProperties(control);
  classes.Register(std::move(control));

  TClassInfo winControl{"TWinControl", "TControl", nullptr, {}};
  winControl.properties["TabOrder"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TWinControl>(c).SetTabOrder(LayoutInt(v));
  };
  winControl.properties["TabStop"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TWinControl>(c).SetTabStop(LayoutBool(v));
  };
  winControl.properties["Ctl3D"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TWinControl>(c).SetCtl3D(LayoutBool(v));
  };
  winControl.properties["OnEnter"] = [](TComponent& c, const TLayoutValue& v, TForm& root) {
    As<TWinControl>(c).OnEnter = LayoutEvent(v, root);
  };
  winControl.properties["OnExit"] = [](TComponent& c, const TLayoutValue& v, TForm& root) {
    As<TWinControl>(c).OnExit = LayoutEvent(v, root);
  };
  classes.Register(std::move(winControl));

  TClassInfo form{"TForm", "TWinControl", nullptr, {}};
  form.properties["Caption"] = [](TComponent& c, const TLayoutValue& v, TForm&) {
    As<TForm>(c).SetCaption(LayoutString(v));
  };
  form.properties["OnCreate"] = [](TComponent& c, const TLayoutValue& v, TForm& root) {
    As<TForm>(c).OnCreate = LayoutEvent(v, root);
  };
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

void TClassRegistry::Register(TClassInfo info) {
  std::string name = info.name;
  classes_[std::move(name)] = std::move(info);
}

const TClassInfo* TClassRegistry::Find(std::string_view name) const {
  const auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

const TPropertyWriter* TClassRegistry::FindProperty(std::string_view className, std::string_view property) const {
  for (const TClassInfo* info = Find(className); info; info = info->parent.empty() ? nullptr : Find(info->parent)) {
    if (const auto it = info->properties.find(property); it != info->properties.end()) return &it->second;
  }
  return nullptr;
}

const TClassRegistry& StandardClasses() {
  static const TClassRegistry classes = MakeStandardClasses();
  return classes;
}

int LayoutInt(const TLayoutValue& value) {
  if (value.kind != TLayoutValue::Kind::Integer) Wrong(value, "a number");
  return static_cast<int>(value.integer);
}

bool LayoutBool(const TLayoutValue& value) {
  if (value.kind == TLayoutValue::Kind::Identifier) {
    if (value.text == "True") return true;
    if (value.text == "False") return false;
  }
  Wrong(value, "True or False");
}

const std::string& LayoutString(const TLayoutValue& value) {
  if (value.kind != TLayoutValue::Kind::String) Wrong(value, "a quoted text");
  return value.text;
}

TColor LayoutColor(const TLayoutValue& value) {
  if (value.kind == TLayoutValue::Kind::Integer && value.integer >= 0 && value.integer <= 0xFFFFFF)
    return static_cast<TColor>(value.integer);
  if (value.kind == TLayoutValue::Kind::Identifier)
    for (const NamedColor& named : kColors)
      if (value.text == named.name) return named.color;
  Wrong(value, "a colour");
}

TFontStyle LayoutFontStyle(const TLayoutValue& value) {
  if (value.kind != TLayoutValue::Kind::Set) Wrong(value, "a set of font styles");
  TFontStyle style = TFontStyle::None;
  for (const std::string& item : value.items) {
    if (item == "fsBold") style = style | TFontStyle::Bold;
    else if (item == "fsItalic") style = style | TFontStyle::Italic;
    else if (item == "fsUnderline") style = style | TFontStyle::Underline;
    else if (item == "fsStrikeOut") style = style | TFontStyle::StrikeOut;
    else Wrong(value, "fsBold, fsItalic, fsUnderline or fsStrikeOut");
  }
  return style;
}

const std::vector<std::string>& LayoutStrings(const TLayoutValue& value) {
  if (value.kind != TLayoutValue::Kind::List) Wrong(value, "a list of quoted texts");
  return value.items;
}

TNotifyEvent LayoutEvent(const TLayoutValue& value, const TForm& root) {
  if (value.kind != TLayoutValue::Kind::Identifier) Wrong(value, "a handler name");
  TNotifyEvent method;
  try {
    method = root.MethodAddress(value.text);
  } catch (const EReadError&) {
    ThrowLayoutError(value.line, "no handler " + value.text);
  }
  // A layout may bind a handler to an event that the handler raises again
  // (a calendar's OnChange bound to FormCreate, which sets its date): a bound
  // on the nesting turns what would overflow the stack into a failure.
  return [method = std::move(method)](TObject* sender) {
    constexpr int kMaxNesting = 32;
    static int nesting = 0;
    if (nesting >= kMaxNesting) throw Exception("Event handlers nested too deeply");
    ++nesting;
    struct Leave {
      ~Leave() { --nesting; }
    } leave;
    method(sender);
  };
}

bool WriteFontProperty(TFont& font, std::string_view property, const TLayoutValue& value) {
  if (property == "Font.Name") font.Name = LayoutString(value);
  else if (property == "Font.Height") font.Height = LayoutInt(value);
  else if (property == "Font.Style") font.Style = LayoutFontStyle(value);
  else if (property == "Font.Color") font.Color = LayoutColor(value);
  // Linux fonts have no character sets: the faces cover Cyrillic already.
  else if (property == "Font.Charset") {
    if (value.kind != TLayoutValue::Kind::Identifier && value.kind != TLayoutValue::Kind::Integer)
      Wrong(value, "a character set");
  } else
    return false;
  return true;
}
