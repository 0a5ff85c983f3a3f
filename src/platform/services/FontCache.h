#pragma once
// Platform-internal: what the program has learnt about fonts, kept for the
// life of the application (FontsOf its services). Asking the font database
// costs a fontconfig match, and measuring or laying out a text costs more
// than drawing it, while the same few faces and a few dozen texts are seen
// on every paint. A text is shaped once for both its drawing and its
// advance; only its exact ink box is Qt's own measurement. All of it is
// dropped when the installed fonts change, and when screens come, go or
// change their density, since measurements follow the screen.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <functional>

#include "platform/services/TextBox.h"

class TServices;

// A line of text shaped once in a font and direction: the glyphs it draws
// and how far it moves the pen, both from the one layout.
struct LaidOutLine {
  QList<QGlyphRun> runs;  // placed for a top-left corner at the origin
  qreal ascent = 0;       // from that corner down to the first baseline
  int advance = 0;        // what QFontMetrics::horizontalAdvance gives the text
  bool oneLine = true;    // no line break in the text
  // A rectangle, from the same corner, that the ink stays within: each
  // glyph's place widened by the face's box around all of its glyphs, and a
  // pixel for hinting and smoothing. Null where the face tells no box, or
  // may be drawn otherwise than its box says (slanted, emboldened or
  // stretched by the font).
  QRectF inkBound;
};

class FontCache {
 public:
  // Watches the running Qt application, when there is one.
  FontCache();

  // Forgets everything known.
  void Invalidate();

  // Whether a font family of this name is installed.
  bool Installed(const QString& face);
  // The same, asked now and kept nowhere.
  static bool InstalledNow(const QString& face);

  // A measurement of a text in a font and direction, made by measure the
  // first time.
  TTextBox LineBox(const QFont& font, const QString& text, Qt::LayoutDirection direction,
                   const std::function<TTextBox()>& measure);

  // The text laid out in the font and direction, ready to draw and to
  // advance by; valid until the next call.
  const LaidOutLine& Layout(const QFont& font, const QString& text, Qt::LayoutDirection direction);
  // The same, made now and kept nowhere.
  static LaidOutLine LayOut(const QFont& font, const QString& text, Qt::LayoutDirection direction);

 private:
  struct Key {
    QFont font;
    QString text;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    size_t fontHash = 0;  // qHash(font), kept: hashing a font reads all of its settings
    bool operator==(const Key& other) const {
      return fontHash == other.fontHash && direction == other.direction && text == other.text && font == other.font;
    }
  };
  friend size_t qHash(const Key& key, size_t seed) noexcept {
    return qHashMulti(seed, key.fontHash, key.text, key.direction);
  }
  // A paint asks about one font many times over: its hash is worked out
  // once for as long as the same font is asked about.
  Key KeyFor(const QFont& font, const QString& text, Qt::LayoutDirection direction = Qt::LeftToRight);
  template <class Value, class Make>
  const Value& Remembered(QHash<Key, Value>& known, Key key, const Make& make);

  QFont hashedFont_;
  size_t hashedFontHash_ = 0;
  bool hashed_ = false;
  QObject watcher_;  // ends the watch with the cache
  QHash<QString, bool> installed_;
  QHash<Key, TTextBox> boxes_;
  QHash<Key, LaidOutLine> layouts_;
};

// The font cache of these services.
FontCache& FontsOf(TServices& services);
// The running application's font cache, or nullptr where none runs (nothing
// is then kept).
FontCache* RunningFontCache();
