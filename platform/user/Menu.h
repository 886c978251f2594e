// Menus' hooks for the rest of the layer. Internal to platform/.
#pragma once

#include "platform/user.h"

#include <string>
#include <vector>

namespace platform::menus {

// One entry of a menu.
struct Entry {
    UINT flags = 0;          // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED
    UINT_PTR id = 0;         // the command; for a pop-up entry its menu's handle
    std::string text;        // code page 1253, '&' marks included
    HMENU submenu = nullptr; // MF_POPUP
};

// The entries of the menu; null for a handle that is not a menu.
const std::vector<Entry>* Entries(HMENU menu);
// Shows the window's system menu through the backend and posts the command chosen.
void ShowSystemMenu(HWND hwnd);
void Destroy(HMENU menu);
// The procedure of the pop-up menus' window class.
LRESULT CALLBACK PopupMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// LoadMenuA finds no template with the id until ResetForTesting.
void HideTemplateForTesting(uint32_t id);
void ResetForTesting();

} // namespace platform::menus
