// Window classes and windows: creation, destruction, the window tree, window
// longs and texts.
#include "platform/user/Window.h"

#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/kernel/Instance.h"
#include "platform/text/Cp1253.h"
#include "platform/user/Caret.h"
#include "platform/user/Controls.h"
#include "platform/user/Menu.h"
#include "platform/user/Metrics.h"
#include "platform/user/Queue.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

// Process-wide tables of the window layer: the registered classes, each window by handle value,
// and the top-level windows in z order with the front of the list on top.
struct State {
    // Shared, so that each window keeps its class through cls; UnregisterClassA refuses to drop a
    // class while any window still points to it.
    std::vector<std::shared_ptr<WindowClass>> classes;
    // Set before RegisterSystemClasses runs, so a FindClass made during that registration does not
    // start it a second time.
    bool systemClasses = false;
    // Owns each Window under its handle value. Erasing an entry frees the Window, so a pointer
    // from Find goes stale after any call that may destroy windows.
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;
    // Moves on by 4 per window and is left alone by ResetForTesting, so a stale handle never names
    // a newer window. The first window is 0x10000 and the second is 0x10004.
    uintptr_t nextHandle = 0x10000;
};

State& S() {
    // Never destroyed: windows the program keeps in its own statics are
    // destroyed after main returns, and must still find their table then.
    static State& state = *new State;
    return state;
}

// The live-handle set is the only part of this state kept under a lock. Creation and destruction
// change it under this mutex, and IsLive reads it under the same mutex.
std::mutex& LiveMutex() {
    static std::mutex& m = *new std::mutex;
    return m;
}
std::unordered_set<uintptr_t>& Live() {
    static auto& live = *new std::unordered_set<uintptr_t>;
    return live;
}

// Matches names without regard to case. Integer-resource names and null names are never looked up,
// so CreateWindowExA given an atom fails as if the class did not exist.
std::shared_ptr<WindowClass> FindClass(LPCSTR name) {
    if (!S().systemClasses) {
        // The layer's own classes (dialogs and controls) are there from the start.
        S().systemClasses = true;
        controls::RegisterSystemClasses();
    }
    if (name == nullptr || IS_INTRESOURCE(name))
        return nullptr;
    for (auto& c : S().classes)
        if (strcasecmp(c->name.c_str(), name) == 0)
            return c;
    return nullptr;
}

// Gives the parent's children list, or topLevel when the window has no parent or its parent handle
// no longer resolves. Owned windows live in topLevel too.
std::vector<HWND>& SiblingList(Window& w) {
    if (w.parent != nullptr) {
        if (Window* p = windows::Find(w.parent))
            return p->children;
    }
    return S().topLevel;
}

void Unlink(Window& w) {
    auto& list = SiblingList(w);
    // Erase-remove drops every copy of the handle, not only the first.
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

// An unknown handle counts as not topmost.
bool IsTopmost(HWND h) {
    const Window* w = windows::Find(h);
    return w != nullptr && (w->exStyle & WS_EX_TOPMOST) != 0;
}

// A new top-level window goes to the top of its band (topmost windows stay above the others).
void InsertTopLevel(HWND hwnd) {
    // The new window must already be in S().windows for IsTopmost to see its style, so
    // CreateWindowExA adds it to the table first. With [T1, T2, N1] where the T windows are
    // topmost, a normal window becomes [T1, T2, new, N1], and a topmost one goes to the very
    // front.
    auto& list = S().topLevel;
    auto it = list.begin();
    if (!IsTopmost(hwnd))
        while (it != list.end() && IsTopmost(*it))
            ++it;
    list.insert(it, hwnd);
}

// The host window shows the caption of the program's main window.
void FollowHostTitle(const Window& w) {
    // WS_CAPTION spans two style bits, so both must be set. The window needs neither a parent nor
    // an owner, and its code page 1253 text is converted to UTF-8 for the backend.
    if (w.parent == nullptr && w.owner == nullptr && (w.style & WS_CAPTION) == WS_CAPTION)
        CurrentBackend().SetHostTitle(Cp1253ToUtf8(w.text));
}

} // namespace

