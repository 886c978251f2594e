// The splash window the title shows while it opens: code that only closes it
// or asks whether a window is it includes this header, not the title's.
#pragma once

#include "platform/types.h"

// The splash window's handle, null when none is shown.
HWND GetSplashWindow();
void SetSplashWindow(HWND hwnd);
// Destroys the splash window when there is one and forgets it.
void DestroySplashWindow();
