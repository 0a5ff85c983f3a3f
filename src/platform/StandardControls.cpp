// The stored properties of the platform's own controls.
#include "platform/ClassRegistry.h"

void RegisterStandardControls(TClassRegistry& classes) { (void)classes; }
