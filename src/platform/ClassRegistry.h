#pragma once
// The classes a stored layout may name: how to create each and how to write
// each of its stored properties. A class inherits its parent's properties.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Colors.h"
#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/Layout.h"

class TForm;

using TPropertyWriter = std::function<void(TComponent& component, const TLayoutValue& value, TForm& root)>;

struct TClassInfo {
  std::string name;
  std::string parent;                                   // "" for the root class
  std::function<TComponent*(TComponent* owner)> create;  // empty: cannot be stored
  std::map<std::string, TPropertyWriter, std::less<>> properties;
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

// The platform's own controls, registered once; copy it to add more.
const TClassRegistry& StandardClasses();

// Adds the windowed controls of the platform (labels, edits, tab strips,
// spin edits) to classes.
void RegisterStandardControls(TClassRegistry& classes);

// Reading stored values; each throws EReadError naming the line.
int LayoutInt(const TLayoutValue& value);
bool LayoutBool(const TLayoutValue& value);
const std::string& LayoutString(const TLayoutValue& value);
TColor LayoutColor(const TLayoutValue& value);
TFontStyle LayoutFontStyle(const TLayoutValue& value);
const std::vector<std::string>& LayoutStrings(const TLayoutValue& value);
TNotifyEvent LayoutEvent(const TLayoutValue& value, const TForm& root);

// Writes a Font.* property (Name, Height, Style, Color, Charset) into font.
bool WriteFontProperty(TFont& font, std::string_view property, const TLayoutValue& value);
