/*
 * Reads layout text into a tree by recursive descent, in one pass and without backtracking.
 * Document reads the root through Object, which calls itself for nested objects and Value for what
 * follows each '='. The methods share one position and one line count, and a syntax error throws
 * with the current line, so the caller gets either a whole tree or none.
 */
#include "platform/Layout.h"

#include <cctype>
#include <limits>

namespace {

// Deep enough for any real window; a bound keeps hostile input from
// exhausting the stack.
constexpr int kMaxDepth = 32;

// Holds only a view, so the text must outlive the parser. pos_ stays at or below the text's size,
// which PeekWord relies on, as substr throws beyond it.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  TLayoutObject Document() {
    SkipBlank();
    TLayoutObject root = Object(0);
    SkipBlank();
    if (pos_ < text_.size()) Fail("text after the last 'end'");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { ThrowLayoutError(line_, what); }

  // The only place that steps over a newline, and so the only one that counts lines.
  void SkipBlank() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else {
        break;
      }
    }
  }

  // The cast matters for UTF-8 bytes: where char is signed they are negative, and the character
  // functions are undefined for such values.
  static bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
  static bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

  std::string Identifier(const char* what) {
    SkipBlank();
    if (pos_ >= text_.size() || !IsIdentStart(text_[pos_])) Fail(std::string("expected ") + what);
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // A dotted property name such as Font.Height.
  std::string PropertyName() {
    std::string name = Identifier("a property name");
    while (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      name += '.';
      name += Identifier("a property name after '.'");
    }
    return name;
  }

  void Expect(char c) {
    SkipBlank();
    if (pos_ >= text_.size() || text_[pos_] != c) Fail(std::string("expected '") + c + "'");
    ++pos_;
  }

  bool Peek(char c) {
    SkipBlank();
    return pos_ < text_.size() && text_[pos_] == c;
  }

  // Matches whole words without consuming them: "end" is found in "end" but not in "endpoint". At
  // the end of the text the answer is false.
  bool PeekWord(std::string_view word) {
    SkipBlank();
    if (text_.substr(pos_, word.size()) != word) return false;
    const std::size_t after = pos_ + word.size();
    return after >= text_.size() || !IsIdentChar(text_[after]);
  }

  // 'text' with '' standing for one quote; UTF-8 passes through unchanged.
  std::string QuotedString() {
    Expect('\'');
    std::string value;
    for (;;) {
      // Refusing a newline here also keeps line_ right, since this loop does not count lines.
      if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("unterminated string");
      const char c = text_[pos_++];
      if (c != '\'') {
        value += c;
      } else if (pos_ < text_.size() && text_[pos_] == '\'') {
        value += '\'';
        ++pos_;
      } else {
        return value;
      }
    }
  }

  TLayoutValue Value() {
    TLayoutValue value;
    SkipBlank();
    // Taken after the blanks, so errors name the line where the value starts, even if a list runs
    // over several.
    value.line = line_;
    if (pos_ >= text_.size()) Fail("expected a value");
    const char c = text_[pos_];
    if (c == '\'') {
      value.kind = TLayoutValue::Kind::String;
      value.text = QuotedString();
    } else if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) {
      value.kind = TLayoutValue::Kind::Integer;
      value.integer = Integer();
    } else if (c == '[') {
      value.kind = TLayoutValue::Kind::Set;
      ++pos_;
      // "[]" gives an empty set. A comma is required between elements, and one just before the
      // bracket is accepted. Text that ends early fails in Identifier.
      while (!Peek(']')) {
        value.items.push_back(Identifier("a set element"));
        if (!Peek(']')) Expect(',');
      }
      ++pos_;
    } else if (c == '(') {
      value.kind = TLayoutValue::Kind::List;
      // Strings in a list are separated by blanks alone; 'a''b' with no blank between reads as the
      // single string a'b.
      ++pos_;
      while (!Peek(')')) value.items.push_back(QuotedString());
      ++pos_;
    } else if (IsIdentStart(c) && !PeekWord("end") && !PeekWord("object")) {
      // "end" and "object" are excluded as values, so a property with nothing after its '=' is
      // reported instead of swallowing the next keyword.
      value.kind = TLayoutValue::Kind::Identifier;
      value.text = Identifier("a value");
    } else {
      Fail("expected a value");
    }
    return value;
  }

  std::int64_t Integer() {
    bool negative = false;
    if (text_[pos_] == '-' || text_[pos_] == '+') negative = text_[pos_++] == '-';
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) Fail("expected digits");
    std::int64_t magnitude = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      magnitude = magnitude * 10 + (text_[pos_++] - '0');
      // Checked at each digit, so the 64-bit sum cannot overflow. The bound is one above the
      // 32-bit maximum to let -2147483648 through; a positive 2147483648 passes here and is
      // refused below, once the sign is applied.
      if (magnitude > std::numeric_limits<std::int32_t>::max() + std::int64_t{1}) Fail("number out of range");
    }
    // Without this, "12ab" would read as 12 followed by a property named ab.
    if (pos_ < text_.size() && IsIdentChar(text_[pos_])) Fail("expected digits");
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) Fail("number out of range");
    return value;
  }

  TLayoutObject Object(int depth) {
    // The root is at depth 0, so 32 levels may nest below it and the next one fails.
    if (depth > kMaxDepth) Fail("objects nested too deeply");
    TLayoutObject object;
    object.line = line_;
    if (!PeekWord("object")) Fail("expected 'object'");
    pos_ += 6;
    object.name = Identifier("an object name");
    Expect(':');
    object.className = Identifier("a class name");
    for (;;) {
      // Both keywords are tested before a property name is read, so no property can begin with
      // either as a whole word.
      if (PeekWord("end")) {
        pos_ += 3;
        return object;
      }
      if (PeekWord("object")) {
        // Children and properties may be mixed in the text; each list keeps its own order, but
        // their order relative to each other is lost.
        object.children.push_back(Object(depth + 1));
        continue;
      }
      if (pos_ >= text_.size()) Fail("missing 'end' of " + object.name);
      TLayoutProperty property;
      property.name = PropertyName();
      Expect('=');
      property.value = Value();
      object.properties.push_back(std::move(property));
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

void ThrowLayoutError(int line, const std::string& what) {
  throw EReadError("Layout line " + std::to_string(line) + ": " + what);
}

TLayoutObject ParseLayout(std::string_view text) { return Parser(text).Document(); }
