// The active window, the keyboard focus, enabling and the host window's focus.
//
// The program's windows are active only while the host window has the focus.
// Activation sends, in order: WM_ACTIVATEAPP to every top-level window when the
// program becomes the active one, WM_NCACTIVATE, WM_ACTIVATE (state in the low
// half of wParam, minimised in the high half, the other window in lParam), and
// the focus messages, all synchronously. Deactivation sends WM_NCACTIVATE,
// WM_ACTIVATE and, when the program stops being the active one, WM_ACTIVATEAPP
// and WM_KILLFOCUS.
#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/kernel/Instance.h"
#include "platform/user/Window.h"

#include <vector>

namespace platform {
namespace {

struct ActivationState {
    HWND active = nullptr;     // our active top-level window; null while the host has no focus
    HWND lastActive = nullptr; // the one to come back to when the host regains the focus
    HWND focus = nullptr;
    bool hostFocus = true;
};

ActivationState& A() {
    static ActivationState state;
    return state;
}

bool Usable(HWND h) {
    const Window* w = windows::Find(h);
    return w != nullptr && !w->destroying && windows::IsShowing(*w) && windows::IsEnabledChain(h);
}

// A window the host's focus may come back to: shown, minimised or not.
bool Returnable(HWND h) {
    const Window* w = windows::Find(h);
    return w != nullptr && !w->destroying && (w->style & WS_VISIBLE) && w->parent == nullptr;
}

WPARAM ActivateParam(WORD state, HWND h) {
    const Window* w = windows::Find(h);
    return MAKEWPARAM(state, w != nullptr && w->minimized ? 1 : 0);
}

void SendToTopLevel(UINT msg, WPARAM wParam) {
    const std::vector<HWND> list = windows::TopLevel();
    for (HWND h : list)
        if (windows::Find(h))
            SendMessageA(h, msg, wParam, 0);
}

// The program stops being the active one.
void DeactivateAll() {
    HWND old = A().active;
    if (old == nullptr)
        return;
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, old), 0);
    if (A().active != old)
        return; // the handlers activated something else meanwhile
    A().active = nullptr;
    SendToTopLevel(WM_ACTIVATEAPP, FALSE);
    SetFocus(nullptr);
}

// The window that takes the activation when the active one goes.
HWND NextToActivate(HWND leaving) {
    const Window* w = windows::Find(leaving);
    if (w != nullptr && w->owner != nullptr && Usable(w->owner))
        return w->owner;
    for (HWND h : windows::TopLevel()) {
        if (h == leaving || !Usable(h))
            continue;
        const Window* c = windows::Find(h);
        if (c->owner == leaving)
            continue;
        return h;
    }
    return nullptr;
}

} // namespace

namespace windows {

bool IsEnabledChain(HWND hwnd) {
    for (const Window* w = Find(hwnd); w != nullptr; w = Find(w->parent))
        if (w->style & WS_DISABLED)
            return false;
    return Find(hwnd) != nullptr;
}

HWND EnabledPopupOf(HWND hwnd) {
    for (HWND h : TopLevel()) {
        const Window* w = Find(h);
        if (w == nullptr || h == hwnd || !Usable(h))
            continue;
        for (const Window* o = w; o != nullptr && o->owner != nullptr; o = Find(o->owner))
            if (o->owner == hwnd)
                return h;
    }
    return nullptr;
}

void Activate(HWND hwnd, WORD how) {
    hwnd = Root(hwnd);
    if (Find(hwnd) == nullptr)
        return;
    if (!A().hostFocus) {
        A().lastActive = hwnd;
        return;
    }
    HWND old = A().active;
    if (old == hwnd)
        return;
    // The window comes to the top first.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (Find(hwnd) == nullptr)
        return;
    if (old != nullptr && Find(old) != nullptr) {
        SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, old), reinterpret_cast<LPARAM>(hwnd));
        if (Find(hwnd) == nullptr || A().active != old)
            return;
    }
    A().active = hwnd;
    A().lastActive = hwnd;
    if (old == nullptr)
        SendToTopLevel(WM_ACTIVATEAPP, TRUE);
    if (A().active != hwnd || Find(hwnd) == nullptr)
        return;
    SendMessageA(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(hwnd, WM_ACTIVATE, ActivateParam(how, hwnd), reinterpret_cast<LPARAM>(old));
    // The focus never stays in a window that is not the active one.
    HWND focus = GetFocus();
    if (A().active == hwnd && focus != nullptr && focus != hwnd && !IsDescendant(hwnd, focus))
        SetFocus(nullptr);
}

