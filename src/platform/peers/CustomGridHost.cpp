/*
 * Turns Qt's paint, mouse, wheel and resize events into calls on gridEvents, made inside Guarded.
 * Left presses and drags go through ClientPoint, which takes the border off, while painting keeps
 * widget coordinates. CutEvents empties gridEvents, so handlers test it before calling; without it
 * a left press is still accepted but does nothing.
 */
#include "platform/peers/CustomGridHost.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/services/KeptTexts.h"

// With a border of 2, widget point (10, 7) becomes (8, 5), and a press on the left or top border
// gives a negative coordinate.
QPoint CustomGridHost::ClientPoint(const QMouseEvent& event) const {
  const int border = gridEvents ? gridEvents->BorderWidth() : 0;
  return event.position().toPoint() - QPoint(border, border);
}

void CustomGridHost::paintEvent(QPaintEvent* event) {
  if (!gridEvents) return;
  Guarded([&] {
    QPainter painter(this);
    gridEvents->Paint(painter, palette(), event->region(), width(), height());
  });
}

void CustomGridHost::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  event->accept();
  const QPoint at = ClientPoint(*event);
  // buttons() already includes the button just pressed, so shift carries Left.
  const TShift shift = ShiftFromQt(event->modifiers(), event->buttons());
  if (gridEvents) Guarded([&] { gridEvents->MouseDown(at.x(), at.y(), shift); });
}

void CustomGridHost::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  // Moves reach the grid only while the left button is held; plain hovering ends here.
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = ClientPoint(*event);
  if (gridEvents) Guarded([&] { gridEvents->MouseMove(at.x(), at.y()); });
}

void CustomGridHost::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  event->accept();
  if (gridEvents) Guarded([&] { gridEvents->MouseUp(); });
}

void CustomGridHost::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  event->accept();
  if (gridEvents) Guarded([&] { gridEvents->DoubleClicked(); });
}

void CustomGridHost::wheelEvent(QWheelEvent* event) {
  event->accept();
  // Vertical turn only, in eighths of a degree: one notch of a common wheel is 120, a purely
  // horizontal scroll 0.
  const int delta = event->angleDelta().y();
  if (gridEvents) Guarded([&] { gridEvents->Wheel(delta); });
}

void CustomGridHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (gridEvents) Guarded([&] { gridEvents->Resized(); });
}

void CustomGridHost::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The colours and fonts are in the kept pictures' keys already: the old
  // ones would only take room.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
    if (KeptTexts* kept = RunningKeptTexts()) kept->Invalidate();
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) update();
}
