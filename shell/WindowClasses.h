// The window classes "VZOrvik" (main and page windows) and "Video".
#pragma once

#include "foundation/VZCTypes.h"

// Registers both classes; when one fails, none stays registered.
VZCBool RegisterWindowClasses();
void UnregisterWindowClasses();
