// Window classes and windows.
#include "platform/user/Window.h"

#include "platform/kernel.h"
#include "platform/user/Metrics.h"
#include "platform/kernel/Instance.h"
#include "platform/user/Queue.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

struct State {
    std::vector<std::shared_ptr<WindowClass>> classes;
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;
    uintptr_t nextHandle = 0x10000;
    HWND foreground = nullptr;
};

State& S() {
    static State state;
    return state;
}

std::mutex& LiveMutex() {
    static std::mutex m;
    return m;
}
std::unordered_set<uintptr_t>& Live() {
    static std::unordered_set<uintptr_t> live;
    return live;
}

std::shared_ptr<WindowClass> FindClass(LPCSTR name) {
    if (name == nullptr || IS_INTRESOURCE(name))
        return nullptr;
    for (auto& c : S().classes)
        if (strcasecmp(c->name.c_str(), name) == 0)
            return c;
    return nullptr;
}

// The frame and caption that the layer draws for a style.
void NonClientInsets(DWORD style, int& frame, int& caption) {
    caption = (style & WS_CAPTION) == WS_CAPTION ? metrics::kCaptionHeight : 0;
    if ((style & WS_DLGFRAME) || (style & WS_THICKFRAME))
        frame = metrics::kDialogFrame;
    else if (style & WS_BORDER)
        frame = metrics::kBorder;
    else
        frame = 0;
}

std::vector<HWND>& SiblingList(Window& w) {
    if (w.parent != nullptr) {
        if (Window* p = windows::Find(w.parent))
            return p->children;
    }
    return S().topLevel;
}

void Unlink(Window& w) {
    auto& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

} // namespace

namespace windows {

Window* Find(HWND hwnd) {
    auto it = S().windows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == S().windows.end() ? nullptr : it->second.get();
}

const std::vector<HWND>& TopLevel() { return S().topLevel; }

bool IsLive(HWND hwnd) {
    std::lock_guard<std::mutex> lock(LiveMutex());
    return Live().count(reinterpret_cast<uintptr_t>(hwnd)) != 0;
}

RECT ClientRectOnScreen(const Window& w) {
    int frame = 0, caption = 0;
    NonClientInsets(w.style, frame, caption);
    RECT r = w.rect;
    r.left += frame;
    r.right -= frame;
    r.top += frame + caption;
    r.bottom -= frame;
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

bool IsDescendant(HWND ancestor, HWND hwnd) {
    for (Window* w = Find(hwnd); w != nullptr; w = Find(w->parent))
        if (w->parent == ancestor)
            return true;
    return false;
}

HWND FindWindowWithPendingPaint(HWND filter) {
    // Parents paint before their children, top-level windows in Z order.
    HWND found = nullptr;
    std::vector<HWND> stack(S().topLevel.rbegin(), S().topLevel.rend());
    while (!stack.empty() && found == nullptr) {
        HWND h = stack.back();
        stack.pop_back();
        Window* w = Find(h);
        if (w == nullptr || !(w->style & WS_VISIBLE))
            continue;
        if (w->hasUpdate && (filter == nullptr || filter == h))
            found = h;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            stack.push_back(*it);
    }
    return found;
}

void ResetForTesting() {
    auto& st = S();
    st.windows.clear();
    st.topLevel.clear();
    st.classes.clear();
    st.foreground = nullptr;
    std::lock_guard<std::mutex> lock(LiveMutex());
    Live().clear();
}

void ForEachWindow(void (*fn)(Window&, void*), void* context) {
    std::vector<Window*> all;
    for (auto& [key, w] : S().windows)
        all.push_back(w.get());
    for (Window* w : all)
        fn(*w, context);
}

} // namespace windows
} // namespace platform

