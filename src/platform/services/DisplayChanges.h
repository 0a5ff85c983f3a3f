#pragma once
// Platform-internal: what the caches of drawn and measured text follow.

#include <QObject>
#include <functional>

// Calls drop whenever the installed fonts, the set of screens, the primary
// screen or a screen's density changes, for as long as context lives; does
// nothing without a running Qt application.
void DropOnDisplayChanges(QObject& context, std::function<void()> drop);
