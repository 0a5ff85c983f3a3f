#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPolygon>

#include "platform/CanvasDevice.h"
#include "platform/ColorMapping.h"
#include "platform/FontMapping.h"

namespace {

QRect ToQRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }

}  // namespace

int TCanvas::TextWidth(const std::string& text) const {
  return QFontMetrics(ToQFont(Font)).horizontalAdvance(QString::fromStdString(text));
}

int TCanvas::TextHeight(const std::string&) const { return QFontMetrics(ToQFont(Font)).height(); }

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
  QPainter& painter = device_.painter;
  if (Brush.Style != TBrushStyle::Clear) FillRect(rect);
  painter.save();
  painter.setClipRect(ToQRect(rect), Qt::IntersectClip);
  const QFont font = ToQFont(Font);
  painter.setFont(font);
  painter.setPen(ToQColor(Font.Color, device_.palette));
  painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), QString::fromStdString(text));
  painter.restore();
}

void TCanvas::FillRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  device_.painter.fillRect(ToQRect(rect), ToQColor(Brush.Color, device_.palette));
}

void TCanvas::DrawFocusRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  // Every other pixel along the frame, starting at the corner.
  QPolygon dots;
  int i = 0;
  const auto dot = [&](int x, int y) {
    if (i++ % 2 == 0) dots << QPoint(x, y);
  };
  for (int x = rect.Left; x < rect.Right - 1; ++x) dot(x, rect.Top);
  for (int y = rect.Top; y < rect.Bottom - 1; ++y) dot(rect.Right - 1, y);
  for (int x = rect.Right - 1; x > rect.Left; --x) dot(x, rect.Bottom - 1);
  for (int y = rect.Bottom - 1; y > rect.Top; --y) dot(rect.Left, y);
  QPainter& painter = device_.painter;
  painter.save();
  painter.setPen(QPen(ToQColor(Font.Color, device_.palette), 0));
  painter.drawPoints(dots);
  painter.restore();
}
