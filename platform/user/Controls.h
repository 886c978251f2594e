// The layer's own window classes: dialogs ("#32770"), push buttons ("BUTTON"),
// static texts and icons ("STATIC") and pop-up menus ("#32768"). Internal to
// platform/.
#pragma once

#include "platform/user.h"
#include "platform/user/RectList.h"

namespace platform::controls {

void RegisterSystemClasses();
// The part of the window's pending update box that shows, on the screen, with
// the update validated, and the window's client rectangle on the screen;
// empty when nothing is to paint.
RectList PaintRegion(HWND hwnd, RECT& client);
// Paints the window's pending update box in the face colour and validates it:
// the layer's own windows draw straight into the screen.
void PaintFace(HWND hwnd);

} // namespace platform::controls
