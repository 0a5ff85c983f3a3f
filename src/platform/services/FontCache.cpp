#include "platform/services/FontCache.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/services/DisplayChanges.h"

namespace {

// Bounded, should texts ever vary freely.
constexpr qsizetype kMostTexts = 1024;

// The box around every glyph of the face, from its header table, scaled to
// its size: xMin, yMin, xMax and yMax (y up) in font units at bytes 36 to
// 43, the units to an em at 18.
std::optional<QRectF> FaceBox(const QRawFont& face) {
  const QByteArray head = face.fontTable("head");
  if (head.size() < 44) return std::nullopt;
  const auto* data = reinterpret_cast<const uchar*>(head.constData());
  const int unitsPerEm = qFromBigEndian<quint16>(data + 18);
  if (unitsPerEm <= 0) return std::nullopt;
  const qreal scale = face.pixelSize() / unitsPerEm;
  const auto at = [&](int offset) { return qFromBigEndian<qint16>(data + offset) * scale; };
  const qreal xMin = at(36), yMin = at(38), xMax = at(40), yMax = at(42);
  if (xMax < xMin || yMax < yMin) return std::nullopt;
  return QRectF(QPointF(xMin, -yMax), QPointF(xMax, -yMin));  // y down, as drawn
}

QRectF InkBound(const QFont& font, const QList<QGlyphRun>& runs) {
  if (runs.isEmpty() || font.italic() || font.weight() > QFont::Normal ||
      (font.stretch() != 0 && font.stretch() != QFont::Unstretched))
    return {};
  const QRawFont face = runs.first().rawFont();
  const std::optional<QRectF> box = FaceBox(face);
  if (!box) return {};
  QRectF bound;
  for (const QGlyphRun& run : runs) {
    if (run.rawFont() != face) return {};  // a glyph from another face
    for (const QPointF& at : run.positions()) bound |= box->translated(at);
  }
  constexpr qreal kHinting = 1;
  return bound.adjusted(-kHinting, -kHinting, kHinting, kHinting);
}

}  // namespace

FontCache::FontCache() { DropOnDisplayChanges(watcher_, [this] { Invalidate(); }); }

void FontCache::Invalidate() {
  installed_.clear();
  boxes_.clear();
  layouts_.clear();
}

bool FontCache::Installed(const QString& face) {
  if (const auto it = installed_.constFind(face); it != installed_.constEnd()) return *it;
  return *installed_.insert(face, InstalledNow(face));
}

// The list of families, not hasFamily: that one first resolves the name as
// an alias through fontconfig's substitution rules, a good part of a start
// for each face. Our faces are real family names; an alias taken for
// missing only gets the generic family added, which fontconfig resolves
// alike.
bool FontCache::InstalledNow(const QString& face) {
  return QFontDatabase::families().contains(face, Qt::CaseInsensitive);
}

template <class Value, class Make>
const Value& FontCache::Remembered(QHash<Key, Value>& known, Key key, const Make& make) {
  if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
  if (known.size() >= kMostTexts) known.clear();
  Value value = make();
  return *known.insert(std::move(key), std::move(value));
}

FontCache::Key FontCache::KeyFor(const QFont& font, const QString& text, Qt::LayoutDirection direction) {
  // Copies of one font share their data, so the comparison is quick.
  if (!hashed_ || !(font == hashedFont_)) {
    hashedFont_ = font;
    hashedFontHash_ = qHash(font);
    hashed_ = true;
  }
  return Key{font, text, direction, hashedFontHash_};
}

TTextBox FontCache::LineBox(const QFont& font, const QString& text, Qt::LayoutDirection direction,
                            const std::function<TTextBox()>& measure) {
  return Remembered(boxes_, KeyFor(font, text, direction), measure);
}

const LaidOutLine& FontCache::Layout(const QFont& font, const QString& text, Qt::LayoutDirection direction) {
  return Remembered(layouts_, KeyFor(font, text, direction), [&] { return LayOut(font, text, direction); });
}

// Laid out as a static text lays out its lines, so that its glyphs land
// where a static text's did; the advance sums the same shaped glyphs that
// QFontMetrics would shape again for it, trailing spaces included.
LaidOutLine FontCache::LayOut(const QFont& font, const QString& text, Qt::LayoutDirection direction) {
  LaidOutLine line;
  if (text.isEmpty()) return line;
  QTextLayout layout(text, font);
  QTextOption option = layout.textOption();
  // In the painter's direction, as a text drawn directly would be.
  option.setTextDirection(direction);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  qreal height = 0;
  int lines = 0;
  for (QTextLine next = layout.createLine(); next.isValid(); next = layout.createLine(), ++lines) {
    next.setLeadingIncluded(true);
    // The widest line Qt knows, as a static text sets it: nothing wraps,
    // and the line keeps to the left whatever the direction.
    next.setLineWidth(static_cast<qreal>(std::numeric_limits<int>::max() / 256));
    next.setPosition(QPointF(0, height));
    height += next.height();
    if (next.leading() < 0) height += std::ceil(next.leading());
    if (lines == 0) {
      line.ascent = next.ascent();
      line.advance = qRound(next.horizontalAdvance());
    }
  }
  layout.endLayout();
  line.runs = layout.glyphRuns();
  line.inkBound = InkBound(font, line.runs);
  line.oneLine = lines == 1;
  // Qt measures a text with a line break as one line: its own measure,
  // shaped apart, for the rare text that breaks.
  if (!line.oneLine) line.advance = QFontMetrics(font).horizontalAdvance(text);
  return line;
}
