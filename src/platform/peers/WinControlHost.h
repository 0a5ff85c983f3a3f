#pragma once
// Platform-internal: the Qt peer of a windowed control, the widget behind it.
// It forwards focus and key events to the control's hooks, each through the
// guard.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/Guard.h"
#include "platform/WinControl.h"

TKey KeyFromQt(const QKeyEvent& event);
TShift ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// The widget's way back to its control. The control cuts it as its
// destruction starts, so a widget event during teardown never reaches a
// half-destroyed control.
struct ControlLink {
  TWinControl* control = nullptr;
  virtual ~ControlLink() = default;
};

// Our windowed control behind a Qt object: null for any other object, and
// for a widget whose control is gone or going. The one way from a widget to
// its control.
TWinControl* ControlOf(const QObject* object);
template <class T>
T* ControlOf(const QObject* object) {
  return dynamic_cast<T*>(ControlOf(object));
}

template <class Base>
class WinControlHost : public Base, public ControlLink {
 public:
  template <class... Args>
  explicit WinControlHost(Args&&... args) : Base(std::forward<Args>(args)...) {}

 protected:
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    if (control) Guarded([&] { control->DoEnter(); });
  }
  void focusOutEvent(QFocusEvent* event) override {
    Base::focusOutEvent(event);
    if (control) Guarded([&] { control->DoExit(); });
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (control && !HandleKey(*event)) {
      event->accept();
      return;
    }
    Base::keyPressEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    // Only a key that a hook consumed (set to 0) stops here; keys without a
    // code of ours go on to the widget as they came.
    if (TKey key = control ? KeyFromQt(*event) : TKey{0}) {
      Guarded([&] { control->KeyUp(key, ShiftFromQt(event->modifiers())); });
      if (!key || !control) {
        event->accept();
        return;
      }
    }
    Base::keyReleaseEvent(event);
  }

 private:
  // False when a hook consumed the key.
  bool HandleKey(QKeyEvent& event) {
    if (TKey key = KeyFromQt(event)) {
      Guarded([&] { control->KeyDown(key, ShiftFromQt(event.modifiers())); });
      if (!key || !control) return false;
    }
    const QString text = event.text();
    if (text.size() == 1) {
      char16_t ch = text.at(0).unicode();
      Guarded([&] { control->KeyPress(ch); });
      if (!ch || !control) return false;
    }
    return true;
  }
};
