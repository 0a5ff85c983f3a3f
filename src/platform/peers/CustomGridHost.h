#pragma once
// Platform-internal: the widget behind a grid. A plain widget whose painting
// and mouse input go to the grid's receiver (GridEvents), each through the
// guard; positions arrive in client coordinates, inside the border.

#include <QWidget>
#include <memory>

#include "platform/peers/WinControlHost.h"

class QPainter;
class QPalette;
class QRegion;

// What a grid's peer hands back to the grid beside keys and focus.
class GridEvents {
 public:
  virtual ~GridEvents() = default;

  // Paints the whole widget, border included, at this size and in this
  // palette; shown is the part asked for, in the widget's coordinates.
  virtual void Paint(QPainter& painter, const QPalette& palette, const QRegion& shown, int width, int height) = 0;
  // The border around the client area, in pixels on each side.
  virtual int BorderWidth() const = 0;
  virtual void MouseDown(int x, int y, TShift shift) = 0;
  virtual void MouseMove(int x, int y) = 0;
  virtual void MouseUp() = 0;
  virtual void DoubleClicked() = 0;
  virtual void Wheel(int delta) = 0;
  // The widget's size changed.
  virtual void Resized() = 0;
};

class CustomGridHost : public WinControlHost<QWidget> {
 public:
  // The grid paints every pixel of its widget, border included, so Qt need
  // not paint the parent under it first on each repaint.
  CustomGridHost() { setAttribute(Qt::WA_OpaquePaintEvent); }

  // Set by the grid as it is made, cut with the key and focus events.
  std::unique_ptr<GridEvents> gridEvents;
  void CutEvents() override {
    gridEvents.reset();
    WinControlHost::CutEvents();
  }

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
  QPoint ClientPoint(const QMouseEvent& event) const;
};
