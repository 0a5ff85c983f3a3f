#pragma once
// Platform-internal: the one place where our colours meet the desktop palette.

#include <QColor>
#include <QPalette>

#include "platform/Colors.h"

// System colours follow the palette, so a palette change (a dark theme)
// recolours everything; each text colour maps to the role paired with the
// background it is drawn on.
QColor ToQColor(TColor color, const QPalette& palette);  // in its current group
// In one colour group: a window paints from the inactive group while another
// window is active, and themes often dim the texts of that group.
QColor ToQColor(TColor color, const QPalette& palette, QPalette::ColorGroup group);

// The text of a field, whose default text Qt draws in the Text role on the
// field's base: the theme's, unless it does not read there.
QColor FieldText(const QPalette& palette, QPalette::ColorGroup group, const QColor& base);
