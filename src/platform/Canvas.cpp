#include "platform/Canvas.h"

#include <QImage>
#include <QPaintEngine>
#include <QPoint>
#include <QRegion>
#include <QTransform>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Services.h"
#include "platform/services/Bevel.h"
#include "platform/services/CanvasDevice.h"
#include "platform/services/ColorMapping.h"
#include "platform/services/DevicePixels.h"
#include "platform/services/FontCache.h"
#include "platform/services/FontMapping.h"
#include "platform/services/KeptTexts.h"
#include "platform/services/TextMetrics.h"

namespace {

QRect ToQRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }

// The direction a text is laid out in: the painter's, so that measuring a
// text and drawing it share one layout.
Qt::LayoutDirection DirectionOf(const QPainter& painter) {
  return painter.isActive() ? painter.layoutDirection() : Qt::LeftToRight;
}

// The fill and the text, drawn.
void DrawText(TCanvas::Device& device, const TBrush& brush, const TRect& rect, int x, int y,
              const TCanvas::Device::Face& face, const QString& line, const QColor& pen) {
  QPainter& painter = device.painter;
  device.FillDeferred();
  if (brush.Style != TBrushStyle::Clear && !rect.IsEmpty()) device.Fill(ToQRect(rect), device.ColorFor(brush.Color));
  // Where the ink can reach, with room to spare for smoothed edges: a text
  // well inside its rectangle needs no clip, which saves the painter a state.
  // The bound the layout keeps is wider than the ink, and costs no shaping
  // of the text for its exact box; a clip where none was needed changes no
  // pixel.
  LaidOutLine scratch;
  const LaidOutLine& laid = PreparedText(face.font, line, DirectionOf(painter), scratch);
  const bool lined = HasLines(face.font);
  QRect ink;
  if (!lined && !laid.inkBound.isNull()) {
    ink = laid.inkBound.translated(x, y).toAlignedRect();
  } else {
    const TTextBox box = MeasureLine(face.font, line, DirectionOf(painter));
    ink = QRect(x - box.originX, y + face.ascent - box.baseline, box.width, box.height);
  }
  constexpr int kSpare = 2;
  const bool inside = ToQRect(rect).contains(ink.adjusted(-kSpare, -kSpare, kSpare, kSpare));
  const TCanvas::Device::Held before = device.held;
  if (!inside) {
    painter.save();
    painter.setClipRect(ToQRect(rect), Qt::IntersectClip);
  }
  device.UseFontAndPen(face.font, pen);
  if (lined) {
    DrawLine(painter, QPoint(x, y), face.font, line);
  } else {
    DrawLaidOut(painter, QPoint(x, y), laid);
  }
  device.Drew();
  if (!inside) {
    painter.restore();
    device.held = before;
  }
}

}  // namespace

int TCanvas::TextWidth(const std::string& text) const {
  if (text.empty()) return 0;
  return TextAdvance(device_.FaceFor(Font).font, QString::fromStdString(text), DirectionOf(device_.painter));
}

int TCanvas::TextHeight(const std::string&) const { return device_.FaceFor(Font).height; }

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
  if (text.empty()) {
    if (Brush.Style != TBrushStyle::Clear) FillRect(rect);  // all there is to see
    return;
  }
  const QRect area = ToQRect(rect);
  const QString line = QString::fromStdString(text);
  const TCanvas::Device::Face& face = device_.FaceFor(Font);
  const QColor pen = device_.ColorFor(Font.Color);
  // A picture is kept only of a text drawn over an opaque fill: its pixels
  // then depend on nothing that was there before.
  KeptTexts* kept = RunningKeptTexts();
  std::optional<DevicePlace> place = kept ? PlaceOnDevice(device_.painter, area) : std::nullopt;
  KeptTexts::Key key;
  if (place) {
    const QColor background =
        Brush.Style != TBrushStyle::Clear ? device_.ColorFor(Brush.Color) : device_.FilledWith(area);
    if (background.isValid() && background.alpha() == 255) {
      key = {.text = line,
             .font = face.font,
             .fontHash = face.hash,
             .pen = pen.rgba64(),
             .background = background.rgba64(),
             .size = area.size(),
             .offset = {x - rect.Left, y - rect.Top},
             .ratio = place->ratio,
             .format = place->image->format(),
             .direction = device_.painter.layoutDirection(),
             .hints = static_cast<int>(device_.painter.renderHints())};
      if (const QImage* picture = kept->Find(key)) {
        device_.CoverDeferred(area);
        device_.painter.drawImage(area.topLeft(), *picture);
        device_.Drew();
        return;
      }
    } else {
      place.reset();
    }
  }
  DrawText(device_, Brush, rect, x, y, face, line, pen);
  if (place && WhollyShown(device_.painter, area, place->pixels) && kept->DrawnBefore(key)) {
    QImage picture = place->image->copy(place->pixels);
    picture.setDevicePixelRatio(place->ratio);
    kept->Keep(key, picture);
  }
}

