#pragma once
// The contrast ratio of two colours as the accessibility guidelines measure
// it, for every test that judges readability. Computed here on its own, so
// that the colour mapping under test is not its own judge.

#include <QColor>
#include <algorithm>
#include <cmath>

// The relative luminance of a colour, from 0 (black) to 1 (white).
inline double RelativeLuminance(const QColor& c) {
  const auto channel = [](int value) {
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// From 1 (the same luminance) to 21 (black on white), whichever is lighter.
inline double Contrast(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
