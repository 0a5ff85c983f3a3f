#pragma once
// Platform-internal: the one place where our colours meet the desktop palette.

#include <QColor>
#include <QPalette>

#include "platform/Colors.h"

// System colours follow the palette, so a palette change (a dark theme)
// recolours everything; each text colour maps to the role paired with the
// background it is drawn on.
QColor ToQColor(TColor color, const QPalette& palette);
