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
    if (HasLines(font())) {
      painter.drawText(box.originX, box.baseline, caption);
      return;
    }
    // From the layout the label was sized by, with its baseline where Qt's
    // own drawing of the text puts it.
    LaidOutLine scratch;
    const LaidOutLine& line = PreparedText(font(), caption, layoutDirection(), scratch);
    DrawLaidOut(painter, QPointF(box.originX, box.baseline - line.ascent), line);
  });
}