using platform::Window;
namespace windows = platform::windows;

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || IS_INTRESOURCE(wc->lpszClassName) ||
        wc->lpfnWndProc == nullptr || wc->cbWndExtra < 0) {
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
    c->wc.lpszClassName = nullptr; // the name lives in c->name
    c->wc.lpszMenuName = nullptr;
    platform::S().classes.push_back(c);
    return static_cast<ATOM>(0xC000 + platform::S().classes.size());
}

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
    auto& st = platform::S();
    auto w = std::make_unique<Window>();
    HWND hwnd = reinterpret_cast<HWND>(st.nextHandle);
    st.nextHandle += 4; // handles are never reused
    w->handle = hwnd;
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->text = windowName ? windowName : "";
    w->extra.assign(static_cast<size_t>(cls->wc.cbWndExtra), 0);
    w->instance = instance;
    if (x == CW_USEDEFAULT)
        x = 0, y = 0;
    if (width == CW_USEDEFAULT)
        width = platform::metrics::kScreenWidth, height = platform::metrics::kScreenHeight;
    if (style & WS_CHILD) {
        w->parent = parent;
        w->id = reinterpret_cast<LONG_PTR>(menu);
        const RECT pc = windows::ClientRectOnScreen(*windows::Find(parent));
        x += pc.left;
        y += pc.top;
    } else {
        w->owner = parent;
    }
    w->rect = RECT{x, y, x + width, y + height};
    Window* raw = w.get();
    st.windows.emplace(reinterpret_cast<uintptr_t>(hwnd), std::move(w));
    {
        std::lock_guard<std::mutex> lock(platform::LiveMutex());
        platform::Live().insert(reinterpret_cast<uintptr_t>(hwnd));
    }
    auto& siblings = platform::SiblingList(*raw);
    siblings.insert(siblings.begin(), hwnd);

    MINMAXINFO mmi{};
    mmi.ptMaxSize = {platform::metrics::kScreenWidth, platform::metrics::kScreenHeight};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!windows::Find(hwnd))
        return nullptr;
    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!windows::Find(hwnd) || SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!windows::Find(hwnd))
        return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr || w->destroying)
        return FALSE;
    w->destroying = true;
    // Owned popups go first, then the window, then its children.
    std::vector<HWND> owned;
    for (HWND h : windows::TopLevel())
        if (Window* o = windows::Find(h); o && o->owner == hwnd)
            owned.push_back(h);
    for (HWND h : owned)
        DestroyWindow(h);
    if (w->style & WS_VISIBLE)
        ShowWindow(hwnd, SW_HIDE);
    platform::queue::OnWindowDestroyed(hwnd);
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    w = windows::Find(hwnd);
    if (w == nullptr)
        return TRUE;
    const std::vector<HWND> children = w->children;
    for (HWND c : children)
        DestroyWindow(c);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    w = windows::Find(hwnd);
    if (w == nullptr)
        return TRUE;
    platform::Unlink(*w);
    if (platform::S().foreground == hwnd)
        platform::S().foreground = nullptr;
    {
        std::lock_guard<std::mutex> lock(platform::LiveMutex());
        platform::Live().erase(reinterpret_cast<uintptr_t>(hwnd));
    }
    platform::S().windows.erase(reinterpret_cast<uintptr_t>(hwnd));
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return windows::Find(hwnd) != nullptr; }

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
    if (platform::instance::IsRemoteWindow(hwnd))
        return FALSE;
    Window* w = windows::Find(hwnd);
    return w != nullptr && w->minimized;
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    if (platform::instance::IsRemoteWindow(hwnd)) {
        if (cmd == SW_RESTORE || cmd == SW_SHOW || cmd == SW_SHOWNORMAL)
            platform::instance::RaiseRemote(hwnd);
        return TRUE;
    }
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    switch (cmd) {
    case SW_HIDE:
        if (wasVisible) {
            w->style &= ~WS_VISIBLE;
            windows::InvalidateScreenArea(w->rect);
        }
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        w->minimized = true;
        w->style |= WS_VISIBLE;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        w->minimized = false;
        [[fallthrough]];
    default:
        if (!wasVisible) {
            w->style |= WS_VISIBLE;
            windows::InvalidateTree(hwnd);
            if (w->parent == nullptr && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE &&
                platform::S().foreground == nullptr)
                platform::S().foreground = hwnd;
        }
        break;
    }
    return wasVisible;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (platform::instance::IsRemoteWindow(hwnd)) {
        platform::instance::RaiseRemote(hwnd);
        return TRUE;
    }
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    while (w->parent != nullptr)
        w = windows::Find(w->parent);
    platform::S().foreground = w->handle;
    return TRUE;
}

HWND GetForegroundWindow() { return platform::S().foreground; }
HWND GetActiveWindow() { return platform::S().foreground; }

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
    return w->parent ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return nullptr;
    if (cmd == GW_OWNER)
        return w->owner;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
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

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongA(HWND hwnd, int index) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr) {
        SetLastError(1400);
        return 0;
    }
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
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        SetLastError(1413); // invalid index
        return 0;
    }
    LONG_PTR v = 0;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr) {
        SetLastError(1400);
        return 0;
    }
    LONG_PTR old = GetWindowLongA(hwnd, index);
    switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWL_HWNDPARENT:
        if (w->parent == nullptr)
            w->owner = reinterpret_cast<HWND>(value);
        return old;
    case GWL_STYLE: w->style = static_cast<DWORD>(value); return old;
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

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr || buffer == nullptr || size <= 0)
        return 0;
    const int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
    std::memcpy(buffer, w->cls->name.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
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
    const RECT c = windows::ClientRectOnScreen(*w);
    *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
    return TRUE;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr || buffer == nullptr || size <= 0)
        return 0;
    const int n = std::min<int>(size - 1, static_cast<int>(w->text.size()));
    std::memcpy(buffer, w->text.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}
