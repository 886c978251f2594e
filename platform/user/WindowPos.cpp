// Where windows are: rectangles, moves and sizes, Z order, showing and hiding,
// what shows of each on the screen, and what a change uncovers.
//
// Nothing is kept behind windows. When a change uncovers part of a window, that
// part is added to its update region (and its frame is drawn again); a moved
// window takes its pixels along, as the platform copies them; uncovered screen
// with no window on it turns black. SWP_NOREDRAW does none of this, and leaves
// the old pixels where they were.
#include "platform/Screen.h"
#include "platform/kernel.h"
#include "platform/kernel/Instance.h"
#include "platform/user/Metrics.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace {

// Palette index for screen that a change leaves with no top-level window over it.
constexpr uint8_t kDesktopIndex = 0; // black: no desktop shows around the title

RECT ScreenRect() { return RECT{0, 0, metrics::kScreenWidth, metrics::kScreenHeight}; }

// What shows of every window before a change, to find what the change uncovers.
struct Snapshot {
    // Taken with clipChildren set, so a window's region holds only pixels it paints itself, not
    // those of its visible children.
    std::unordered_map<HWND, RectList> regions; // each window's own pixels, children left out
    // Only top-level rectangles are added; a child shows only inside the client areas of its
    // ancestors.
    RectList covered;                           // screen under some window
};

// Windows are taken in Z order, and any window that is not showing is skipped, so hidden or
// minimised windows contribute nothing.
Snapshot Take() {
    Snapshot s;
    for (HWND h : windows::AllInZOrder()) {
        Window* w = windows::Find(h);
        if (w == nullptr || !windows::IsShowing(*w))
            continue;
        s.regions.emplace(h, windows::VisibleRegion(h, false, true));
        if (w->parent == nullptr)
            s.covered.Add(Intersection(w->rect, ScreenRect()));
    }
    return s;
}

// Compares the screen with a snapshot: what was uncovered is invalidated. The
// windows in moved (a window and its descendants) went by (dx, dy); with
// copyBits their pixels are taken along first.
void Expose(const Snapshot& before, const std::vector<HWND>& moved, int dx, int dy, bool copyBits) {
    // The after snapshot reflects the change already made; before must have been taken ahead of
    // it.
    const Snapshot after = Take();
    auto isMoved = [&](HWND h) { return std::find(moved.begin(), moved.end(), h) != moved.end(); };
    // Copying needs a non-zero move and some moved window. The whole screen is copied first so
    // that every source is read from the old pixels, since old and new positions may overlap.
    if (copyBits && (dx != 0 || dy != 0) && !moved.empty()) {
        const size_t size = static_cast<size_t>(screen::Stride()) * screen::Height();
        std::vector<uint8_t> old(screen::Pixels(), screen::Pixels() + size);
        for (HWND h : moved) {
            auto b = before.regions.find(h);
            auto a = after.regions.find(h);
            if (b == before.regions.end() || a == after.regions.end())
                continue;
            // Worth carrying are the pixels shown before, shifted by the move, that still show
            // afterwards and lie on the screen. Example: {0,0,100,50} shown before and moved by
            // (10,0) becomes {10,0,110,50}, cut down to what shows now.
            RectList keep = b->second;
            keep.Offset(dx, dy);
            keep.Intersect(a->second);
            keep.Intersect(ScreenRect());
            for (const RECT& r : keep.Rects())
                for (int y = r.top; y < r.bottom; ++y) {
                    // The source is the destination minus the move; a row whose source span falls
                    // off the screen is skipped whole.
                    const int sy = y - dy, sx = r.left - dx;
                    if (sy < 0 || sy >= screen::Height() || sx < 0 || sx + (r.right - r.left) > screen::Width())
                        continue;
                    std::memcpy(screen::Pixels() + static_cast<size_t>(y) * screen::Stride() + r.left,
                                old.data() + static_cast<size_t>(sy) * screen::Stride() + sx,
                                static_cast<size_t>(r.right - r.left));
                }
        }
    }
    for (const auto& [h, region] : after.regions) {
        Window* w = windows::Find(h);
        if (w == nullptr)
            continue;
        RectList exposed = region;
        auto b = before.regions.find(h);
        // A window counts as already drawn where it showed before. For a moved window that holds
        // only when its pixels were carried, so without copyBits all of its new area counts as
        // exposed.
        if (b != before.regions.end() && (!isMoved(h) || copyBits)) {
            RectList had = b->second;
            // The earlier region is shifted to where the carried pixels now sit.
            if (isMoved(h))
                had.Offset(dx, dy);
            exposed.Subtract(had);
        }
        if (exposed.IsEmpty())
            continue;
        const RECT client = windows::ClientRectOnScreen(*w);
        RectList inClient = exposed;
        inClient.Intersect(client);
        if (!inClient.IsEmpty())
            windows::AddUpdate(*w, Offset(inClient.Bounds(), -client.left, -client.top), true);
        // What remains lies in the frame or caption, which the layer draws itself.
        exposed.Subtract(client);
        if (!exposed.IsEmpty())
            windows::MarkFrameDirty(*w);
    }
    // Screen that some top-level window covered before but none covers now is filled with the
    // desktop colour.
    RectList bare = before.covered;
    bare.Subtract(after.covered);
    for (const RECT& r : bare.Rects())
        screen::FillRect(r, kDesktopIndex);
    screen::MarkDirty();
}

