#pragma once
// Number and text conversions. Texts are UTF-8 std::string throughout the
// program; Qt's QString appears only inside the platform.

#include <charconv>
#include <string>
#include <string_view>

// Inline: the calendar turns a number into text for every cell it lays
// out or paints. Written into a buffer first, then made a string of its
// length at once (to_string sizes, fills and then writes).
inline std::string IntToStr(int value) {
  char digits[12];  // "-2147483648"
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, static_cast<std::size_t>(written.ptr - digits));
}

// The whole number that text denotes, or def when it denotes none. Accepted:
// blanks (spaces, tabs) first, an optional sign, then decimal digits or a
// hexadecimal number started by "$", "0x" or "0X"; the value must fit a
// signed 32-bit integer. Anything else, a trailing blank included, gives def.
int StrToIntDef(std::string_view text, int def);

// Text stored in the single-byte Windows Cyrillic code page, as UTF-8.
std::string Cp1251ToUtf8(std::string_view text);
