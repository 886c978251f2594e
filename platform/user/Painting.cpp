// Update regions and WM_PAINT. A window's update region is kept as one box in
// client coordinates: invalidating adds to the box, validating a part that
// covers a whole side of it shrinks it, validating all of it empties it.
#include "platform/Screen.h"
#include "platform/user/Metrics.h"
#include "platform/user/Window.h"

#include <algorithm>

namespace platform {
namespace {

// Stands for "all of it": AddUpdate cuts any area down to the client rectangle.
constexpr RECT kEverything{-32768, -32768, 32767, 32767};

void Clear(Window& w) {
    w.hasUpdate = false;
    w.eraseUpdate = false;
    w.update = RECT{0, 0, 0, 0};
}

// Without WS_CLIPCHILDREN a window paints over its children, and what it
// invalidates is theirs to paint again too.
void InvalidateChildrenUnder(Window& w, const RECT& clientArea, bool erase) {
    if (w.style & WS_CLIPCHILDREN)
        return;
    const RECT client = windows::ClientRectOnScreen(w);
    // The area is cut to the client rectangle and moved to screen coordinates, so it can be
    // compared with the children's screen rectangles.
    const RECT onScreen = Offset(Intersection(clientArea, RECT{0, 0, client.right - client.left,
                                                               client.bottom - client.top}),
                                 client.left, client.top);
    if (IsEmpty(onScreen))
        return;
    const std::vector<HWND> children = w.children;
    for (HWND c : children) {
        Window* cw = windows::Find(c);
        if (cw == nullptr || !(cw->style & WS_VISIBLE))
            continue;
        const RECT cc = windows::ClientRectOnScreen(*cw);
        // The child's whole window, frame included, is compared, so its frame is marked for
        // repainting too.
        const RECT hit = Intersection(onScreen, cw->rect);
        if (IsEmpty(hit))
            continue;
        windows::MarkFrameDirty(*cw);
        // Back into the child's client coordinates; AddUpdate cuts off the part over its frame,
        // and the recursion passes the area on to grandchildren under the same rule.
        const RECT local = Offset(hit, -cc.left, -cc.top);
        windows::AddUpdate(*cw, local, erase);
        InvalidateChildrenUnder(*cw, local, erase);
    }
}

} // namespace

namespace windows {

void AddUpdate(Window& w, const RECT& clientArea, bool erase) {
    const RECT c = ClientRectOnScreen(w);
    const RECT r = Intersection(clientArea, RECT{0, 0, c.right - c.left, c.bottom - c.top});
    if (IsEmpty(r))
        return;
    // The box only grows: adding {20,20,30,30} to {0,0,10,10} gives {0,0,30,30}, the space between
    // included.
    w.update = w.hasUpdate ? BoundingBox(w.update, r) : r;
    w.hasUpdate = true;
    // Erasing, once asked for, stays asked for until the update is cleared.
    w.eraseUpdate = w.eraseUpdate || erase;
    screen::MarkDirty();
}

bool GetUpdateBox(HWND hwnd, RECT& box, bool& erase) {
    Window* w = Find(hwnd);
    if (w == nullptr || !w->hasUpdate)
        return false;
    box = w->update;
    erase = w->eraseUpdate;
    return true;
}

void Validate(HWND hwnd) {
    if (Window* w = Find(hwnd))
        Clear(*w);
}

HWND FindWindowWithPendingPaint(HWND filter) {
    // Parents paint before their children, top-level windows in Z order.
    for (HWND h : AllInZOrder()) {
        Window* w = Find(h);
        // The first showing window with an update box in AllInZOrder's order; a filter limits the
        // search to that one window.
        if (w != nullptr && w->hasUpdate && IsShowing(*w) && (filter == nullptr || filter == h))
            return h;
    }
    return nullptr;
}

void InvalidateScreenArea(const RECT& area) {
    for (HWND h : AllInZOrder()) {
        Window* w = Find(h);
        if (w == nullptr || !IsShowing(*w))
            continue;
        // A window's frame is repainted when the area touches it, and its client part, in client
        // coordinates, is invalidated with erasing.
        if (!IsEmpty(Intersection(w->rect, area)))
            MarkFrameDirty(*w);
        const RECT client = ClientRectOnScreen(*w);
        const RECT hit = Intersection(client, area);
        if (!IsEmpty(hit))
            AddUpdate(*w, Offset(hit, -client.left, -client.top), true);
    }
    screen::MarkDirty();
}

} // namespace windows
} // namespace platform

using platform::Window;
namespace windows = platform::windows;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (hwnd == nullptr) {
        // A null window invalidates the whole screen: every showing window's frame and client
        // area.
        windows::InvalidateScreenArea(RECT{0, 0, platform::metrics::kScreenWidth, platform::metrics::kScreenHeight});
        return TRUE;
    }
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    const RECT area = rect ? *rect : platform::kEverything;
    windows::AddUpdate(*w, area, erase != FALSE);
    platform::InvalidateChildrenUnder(*w, area, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    // A null rectangle validates everything; with nothing pending there is nothing to shrink.
    if (rect == nullptr || !w->hasUpdate) {
        platform::Clear(*w);
        return TRUE;
    }
    RECT& u = w->update;
    const RECT v = *rect;
    const bool spansWidth = v.left <= u.left && v.right >= u.right;
    const bool spansHeight = v.top <= u.top && v.bottom >= u.bottom;
    // Only a rectangle spanning the full width or height and overlapping an edge shrinks the box:
    // validating {0,0,100,20} in {0,0,100,50} leaves {0,20,100,50}; one inside it leaves the box
    // as it was.
    if (spansWidth && spansHeight) {
        platform::Clear(*w);
    } else if (spansWidth && v.top <= u.top && v.bottom > u.top) {
        u.top = v.bottom;
    } else if (spansWidth && v.bottom >= u.bottom && v.top < u.bottom) {
        u.bottom = v.top;
    } else if (spansHeight && v.left <= u.left && v.right > u.left) {
        u.left = v.right;
    } else if (spansHeight && v.right >= u.right && v.left < u.right) {
        u.right = v.left;
    }
    if (platform::IsEmpty(u))
        platform::Clear(*w);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    if (rect != nullptr)
        *rect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
    // The third argument, erase, is not used; no WM_ERASEBKGND is sent here.
    return w->hasUpdate ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    // The window first, then its children, each once.
    std::vector<HWND> pending{hwnd};
    // The list is walked while it grows, so a window's children come after it and grandchildren
    // after all the children.
    for (size_t i = 0; i < pending.size(); ++i) {
        Window* p = windows::Find(pending[i]);
        if (p == nullptr)
            continue;
        if (p->hasUpdate && windows::IsShowing(*p))
            SendMessageA(pending[i], WM_PAINT, 0, 0);
        // Looked up again because painting may destroy the window; its children are read only
        // after painting, so children it created are visited too.
        if ((p = windows::Find(pending[i])) != nullptr)
            pending.insert(pending.end(), p->children.begin(), p->children.end());
    }
    return TRUE;
}
