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
// screen allows is refused; where that shape would cut into the stored size
// and the stored size fits the budget, the bound keeps the stored side. It
// never passes the budget, whatever the ratio.
QSize WindowBound(qreal devicePixelRatio, QSize screen, QSize stored);

// Whether a window of this size, in device-independent pixels, has a picture
// within the budget at this ratio (each side rounded up to whole pixels).
bool FitsTheBudget(QSize size, double devicePixelRatio);

// The largest ratio, to a tenth, at which a window of this size fits.
double LargestFittingRatio(QSize size);
