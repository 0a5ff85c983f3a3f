/*
 * Maps a painter's rectangle to whole pixels of the raster image behind it, and tells whether a
 * paint covered it. PlaceOnDevice comes first: WhollyShown takes its pixels and relies on the
 * paint engine it found.
 */
#include "platform/services/DevicePixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <cmath>

std::optional<DevicePlace> PlaceOnDevice(QPainter& painter, const QRect& rect) {
  if (rect.isEmpty() || painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return std::nullopt;
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
      engine->paintDevice()->devType() != QInternal::Image)
    return std::nullopt;
  const QTransform transform = painter.deviceTransform();
  // One ratio must describe both axes, so rotation, shear, mirroring and uneven scaling are
  // refused.
  if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m11() != transform.m22())
    return std::nullopt;
  const QRectF pixels = transform.mapRect(QRectF(rect));
  const QRect whole(static_cast<int>(std::lround(pixels.x())), static_cast<int>(std::lround(pixels.y())),
                    static_cast<int>(std::lround(pixels.width())), static_cast<int>(std::lround(pixels.height())));
  // Absorbs floating-point error only: at ratio 1.5, x = 2 lands on pixel 3 and passes, while x =
  // 1 lands on 1.5 and is refused.
  constexpr qreal kNear = 1e-6;
  if (std::abs(pixels.x() - whole.x()) > kNear || std::abs(pixels.y() - whole.y()) > kNear ||
      std::abs(pixels.width() - whole.width()) > kNear || std::abs(pixels.height() - whole.height()) > kNear)
    return std::nullopt;
  auto* image = static_cast<QImage*>(engine->paintDevice());
  if (!image->rect().contains(whole)) return std::nullopt;
  return DevicePlace{image, whole, transform.m11()};
}

bool WhollyShown(QPainter& painter, const QRect& rect, const QRect& pixels) {
  const QRegion system = painter.paintEngine()->systemClip();  // in device pixels; empty: none
  if (!system.isEmpty() && !QRegion(pixels).subtracted(system).isEmpty()) return false;
  // The painter's clip is in its logical coordinates, so it is held against rect, not pixels.
  return !painter.hasClipping() || QRegion(rect).subtracted(painter.clipRegion()).isEmpty();
}