// Breadth-first: out grows while it is walked, so the index loop reaches every descendant, with
// the window itself first.
std::vector<HWND> Subtree(HWND hwnd) {
    std::vector<HWND> out{hwnd};
    for (size_t i = 0; i < out.size(); ++i)
        if (Window* w = windows::Find(out[i]))
            out.insert(out.end(), w->children.begin(), w->children.end());
    return out;
}

// Rectangles are in screen coordinates, so every descendant moves along with the window.
void MoveSubtree(HWND hwnd, int dx, int dy) {
    for (HWND h : Subtree(hwnd))
        if (Window* w = windows::Find(h))
            w->rect = Offset(w->rect, dx, dy);
}

// Places a window in its sibling list; top-level windows keep topmost ones on
// top and windows they own above themselves.
void PlaceInZOrder(Window& w, HWND after) {
    // Inserting a window after itself leaves both its position and its topmost flag unchanged.
    auto& list = windows::Siblings(w);
    if (after == w.handle)
        return;
    // The window is taken out before being reinserted, and its topmost flag is updated before
    // bandStart reads it.
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
    const bool topLevel = w.parent == nullptr;
    if (topLevel && after == HWND_TOPMOST)
        w.exStyle |= WS_EX_TOPMOST;
    else if (topLevel && (after == HWND_NOTOPMOST || after == HWND_BOTTOM))
        w.exStyle &= ~WS_EX_TOPMOST;
    // A top-level window without WS_EX_TOPMOST may not go above topmost ones, so its band starts
    // after them; children and topmost windows start at the front of the list.
    auto bandStart = [&] {
        auto it = list.begin();
        if (topLevel && !(w.exStyle & WS_EX_TOPMOST))
            while (it != list.end() && windows::IsTopmostWindow(*it))
                ++it;
        return it;
    };
    if (after == HWND_BOTTOM) {
        list.push_back(w.handle);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(bandStart(), w.handle);
    } else {
        // After an unknown handle the window goes to the top of its band; after a known one it
        // goes just below it, but never above the band start.
        auto it = std::find(list.begin(), list.end(), after);
        if (it == list.end())
            list.insert(bandStart(), w.handle);
        else
            list.insert(std::max(it + 1, bandStart()), w.handle);
    }
    if (!topLevel)
        return;
    // Owned windows stay above their owner, in their order.
    std::vector<HWND> owned;
    // Collects every window owned directly or through a chain of owners, keeping their current
    // relative order.
    for (HWND h : list)
        if (h != w.handle) {
            HWND o = h;
            for (Window* x = windows::Find(o); x != nullptr && x->owner != nullptr; x = windows::Find(x->owner))
                if (x->owner == w.handle) {
                    owned.push_back(h);
                    break;
                }
        }
    if (owned.empty())
        return;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](HWND h) { return std::find(owned.begin(), owned.end(), h) != owned.end(); }),
               list.end());
    auto self = std::find(list.begin(), list.end(), w.handle);
    // Owned windows are placed immediately above their owner.
    list.insert(self, owned.begin(), owned.end());
}

