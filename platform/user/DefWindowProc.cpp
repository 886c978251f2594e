// The default window procedure, focus, enabling, invalidation and metrics.
#include "platform/Screen.h"
#include "platform/gdi/Hooks.h"
#include "platform/kernel.h"
#include "platform/user/Metrics.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

HWND g_focus = nullptr;

bool PointIn(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top)
        r = RECT{0, 0, 0, 0};
    return r;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void AddUpdate(Window& w, const RECT& clientArea, bool erase) {
    const RECT c = windows::ClientRectOnScreen(w);
    const RECT bounds{0, 0, c.right - c.left, c.bottom - c.top};
    const RECT r = Intersect(clientArea, bounds);
    if (IsEmpty(r))
        return;
    if (!w.hasUpdate) {
        w.update = r;
        w.hasUpdate = true;
    } else {
        w.update = RECT{std::min(w.update.left, r.left), std::min(w.update.top, r.top),
                        std::max(w.update.right, r.right), std::max(w.update.bottom, r.bottom)};
    }
    w.eraseUpdate = w.eraseUpdate || erase;
}

} // namespace

namespace windows {

void InvalidateScreenArea(const RECT& area) {
    struct Ctx {
        RECT area;
    } ctx{area};
    ForEachWindow(
        [](Window& w, void* p) {
            auto* c = static_cast<Ctx*>(p);
            if (!IsWindowVisible(w.handle))
                return;
            const RECT client = ClientRectOnScreen(w);
            const RECT hit = Intersect(client, c->area);
            if (IsEmpty(hit))
                return;
            AddUpdate(w, RECT{hit.left - client.left, hit.top - client.top, hit.right - client.left,
                              hit.bottom - client.top},
                      true);
        },
        &ctx);
    screen::MarkDirty();
}

void InvalidateTree(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return;
    AddUpdate(*w, RECT{-32768, -32768, 32767, 32767}, true);
    const std::vector<HWND> children = w->children;
    for (HWND c : children)
        InvalidateTree(c);
    screen::MarkDirty();
}

} // namespace windows

void ResetFocusForTesting() { g_focus = nullptr; }

} // namespace platform

using platform::Window;
namespace windows = platform::windows;

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return 0;
    switch (msg) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
        else if ((wParam & 0xFFF0) == SC_MINIMIZE)
            ShowWindow(hwnd, SW_MINIMIZE);
        else if ((wParam & 0xFFF0) == SC_RESTORE)
            ShowWindow(hwnd, SW_RESTORE);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window.
        if (wParam == VK_F4 && (lParam & (1 << 29))) {
            HWND top = hwnd;
            while (Window* t = windows::Find(top)) {
                if (t->parent == nullptr)
                    break;
                top = t->parent;
            }
            SendMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_NCHITTEST: {
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        if (!platform::PointIn(w->rect, x, y))
            return HTNOWHERE;
        const RECT c = windows::ClientRectOnScreen(*w);
        if (platform::PointIn(c, x, y))
            return HTCLIENT;
        if ((w->style & WS_CAPTION) == WS_CAPTION && y < c.top && x >= c.left && x < c.right)
            return HTCAPTION;
        return HTBORDER;
    }
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0;
    case WM_ERASEBKGND: return platform::gdi::EraseWithClassBrush(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    case WM_GETMINMAXINFO: return 0;
    case WM_MOUSEACTIVATE: return 1;
    case WM_SETCURSOR: return FALSE;
    default: return 0;
    }
}

HWND SetFocus(HWND hwnd) {
    HWND old = platform::g_focus;
    if (hwnd != nullptr && !IsWindow(hwnd))
        return nullptr;
    if (old == hwnd)
        return old;
    platform::g_focus = hwnd;
    if (old != nullptr && IsWindow(old))
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd != nullptr && platform::g_focus == hwnd)
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    if (platform::g_focus != nullptr && !IsWindow(platform::g_focus))
        platform::g_focus = nullptr;
    return platform::g_focus;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (wasDisabled != !enable)
        SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    return w != nullptr && !(w->style & WS_DISABLED);
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (hwnd == nullptr) {
        windows::InvalidateScreenArea(RECT{0, 0, platform::metrics::kScreenWidth, platform::metrics::kScreenHeight});
        return TRUE;
    }
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    platform::AddUpdate(*w, rect ? *rect : RECT{-32768, -32768, 32767, 32767}, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    if (rect == nullptr) {
        w->hasUpdate = false;
        w->eraseUpdate = false;
        w->update = RECT{0, 0, 0, 0};
        return TRUE;
    }
    // The update area is kept as one box: validating a part that covers it empties it.
    if (rect->left <= w->update.left && rect->top <= w->update.top && rect->right >= w->update.right &&
        rect->bottom >= w->update.bottom) {
        w->hasUpdate = false;
        w->eraseUpdate = false;
        w->update = RECT{0, 0, 0, 0};
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    if (rect != nullptr)
        *rect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
    return w->hasUpdate ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    if (w->hasUpdate && IsWindowVisible(hwnd))
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

int GetSystemMetrics(int index) {
    using namespace platform::metrics;
    switch (index) {
    case SM_CXSCREEN: return kScreenWidth;
    case SM_CYSCREEN: return kScreenHeight;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return kEdge;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}
