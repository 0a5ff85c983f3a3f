#pragma once
// Platform-internal: the palettes the window takes when the desktop asks
// for high contrast (HighContrast.h).

#include <QPalette>

#include "platform/services/HighContrast.h"

// Black on white or white on black, with a selection that stands out from
// both and reads under its own text: every text at 7:1 or more (10:1 and
// up, so that antialiased stems still reach 7), the same in an inactive
// window, and disabled text still at 7:1. Not to be asked for None.
QPalette HighContrastPalette(HighContrast contrast);
