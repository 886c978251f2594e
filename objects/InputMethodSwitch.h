// The input-method switch that the text-entry objects call for Korean
// systems: a message to the input method through WINNLS32.DLL, when that
// library is there.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/types.h"

// Sends the input method its switch for the window; answers what unloading
// the library answers, or 0 when it cannot be loaded.
VZCBool SendImeMessage(HWND window);
