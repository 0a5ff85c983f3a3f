/*
 * Keeps the classes a layout may name and converts parsed layout values to the types that
 * properties need. A property is looked up by class name and then through the parents. The
 * converters check a value's kind before reading it and raise a layout error with the value's line
 * on a mismatch, so a wrong value is not replaced by a default.
 */
#include "platform/ClassRegistry.h"

namespace {

// Being noreturn, it lets LayoutBool and LayoutColor end in this call without returning a value.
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

}  // namespace

void TClassRegistry::Register(TClassInfo info) {
  // The key is a separate copy, so the record keeps its name when moved in. Registering the same
  // name again replaces the earlier record.
  std::string name = info.name;
  classes_[std::move(name)] = std::move(info);
}

const TClassInfo* TClassRegistry::Find(std::string_view name) const {
  const auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

const TPropertyWriter* TClassRegistry::FindProperty(std::string_view className, std::string_view property) const {
  // The nearest class wins, so a class can override a property of its parent. The walk ends at an
  // empty or unregistered parent name; parents must not form a circle, or it would not end.
  for (const TClassInfo* info = Find(className); info; info = info->parent.empty() ? nullptr : Find(info->parent)) {
    if (const auto it = info->properties.find(property); it != info->properties.end()) return &it->second;
  }
  return nullptr;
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

// The reference points into value and must not be kept beyond it; the same holds for
// LayoutStrings.
const std::string& LayoutString(const TLayoutValue& value) {
  if (value.kind != TLayoutValue::Kind::String) Wrong(value, "a quoted text");
  return value.text;
}

TColor LayoutColor(const TLayoutValue& value) {
  // 0 to 0xFFFFFF are accepted as numbers; -1 or 0x1000000 falls through to the error at the end,
  // as does a name not in kColors.
  if (value.kind == TLayoutValue::Kind::Integer && value.integer >= 0 && value.integer <= 0xFFFFFF)
    return static_cast<TColor>(value.integer);
  if (value.kind == TLayoutValue::Kind::Identifier)
    for (const NamedColor& named : kColors)
      if (value.text == named.name) return named.color;
  Wrong(value, "a colour");
}

TFontStyle LayoutFontStyle(const TLayoutValue& value) {
  if (value.kind != TLayoutValue::Kind::Set) Wrong(value, "a set of font styles");
  // An empty set stays None, and fsBold with fsItalic gives both. One unknown name rejects the
  // whole set.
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

TNotifyEvent LayoutEvent(const TLayoutValue& value, const THandlerSource& handlers) {
  if (value.kind != TLayoutValue::Kind::Identifier) Wrong(value, "a handler name");
  try {
    return handlers.MethodAddress(value.text);
  } catch (const EReadError&) {
    // Raised anew so that the message carries the layout line and the handler's name.
    ThrowLayoutError(value.line, "no handler " + value.text);
  }
}

// False means the name is not a font property, leaving the caller free to handle it. A known name
// with an unsuitable value throws instead.
bool WriteFontProperty(TFont& font, std::string_view property, const TLayoutValue& value) {
  if (property == "Font.Name") font.Name = LayoutString(value);
  else if (property == "Font.Height") font.Height = LayoutInt(value);
  else if (property == "Font.Style") font.Style = LayoutFontStyle(value);
  else if (property == "Font.Color") font.Color = LayoutColor(value);
  // Linux fonts have no character sets: the faces cover Cyrillic already.
  else if (property == "Font.Charset") {
    // The value is checked but not stored, so the font stays as it was.
    if (value.kind != TLayoutValue::Kind::Identifier && value.kind != TLayoutValue::Kind::Integer)
      Wrong(value, "a character set");
  } else
    return false;
  return true;
}
