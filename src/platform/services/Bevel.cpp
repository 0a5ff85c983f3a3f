/*
 * Draws a control's edge as four one-pixel fills; the dark pair comes last to overwrite the shared
 * corners.
 */
#include "platform/services/Bevel.h"

void PaintBevel(QPainter& painter, const QRect& box, const QColor& light, const QColor& dark) {
  painter.fillRect(box.left(), box.top(), box.width(), 1, light);
  painter.fillRect(box.left(), box.top(), 1, box.height(), light);
  painter.fillRect(box.left(), box.bottom(), box.width(), 1, dark);
  painter.fillRect(box.right(), box.top(), 1, box.height(), dark);
}
