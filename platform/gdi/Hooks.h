// What the rest of the layer asks of GDI. Internal to platform/.
#pragma once

#include "platform/gdi.h"
#include "platform/user.h"

namespace platform::gdi {

// DefWindowProcA's WM_ERASEBKGND: fills what the DC may draw with the window
// class's brush. Answers 1 when it erased, 0 without a brush.
LRESULT EraseWithClassBrush(HWND hwnd, HDC dc);
// The host window became the foreground window: the active window gets
// WM_QUERYNEWPALETTE so that it can realise its palette.
void OnHostFocusGained();
// Drops every DC and object and puts the system palette back (tests).
void ResetForTesting();

} // namespace platform::gdi
