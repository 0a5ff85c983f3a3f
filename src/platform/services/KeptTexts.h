#pragma once
// Platform-internal: the pictures of texts that TCanvas::TextRect drew, kept
// for the life of the application (KeptTextsOf its services). Drawing a
// short text costs a dozen times more than copying its pixels, and a grid
// draws the same few dozen captions, in the same cells, on every paint.
//
// A picture is kept of a text once it is drawn the same way a second time:
// a window draws each of its texts once as it opens, and keeping them then
// would only take room and time before its first frame.
//
// A picture is what the paint device held over the text's rectangle just
// after the text was drawn on an opaque fill: copied back, not drawn again
// elsewhere, so that it holds the pixels the device's own text rendering
// made (subpixel or not). Everything that decides those pixels is in its
// key; all of it is dropped when the installed fonts change, when screens
// come, go or change their density, when a picture is asked for at another
// device pixel ratio, and on a palette or font change of a widget that
// draws them (Invalidate).

#include <QFont>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRgba64>
#include <QSet>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <deque>

class TServices;

class KeptTexts {
 public:
  // The most that the pictures together may hold. The stored window's
  // calendar keeps a picture of under 3 KiB for each day and weekday name
  // it shows, plain and highlighted, some 70 of them across the months, at a
  // ratio of 1 (four times that at 2): this leaves room for a window made
  // much larger.
  static constexpr qsizetype kMostBytes = qsizetype{4} << 20;
  // A picture larger than this is not kept: a few of them would push out
  // all the others, and a fill of a large cell costs little next to its
  // pixels.
  static constexpr qsizetype kMostBytesEach = kMostBytes / 32;

  struct Key {
    QString text;
    QFont font;
    size_t fontHash = 0;  // qHash(font), which reads all of the font's settings
    QRgba64 pen;
    QRgba64 background;                              // opaque
    QSize size;                                      // of the rectangle, in the canvas's pixels
    QPoint offset;                                   // of the text's corner from the rectangle's
    qreal ratio = 1;                                 // device pixels to a canvas pixel
    QImage::Format format = QImage::Format_Invalid;  // of the device
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int hints = 0;  // the painter's render hints
    bool operator==(const Key &other) const;
  };

  // Watches the running Qt application, when there is one.
  KeptTexts();

  // The picture kept for key, or nullptr.
  const QImage *Find(const Key &key);
  // Whether a text was drawn as key has it before, since the last time
  // this said so; it is remembered as drawn now.
  bool DrawnBefore(const Key &key);
  // Keeps a picture for key, pushing out the oldest ones to stay within
  // kMostBytes; one larger than kMostBytesEach is not kept.
  void Keep(const Key &key, const QImage &picture);
  // Forgets every picture, and what was drawn.
  void Invalidate();

  // What is kept now.
  qsizetype Bytes() const { return bytes_; }
  qsizetype Count() const { return pictures_.size(); }

 private:
  friend size_t qHash(const Key &key, size_t seed) noexcept {
    return qHashMulti(seed, key.fontHash, key.text, quint64{key.pen}, quint64{key.background}, key.size.width(),
                      key.size.height(), key.offset.x(), key.offset.y());
  }
  void SeeRatio(qreal ratio);

  QObject watcher_;  // ends the watch with the cache
  // Texts drawn once, by their keys' hashes: a clash only keeps a picture
  // a draw early.
  static constexpr qsizetype kMostDrawnOnce = 4096;
  QSet<size_t> drawnOnce_;
  QHash<Key, QImage> pictures_;
  std::deque<Key> order_;  // oldest first, the next to go
  qsizetype bytes_ = 0;
  qreal ratio_ = 0;  // of every picture kept; 0 while none is
};

// The kept texts of these services.
KeptTexts &KeptTextsOf(TServices &services);
// The running application's kept texts, or nullptr where none runs (nothing
// is then kept).
KeptTexts *RunningKeptTexts();
