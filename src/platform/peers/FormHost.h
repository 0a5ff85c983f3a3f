#pragma once
// Platform-internal: the top-level window behind a form. It keeps the
// window within the size its picture allows (WindowBound), places it where
// the form's stored bounds say (in device pixels under X11), paints its
// background, and hands its closing, showing and moving to the form's
// receiver (FormEvents), each through the guard.

#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/Colors.h"
#include "platform/peers/WinControlHost.h"

// What a form's peer asks of the form and hands back to it beside keys and
// focus.
class FormEvents {
 public:
  virtual ~FormEvents() = default;

  // The stored outer bounds, frame included.
  virtual QRect StoredBounds() const = 0;
  // The background.
  virtual TColor Color() const = 0;
  // The window has closed.
  virtual void Closed() = 0;
  // Shown by the program (not by the window system giving it back).
  virtual void Shown() = 0;
  // Moved: the window manager may have reported its frame meanwhile.
  virtual void Moved() = 0;
};

class FormHost : public WinControlHost<QWidget> {
 public:
  FormHost() { setAttribute(Qt::WA_DeleteOnClose, false); }

  // Set by the form as it is made, cut with the key and focus events.
  std::unique_ptr<FormEvents> formEvents;
  void CutEvents() override {
    formEvents.reset();
    WinControlHost::CutEvents();
  }

  // The largest size the window's picture allows at its present device
  // pixel ratio (see WindowBound), given to the window manager as the
  // window's maximum size.
  void Bound();
  // The stored place: in device pixels under X11, whatever the scale, and
  // moved just enough to lie in the screen's available area where part of
  // the window (its stored outer size, frame included) would lie outside.
  // Elsewhere the platform's: under Wayland the compositor places windows.
  void Place();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  qreal boundRatio_ = 0;
  std::optional<QPoint> devicePlace_;  // for the X server, until the first show
  QPointer<QScreen> watched_;
  QMetaObject::Connection densityWatch_;
};
