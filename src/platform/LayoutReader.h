#pragma once
// Builds a form from its stored layout: parses it, makes every object
// through the class registry, writes its properties in stored order, binds
// the form's fields and handlers by name, then ends the loading of what it
// made. It only reads: what the form makes of what was read (its tab order,
// captions naming their fields) is the form's.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/ClassRegistry.h"
#include "platform/Handlers.h"
#include "platform/WinControl.h"

// Binds a form's field to the component the layout made under the field's
// name; false when the component is of another class than the field's.
using TFieldBinder = std::function<bool(TComponent* component)>;
using TFieldBinders = std::map<std::string, TFieldBinder, std::less<>>;

// The form being read, as the reader sees it.
struct TLayoutTarget {
  TWinControl& root;            // owns and holds whatever the layout makes
  std::string_view rootClass;   // the registered class whose properties root takes
  const THandlerSource& handlers;
  const TFieldBinders& fields;  // each must be bound
};

class TLayoutReader {
 public:
  // Handlers are bound within nesting, which must outlive them.
  TLayoutReader(const TClassRegistry& classes, THandlerNesting& nesting) : classes_(classes), nesting_(nesting) {}

  // Reads layout, whose root object must be of className, into target.
  // Fails with EReadError naming the line when anything is unknown or a
  // field stays unbound.
  void Read(std::string_view layout, std::string_view className, const TLayoutTarget& target) const;

 private:
  const TClassRegistry& classes_;
  THandlerNesting& nesting_;
};
