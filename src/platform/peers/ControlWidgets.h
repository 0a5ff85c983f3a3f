#pragma once
// Platform-internal: the way from a widget to its control, for the
// platform's code above the peers (the controls and the accessible side).
// Defined with the controls (WinControl.cpp); no peer uses it.

class QObject;
class TWinControl;

// Our windowed control behind a Qt object: null for any other object, and
// for a widget whose control is gone or going.
TWinControl* ControlOf(const QObject* object);
template <class T>
T* ControlOf(const QObject* object) {
  return dynamic_cast<T*>(ControlOf(object));
}
