#pragma once
// Platform-internal: the Qt peer of a windowed control, the widget behind it.
// It hands focus and key events to the control's receiver (ControlEvents),
// each through the guard.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/Guard.h"
#include "platform/Keys.h"
#include "platform/peers/ControlEvents.h"

TKey KeyFromQt(const QKeyEvent& event);
TShift ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

template <class Base>
class WinControlHost : public Base, public ControlLink {
 public:
  template <class... Args>
  explicit WinControlHost(Args&&... args) : Base(std::forward<Args>(args)...) {}

 protected:
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    if (events) Guarded([&] { events->Enter(); });
  }
  void focusOutEvent(QFocusEvent* event) override {
    Base::focusOutEvent(event);
    if (events) Guarded([&] { events->Exit(); });
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (events && HandleKey(*event)) {
      event->accept();
      return;
    }
    Base::keyPressEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    // Only a key that a hook consumed (set to 0) stops here; keys without a
    // code of ours go on to the widget as they came.
    if (TKey key = events ? KeyFromQt(*event) : TKey{0}) {
      Guarded([&] { events->KeyUp(key, ShiftFromQt(event->modifiers())); });
      if (!key || !events) {
        event->accept();
        return;
      }
    }
    Base::keyReleaseEvent(event);
  }

 private:
  // True when a hook consumed the key, or the control went while handling
  // it: the widget's own handling then stays out.
  bool HandleKey(QKeyEvent& event) {
    if (TKey key = KeyFromQt(event)) {
      Guarded([&] { events->KeyDown(key, ShiftFromQt(event.modifiers())); });
      if (!key || !events) return true;
    }
    const QString text = event.text();
    if (text.size() == 1) {
      char16_t ch = text.at(0).unicode();
      Guarded([&] { events->KeyPress(ch); });
      if (!ch || !events) return true;
    }
    return false;
  }
};
