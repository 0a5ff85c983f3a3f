#include "platform/services/TextMetrics.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRect>
#include <algorithm>
#include <cmath>

#include "platform/Services.h"
#include "platform/services/FontCache.h"

namespace {

TTextBox MeasureNow(const QFont& font, const QString& text);

}  // namespace

int CellHeight(const QFont& font) {
  const QFontMetricsF metrics(font);
  return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

// Measuring shapes the text, which costs more than all the rest of painting
// a short label, and the same few labels and numbers are measured on every
// paint: equal fonts measure a text alike, so the cache keeps each result.
TTextBox MeasureLine(const QFont& font, const QString& text) {
  const auto measure = [&] { return MeasureNow(font, text); };
  FontCache* cache = RunningFontCache();
  return cache ? cache->LineBox(font, text, measure) : measure();
}

int TextAdvance(const QFont& font, const QString& text) {
  const auto measure = [&] { return QFontMetrics(font).horizontalAdvance(text); };
  FontCache* cache = RunningFontCache();
  return cache ? cache->Advance(font, text, measure) : measure();
}

namespace {

TTextBox MeasureNow(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  const int ascent = static_cast<int>(std::ceil(QFontMetricsF(font).ascent()));
  TTextBox box;
  box.height = CellHeight(font);
  box.baseline = ascent;
  // The advance as TextAdvance keeps it: a text that is measured both ways
  // (a grid cell is centred by its advance, then drawn) is shaped for it
  // once.
  box.width = TextAdvance(font, text);
  if (text.isEmpty()) return box;
  // Ink may stick out of the advance on either side (italic serifs), or
  // out of the cell (marks stacked on capitals).
  const QRect ink = metrics.tightBoundingRect(text);
  box.originX = std::max(0, -ink.left());
  box.width = std::max(box.width, ink.right() + 1) + box.originX;
  const int top = ascent + ink.top();
  if (top < 0) {
    box.baseline -= top;
    box.height -= top;
  }
  box.height = std::max(box.height, box.baseline + ink.bottom() + 1);
  return box;
}

}  // namespace

const QStaticText& PreparedText(const QFont& font, const QString& text, Qt::LayoutDirection direction,
                                QStaticText& scratch) {
  if (FontCache* cache = RunningFontCache()) return cache->Layout(font, text, direction);
  scratch = FontCache::LayOut(font, text, direction);
  return scratch;
}
