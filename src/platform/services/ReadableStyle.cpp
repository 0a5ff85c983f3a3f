#include "platform/services/ReadableStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>

#include "platform/services/ColorMapping.h"
#include "platform/services/ReadableColors.h"

#include <array>
#include <bit>
#include <cmath>

namespace {

bool SteadyBase(const QStyle& base) {
  return base.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// A text field's panel as the style drew it for this look, or none: a field
// repaints its whole panel for every change of its text, and stroking the
// rounded frame costs more than the rest of the paint together. Only the
// stock style is kept this way: its panel depends on nothing but the option
// (other styles may animate it), and the painter must be plain (a whole
// pixel offset, nothing else), so that the picture lands where it would be
// drawn and composes as the strokes do.
QString PanelKey(const QStyle& base, const QStyleOptionFrame& frame, const QPainter& painter) {
  if (!SteadyBase(base)) return {};
  const QTransform& t = painter.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
    return {};
  // The fields as they are, not written out as numbers: the key is made on
  // every paint of a field.
  const std::array<qint64, 7> fields{frame.rect.width(), frame.rect.height(), static_cast<qint64>(frame.state),
                                     frame.palette.cacheKey(), frame.lineWidth, static_cast<qint64>(frame.features),
                                     std::bit_cast<qint64>(static_cast<double>(painter.device()->devicePixelRatio()))};
  static const QString prefix = QStringLiteral("kalendar-panel:");
  QString key;
  key.reserve(prefix.size() + static_cast<qsizetype>(sizeof fields / sizeof(QChar)));
  key.append(prefix);
  key.append(reinterpret_cast<const QChar*>(fields.data()), static_cast<qsizetype>(sizeof fields / sizeof(QChar)));
  return key;
}

}  // namespace

bool SteadyFieldPanels(const QStyle* style) {
  const auto* readable = dynamic_cast<const ReadableStyle*>(style);
  return readable && readable->baseStyle() && SteadyBase(*readable->baseStyle());
}

void ReadableStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  if (element == PE_PanelLineEdit && frame && !frame->rect.isEmpty() && !drawingPanel_) {
    if (const QString key = PanelKey(*baseStyle(), *frame, *painter); !key.isEmpty()) {
      QPixmap panel;
      if (!QPixmapCache::find(key, &panel)) {
        const qreal ratio = painter->device()->devicePixelRatio();
        panel = QPixmap(frame->rect.size() * ratio);
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QPainter into(&panel);
        QStyleOptionFrame placed(*frame);
        placed.rect.moveTo(0, 0);
        drawingPanel_ = true;
        drawPrimitive(element, &placed, &into, widget);
        drawingPanel_ = false;
        into.end();
        QPixmapCache::insert(key, panel);
      }
      painter->drawPixmap(frame->rect.topLeft(), panel);
      return;
    }
  }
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
