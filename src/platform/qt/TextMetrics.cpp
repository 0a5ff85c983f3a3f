#include "platform/qt/TextMetrics.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace {

// Measuring shapes the text, which costs more than all the rest of painting
// a short label, and the same few labels and numbers are measured on every
// paint. Equal fonts measure a text alike, so the results are kept by font
// and text, until the set of installed fonts changes; a handful of fonts and
// a few dozen texts are ever seen.
struct MeasureKey {
  QFont font;
  QString text;
  bool operator==(const MeasureKey&) const = default;
};

size_t qHash(const MeasureKey& key, size_t seed = 0) noexcept { return qHashMulti(seed, key.font, key.text); }

struct Measured {
  QHash<MeasureKey, TTextBox> boxes;
  QHash<MeasureKey, int> advances;
};

Measured& Known() {
  static Measured known;
  static const bool watching = [] {
    if (qApp) QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, [] { Known() = {}; });
    return true;
  }();
  (void)watching;
  return known;
}

template <class Value, class Measure>
Value Remembered(QHash<MeasureKey, Value>& known, const QFont& font, const QString& text, Measure measure) {
  MeasureKey key{font, text};
  if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
  if (known.size() >= 1024) known.clear();  // bounded, should texts ever vary freely
  const Value value = measure();
  known.insert(std::move(key), value);
  return value;
}

TTextBox MeasureNow(const QFont& font, const QString& text);

}  // namespace

int CellHeight(const QFont& font) {
  const QFontMetricsF metrics(font);
  return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

TTextBox MeasureLine(const QFont& font, const QString& text) {
  return Remembered(Known().boxes, font, text, [&] { return MeasureNow(font, text); });
}

int TextAdvance(const QFont& font, const QString& text) {
  return Remembered(Known().advances, font, text, [&] { return QFontMetrics(font).horizontalAdvance(text); });
}

namespace {

TTextBox MeasureNow(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  const int ascent = static_cast<int>(std::ceil(QFontMetricsF(font).ascent()));
  TTextBox box;
  box.height = CellHeight(font);
  box.baseline = ascent;
  box.width = metrics.horizontalAdvance(text);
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
