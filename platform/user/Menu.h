// Menus' hooks for the rest of the layer. Internal to platform/.
#pragma once

#include "platform/types.h"

namespace platform::menus {

// Shows the window's system menu through the backend and posts the command chosen.
void ShowSystemMenu(HWND hwnd);
void Destroy(HMENU menu);
void ResetForTesting();

} // namespace platform::menus
