#pragma once
// Measures what a person sees from the pixels of a rendered window: how far
// a text stands out from its background, and how far a focus indicator
// stands out from what the same place shows without the focus.

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <map>
#include <string>

#include "../Contrast.h"

struct TextMeasure {
  QColor background;  // the most common colour of the area
  QColor ink;         // the pixel that stands out most from it
  double contrast = 1;
  int inkPixels = 0;  // pixels that differ from the background at all
  int readablePixels = 0;  // pixels at the bar (4.5:1 unless asked) or more against it
};

// A text's contrast from the pixels of area: antialiased edges lie between
// the two colours, the stems of the glyphs carry the text colour itself.
inline TextMeasure MeasureText(const QImage& image, const QRect& area, double bar = 4.5) {
  const QRect r = area.intersected(image.rect());
  std::map<QRgb, int> counts;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
  TextMeasure m;
  if (counts.empty()) return m;
  m.background = QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                        })->first);
  m.ink = m.background;
  for (const auto& [rgb, count] : counts) {
    const double c = Contrast(QColor(rgb), m.background);
    if (rgb != m.background.rgb()) m.inkPixels += count;
    if (c >= bar) m.readablePixels += count;
    if (c > m.contrast) {
      m.contrast = c;
      m.ink = QColor(rgb);
    }
  }
  return m;
}

// The smallest rectangle of area holding every pixel that is not colour.
inline QRect BoundsApartFrom(const QImage& image, const QRect& area, const QColor& colour) {
  QRect bounds;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((image.pixel(x, y) | 0xFF000000u) != colour.rgb()) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// The focus indicator is what the focus changes within area; it must stand
// out at 3:1 (or the bar asked for) from the background it is drawn on.
struct FocusMeasure {
  int changedPixels = 0;
  int visiblePixels = 0;  // changed, and at the bar or more against the background
  double best = 1;
};

inline FocusMeasure MeasureFocus(const QImage& unfocused, const QImage& focused, const QRect& area,
                                 const QColor& background, double bar = 3.0) {
  FocusMeasure m;
  const QRect r = area.intersected(focused.rect()).intersected(unfocused.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb a = unfocused.pixel(x, y) | 0xFF000000u, b = focused.pixel(x, y) | 0xFF000000u;
      if (a == b) continue;
      ++m.changedPixels;
      const double c = Contrast(QColor(b), background);
      if (c >= bar) ++m.visiblePixels;
      m.best = std::max(m.best, c);
    }
  return m;
}

inline std::string Describe(const TextMeasure& m) {
  return "ink " + m.ink.name().toStdString() + " on " + m.background.name().toStdString() + " at " +
         std::to_string(m.contrast) + ":1, " + std::to_string(m.readablePixels) + " readable of " +
         std::to_string(m.inkPixels) + " ink pixels";
}
