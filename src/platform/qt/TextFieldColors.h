#pragma once
// Platform-internal: the colours of a text field (an edit, the year field).

class QWidget;

#include "platform/Colors.h"

// Fixes only the roles that differ from the defaults, in the active and the
// inactive group alike: a chosen text colour and background, the default
// text where the theme's does not read on the field, and the selection pair
// where the mapped one differs from the theme's. Every other role keeps
// following the parent.
void ApplyTextFieldColors(QWidget* widget, TColor textColor, TColor background);
