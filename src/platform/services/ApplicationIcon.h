#pragma once
// Platform-internal: the program's icon, embedded in the binary so the
// window shows it whether or not the program is installed.

#include <QIcon>

// The rendered sizes of data/icons/kalendar.svg, built in as pixels and all
// made into pixmaps at once: the window hands every size to the desktop.
QIcon ApplicationIcon();

// Makes ApplicationIcon the icon of every window as soon as the first frame
// of any window (the main one, or the box of a start that failed) has been
// painted.
void SetApplicationIconAfterFirstFrame();
