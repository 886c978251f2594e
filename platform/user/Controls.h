// The layer's own window classes: dialogs ("#32770"), push buttons ("BUTTON")
// and static texts and icons ("STATIC"). Internal to platform/.
#pragma once

#include "platform/user.h"

namespace platform::controls {

void RegisterSystemClasses();
// Paints the window's pending update box in the face colour and validates it:
// the layer's own windows draw straight into the screen.
void PaintFace(HWND hwnd);

} // namespace platform::controls
