#pragma once
// Platform-internal: the pixels a painter has drawn, read back where it
// draws on a raster image, so that a drawing can be kept and copied in
// again instead of drawn anew.

#include <QImage>
#include <QRect>
#include <optional>

class QPainter;

// Where a rectangle lies in the image a painter draws on.
struct DevicePlace {
  QImage* image;
  QRect pixels;
  qreal ratio;  // device pixels to a canvas pixel
};

// Only a raster image drawn on plainly, with the rectangle on whole device
// pixels, can hand back what was drawn in it, and takes it back unchanged;
// elsewhere its edges, and what lies in it, would round otherwise.
std::optional<DevicePlace> PlaceOnDevice(QPainter& painter, const QRect& rect);

// Whether all of rect (at pixels on the device) was drawn in this paint:
// what lies outside the paint's region or the painter's clip still holds
// what was there before.
bool WhollyShown(QPainter& painter, const QRect& rect, const QRect& pixels);
