#pragma once
// A font as the stored layout describes it: a face, a character height in
// pixels (negative: without internal leading), a style and a colour.

#include <string>

#include "platform/Colors.h"

enum class TFontStyle : unsigned { None = 0, Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

constexpr TFontStyle operator|(TFontStyle a, TFontStyle b) {
  return static_cast<TFontStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(TFontStyle set, TFontStyle s) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(s)) != 0;
}

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TFontStyle Style = TFontStyle::None;
  TColor Color = clWindowText;

  bool operator==(const TFont&) const = default;
};
