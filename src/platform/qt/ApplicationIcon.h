#pragma once
// Platform-internal: the program's icon, embedded in the binary so the
// window shows it whether or not the program is installed.

#include <QIcon>

// The rendered sizes of data/icons/kalendar.svg, all read at once: the
// window hands every size to the desktop when it is created.
QIcon ApplicationIcon();
