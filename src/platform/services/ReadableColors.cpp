/*
 * Measures contrast from the relative luminance of two colours and picks replacements for those
 * that fall short. ReadableText swaps a text colour for black or white, while MovedApart keeps the
 * hue and searches for another lightness. Both judge a colour by its worst contrast against the
 * whole list, through WorstContrast.
 */
#include "platform/services/ReadableColors.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>

namespace {

// A channel's linear light, for each of its 256 values: colours are mapped
// on every paint, and three powers for each colour were most of it.
const std::array<double, 256>& LinearChannels() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> linear{};
    for (std::size_t channel = 0; channel < linear.size(); ++channel) {
      const double v = static_cast<double>(channel) / 255.0;
      linear[channel] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return linear;
  }();
  return table;
}

double Luminance(const QColor& color) {
  const std::array<double, 256>& linear = LinearChannels();
  const QRgb rgb = color.rgb();
  return 0.2126 * linear[static_cast<std::size_t>(qRed(rgb))] + 0.7152 * linear[static_cast<std::size_t>(qGreen(rgb))] +
         0.0722 * linear[static_cast<std::size_t>(qBlue(rgb))];
}

double WorstContrast(const QColor& text, std::initializer_list<QColor> backgrounds) {
  // 21 is the highest ratio there is, so an empty list counts as readable with any colour.
  double worst = 21.0;
  for (const QColor& background : backgrounds) worst = std::min(worst, ContrastRatio(text, background));
  return worst;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableText(const QColor& text, std::initializer_list<QColor> backgrounds) {
  if (WorstContrast(text, backgrounds) >= kReadableContrast) return text;
  const QColor black(0, 0, 0), white(255, 255, 255);
  const QColor better = WorstContrast(black, backgrounds) >= WorstContrast(white, backgrounds) ? black : white;
  // From here on no colour suits all backgrounds. Mid grey (128) on white and black reaches about
  // 3.9 and 5.3, and black and white each fall to 1 on one of them; the first background, white,
  // then turns the text black.
  if (WorstContrast(better, backgrounds) >= kReadableContrast || backgrounds.size() < 2) return better;
  const QColor first = *backgrounds.begin();
  if (ContrastRatio(text, first) >= kReadableContrast) return text;
  return ContrastRatio(black, first) >= ContrastRatio(white, first) ? black : white;
}

QColor MovedApart(const QColor& colour, std::initializer_list<QColor> others, double ratio) {
  if (WorstContrast(colour, others) >= ratio) return colour;
  const QColor black(0, 0, 0), white(255, 255, 255);
  const bool darken = WorstContrast(black, others) >= WorstContrast(white, others);
  const QColor hsl = colour.toHsl();
  const auto with = [&](int lightness) {
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
  };
  // Luminance grows with lightness, so the nearest lightness that stands
  // out is found by halving.
  int reaches = darken ? 0 : 255;  // stands out, unless nothing does
  int fails = hsl.lightness();     // does not
  // Ends with the two bounds at most one step apart. Darkening from 200 tries 100 first, then 150
  // if that stands out or 50 if not. When no tried lightness passes, reaches stays at its end of
  // the scale.
  while (std::abs(reaches - fails) > 1) {
    const int middle = (reaches + fails) / 2;
    (WorstContrast(with(middle), others) >= ratio ? reaches : fails) = middle;
  }
  return QColor(with(reaches).rgb());  // what a pixel can hold
}

QColor ReadableBehind(const QColor& background, const QColor& text) {
  // The test uses the lower threshold, so a pair at 4.6 is left alone while one at 4.4 is moved to
  // 5.
  if (ContrastRatio(background, text) >= kReadableContrast) return background;
  return MovedApart(background, {text}, kMovedContrast);
}
