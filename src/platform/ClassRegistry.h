#pragma once
// The classes a stored layout may name: how to create each and how to write
// each of its stored properties. A class inherits its parent's properties.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Colors.h"
#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/Handlers.h"
#include "platform/Layout.h"

// Writes one stored value into component; events find their handlers in
// handlers.
using TPropertyWriter =
    std::function<void(TComponent& component, const TLayoutValue& value, const THandlerSource& handlers)>;

// The component as the class its writer was registered for.
template <class T>
T& As(TComponent& component) {
  return static_cast<T&>(component);
}

// Reading stored values; each throws EReadError naming the line.
int LayoutInt(const TLayoutValue& value);
bool LayoutBool(const TLayoutValue& value);
const std::string& LayoutString(const TLayoutValue& value);
TColor LayoutColor(const TLayoutValue& value);
TFontStyle LayoutFontStyle(const TLayoutValue& value);
const std::vector<std::string>& LayoutStrings(const TLayoutValue& value);
TNotifyEvent LayoutEvent(const TLayoutValue& value, const THandlerSource& handlers);

template <class>
inline constexpr bool kNoStoredForm = false;

// A stored value as the type a setter takes.
template <class V>
decltype(auto) LayoutValueAs(const TLayoutValue& value) {
  if constexpr (std::is_same_v<V, int>) return LayoutInt(value);
  else if constexpr (std::is_same_v<V, bool>) return LayoutBool(value);
  else if constexpr (std::is_same_v<V, std::string>) return LayoutString(value);
  else if constexpr (std::is_same_v<V, TColor>) return LayoutColor(value);
  else if constexpr (std::is_same_v<V, TFontStyle>) return LayoutFontStyle(value);
  else if constexpr (std::is_same_v<V, std::vector<std::string>>) return LayoutStrings(value);
  else static_assert(kNoStoredForm<V>, "a layout stores no value of this type");
}

struct TClassInfo {
  std::string name;
  std::string parent;                                   // "" for the root class
  std::function<TComponent*(TComponent* owner)> create;  // empty: cannot be stored
  std::map<std::string, TPropertyWriter, std::less<>> properties;

  // A stored property written through a setter of the class, its value read
  // as the setter's parameter type.
  template <class C, class R, class V>
  void Property(const std::string& property, R (C::*setter)(V)) {
    properties[property] = [setter](TComponent& component, const TLayoutValue& value, const THandlerSource&) {
      (As<C>(component).*setter)(LayoutValueAs<std::remove_cvref_t<V>>(value));
    };
  }
  // A stored event: the handler it names is bound to the member.
  template <class C>
  void Event(const std::string& property, TNotifyEvent C::*event) {
    properties[property] = [event](TComponent& component, const TLayoutValue& value,
                                   const THandlerSource& handlers) {
      As<C>(component).*event = LayoutEvent(value, handlers);
    };
  }
};

class TClassRegistry {
 public:
  void Register(TClassInfo info);
  const TClassInfo* Find(std::string_view name) const;
  // The writer of a property of the class or of one of its ancestors.
  const TPropertyWriter* FindProperty(std::string_view className, std::string_view property) const;

 private:
  std::map<std::string, TClassInfo, std::less<>> classes_;
};

// Writes a Font.* property (Name, Height, Style, Color, Charset) into font.
bool WriteFontProperty(TFont& font, std::string_view property, const TLayoutValue& value);
