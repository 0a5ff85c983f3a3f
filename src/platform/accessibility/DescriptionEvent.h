#pragma once
// Platform-internal: tells assistive technology that an object's
// description changed, with the new description as the event's data.
//
// Qt 6.4's AT-SPI bridge sends this event with the object itself where the
// new text belongs; a screen reader that speaks the new description (which
// is how the focused control tells a change it did not make itself, such as
// the date a step of the year field moved to) then has nothing to speak. On
// the bridge's own bus connection the event goes out as AT-SPI defines it;
// elsewhere (no bridge, another platform) through Qt as usual.

class QAccessibleInterface;

void NotifyDescriptionChanged(QAccessibleInterface* iface);
