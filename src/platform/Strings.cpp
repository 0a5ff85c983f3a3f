/*
 * Two independent conversions of text: one reads a whole number and falls back on the caller's
 * value when the text is not one, the other recodes code page 1251 as UTF-8. Both go through the
 * text once and keep nothing between calls.
 */
#include "platform/Strings.h"

#include <cstdint>
#include <limits>

// Accepts leading blanks, one sign, then decimal digits, or hexadecimal ones after $ or 0x.
// Nothing may follow the digits: " -0x1F" gives -31, but "12 " gives def.
int StrToIntDef(std::string_view text, int def) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  unsigned base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // No digits are left, as in "", "-" or "$".
  if (i == text.size()) return def;

  // Magnitude of the most negative value, the largest a digit run may reach.
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return def;
    magnitude = magnitude * base + digit;
    // Checked after each digit, so magnitude is at most 2^31 before the next multiplication and
    // cannot overflow 64 bits, however long the text.
    if (magnitude > kLimit) return def;
  }
  // Negated in 64 bits, because int cannot hold 2147483648, which is accepted only with a minus
  // sign.
  if (negative) return static_cast<int>(-static_cast<std::int64_t>(magnitude));
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return def;
  return static_cast<int>(magnitude);
}

std::string Cp1251ToUtf8(std::string_view text) {
  // Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
  static constexpr char16_t kHigh[64] = {
      0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
      0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
      0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
      0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
      0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
  std::string out;
  out.reserve(text.size() * 2);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    char16_t cp = byte;
    if (byte >= 0xC0)
      cp = static_cast<char16_t>(0x0410 + (byte - 0xC0));
    else if (byte >= 0x80)
      cp = kHigh[byte - 0x80];
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // Byte 0xCF, for example, becomes U+041F and is written as D0 9F.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}