// The origin that SetWindowPos coordinates are relative to: the parent's client corner for a
// child, the screen corner otherwise.
POINT ParentClientOrigin(const Window& w) {
    if (w.parent != nullptr)
        if (Window* p = windows::Find(w.parent)) {
            const RECT c = windows::ClientRectOnScreen(*p);
            return POINT{c.left, c.top};
        }
    return POINT{0, 0};
}

} // namespace

namespace windows {

void NonClientInsets(DWORD style, DWORD exStyle, int& frame, int& top) {
    if ((style & WS_DLGFRAME) || (style & WS_THICKFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = metrics::kDialogFrame;
    else if (style & WS_BORDER)
        frame = metrics::kBorder;
    else
        frame = 0;
    // WS_CAPTION is compared as a whole mask, so a caption is counted only when every one of its
    // bits is set.
    top = frame + ((style & WS_CAPTION) == WS_CAPTION ? metrics::kCaptionHeight : 0);
}

// A frame larger than the window collapses the client area to zero width or height at its left or
// top edge rather than inverting it. Example: a 4-pixel frame on a window 6 wide puts right 2 left
// of left, so right is set to left.
RECT ClientRectOnScreen(const Window& w) {
    int frame = 0, top = 0;
    NonClientInsets(w.style, w.exStyle, frame, top);
    RECT r = w.rect;
    r.left += frame;
    r.right -= frame;
    r.top += top;
    r.bottom -= frame;
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

RectList VisibleRegion(HWND hwnd, bool clientOnly, bool clipChildren) {
    Window* w = Find(hwnd);
    if (w == nullptr || !IsShowing(*w))
        return RectList();
    // Starts from the window or its client area on the screen, then walks up through each
    // ancestor: the parent clips to its client area, and every visible, unminimised sibling listed
    // before the current window is cut away.
    RectList region(Intersection(clientOnly ? ClientRectOnScreen(*w) : w->rect, ScreenRect()));
    for (Window* cur = w; cur != nullptr && !region.IsEmpty(); cur = Find(cur->parent)) {
        if (Window* p = Find(cur->parent))
            region.Intersect(ClientRectOnScreen(*p));
        for (HWND h : Siblings(*cur)) {
            // Siblings are listed top first, so only windows before cur lie above it.
            if (h == cur->handle)
                break;
            if (Window* above = Find(h); above != nullptr && (above->style & WS_VISIBLE) && !above->minimized)
                region.Subtract(above->rect);
        }
    }
    if (clipChildren)
        for (HWND c : w->children)
            if (Window* child = Find(c); child != nullptr && (child->style & WS_VISIBLE))
                region.Subtract(child->rect);
    return region;
}

void SetMinimized(HWND hwnd, bool minimized) {
    Window* w = Find(hwnd);
    if (w == nullptr || w->minimized == minimized)
        return;
    // The snapshot must come before the flag changes so that Expose sees what the change
    // uncovered.
    const Snapshot before = Take();
    w->minimized = minimized;
    Expose(before, {}, 0, 0, false);
    // Focus and activation move only after the screen has been brought up to date.
    if (minimized)
        OnWindowHiding(hwnd);
    else if (GetActiveWindow() == hwnd && GetFocus() == nullptr)
        SetFocus(hwnd); // activated while minimised, it takes the focus once restored
}

void ChangeVisibility(HWND hwnd, bool show, bool activate) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return;
    const Snapshot before = Take();
    if (show)
        w->style |= WS_VISIBLE;
    else
        w->style &= ~WS_VISIBLE;
    // Hiding uncovers what lay beneath the window; showing exposes the window's whole region,
    // since it had none in the snapshot.
    Expose(before, {}, 0, 0, false);
    // Only top-level windows are activated on showing.
    if (!show)
        OnWindowHiding(hwnd);
    else if (activate && (w = Find(hwnd)) != nullptr && w->parent == nullptr)
        Activate(hwnd, WA_ACTIVE);
}

} // namespace windows
} // namespace platform

using platform::Window;
namespace windows = platform::windows;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr) {
        SetLastError(1400);
        return FALSE;
    }
    const POINT origin = platform::ParentClientOrigin(*w);
    // The requested values are clamped before the handler sees them; with SWP_NOMOVE or SWP_NOSIZE
    // the current position or size, relative to the parent's client area, is filled in instead.
    WINDOWPOS wp{hwnd, insertAfter, windows::ClampCoordinate(x), windows::ClampCoordinate(y), windows::ClampSize(width),
                 windows::ClampSize(height), flags};
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left - origin.x;
        wp.y = w->rect.top - origin.y;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->rect.right - w->rect.left;
        wp.cy = w->rect.bottom - w->rect.top;
    }
    // The handler may change wp, its flags included, or destroy the window, so the window is
    // looked up again and the flags are reread from wp.
    SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if ((w = windows::Find(hwnd)) == nullptr)
        return FALSE;
    flags = wp.flags;
    // The new corner is computed in long long before clamping, so adding a parent origin cannot
    // overflow.
    const RECT old = w->rect;
    RECT next = old;
    // What the handler left is held in range again.
    if (!(flags & SWP_NOMOVE))
        next = platform::Offset(next, windows::ClampCoordinate(wp.x + static_cast<long long>(origin.x)) - old.left,
                                windows::ClampCoordinate(wp.y + static_cast<long long>(origin.y)) - old.top);
    if (!(flags & SWP_NOSIZE)) {
        next.right = next.left + windows::ClampSize(wp.cx);
        next.bottom = next.top + windows::ClampSize(wp.cy);
    }
    const int dx = next.left - old.left, dy = next.top - old.top;
    const bool sized = next.right - next.left != old.right - old.left || next.bottom - next.top != old.bottom - old.top;
    // A request that changes nothing is flagged as such, so WM_WINDOWPOSCHANGED reports only real
    // moves and sizes.
    if (dx == 0 && dy == 0)
        flags |= SWP_NOMOVE;
    if (!sized)
        flags |= SWP_NOSIZE;
    const bool redraw = !(flags & SWP_NOREDRAW);
    // The show and hide flags act only when they change the window's visibility.
    const bool hiding = (flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE);
    const bool showing = (flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE);

    platform::Snapshot before;
    // With SWP_NOREDRAW no snapshot is taken, and nothing is exposed or copied.
    if (redraw)
        before = platform::Take();
    if (dx != 0 || dy != 0)
        platform::MoveSubtree(hwnd, dx, dy);
    // The size is applied after the move so that right and bottom follow the new corner; children
    // keep their own sizes.
    w->rect.right = w->rect.left + (next.right - next.left);
    w->rect.bottom = w->rect.top + (next.bottom - next.top);
    if (!(flags & SWP_NOZORDER))
        platform::PlaceInZOrder(*w, wp.hwndInsertAfter);
    if (showing)
        w->style |= WS_VISIBLE;
    if (hiding)
        w->style &= ~WS_VISIBLE;
    if (redraw) {
        // Pixels are carried only for a pure move. A resized window is redrawn whole: the huge box
        // is clipped to its client area by AddUpdate, and its frame is marked.
        platform::Expose(before, platform::Subtree(hwnd), dx, dy, !sized && !(flags & SWP_NOCOPYBITS));
        if (sized && (w = windows::Find(hwnd)) != nullptr && windows::IsShowing(*w)) {
            windows::AddUpdate(*w, RECT{-32768, -32768, 32767, 32767}, true);
            windows::MarkFrameDirty(*w);
        }
    }
    // The hand-off of activation and focus from a hidden window happens after the screen is
    // updated.
    if (hiding)
        windows::OnWindowHiding(hwnd);
    if ((w = windows::Find(hwnd)) == nullptr)
        return TRUE;
    // Only visible top-level windows are activated, and only without SWP_NOACTIVATE.
    if (!(flags & SWP_NOACTIVATE) && w->parent == nullptr && (w->style & WS_VISIBLE))
        windows::Activate(hwnd, WA_ACTIVE);
    // Activation sends messages that may destroy the window, so it is looked up again.
    if ((w = windows::Find(hwnd)) == nullptr)
        return TRUE;
    // WM_WINDOWPOSCHANGED carries the final position relative to the parent, and the flags with
    // SWP_NOMOVE and SWP_NOSIZE added where nothing changed.
    wp.flags = flags;
    wp.x = w->rect.left - origin.x;
    wp.y = w->rect.top - origin.y;
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    // A repaint of FALSE maps to SWP_NOREDRAW, so the old pixels stay where they were.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL ShowWindow(HWND hwnd, int cmd) {
    // A window of another running instance is only raised, and only for the restore and show
    // commands; every other command is ignored and TRUE returned.
    if (platform::instance::IsRemoteWindow(hwnd)) {
        if (cmd == SW_RESTORE || cmd == SW_SHOW || cmd == SW_SHOWNORMAL)
            platform::instance::RaiseRemote(hwnd);
        return TRUE;
    }
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool wasMinimized = w->minimized;
    switch (cmd) {
    case SW_HIDE:
        if (wasVisible) {
            SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
            windows::ChangeVisibility(hwnd, false, false);
        }
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        // Minimising a hidden window makes it visible first, with WM_SHOWWINDOW sent before the
        // flag is set.
        if (!wasVisible) {
            SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
            if ((w = windows::Find(hwnd)) == nullptr)
                break;
            w->style |= WS_VISIBLE;
        }
        // A minimised window keeps no focus and hands the activation on.
        windows::SetMinimized(hwnd, true);
        break;
    default: {
        const bool activate = cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE;
        if (!wasVisible)
            SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if ((w = windows::Find(hwnd)) == nullptr)
            break;
        // Restoring happens before showing, so each step computes its own exposure.
        if (wasMinimized && (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL))
            windows::SetMinimized(hwnd, false);
        if ((w = windows::Find(hwnd)) == nullptr)
            break;
        // An already visible window is only activated, when the command allows it and the window
        // is top level.
        if (!(w->style & WS_VISIBLE))
            windows::ChangeVisibility(hwnd, true, activate);
        else if (activate && w->parent == nullptr)
            windows::Activate(hwnd, WA_ACTIVE);
        break;
    }
    }
    // Returns the visibility from before the call, nonzero for visible.
    return wasVisible;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    *rect = w->rect;
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    // Client coordinates always start at 0,0.
    const RECT c = windows::ClientRectOnScreen(*w);
    *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    const RECT c = windows::ClientRectOnScreen(*w);
    point->x += c.left;
    point->y += c.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    const RECT c = windows::ClientRectOnScreen(*w);
    point->x -= c.left;
    point->y -= c.top;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT origin{0, 0};
    // A null from or to stands for the screen, whose origin is 0,0.
    if (from != nullptr && !ClientToScreen(from, &origin))
        return 0;
    POINT back{0, 0};
    if (to != nullptr && !ClientToScreen(to, &back))
        return 0;
    const int dx = origin.x - back.x, dy = origin.y - back.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The offset is packed as two 16-bit halves, dx low and dy high, with the WORD cast keeping
    // the low 16 bits of a negative value. Example: dx -5 and dy 3 give 0x0003FFFB.
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

