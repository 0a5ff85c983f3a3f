#pragma once
// Platform-internal: the stored Windows faces and heights as Qt fonts.

#include <QFont>

#include "platform/Font.h"

// "MS Sans Serif" -> Liberation Sans, "Times New Roman" -> Liberation Serif;
// other faces are tried as named. The height becomes Qt's pixel size (the
// character height without internal leading). A face that is not installed
// falls back to the desktop's sans serif.
QFont ToQFont(const TFont& font);
