#pragma once
// Platform-internal: the ways between a control and its widget, for the
// platform's code above the peers (the controls, the accessible side) and
// for tests. Defined with the controls (Control.cpp, WinControl.cpp); no
// peer uses them.

class QObject;
class QWidget;
class TControl;
class TWinControl;

// What the control holds of its widget: null once the widget is gone.
struct TControlWidget {
  QWidget* widget;
};

// The Qt widget behind a control, null once it is gone.
QWidget* WidgetOf(const TControl& control);

// Our windowed control behind a Qt object: null for any other object, and
// for a widget whose control is gone or going.
TWinControl* ControlOf(const QObject* object);
template <class T>
T* ControlOf(const QObject* object) {
  return dynamic_cast<T*>(ControlOf(object));
}
