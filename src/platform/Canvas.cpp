#include "platform/Canvas.h"

#include <QPoint>
#include <cstddef>
#include <vector>

#include "platform/Services.h"
#include "platform/services/Bevel.h"
#include "platform/services/CanvasDevice.h"
#include "platform/services/ColorMapping.h"
#include "platform/services/FontCache.h"
#include "platform/services/FontMapping.h"
#include "platform/services/TextMetrics.h"

namespace {

QRect ToQRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }

// The direction a text is laid out in: the painter's, so that measuring a
// text and drawing it share one layout.
Qt::LayoutDirection DirectionOf(const QPainter& painter) {
  return painter.isActive() ? painter.layoutDirection() : Qt::LeftToRight;
}

}  // namespace

int TCanvas::TextWidth(const std::string& text) const {
  if (text.empty()) return 0;
  return TextAdvance(device_.FaceFor(Font).font, QString::fromStdString(text), DirectionOf(device_.painter));
}

int TCanvas::TextHeight(const std::string&) const { return device_.FaceFor(Font).height; }

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
  QPainter& painter = device_.painter;
  if (Brush.Style != TBrushStyle::Clear) FillRect(rect);
  if (text.empty()) return;  // the fill is all there is to see
  const TCanvas::Device::Face& face = device_.FaceFor(Font);
  const QString line = QString::fromStdString(text);
  // Where the ink can reach, with room to spare for smoothed edges: a text
  // well inside its rectangle needs no clip, which saves the painter a state.
  const TTextBox ink = MeasureLine(face.font, line, DirectionOf(painter));
  const int left = x - ink.originX, top = y + face.ascent - ink.baseline;
  constexpr int kSpare = 2;
  const bool inside = left - kSpare >= rect.Left && left + ink.width + kSpare <= rect.Right &&
                      top - kSpare >= rect.Top && top + ink.height + kSpare <= rect.Bottom;
  const TCanvas::Device::Held before = device_.held;
  if (!inside) {
    painter.save();
    painter.setClipRect(ToQRect(rect), Qt::IntersectClip);
  }
  device_.UseFontAndPen(face.font, device_.ColorFor(Font.Color));
  DrawLine(painter, QPoint(x, y), face.font, line);
  device_.Drew();
  if (!inside) {
    painter.restore();
    device_.held = before;
  }
}

void TCanvas::FillRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  device_.Fill(ToQRect(rect), device_.ColorFor(Brush.Color));
}

void TCanvas::Bevel(const TRect& rect, TColor light, TColor dark) {
  if (rect.IsEmpty()) return;
  PaintBevel(device_.painter, ToQRect(rect), device_.ColorFor(light), device_.ColorFor(dark));
  device_.Drew();
}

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
  QPainter& painter = device_.painter;
  painter.save();
  painter.setPen(QPen(device_.ColorFor(Font.Color), 0));
  painter.drawPoints(dots.data(), static_cast<int>(dots.size()));
  painter.restore();  // and with it the font and pen that were held
  device_.Drew();
}

bool TCanvas::InClip(const TRect& rect) const { return !device_.shown || device_.shown->intersects(ToQRect(rect)); }
