#pragma once
// Platform-internal: events that Qt 6.4's AT-SPI bridge sends wrongly or not
// at all, sent on the bridge's own bus connection as AT-SPI defines them;
// elsewhere (no bridge, another platform) through Qt as usual.
//
// - A description change: Qt sends it with the object itself where the new
//   text belongs, which leaves a screen reader that speaks the new
//   description (how the focused control tells a change it did not make
//   itself, such as the date a step of the year field moved to) nothing to
//   speak.
// - A change of parent: Qt drops it, so a reader that keeps the tree it read
//   (Orca does) goes on naming an object's first parent.

class QAccessibleInterface;
class QString;

// Tells that iface's description is now what it reports.
void NotifyDescriptionChanged(QAccessibleInterface* iface);
// Tells iface's description as told, though it did not change: a reader
// that speaks description changes of the focused object speaks it.
void RetellDescription(QAccessibleInterface* iface, const QString& told);
// Tells that child moved from one parent to another; either may be null.
void NotifyParentChanged(QAccessibleInterface* child, QAccessibleInterface* before, QAccessibleInterface* now);
