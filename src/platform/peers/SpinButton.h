#pragma once
// Platform-internal: one arrow button of a spin edit. A click steps once, on
// release over the button; a held button repeats the step while the pointer
// stays over it. The step answers whether it succeeded; a failed one ends the
// repeat. Whoever steps reports its own failure, after ending the hold
// (EndHold), so the error box's nested loop neither steps again nor finds the
// mouse held. A box raised by anything else ends the hold too (its mouse grab
// taken away, or its window blocked).

#include <QTimer>
#include <QWidget>
#include <functional>

class SpinButton : public QWidget {
 public:
  enum class Direction { Up, Down };
  // True when the step succeeded; never throws.
  using StepAction = std::function<bool()>;

  SpinButton(Direction direction, StepAction step, QWidget* parent);

  bool Down() const { return pressed_ && over_; }
  Direction Which() const { return direction_; }

  // One step, as a click on the button makes it (assistive technology's
  // Increase and Decrease). The step may destroy this button.
  void Click();

  // Ends the hold: no more repeats, the mouse let go, the button up.
  void EndHold();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Press();
  void Tick();
  // Runs the step, and ends the hold when it failed. The step may destroy
  // this button: nothing of it is touched after a call.
  void Fire();

  Direction direction_;
  StepAction step_;
  QTimer timer_;
  bool pressed_ = false;   // the left button went down here and is held
  bool over_ = false;      // the pointer is over the button
  bool repeated_ = false;  // a repeat step ran, so the release adds none
};
