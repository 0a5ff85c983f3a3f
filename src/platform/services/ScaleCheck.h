#pragma once
// Platform-internal: scales the window cannot be shown at, each told in the
// one line that refuses the start (platform/StartRefusal.h), naming the
// setting.
// Qt takes any number for its scale settings; these are the ones it cannot
// be trusted with.

#include <QSize>
#include <optional>
#include <string>

// Every screen's device pixel ratio must be a number of at least 0.5: below
// it the 11-pixel font has under 6 device pixels, and at 0, NaN or an
// infinity Qt's screen geometry runs to the ends of int and nothing can be
// sized from it.
std::optional<std::string> UnusableScale();

// A window of the stored size must fit the picture budget (WindowBound.h)
// at the ratio of the screen it opens on.
std::optional<std::string> WindowBeyondBudget(QSize stored, double devicePixelRatio);