namespace windows {

Window* Find(HWND hwnd) {
    // A null handle finds nothing, because handle values start at 0x10000.
    auto it = S().windows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == S().windows.end() ? nullptr : it->second.get();
}

const std::vector<HWND>& TopLevel() { return S().topLevel; }

// Gives the same answer as Find, but reads the locked set instead of the unlocked table.
bool IsLive(HWND hwnd) {
    std::lock_guard<std::mutex> lock(LiveMutex());
    return Live().count(reinterpret_cast<uintptr_t>(hwnd)) != 0;
}

// Walks up parent links only, never owner links, starting from hwnd's parent. A window is
// therefore never its own descendant.
bool IsDescendant(HWND ancestor, HWND hwnd) {
    for (Window* w = Find(hwnd); w != nullptr; w = Find(w->parent))
        if (w->parent == ancestor)
            return true;
    return false;
}

// Follows parent links to the top, stopping early if a parent handle no longer resolves; gives
// nullptr for an unknown handle.
HWND Root(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return nullptr;
    while (w->parent != nullptr) {
        Window* p = Find(w->parent);
        if (p == nullptr)
            break;
        w = p;
    }
    return w->handle;
}

// Unlike IsWindowVisible, a minimized window anywhere in the chain also hides it.
bool IsShowing(const Window& w) {
    for (const Window* p = &w; p != nullptr; p = Find(p->parent))
        if (!(p->style & WS_VISIBLE) || p->minimized)
            return false;
    return true;
}

// Gives a depth-first pre-order: each window, then its whole subtree, with siblings taken front to
// back. The stack is seeded and refilled in reverse so the front one pops first. With topLevel [A,
// B] and A's children [a1, a2], the result is A, a1, a2, B.
std::vector<HWND> AllInZOrder() {
    std::vector<HWND> out;
    std::vector<HWND> stack(S().topLevel.rbegin(), S().topLevel.rend());
    while (!stack.empty()) {
        HWND h = stack.back();
        stack.pop_back();
        Window* w = Find(h);
        if (w == nullptr)
            continue;
        out.push_back(h);
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            stack.push_back(*it);
    }
    return out;
}

void ResetForTesting() {
    auto& st = S();
    // Windows are freed here without any WM_DESTROY; the next FindClass registers the system
    // classes again.
    st.windows.clear();
    st.topLevel.clear();
    st.classes.clear();
    st.systemClasses = false;
    {
        std::lock_guard<std::mutex> lock(LiveMutex());
        Live().clear();
    }
    ResetActivationForTesting();
    caret::ResetForTesting();
    menus::ResetForTesting();
}

// Z order among siblings: used by SetWindowPos.
std::vector<HWND>& Siblings(Window& w) { return SiblingList(w); }
bool IsTopmostWindow(HWND h) { return IsTopmost(h); }

} // namespace windows
} // namespace platform

using platform::Window;
namespace windows = platform::windows;

// cbWndExtra must lie in 0..4096, since CreateWindowExA sizes each window's extra bytes from it.
ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || IS_INTRESOURCE(wc->lpszClassName) ||
        wc->lpfnWndProc == nullptr || wc->cbWndExtra < 0 || wc->cbWndExtra > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (platform::FindClass(wc->lpszClassName)) {
        SetLastError(1410); // class already exists
        return 0;
    }
    auto c = std::make_shared<platform::WindowClass>();
    c->name = wc->lpszClassName;
    c->wc = *wc;
    // The menu name is dropped as well, so GetClassInfoA reports none.
    c->wc.lpszClassName = nullptr; // the name lives in c->name
    c->wc.lpszMenuName = nullptr;
    platform::S().classes.push_back(c);
    // The atom is 0xC000 plus the class count after the push: with 3 classes already registered,
    // the new one gets 0xC004.
    return static_cast<ATOM>(0xC000 + platform::S().classes.size());
}

