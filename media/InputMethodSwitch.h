// The input-method switch that the text-entry objects call: asks the input
// method library, when there is one, to switch the window's input mode
// (a block of two 32-bit values, 65 and 3). Without the library, or without
// its entry point, it does nothing.
#pragma once

#include "platform/types.h"

#include <cstdint>

// Answers the result of unloading the library; 0 when it could not be loaded.
int32_t SendImeMessage(HWND window);
