#pragma once
// Platform-internal: the widget behind a tab strip. Its painting, a left
// press and any change that moves the labels go to the strip's receiver
// (TabStripEvents), each through the guard; it answers keys only while it
// has the focus itself.

#include <QWidget>
#include <memory>

#include "platform/peers/WinControlHost.h"

class QPainter;
class QRegion;

// What a tab strip's peer hands back to the strip beside keys and focus.
class TabStripEvents {
 public:
  virtual ~TabStripEvents() = default;

  // Paints the strip; shown is the part asked for.
  virtual void Paint(QPainter& painter, const QRegion& shown) = 0;
  // A press of the left button at this point of the strip.
  virtual void LeftPress(int x, int y) = 0;
  // The labels measure differently (another font, other fonts installed).
  virtual void LabelsRemeasure() = 0;
};

class TabControlHost : public WinControlHost<QWidget> {
 public:
  TabControlHost();

  // Set by the strip as it is made, cut with the key and focus events.
  std::unique_ptr<TabStripEvents> stripEvents;
  void CutEvents() override {
    stripEvents.reset();
    WinControlHost::CutEvents();
  }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Qt hands a key that a child left alone on to its parent; the strip
  // answers only keys pressed while it has the focus itself.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // The focus indicator comes and goes with the focus.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
