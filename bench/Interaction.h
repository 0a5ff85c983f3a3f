#pragma once
// What both sides of the interaction benchmarks share: the event round that
// completes a repaint, and a count of the paint events a widget received,
// which proves that each timed step painted something.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QtTest/QTest>

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  ~PaintCounter() override { widget_->removeEventFilter(this); }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  long long paints = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint) ++paints;
    return false;
  }

 private:
  QWidget* widget_;
};

// Runs what the step left queued (update requests, deferred layouts, zero
// timers) until nothing is pending, as the event loop would before it
// waited again: after this the repaint is on the backing store.
inline void FinishRepaint() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
}

// Shows a window and waits until it is on the (offscreen) screen.
inline void ShowAndSettle(QWidget* window) {
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  window->activateWindow();
  FinishRepaint();
}

// Every timed step must have painted the watched widget at least once.
inline void ReportPaints(benchmark::State& state, const PaintCounter& counter, long long stepsPerIteration = 1) {
  const auto iterations = static_cast<long long>(state.iterations());
  state.counters["paints_per_step"] =
      iterations ? static_cast<double>(counter.paints) / static_cast<double>(iterations * stepsPerIteration) : 0;
  if (counter.paints < iterations * stepsPerIteration) state.SkipWithError("a step painted nothing");
}