void OnWindowHiding(HWND hwnd) {
    // A minimised window stays the one the host's focus comes back to.
    if (A().lastActive == hwnd && !Returnable(hwnd))
        A().lastActive = nullptr;
    if (A().active == hwnd) {
        if (HWND next = NextToActivate(hwnd))
            Activate(next, WA_ACTIVE);
        else
            DeactivateAll();
    }
    HWND focus = GetFocus();
    if (focus != nullptr && (focus == hwnd || IsDescendant(hwnd, focus)))
        SetFocus(nullptr);
}

void OnHostFocus(bool gained) {
    if (!gained) {
        if (!A().hostFocus)
            return;
        HWND was = A().active;
        DeactivateAll();
        A().hostFocus = false;
        A().lastActive = was ? was : A().lastActive;
        return;
    }
    if (A().hostFocus)
        return;
    A().hostFocus = true;
    HWND target = Returnable(A().lastActive) ? A().lastActive : nullptr;
    if (target == nullptr)
        for (HWND h : TopLevel())
            if (Returnable(h)) {
                target = h;
                break;
            }
    if (target != nullptr && !IsEnabledChain(target))
        target = EnabledPopupOf(target);
    if (target == nullptr)
        return;
    Activate(target, WA_ACTIVE);
}

bool HostHasFocus() { return A().hostFocus; }

void ComeForward() {
    for (HWND h : TopLevel())
        if (Window* w = Find(h); w != nullptr && w->owner == nullptr && w->minimized)
            ShowWindow(h, SW_RESTORE);
    CurrentBackend().RaiseHostWindow();
    // The start that asked was the user's doing, as a click on the window
    // would be: the desktop may keep the keyboard focus where it is (the
    // second start's own window has just taken it and gone), but the
    // program does not wait for it to come back to play and move again.
    OnHostFocus(true);
}

void ResetActivationForTesting() { A() = ActivationState{}; }

} // namespace windows
} // namespace platform

using platform::Window;
namespace windows = platform::windows;

HWND SetFocus(HWND hwnd) {
    auto& a = platform::A();
    if (hwnd != nullptr && windows::Find(hwnd) == nullptr) {
        SetLastError(1400);
        return nullptr;
    }
    if (hwnd != nullptr && a.hostFocus && windows::Root(hwnd) != a.active) {
        // The focus goes with the activation: the window's top-level window comes first.
        windows::Activate(hwnd, WA_ACTIVE);
        if (windows::Find(hwnd) == nullptr)
            return nullptr;
    }
    HWND old = GetFocus();
    if (old == hwnd)
        return old;
    a.focus = hwnd;
    if (old != nullptr)
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd != nullptr && a.focus == hwnd && windows::Find(hwnd))
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    auto& a = platform::A();
    if (a.focus != nullptr && windows::Find(a.focus) == nullptr)
        a.focus = nullptr;
    return a.focus;
}

HWND GetActiveWindow() {
    auto& a = platform::A();
    if (a.active != nullptr && windows::Find(a.active) == nullptr)
        a.active = nullptr;
    return a.active;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetActiveWindow(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr || w->parent != nullptr)
        return nullptr;
    HWND old = GetActiveWindow();
    windows::Activate(hwnd, WA_ACTIVE);
    return old;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (platform::instance::IsRemoteWindow(hwnd)) {
        platform::instance::RaiseRemote(hwnd);
        return TRUE;
    }
    if (windows::Find(hwnd) == nullptr)
        return FALSE;
    windows::Activate(hwnd, WA_ACTIVE);
    if (!windows::HostHasFocus())
        platform::CurrentBackend().RaiseHostWindow();
    return TRUE;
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
    if (!enable) {
        // A disabled window keeps neither the focus nor the mouse.
        HWND focus = GetFocus();
        if (focus != nullptr && (focus == hwnd || windows::IsDescendant(hwnd, focus)))
            SetFocus(nullptr);
        HWND capture = GetCapture();
        if (capture != nullptr && (capture == hwnd || windows::IsDescendant(hwnd, capture)))
            ReleaseCapture();
    }
    if (wasDisabled != !enable && windows::Find(hwnd))
        SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    return w != nullptr && !(w->style & WS_DISABLED);
}
