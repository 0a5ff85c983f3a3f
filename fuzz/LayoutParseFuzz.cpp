// The stored-layout reader on any text: either a tree that, written out
// again and read back, gives the same tree, or an EReadError that names a
// line of the text and says what was wrong.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Layout.h"

namespace {

[[noreturn]] void Fail(const std::string& what, std::string_view text) {
  // The text is a view with no terminator, so its length bounds the print; a zero byte inside it
  // still cuts the dump short.
  std::fprintf(stderr, "%s\n--- input ---\n%.*s\n", what.c_str(), static_cast<int>(text.size()), text.data());
  std::abort();
}

// A quote inside the text is doubled, so it's becomes 'it''s', and an empty text becomes a bare
// pair of quotes.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

std::string Write(const TLayoutValue& value) {
  switch (value.kind) {
    case TLayoutValue::Kind::Integer:
      return std::to_string(value.integer);
    case TLayoutValue::Kind::String:
      return Quoted(value.text);
    case TLayoutValue::Kind::Identifier:
      return value.text;
    case TLayoutValue::Kind::Set: {
      std::string out = "[";
      // Set items go out unquoted, unlike the list items below: two items a and b give [a, b], and
      // no items give [].
      for (std::size_t i = 0; i < value.items.size(); ++i) out += (i ? ", " : "") + value.items[i];
      return out + "]";
    }
    case TLayoutValue::Kind::List: {
      std::string out = "(";
      for (const std::string& item : value.items) out += "\n  " + Quoted(item);
      return out + ")";
    }
  }
  return {};
}

// A different shape from the reader's input on purpose: tabs, blank lines.
void Write(const TLayoutObject& object, std::string& out) {
  // Properties come before children, and both keep their stored order, because Same compares them
  // index by index.
  out += "\nobject " + object.name + " : " + object.className + "\n";
  for (const TLayoutProperty& property : object.properties) out += "\t" + property.name + "=" + Write(property.value) + "\n";
  for (const TLayoutObject& child : object.children) Write(child, out);
  out += "end\n";
}

// The line is left out on purpose: Write spreads the tree over other lines than the input had, so
// only kind and content can match.
bool Same(const TLayoutValue& a, const TLayoutValue& b) {
  return a.kind == b.kind && a.integer == b.integer && a.text == b.text && a.items == b.items;
}

bool Same(const TLayoutObject& a, const TLayoutObject& b) {
  if (a.name != b.name || a.className != b.className || a.properties.size() != b.properties.size() ||
      a.children.size() != b.children.size())
    return false;
  for (std::size_t i = 0; i < a.properties.size(); ++i)
    if (a.properties[i].name != b.properties[i].name || !Same(a.properties[i].value, b.properties[i].value))
      return false;
  for (std::size_t i = 0; i < a.children.size(); ++i)
    if (!Same(a.children[i], b.children[i])) return false;
  return true;
}

// Lines count from 1, and the check descends through the children, so one bad number at any depth
// fails the whole tree.
bool LinesWithin(const TLayoutObject& object, int lines) {
  if (object.line < 1 || object.line > lines) return false;
  for (const TLayoutProperty& property : object.properties)
    if (property.value.line < 1 || property.value.line > lines) return false;
  for (const TLayoutObject& child : object.children)
    if (!LinesWithin(child, lines)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Counting starts at 1 because text without a line break is still one line; "a\n" counts as two,
  // which allows an error reported at the very end.
  int lines = 1;
  for (const char c : text) lines += c == '\n';

  TLayoutObject tree;
  try {
    // Only EReadError is an accepted refusal; another exception type leaves this function uncaught
    // and ends the run.
    tree = ParseLayout(text);
  } catch (const EReadError& e) {
    const std::string message = e.what();
    const std::string prefix = "Layout line ";
    std::size_t end = 0;
    int line = 0;
    if (message.rfind(prefix, 0) != 0) Fail("an error that names no line: " + message, text);
    try {
      // Throws when no number follows the prefix or it overflows int; otherwise end receives how
      // many characters the number took.
      line = std::stoi(message.substr(prefix.size()), &end);
    } catch (...) {
      Fail("an error that names no line: " + message, text);
    }
    if (line < 1 || line > lines) Fail("an error on a line the text does not have: " + message, text);
    if (message.size() <= prefix.size() + end + 2) Fail("an error that says nothing: " + message, text);
    return 0;
  }
  if (!LinesWithin(tree, lines)) Fail("a line number the text does not have", text);

  std::string written;
  Write(tree, written);
  try {
    // Fail aborts rather than throws, so the handler below sees only errors from the second parse.
    if (!Same(ParseLayout(written), tree)) Fail("written out and read back, the tree changed:\n" + written, text);
  } catch (const EReadError& e) {
    Fail(std::string("its own tree written out does not read back: ") + e.what() + "\n" + written, text);
  }
  return 0;
}
