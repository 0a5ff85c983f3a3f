#pragma once
// Helpers for the tests of the grid and the calendar: a parent that records
// what reaches it, a paint counter, real wheel events, and (from
// Contrast.h) colour contrast.

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <vector>

#include "Contrast.h"
#include "platform/CustomGrid.h"

// Stands where the tab strip stands: records every key and wheel event that
// a child lets through. A line edit beside the grid takes the focus on Tab.
class RecordingParent : public QWidget {
 public:
  RecordingParent() {
    resize(320, 240);
    next = new QLineEdit(this);
    next->setGeometry(10, 200, 100, 20);
  }
  std::vector<int> keys;
  int wheels = 0;
  QLineEdit* next;

 protected:
  // Modifier keys pressed on their own are nobody's to take.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_Control && event->key() != Qt::Key_Shift) keys.push_back(event->key());
  }
  void wheelEvent(QWheelEvent*) override { ++wheels; }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~PaintCounter() override { widget_->removeEventFilter(this); }
  int paints = 0;
  // Lets pending repaints happen, then starts counting afresh.
  void Settle() {
    QApplication::processEvents();
    paints = 0;
  }
  int Count() {
    QApplication::processEvents();
    return paints;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }

 private:
  QWidget* widget_;
};

// The centre of a cell in the widget's coordinates (the border included).
inline QPoint CellCentre(const TCustomGrid& grid, int col, int row) {
  const TRect r = grid.CellRect(col, row);
  const int border = grid.BorderWidth();
  return {border + (r.Left + r.Right) / 2, border + (r.Top + r.Bottom) / 2};
}

// Qt 6.4's QTest has no wheel helper: a wheel event as the platform sends it.
inline bool SendWheel(QWidget* widget, QPoint at, int deltaY) {
  QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(0, deltaY / 8), QPoint(0, deltaY),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
  return event.isAccepted();
}

// Shows a top-level widget and waits until it is active, so focus works.
inline bool ShowActive(QWidget* window) {
  window->show();
  QApplication::setActiveWindow(window);
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}
