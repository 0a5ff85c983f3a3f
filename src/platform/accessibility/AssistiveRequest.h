#pragma once
// Platform-internal: a request from assistive technology that may change
// something (an action, a write of a value or a text) runs from the event
// loop, right after the call that asked for it has returned. The tool's call
// then never waits on what the change opens, such as an error box, which
// would hold it until the user closes the box. Keys, mouse and code keep
// their synchronous order; only assistive requests are put off.

#include <functional>

#include "platform/peers/ModalWindow.h"  // assistive writes reach a blocked widget too: refused by it

class QWidget;

// Runs change from the event loop, with any failure reported as for the
// user's own input, unless by then the widget is gone or blocked. False,
// with nothing queued, when it is blocked now.
bool DeferAssistiveRequest(QWidget* widget, std::function<void()> change);
