#pragma once
// Platform-internal: how large a window may grow. Qt keeps a window's whole
// picture in memory at 4 bytes a device pixel, so a window stretched far past
// any screen (a resize request from another program, a huge screen at a high
// scale factor) would take gigabytes; the bound keeps it within a budget.

#include <QSize>

inline constexpr qint64 kWindowPictureBudget = 64 * 1024 * 1024;  // bytes

// The largest client size, in device-independent pixels, whose picture at
// this device pixel ratio fits the budget. It has the screen's shape (a
// window grows large by filling the screen), so whenever the whole screen
// fits the budget the bound lies beyond it on both sides and nothing the
// screen allows is refused. It is never smaller than the stored size,
// which the window must always be able to take.
QSize WindowBound(qreal devicePixelRatio, QSize screen, QSize stored);
