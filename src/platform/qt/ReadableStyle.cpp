#include "platform/qt/ReadableStyle.h"

#include <QPainter>
#include <QStyleOptionFrame>

#include "platform/qt/ColorMapping.h"
#include "platform/qt/ReadableColors.h"

void ReadableStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  if (element != PE_FrameLineEdit || !frame || !(frame->state & State_HasFocus)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // The style's own frame without its focus look, then a ring of two
  // pixels in the selection's hue, moved apart from both sides of it.
  QStyleOptionFrame plain(*frame);
  plain.state &= ~State_HasFocus;
  QProxyStyle::drawPrimitive(element, &plain, painter, widget);
  const QPalette& palette = frame->palette;
  const QColor ring = MovedApart(ToQColor(clHighlight, palette),
                                 {palette.color(QPalette::Base), palette.color(QPalette::Window)}, kFocusContrast);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(ring, 1));
  painter->setBrush(Qt::NoBrush);
  const QRectF r = QRectF(frame->rect).adjusted(0.5, 0.5, -0.5, -0.5);
  painter->drawRoundedRect(r, 2, 2);
  painter->drawRoundedRect(r.adjusted(1, 1, -1, -1), 1.5, 1.5);
  painter->restore();
}
