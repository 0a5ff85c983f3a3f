#pragma once
// The classes of the platform's own controls, as stored layouts name them.

#include "platform/ClassRegistry.h"

// The platform's own classes, registered once; copy it to add more.
const TClassRegistry& StandardClasses();

// Adds the windowed controls of the platform (labels, edits, tab strips,
// spin edits) to classes.
void RegisterStandardControls(TClassRegistry& classes);
