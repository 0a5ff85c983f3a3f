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

// The colours of a field's context menu. The menu is a window of its own,
// and Qt gives a window the application's palette, not its parent's: the
// menu would show the theme's pairs unmapped. Fixes the text roles and the
// selection pair where the mapped ones differ, in both groups.
void ApplyTextFieldMenuColors(QWidget* menu);