void TCanvas::FillRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  device_.Fill(ToQRect(rect), device_.ColorFor(Brush.Color));
}

void TCanvas::DeferFill(const TRect& rect) {
  if (rect.IsEmpty()) return;
  device_.DeferFill(ToQRect(rect), device_.ColorFor(Brush.Color));
}

void TCanvas::FillDeferred() { device_.FillDeferred(); }

void TCanvas::Bevel(const TRect& rect, TColor light, TColor dark) {
  if (rect.IsEmpty()) return;
  device_.FillDeferred();
  PaintBevel(device_.painter, ToQRect(rect), device_.ColorFor(light), device_.ColorFor(dark));
  device_.Drew();
}

namespace {

// Sets each dot's pixel to color on the device itself where the painter
// would set just that pixel: a plain raster image of 32 bits a pixel at one
// device pixel a canvas pixel, an opaque color, no smoothing, the whole
// frame within the paint. Drawn as points, each dot costs the painter a
// span of its own, some 20 k instructions a frame.
bool WriteDots(QPainter& painter, const QRect& frame, const std::vector<QPoint>& dots, const QColor& color) {
  if (color.alpha() != 255 || painter.testRenderHint(QPainter::Antialiasing)) return false;
  const std::optional<DevicePlace> place = PlaceOnDevice(painter, frame);
  if (!place || place->ratio != 1 || !WhollyShown(painter, frame, place->pixels)) return false;
  QImage& image = *place->image;
  const QImage::Format format = image.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return false;
  const QRgb pixel = color.rgba();  // opaque: the same in all three formats
  const QPoint shift = place->pixels.topLeft() - frame.topLeft();
  for (const QPoint& dot : dots) {
    const QPoint at = dot + shift;
    reinterpret_cast<QRgb*>(image.scanLine(at.y()))[at.x()] = pixel;
  }
  return true;
}

}  // namespace

void TCanvas::DrawFocusRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  // Every other pixel along the frame, starting at the corner.
  std::vector<QPoint> dots;
  dots.reserve(static_cast<std::size_t>(rect.Width() + rect.Height()));  // room for every other pixel of the frame
  int i = 0;
  const auto dot = [&](int x, int y) {
    if (i++ % 2 == 0) dots.emplace_back(x, y);
  };
  for (int x = rect.Left; x < rect.Right - 1; ++x) dot(x, rect.Top);
  for (int y = rect.Top; y < rect.Bottom - 1; ++y) dot(rect.Right - 1, y);
  for (int x = rect.Right - 1; x > rect.Left; --x) dot(x, rect.Bottom - 1);
  for (int y = rect.Bottom - 1; y > rect.Top; --y) dot(rect.Left, y);
  device_.FillDeferred();
  QPainter& painter = device_.painter;
  const QColor color = device_.ColorFor(Font.Color);
  if (!WriteDots(painter, ToQRect(rect), dots, color)) {
    painter.save();
    painter.setPen(QPen(color, 0));
    painter.drawPoints(dots.data(), static_cast<int>(dots.size()));
    painter.restore();  // and with it the font and pen that were held
  }
  device_.Drew();
}

bool TCanvas::InClip(const TRect& rect) const { return !device_.shown || device_.shown->intersects(ToQRect(rect)); }
