#pragma once
// Platform-internal: the widget behind a grid. A plain widget whose painting
// and mouse input go to the grid, each through the guard; positions arrive
// in client coordinates, inside the border.

#include <QWidget>

#include "platform/peers/WinControlHost.h"

class TCustomGrid;

class CustomGridHost : public WinControlHost<QWidget> {
 public:
  // The grid paints every pixel of its widget, border included, so Qt need
  // not paint the parent under it first on each repaint.
  CustomGridHost() { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Not passed on: the base would treat the second press as a plain press.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Every wheel event stays here, so a refused step never scrolls a parent.
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // System colours are resolved while painting, so a new palette or reading
  // direction needs only a repaint.
  void changeEvent(QEvent* event) override;

 private:
  TCustomGrid* Grid() const;
  QPoint ClientPoint(const QMouseEvent& event) const;
};
