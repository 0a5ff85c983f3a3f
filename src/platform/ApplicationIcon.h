#pragma once
// Platform-internal: the program's icon, embedded in the binary so the
// window shows it whether or not the program is installed.

#include <QIcon>

// The rendered sizes of data/icons/kalendar.svg; each is read only when a
// window first needs that size.
QIcon ApplicationIcon();