// The instance is ignored. The call fails for an unknown name, an atom, or a class that any live
// window uses.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    auto c = platform::FindClass(className);
    if (!c)
        return FALSE;
    for (auto& [key, w] : platform::S().windows)
        if (w->cls == c)
            return FALSE; // still in use
    auto& list = platform::S().classes;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, WNDCLASSA* out) {
    auto c = platform::FindClass(className);
    if (!c || out == nullptr)
        return FALSE;
    *out = c->wc;
    // Gives back the caller's own name pointer, since the stored copy has no name pointer.
    out->lpszClassName = className;
    return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    auto cls = platform::FindClass(className);
    if (!cls) {
        SetLastError(1407); // no such class
        return nullptr;
    }
    if (parent != nullptr && windows::Find(parent) == nullptr) {
        SetLastError(1400); // invalid window handle
        return nullptr;
    }
    if ((style & WS_CHILD) && parent == nullptr) {
        SetLastError(1406); // a child window needs its parent
        return nullptr;
    }
    // An overlapped window always has a caption and keeps clear of its siblings.
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    auto& st = platform::S();
    auto w = std::make_unique<Window>();
    HWND hwnd = reinterpret_cast<HWND>(st.nextHandle);
    st.nextHandle += 4; // handles are never reused
    w->handle = hwnd;
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    // WS_VISIBLE is held back until the creation messages are done; the last step shows the window
    // through ShowWindow when the caller asked for it.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->text = windowName ? windowName : "";
    // These are zeroed bytes, as many as the class's cbWndExtra, read and written by
    // GetWindowLongA and SetWindowLongA at non-negative indices.
    w->extra.assign(static_cast<size_t>(cls->wc.cbWndExtra), 0);
    w->instance = instance;
    w->thread = GetCurrentThreadId();
    // CW_USEDEFAULT in x also discards y, and in width also discards height; the window then fills
    // the screen from 0,0.
    if (x == CW_USEDEFAULT)
        x = 0, y = 0;
    if (width == CW_USEDEFAULT)
        width = platform::metrics::kScreenWidth, height = platform::metrics::kScreenHeight;
    x = windows::ClampCoordinate(x);
    y = windows::ClampCoordinate(y);
    width = windows::ClampSize(width);
    height = windows::ClampSize(height);
    // rect is kept in screen coordinates. With the parent's client area at (100, 50) and x = 10,
    // the rect starts at 110 while cs.x stays 10.
    const int givenX = x, givenY = y; // a child's are in its parent's client area
    if (style & WS_CHILD) {
        w->parent = parent;
        // For a child, the menu argument carries its control id.
        w->id = reinterpret_cast<LONG_PTR>(menu);
        const RECT pc = windows::ClientRectOnScreen(*windows::Find(parent));
        x += pc.left;
        y += pc.top;
    } else {
        // For example, a parent argument that is a child of top-level T makes T the owner; a null
        // parent gives no owner.
        w->owner = windows::Root(parent); // the owner is always a top-level window
    }
    Window* raw = w.get();
    // The window is in the table before the first message, so its procedure can already call the
    // window functions on it.
    st.windows.emplace(reinterpret_cast<uintptr_t>(hwnd), std::move(w));
    {
        std::lock_guard<std::mutex> lock(platform::LiveMutex());
        platform::Live().insert(reinterpret_cast<uintptr_t>(hwnd));
    }
    if (raw->parent != nullptr) {
        auto& siblings = platform::SiblingList(*raw);
        // A new child goes in front of its siblings, at the top of their z order.
        siblings.insert(siblings.begin(), hwnd);
    } else {
        platform::InsertTopLevel(hwnd);
    }

    // WM_GETMINMAXINFO comes before WM_NCCREATE. ptMinTrackSize stays 0 unless the procedure
    // raises it.
    MINMAXINFO mmi{};
    mmi.ptMaxSize = {platform::metrics::kScreenWidth, platform::metrics::kScreenHeight};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // The procedure may have destroyed the window, so the pointer is fetched again after each
    // message sent here.
    raw = windows::Find(hwnd);
    if (raw == nullptr)
        return nullptr;
    // For example, a width of 800 with ptMaxTrackSize.x of 640 becomes 640; a zero maximum leaves
    // the size alone.
    if (!(style & (WS_CHILD | WS_POPUP))) {
        // Overlapped windows are created within the tracking size their procedure allows.
        if (mmi.ptMaxTrackSize.x > 0)
            width = std::min<int>(width, mmi.ptMaxTrackSize.x);
        if (mmi.ptMaxTrackSize.y > 0)
            height = std::min<int>(height, mmi.ptMaxTrackSize.y);
        width = std::max<int>(width, mmi.ptMinTrackSize.x);
        height = std::max<int>(height, mmi.ptMinTrackSize.y);
    }
    raw->rect = RECT{x, y, x + width, y + height};

    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = givenX;
    cs.y = givenY;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // WM_CREATE is not sent when WM_NCCREATE returns 0 or destroyed the window. If the window is
    // already gone, DestroyWindow just returns FALSE.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !windows::Find(hwnd) ||
        SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    raw = windows::Find(hwnd);
    if (raw == nullptr)
        return nullptr;
    // WM_SIZE carries the client size. WM_MOVE carries the client origin: on the screen for
    // top-level windows, and in the parent's client area for children.
    const RECT client = windows::ClientRectOnScreen(*raw);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
    if ((raw = windows::Find(hwnd)) == nullptr)
        return nullptr;
    POINT origin{client.left, client.top};
    if (raw->parent != nullptr)
        ScreenToClient(raw->parent, &origin);
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if ((raw = windows::Find(hwnd)) == nullptr)
        return nullptr;
    platform::FollowHostTitle(*raw);
    // The local style still holds the caller's WS_VISIBLE, unlike raw->style.
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return windows::Find(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    // The destroying flag makes a nested DestroyWindow of the same window, for example from its
    // WM_DESTROY handler, return FALSE.
    if (w == nullptr || w->destroying)
        return FALSE;
    w->destroying = true;
    // Owned windows go first. Then the window leaves the screen, so that
    // activation and the focus move on while it can still hear about it.
    std::vector<HWND> owned;
    // The list is collected first because each destruction edits topLevel.
    for (HWND h : windows::TopLevel())
        if (Window* o = windows::Find(h); o && o->owner == hwnd)
            owned.push_back(h);
    for (HWND h : owned)
        DestroyWindow(h);
    if ((w = windows::Find(hwnd)) == nullptr)
        return TRUE;
    if (w->style & WS_VISIBLE)
        windows::ChangeVisibility(hwnd, false, false);
    else
        windows::OnWindowHiding(hwnd);
    platform::queue::OnWindowDestroyed(hwnd);
    platform::caret::OnWindowDestroyed(hwnd);
    // The window gets WM_DESTROY while its children still exist; each child is then destroyed
    // completely before WM_NCDESTROY.
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    w = windows::Find(hwnd);
    if (w == nullptr)
        return TRUE;
    // A copy is taken because each child's destruction unlinks it from w->children.
    const std::vector<HWND> children = w->children;
    for (HWND c : children)
        DestroyWindow(c);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    w = windows::Find(hwnd);
    if (w == nullptr)
        return TRUE;
    platform::Unlink(*w);
    if (w->systemMenu != nullptr)
        platform::menus::Destroy(w->systemMenu);
    {
        std::lock_guard<std::mutex> lock(platform::LiveMutex());
        platform::Live().erase(reinterpret_cast<uintptr_t>(hwnd));
    }
    // This frees the Window, so w must not be used afterwards.
    platform::S().windows.erase(reinterpret_cast<uintptr_t>(hwnd));
    // Messages the window's going may have left behind for it.
    platform::queue::OnWindowDestroyed(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return windows::Find(hwnd) != nullptr; }

// Needs WS_VISIBLE on the window and on every ancestor, and ignores minimizing. The answer is
// FALSE if the chain breaks at a parent that no longer exists.
BOOL IsWindowVisible(HWND hwnd) {
    for (Window* w = windows::Find(hwnd); w != nullptr; w = windows::Find(w->parent)) {
        if (!(w->style & WS_VISIBLE))
            return FALSE;
        if (w->parent == nullptr)
            return TRUE;
    }
    return FALSE;
}

BOOL IsIconic(HWND hwnd) {
    // A window of another running instance is reported as never minimized.
    if (platform::instance::IsRemoteWindow(hwnd))
        return FALSE;
    Window* w = windows::Find(hwnd);
    return w != nullptr && w->minimized;
}

// Searches top-level windows only, front first. The class matches without regard to case, the
// title exactly, and a null criterion matches anything. The other-instance lookup uses the class
// name only.
HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    for (HWND h : windows::TopLevel()) {
        Window* w = windows::Find(h);
        if (w == nullptr)
            continue;
        if (className && strcasecmp(w->cls->name.c_str(), className) != 0)
            continue;
        if (windowName && w->text != windowName)
            continue;
        return h;
    }
    // The main window of another running instance of this program.
    return platform::instance::FindRemoteWindow(className);
}

HWND GetParent(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return nullptr;
    // A child reports its parent; any other window reports its owner.
    return w->parent ? w->parent : w->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return nullptr;
    switch (flags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return windows::Root(hwnd);
    // Climbs owner links from the root. For child c of top-level P, where P is owned by Q, GA_ROOT
    // gives P and GA_ROOTOWNER gives Q.
    case GA_ROOTOWNER: {
        HWND h = windows::Root(hwnd);
        while (Window* r = windows::Find(h)) {
            if (r->owner == nullptr)
                break;
            h = r->owner;
        }
        return h;
    }
    default: return nullptr;
    }
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return 0;
    if (processId != nullptr)
        *processId = GetCurrentProcessId();
    // The thread id is the one recorded when the window was created.
    return w->thread;
}

BOOL IsChild(HWND parent, HWND hwnd) { return parent != nullptr && windows::IsDescendant(parent, hwnd); }

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return nullptr;
    if (cmd == GW_OWNER)
        return w->owner;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    // Siblings are taken in z order, front first; GW_HWNDNEXT moves toward the back. In [a, b, c],
    // b's next is c, and c's next is nullptr.
    const auto& list = platform::SiblingList(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it == list.end() || it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() || it == list.end() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (proc == nullptr)
        return FALSE;
    // A snapshot: the callback may destroy windows, its own among them.
    const std::vector<HWND> list = windows::TopLevel();
    for (HWND h : list)
        if (windows::Find(h) && !proc(h, lParam))
            break;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (parent == nullptr)
        return EnumWindows(proc, lParam);
    if (proc == nullptr || windows::Find(parent) == nullptr)
        return FALSE;
    std::vector<HWND> list;
    // Collects descendants at every depth in AllInZOrder order before any callback runs, and skips
    // any window destroyed during the walk.
    for (HWND h : windows::AllInZOrder())
        if (windows::IsDescendant(parent, h))
            list.push_back(h);
    for (HWND h : list)
        if (windows::Find(h) && !proc(h, lParam))
            break;
    return TRUE;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongA(HWND hwnd, int index) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr) {
        SetLastError(1400);
        return 0;
    }
    // Named fields use the negative GWL_ indices; a non-negative index is a byte offset into the
    // extra bytes.
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWL_USERDATA: return w->userData;
    case GWL_ID: return w->id;
    default: break;
    }
    // A whole LONG_PTR must fit. With 16 extra bytes and an 8-byte LONG_PTR, offsets 0 to 8 work
    // and 9 fails.
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        SetLastError(1413); // invalid index
        return 0;
    }
    LONG_PTR v = 0;
    // memcpy allows offsets that are not aligned.
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr) {
        SetLastError(1400);
        return 0;
    }
    // The old value is read before the change, so every successful call returns the previous
    // value.
    LONG_PTR old = GetWindowLongA(hwnd, index);
    switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWL_HWNDPARENT:
        // A child's parent is not changed here. For other windows the owner becomes the root of
        // the given handle, and 0 clears it.
        if (w->parent == nullptr)
            w->owner = windows::Root(reinterpret_cast<HWND>(value));
        return old;
    case GWL_STYLE: {
        // Visibility changes through ShowWindow only; the frame follows the new style.
        const DWORD visible = w->style & WS_VISIBLE;
        // For example, a window with WS_VISIBLE set keeps it even when the new value lacks it.
        w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
        windows::MarkFrameDirty(*w);
        return old;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    case GWL_USERDATA: w->userData = value; return old;
    case GWL_ID: w->id = value; return old;
    default: break;
    }
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        SetLastError(1413);
        return 0;
    }
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

