// The layer's window records, and what the rest of the layer (device contexts
// and painting among it) needs of windows. Internal to platform/.
#pragma once

#include "platform/user.h"
#include "platform/user/RectList.h"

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
    HWND owner = nullptr;         // owned top-level windows
    std::vector<HWND> children;   // top of the Z order first
    RECT rect{};                  // window rectangle, screen coordinates
    std::string text;
    std::vector<uint8_t> extra;   // class extra bytes
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    DWORD thread = 0;             // the thread that made it
    bool minimized = false;
    bool destroying = false;
    bool hasUpdate = false;       // WM_PAINT pending
    bool eraseUpdate = false;
    RECT update{};                // client coordinates; the update region is kept as one box
    bool frameDirty = false;      // the layer draws the frame and caption at the next present
    bool captionActive = false;   // as WM_NCACTIVATE last set it
    HMENU systemMenu = nullptr;
    // Dialogs.
    bool isDialog = false;
    bool dialogEnded = false;
    INT_PTR dialogResult = 0;
    HWND dialogFocus = nullptr;   // the control that had the focus when the dialog was deactivated
};

namespace windows {

Window* Find(HWND hwnd);                  // null for a handle that is not (or no longer) a window
const std::vector<HWND>& TopLevel();      // top of the Z order first
bool IsLive(HWND hwnd);                   // thread-safe
bool IsDescendant(HWND ancestor, HWND hwnd);
HWND Root(HWND hwnd);                     // the top-level window that holds it
// Visible, with every ancestor visible and none minimised.
bool IsShowing(const Window& w);
// Every window, top-level windows in Z order with each one's descendants after it.
std::vector<HWND> AllInZOrder();

// ---- geometry ----
// Window positions and sizes are kept within what 16-bit coordinates hold, so
// that no sum of them overflows.
inline int ClampCoordinate(long long v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : static_cast<int>(v)); }
inline int ClampSize(long long v) { return v < 0 ? 0 : (v > 32767 ? 32767 : static_cast<int>(v)); }
// The frame and caption insets of a style: left/right and bottom frame, and the top.
void NonClientInsets(DWORD style, DWORD exStyle, int& frame, int& top);
RECT ClientRectOnScreen(const Window& w);

// ---- what shows on the screen ----
// The parts of a window that show on the screen, in screen coordinates: inside
// the screen and every ancestor's client area, without what windows above it
// cover. clientOnly keeps the client area; children are left out when
// clipChildren is set (device contexts follow WS_CLIPCHILDREN).
RectList VisibleRegion(HWND hwnd, bool clientOnly, bool clipChildren);
// The region a device context of the window draws into (WS_CLIPCHILDREN honoured).
inline RectList DrawableClientRegion(HWND hwnd) {
    const Window* w = Find(hwnd);
    return VisibleRegion(hwnd, true, w != nullptr && (w->style & WS_CLIPCHILDREN) != 0);
}

// ---- the update region (what BeginPaint and EndPaint need) ----
// The pending update box in client coordinates and whether it asks for erasing;
// false when nothing is pending.
bool GetUpdateBox(HWND hwnd, RECT& box, bool& erase);
// Empties the update region: no WM_PAINT follows until something is invalidated again.
void Validate(HWND hwnd);
// Adds a client-coordinate area to the window's update region (clipped to its client area).
void AddUpdate(Window& w, const RECT& clientArea, bool erase);
HWND FindWindowWithPendingPaint(HWND filter);
// Every showing window over the screen area gets it added to its update region.
void InvalidateScreenArea(const RECT& area);

// ---- frames and captions (drawn by the layer into the screen) ----
void MarkFrameDirty(Window& w);
// Draws the frames and captions that changed since the last present.
void PaintDirtyFrames();
// Standard non-client hit codes of a window for a screen point.
LRESULT HitTest(const Window& w, POINT screenPoint);
// Screen rectangles of the caption's boxes; empty when the style has none.
RECT SystemMenuBox(const Window& w);
RECT CloseBox(const Window& w);

// ---- activation and focus ----
// Makes the window's top-level window the active one, with the WM_ACTIVATE state
// given (WA_ACTIVE, or WA_CLICKACTIVE for a click); nothing when it already is.
void Activate(HWND hwnd, WORD how);
// A window is going away or hiding: activation moves on when it held it, the
// focus is dropped when it was inside it.
void OnWindowHiding(HWND hwnd);
// The host window gained or lost the keyboard focus.
void OnHostFocus(bool gained);
bool HostHasFocus();
// Another start of the program asked this one to come forward: the main
// window is restored, the host window raised, and the program is active again
// at once, whether or not the desktop hands the host the keyboard focus.
void ComeForward();
// An enabled, showing window that the window owns (a modal dialog over it): a
// click on the disabled owner brings it forward.
HWND EnabledPopupOf(HWND hwnd);
// Whether the window and all its ancestors are enabled.
bool IsEnabledChain(HWND hwnd);

// ---- used inside the layer ----
std::vector<HWND>& Siblings(Window& w); // the Z-order list the window is in
bool IsTopmostWindow(HWND hwnd);
LRESULT SetTextDefault(Window& w, const char* text);
LRESULT GetTextDefault(const Window& w, WPARAM size, char* buffer);
// Shows or hides without messages of its own, uncovering and activating as ShowWindow does.
void ChangeVisibility(HWND hwnd, bool show, bool activate);
// Minimises or restores without messages of its own, uncovering as it goes.
void SetMinimized(HWND hwnd, bool minimized);

// Removes every window and class (tests).
void ResetForTesting();
void ResetActivationForTesting();

} // namespace windows
} // namespace platform
