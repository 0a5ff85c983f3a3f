#pragma once
// The stored layout of a form: a text of nested objects with properties,
//
//   object Label1: TLabel
//     Left = 16
//     Caption = 'Год'
//     Font.Style = [fsBold]
//     Tabs.Strings = ('Янв' 'Фев')
//   end
//
// parsed into a tree that the form then applies in stored order.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"

// A layout that cannot be read or applied.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

struct TLayoutValue {
  enum class Kind { Integer, String, Identifier, Set, List };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  std::string text;                // String and Identifier
  std::vector<std::string> items;  // Set (identifiers) and List (strings)
  int line = 0;
};

struct TLayoutProperty {
  std::string name;
  TLayoutValue value;
};

struct TLayoutObject {
  std::string name;
  std::string className;
  std::vector<TLayoutProperty> properties;
  std::vector<TLayoutObject> children;
  int line = 0;
};

// Throws EReadError, naming the line, for anything it cannot read.
TLayoutObject ParseLayout(std::string_view text);

// "Layout line N: what" as the message of an EReadError.
[[noreturn]] void ThrowLayoutError(int line, const std::string& what);