HWND WindowFromPoint(POINT point) {
    // Top-level windows are tried top of the Z order first, so the first one that shows and holds
    // the point wins.
    for (HWND h : windows::TopLevel()) {
        Window* w = windows::Find(h);
        if (w == nullptr || !windows::IsShowing(*w) || !platform::Contains(w->rect, point))
            continue;
        // Disabled child windows let the point through to their parent.
        for (;;) {
            // A point on the frame or caption belongs to the window itself; otherwise the first
            // visible, enabled child holding it is entered, and the walk repeats there.
            if (!platform::Contains(windows::ClientRectOnScreen(*w), point))
                return w->handle;
            HWND inner = nullptr;
            for (HWND c : w->children) {
                Window* cw = windows::Find(c);
                if (cw && (cw->style & WS_VISIBLE) && !(cw->style & WS_DISABLED) && platform::Contains(cw->rect, point)) {
                    inner = c;
                    break;
                }
            }
            if (inner == nullptr)
                return w->handle;
            w = windows::Find(inner);
        }
    }
    return nullptr;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    Window* w = windows::Find(hwnd);
    // The caller must set length to the size of the structure.
    if (w == nullptr || placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    placement->flags = 0;
    placement->showCmd = w->minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    // Minimised and maximised positions are not tracked, so -1,-1 is reported for both.
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    const POINT origin = platform::ParentClientOrigin(*w);
    // The normal position is the current rectangle, relative to the parent's client area.
    placement->rcNormalPosition = platform::Offset(w->rect, -origin.x, -origin.y);
    return TRUE;
}
