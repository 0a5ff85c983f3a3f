#pragma once
// A font as the stored layout describes it: a face, a character height in
// pixels (negative: without internal leading), a style and a colour.

#include <string>

#include "platform/Colors.h"
#include "platform/Flags.h"

enum class TFontStyle : unsigned { None = 0, Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

template <>
inline constexpr bool kIsFlagEnum<TFontStyle> = true;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TFontStyle Style = TFontStyle::None;
  TColor Color = clWindowText;

  bool operator==(const TFont&) const = default;
};
