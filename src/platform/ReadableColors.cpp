/*
 * Measures how far two colours stand apart and, where they fall short of kReadableContrast,
 * replaces one of them. Both corrections rest on ContrastRatio, which compares the relative
 * luminance of the pair. ReadableText gives up the text's own colour, while ReadableBehind leaves
 * the text alone and moves only the background's lightness.
 */
#include "platform/ReadableColors.h"

#include <algorithm>
#include <cmath>

namespace {

double Luminance(const QColor& color) {
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = color.toRgb();
  return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

// Starts from 21, the highest ratio there is, so an empty list counts as readable and ReadableText
// returns the text unchanged.
double WorstContrast(const QColor& text, std::initializer_list<QColor> backgrounds) {
  double worst = 21.0;
  for (const QColor& background : backgrounds) worst = std::min(worst, ContrastRatio(text, background));
  return worst;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableText(const QColor& text, std::initializer_list<QColor> backgrounds) {
  if (WorstContrast(text, backgrounds) >= kReadableContrast) return text;
  const QColor black(0, 0, 0), white(255, 255, 255);
  return WorstContrast(black, backgrounds) >= WorstContrast(white, backgrounds) ? black : white;
}

QColor ReadableBehind(const QColor& background, const QColor& text) {
  if (ContrastRatio(background, text) >= kReadableContrast) return background;
  // Towards the end of the lightness scale that the text stands out from
  // most; luminance grows with lightness, so the nearest lightness that
  // reads is found by halving.
  const bool darken = ContrastRatio(text, QColor(0, 0, 0)) >= ContrastRatio(text, QColor(255, 255, 255));
  const QColor hsl = background.toHsl();
  const auto with = [&](int lightness) {
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
  };
  // With darken and a background lightness of 200, the first middle is 100. If that reads, the
  // search goes on between 100 and 200, and it ends once the two are neighbours.
  int reads = darken ? 0 : 255;        // reads, unless nothing does
  int fails = hsl.lightness();         // does not read
  while (std::abs(reads - fails) > 1) {
    const int middle = (reads + fails) / 2;
    (ContrastRatio(with(middle), text) >= kReadableContrast ? reads : fails) = middle;
  }
  return with(reads);
}
