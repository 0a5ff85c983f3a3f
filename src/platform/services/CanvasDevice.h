#pragma once
// Platform-internal: what a TCanvas draws on (TCanvas::Device), and what one
// paint learns once and uses for every cell: resolved fonts, mapped colours,
// and the font and pen the painter already holds. It knows nothing of the
// canvas itself, so it sits with the services, below the controls.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Colors.h"
#include "platform/Font.h"

struct CanvasDevice {
  CanvasDevice(QPainter& painterToUse, const QPalette& paletteToUse) : painter(painterToUse), palette(paletteToUse) {}

  QPainter& painter;
  QPalette palette;  // system colours resolve against it
  // What the paint shows, in the canvas's coordinates; none: all of it.
  std::optional<QRegion> shown;

  // A canvas font as Qt draws it, with the metrics that place its text.
  struct Face {
    QFont font;
    int height = 0;   // ascent + descent
    int ascent = 0;   // from the top of the text to its baseline
    size_t hash = 0;  // qHash(font), which reads all of its settings
  };
  // Of the canvas font last used: a grid paints every cell in one or two
  // fonts, and resolving one costs more than drawing a short text with it.
  const Face& FaceFor(const TFont& font);
  // A system colour against the palette: a paint asks for the same few
  // colours a hundred times over, and mapping one weighs contrasts.
  QColor ColorFor(TColor color);
  // Gives the painter this font and pen unless it holds them already.
  void UseFontAndPen(const QFont& font, const QColor& pen);
  // Fills, unless the canvas's last drawing filled exactly this with the
  // same opaque colour under the same transform: the grid fills each cell,
  // and the text drawn into it fills the cell again. A clip can only have
  // narrowed in between: the canvas's own clips end before Drew().
  void Fill(const QRect& rect, const QColor& color);
  // Anything else drawn ends that.
  void Drew() { lastFill_.known = false; }

  // A fill held back until something else is drawn: a kept picture of a
  // text drawn over all of it leaves it out. Drawing anything but through
  // Fill or CoverDeferred needs FillDeferred first.
  void DeferFill(const QRect& rect, const QColor& color);
  // Fills what is held back, if anything.
  void FillDeferred();
  // What is held back is left out if rect covers it, and filled otherwise.
  void CoverDeferred(const QRect& rect);
  // The opaque colour all of rect holds before anything more is drawn, as
  // far as the device knows: the fill held back, or the last one, when it
  // was exactly rect. Invalid when not known.
  QColor FilledWith(const QRect& rect) const;

  // What the painter holds, as far as UseFontAndPen knows.
  struct Held {
    bool known = false;
    QFont font;
    QColor pen;
  };
  Held held;

 private:
  struct LastFill {
    bool known = false;
    QRect rect;
    QColor color;
    QTransform transform;
  };
  LastFill lastFill_;
  struct DeferredFill {
    bool held = false;
    QRect rect;
    QColor color;
  };
  DeferredFill deferred_;
  std::vector<std::pair<TColor, QColor>> colors_;
  TFont faceOf_;
  Face face_;
  bool hasFace_ = false;
};
