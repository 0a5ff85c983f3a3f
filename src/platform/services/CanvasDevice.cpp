/*
 * Spares a paint repeated work by remembering the last font face, the mapped colours, the
 * painter's font and pen, and the last fill. A fill may wait in deferred_ until later drawing
 * covers it or forces it out; once painted it becomes lastFill_, against which the next fill is
 * compared.
 */
#include "platform/services/CanvasDevice.h"

#include <QFontMetrics>

#include "platform/services/ColorMapping.h"
#include "platform/services/FontMapping.h"

namespace {

// The colour draws nothing of the font's shape.
bool SameFace(const TFont& a, const TFont& b) { return a.Name == b.Name && a.Height == b.Height && a.Style == b.Style; }

}  // namespace

// The reference is to the single kept face, which the next call with a different font overwrites.
const CanvasDevice::Face& CanvasDevice::FaceFor(const TFont& font) {
  if (!hasFace_ || !SameFace(font, faceOf_)) {
    face_.font = ToQFont(font);
    const QFontMetrics metrics(face_.font);
    face_.height = metrics.height();
    face_.ascent = metrics.ascent();
    face_.hash = qHash(face_.font);
    faceOf_ = font;
    hasFace_ = true;
  }
  return face_;
}

QColor CanvasDevice::ColorFor(TColor color) {
  for (const auto& [known, mapped] : colors_)
    if (known == color) return mapped;
  colors_.emplace_back(color, ToQColor(color, palette));
  return colors_.back().second;
}

void CanvasDevice::UseFontAndPen(const QFont& font, const QColor& pen) {
  if (!held.known || held.font != font) painter.setFont(font);
  if (!held.known || held.pen != pen) painter.setPen(pen);
  held = {true, font, pen};
}

void CanvasDevice::Fill(const QRect& rect, const QColor& color) {
  FillDeferred();
  const QTransform& transform = painter.worldTransform();
  // Only opaque colours may be skipped: a translucent one painted twice changes the result.
  if (lastFill_.known && color.alpha() == 255 && lastFill_.rect == rect && lastFill_.color == color &&
      lastFill_.transform == transform)
    return;
  painter.fillRect(rect, color);
  lastFill_ = {true, rect, color, transform};
}

void CanvasDevice::DeferFill(const QRect& rect, const QColor& color) {
  FillDeferred();
  deferred_ = {true, rect, color};
}

void CanvasDevice::FillDeferred() {
  if (!deferred_.held) return;
  // Cleared before Fill, which calls back into this function and would otherwise recurse without
  // end.
  deferred_.held = false;
  Fill(deferred_.rect, deferred_.color);
}

void CanvasDevice::CoverDeferred(const QRect& rect) {
  if (deferred_.held && rect.contains(deferred_.rect)) {
    deferred_.held = false;
    return;
  }
  FillDeferred();
}

QColor CanvasDevice::FilledWith(const QRect& rect) const {
  // A held fill will land over the last one, so lastFill_ cannot answer while it waits.
  if (deferred_.held) return deferred_.rect == rect && deferred_.color.alpha() == 255 ? deferred_.color : QColor();
  if (lastFill_.known && lastFill_.rect == rect && lastFill_.color.alpha() == 255 &&
      lastFill_.transform == painter.worldTransform())
    return lastFill_.color;
  return {};
}
