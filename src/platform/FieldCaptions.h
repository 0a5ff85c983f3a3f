#pragma once
// Captions naming the text fields they stand by, so that assistive
// technology reads a caption as its field's name. The stored layouts say
// which field a caption names only by where the two are placed; a form runs
// this once its layout is loaded.

#include "platform/WinControl.h"

// Gives each caption within parent (and within the containers it holds)
// that names no control yet the nearest text field it stands just above or
// just before; a caption by none stays unnamed.
void LabelFieldsByPlace(TWinControl& parent);