ULONG_PTR GetClassLongA(HWND hwnd, int index) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr) {
        SetLastError(1400);
        return 0;
    }
    const WNDCLASSA& wc = w->cls->wc;
    switch (index) {
    case GCL_HCURSOR: return reinterpret_cast<ULONG_PTR>(wc.hCursor);
    case GCL_HICON: return reinterpret_cast<ULONG_PTR>(wc.hIcon);
    case GCL_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(wc.hbrBackground);
    case GCL_STYLE: return wc.style;
    default: SetLastError(1413); return 0;
    }
}

ULONG_PTR SetClassLongA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr) {
        SetLastError(1400);
        return 0;
    }
    const ULONG_PTR old = GetClassLongA(hwnd, index);
    // This changes the class every window of it shares, so all of them see the new value.
    WNDCLASSA& wc = w->cls->wc;
    switch (index) {
    case GCL_HCURSOR: wc.hCursor = reinterpret_cast<HCURSOR>(value); break;
    case GCL_HICON: wc.hIcon = reinterpret_cast<HICON>(value); break;
    case GCL_HBRBACKGROUND: wc.hbrBackground = reinterpret_cast<HBRUSH>(value); break;
    case GCL_STYLE: wc.style = static_cast<UINT>(value); break;
    default: return 0;
    }
    return old;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr || buffer == nullptr || size <= 0)
        return 0;
    // For example, size 5 with class "Button" gives "Butt" and returns 4.
    const int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
    std::memcpy(buffer, w->cls->name.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (windows::Find(hwnd) == nullptr)
        return FALSE;
    // The text goes through the window procedure, which may change or refuse it; SetTextDefault is
    // what a default procedure does with it.
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (windows::Find(hwnd) == nullptr || buffer == nullptr || size <= 0)
        return 0;
    // The buffer is emptied first, so a procedure that ignores WM_GETTEXT leaves an empty string.
    buffer[0] = 0;
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

namespace platform::windows {

// WM_SETTEXT and WM_GETTEXT of the default procedure.
LRESULT SetTextDefault(Window& w, const char* text) {
    // A null text stores an empty string; the frame is redrawn and the host title follows.
    w.text = text ? text : "";
    MarkFrameDirty(w);
    FollowHostTitle(w);
    return TRUE;
}

LRESULT GetTextDefault(const Window& w, WPARAM size, char* buffer) {
    if (buffer == nullptr || size == 0)
        return 0;
    // The size counts the terminator: size 4 with text "Hello" gives "Hel" and returns 3.
    const size_t n = std::min<size_t>(size - 1, w.text.size());
    std::memcpy(buffer, w.text.data(), n);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

} // namespace platform::windows
