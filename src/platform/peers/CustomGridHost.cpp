#include "platform/peers/CustomGridHost.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/services/CanvasDevice.h"
#include "platform/CustomGrid.h"

TCustomGrid* CustomGridHost::Grid() const { return static_cast<TCustomGrid*>(control); }

QPoint CustomGridHost::ClientPoint(const QMouseEvent& event) const {
  const int border = Grid() ? Grid()->BorderWidth() : 0;
  return event.position().toPoint() - QPoint(border, border);
}

void CustomGridHost::paintEvent(QPaintEvent* event) {
  auto* grid = Grid();
  if (!grid) return;
  Guarded([&] {
    QPainter painter(this);
    TCanvas::Device device{painter, palette()};
    TCanvas canvas(device);
    grid->PaintBorder(canvas, width(), height());
    const int border = grid->BorderWidth();
    device.shown = event->region().translated(-border, -border);
    painter.translate(border, border);
    painter.setClipRect(0, 0, grid->ClientWidth(), grid->ClientHeight());
    grid->Paint(canvas);
  });
}

void CustomGridHost::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  event->accept();
  const QPoint at = ClientPoint(*event);
  const TShift shift = ShiftFromQt(event->modifiers(), event->buttons());
  if (auto* grid = Grid()) Guarded([&] { grid->MouseDown(at.x(), at.y(), shift); });
}

void CustomGridHost::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = ClientPoint(*event);
  if (auto* grid = Grid()) Guarded([&] { grid->MouseMove(at.x(), at.y()); });
}

void CustomGridHost::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  event->accept();
  if (auto* grid = Grid()) Guarded([&] { grid->MouseUp(); });
}

void CustomGridHost::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  event->accept();
  if (auto* grid = Grid()) Guarded([&] { grid->DoubleClicked(); });
}

void CustomGridHost::wheelEvent(QWheelEvent* event) {
  event->accept();
  const int delta = event->angleDelta().y();
  if (auto* grid = Grid()) Guarded([&] { grid->Wheel(delta); });
}

void CustomGridHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (auto* grid = Grid()) Guarded([&] { grid->NotifyClientSize(); });
}

void CustomGridHost::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) update();
}
