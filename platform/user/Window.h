// The layer's window records. Internal to platform/.
#pragma once

#include "platform/user.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WindowClass {
    std::string name;
    WNDCLASSA wc{};
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;        // child windows
    HWND owner = nullptr;         // owned popups
    std::vector<HWND> children;   // top of the Z order first
    RECT rect{};                  // window rectangle, screen coordinates
    std::string text;
    std::vector<uint8_t> extra;   // class extra bytes
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    bool minimized = false;
    bool destroying = false;
    bool hasUpdate = false;       // WM_PAINT pending
    bool eraseUpdate = false;
    RECT update{};                // client coordinates
};

namespace windows {

Window* Find(HWND hwnd);                  // null for a handle that is not (or no longer) a window
const std::vector<HWND>& TopLevel();      // top of the Z order first
bool IsLive(HWND hwnd);                   // thread-safe
RECT ClientRectOnScreen(const Window& w); // the client area in screen coordinates
bool IsDescendant(HWND ancestor, HWND hwnd);
HWND FindWindowWithPendingPaint(HWND filter);
void ForEachWindow(void (*fn)(Window&, void*), void* context);
// Every visible window over the screen area gets it added to its update region.
void InvalidateScreenArea(const RECT& area);
// The window and its descendants are wholly invalid.
void InvalidateTree(HWND hwnd);
// Removes every window and class (tests).
void ResetForTesting();

} // namespace windows
} // namespace platform
