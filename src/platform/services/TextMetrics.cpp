#include "platform/services/TextMetrics.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QStaticText>
#include <QTextOption>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "platform/Services.h"
#include "platform/services/FontCache.h"

namespace {

TTextBox MeasureNow(const QFont& font, const QString& text, Qt::LayoutDirection direction);

}  // namespace

int CellHeight(const QFont& font) {
  const QFontMetricsF metrics(font);
  return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

// Measuring shapes the text, which costs more than all the rest of painting
// a short label, and the same few labels and numbers are measured on every
// paint: equal fonts measure a text alike, so the cache keeps each result.
TTextBox MeasureLine(const QFont& font, const QString& text, Qt::LayoutDirection direction) {
  const auto measure = [&] { return MeasureNow(font, text, direction); };
  FontCache* cache = RunningFontCache();
  return cache ? cache->LineBox(font, text, direction, measure) : measure();
}

int TextAdvance(const QFont& font, const QString& text, Qt::LayoutDirection direction) {
  LaidOutLine scratch;
  return PreparedText(font, text, direction, scratch).advance;
}

namespace {

TTextBox MeasureNow(const QFont& font, const QString& text, Qt::LayoutDirection direction) {
  const QFontMetrics metrics(font);
  const int ascent = static_cast<int>(std::ceil(QFontMetricsF(font).ascent()));
  TTextBox box;
  box.height = CellHeight(font);
  box.baseline = ascent;
  // The advance from the layout the text is drawn from: a text is shaped
  // once for both, and a second time for its ink below.
  box.width = TextAdvance(font, text, direction);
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

const LaidOutLine& PreparedText(const QFont& font, const QString& text, Qt::LayoutDirection direction,
                                LaidOutLine& scratch) {
  if (FontCache* cache = RunningFontCache()) return cache->Layout(font, text, direction);
  scratch = FontCache::LayOut(font, text, direction);
  return scratch;
}

bool HasLines(const QFont& font) { return font.underline() || font.strikeOut() || font.overline(); }

void DrawLaidOut(QPainter& painter, const QPointF& topLeft, const LaidOutLine& line) {
  for (const QGlyphRun& run : line.runs) painter.drawGlyphRun(topLeft, run);
}

void DrawLine(QPainter& painter, const QPointF& topLeft, const QFont& font, const QString& text) {
  if (HasLines(font)) {
    QStaticText lined(text);
    lined.setTextFormat(Qt::PlainText);
    QTextOption option = lined.textOption();
    option.setTextDirection(painter.layoutDirection());
    lined.setTextOption(option);
    lined.prepare(QTransform(), font);
    // A static text is drawn in the painter's font.
    if (painter.font() != font) painter.setFont(font);
    painter.drawStaticText(topLeft, lined);
    return;
  }
  LaidOutLine scratch;
  DrawLaidOut(painter, topLeft, PreparedText(font, text, painter.layoutDirection(), scratch));
}

void DrawOnBaseline(QPainter& painter, const QPointF& pen, const QFont& font, const QString& text) {
  LaidOutLine scratch;
  const LaidOutLine& line = PreparedText(font, text, painter.layoutDirection(), scratch);
  if (!HasLines(font) && line.oneLine) {
    DrawLaidOut(painter, QPointF(pen.x(), pen.y() - line.ascent), line);
    return;
  }
  if (painter.font() != font) painter.setFont(font);
  painter.drawText(pen, text);
}
