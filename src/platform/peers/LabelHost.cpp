#include "platform/peers/LabelHost.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/Guard.h"
#include "platform/services/ColorMapping.h"
#include "platform/services/TextMetrics.h"

void LabelHost::paintEvent(QPaintEvent*) {
  Guarded([&] {
    QPainter painter(this);
    const QString caption = text();
    const TTextBox box = MeasureLine(font(), caption, layoutDirection());
    // Mapped now, so the text follows a palette change.
    painter.setPen(ToQColor(isEnabled() ? textColor_ : clGrayText, palette()));
    // From the layout the label was sized by.
    DrawOnBaseline(painter, QPoint(box.originX, box.baseline), font(), caption);
  });
}
