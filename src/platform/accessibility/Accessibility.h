#pragma once
// Platform-internal: how our controls present themselves to assistive
// technology through Qt's accessibility bridge (AT-SPI on Linux).

// For as long as it lives (one, made with the application, see TProgram),
// Qt asks us first for the accessible side of our controls: forms are
// windows, grids tables, tab strips page-tab lists, spin edits spin boxes,
// edit boxes text fields; everything else keeps Qt's own.
//
// An accessible side reports its control's changes from when it is made: it
// subscribes to the control's change notification then. Qt makes it when it
// shows the widget (its announcement of the show asks for it, whether or not
// assistive technology listens yet), so every control shown reports from the
// start.
#include <memory>

class QObject;

class AccessibilityBridge {
 public:
  AccessibilityBridge();
  ~AccessibilityBridge();
  AccessibilityBridge(const AccessibilityBridge&) = delete;
  AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;

 private:
  std::unique_ptr<QObject> menuOpening_;
};
