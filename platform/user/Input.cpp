// Mouse and keyboard: host input events become the program's messages.
//
// Mouse: the window under the pointer (or the capture) gets it; WM_NCHITTEST
// says which part; a button going down on a window of another top-level window
// first asks WM_MOUSEACTIVATE and activates; WM_SETCURSOR comes before each
// message; a second click soon and near enough on the same window is a
// double-click where the class asks for them (the frame always does). Input to
// a disabled window is dropped. Keys go to the focus window, or as system keys
// to the active window when no window has the focus; Alt makes system keys.
#include "platform/user/Input.h"

#include "platform/backend.h"
#include "platform/gdi/Hooks.h"
#include "platform/user/Metrics.h"
#include "platform/user/Queue.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

struct InputState {
    uint8_t async[256] = {}; // 0x80 down
    uint8_t sync[256] = {};  // as of the last message taken off the queue
    HWND lastDownWindow = nullptr;
    uint32_t lastDownTime = 0;
    int lastDownButton = -1;
    bool lastDownClient = false;
    POINT lastDownPoint{};
    bool altAlone = false; // Alt went down and no other key since
};

InputState& I() {
    static InputState state;
    return state;
}

bool Down(int vk) { return (I().async[vk & 0xFF] & 0x80) != 0; }

WPARAM KeyFlags() {
    WPARAM f = 0;
    if (Down(VK_LBUTTON))
        f |= MK_LBUTTON;
    if (Down(VK_RBUTTON))
        f |= MK_RBUTTON;
    if (Down(VK_MBUTTON))
        f |= MK_MBUTTON;
    if (Down(VK_SHIFT))
        f |= MK_SHIFT;
    if (Down(VK_CONTROL))
        f |= MK_CONTROL;
    return f;
}

int ButtonKey(int button) { return button == 1 ? VK_RBUTTON : (button == 2 ? VK_MBUTTON : VK_LBUTTON); }

void TranslateMouse(const InputEvent& e) {
    auto& in = I();
    using K = InputEvent::Kind;
    const bool down = e.kind == K::MouseDown;
    const bool up = e.kind == K::MouseUp;
    // The pointer never leaves the screen.
    const POINT pt{std::clamp(e.x, 0, metrics::kScreenWidth - 1), std::clamp(e.y, 0, metrics::kScreenHeight - 1)};
    queue::SetCursorPosition(pt);
    if (down)
        in.async[ButtonKey(e.button)] |= 0x80;
    if (up)
        in.async[ButtonKey(e.button)] &= static_cast<uint8_t>(~0x80);

    UINT clientMsg = WM_MOUSEMOVE;
    if (down || up) {
        const UINT first = e.button == 1 ? WM_RBUTTONDOWN : (e.button == 2 ? WM_MBUTTONDOWN : WM_LBUTTONDOWN);
        clientMsg = down ? first : first + 1;
    }

    HWND target = GetCapture();
    LRESULT hit = HTCLIENT;
    if (target == nullptr) {
        target = WindowFromPoint(pt);
        if (target == nullptr)
            return;
        if (!windows::IsEnabledChain(target)) {
            // Dropped; a click brings forward the window it waits for.
            SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTERROR, clientMsg));
            if (down)
                if (HWND popup = windows::EnabledPopupOf(windows::Root(target)))
                    windows::Activate(popup, WA_ACTIVE);
            return;
        }
        hit = SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        if (windows::Find(target) == nullptr || hit == HTTRANSPARENT || hit == HTERROR)
            return;
    }
    const bool client = hit == HTCLIENT;
    UINT msg = client ? clientMsg : clientMsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;

    bool eaten = false;
    if (down && GetCapture() == nullptr) {
        HWND root = windows::Root(target);
        if (root != GetActiveWindow()) {
            const LRESULT how = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root),
                                             MAKELPARAM(static_cast<WORD>(hit), msg));
            if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT)
                windows::Activate(root, WA_CLICKACTIVE);
            eaten = how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT;
            if (windows::Find(target) == nullptr)
                return;
        }
    }
    if (GetCapture() == nullptr) {
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(hit), clientMsg));
        if (windows::Find(target) == nullptr)
            return;
    }
    if (eaten)
        return;

    if (down) {
        const Window* w = windows::Find(target);
        const uint32_t now = CurrentBackend().Now();
        const bool allowed = !client || (w->cls->wc.style & CS_DBLCLKS);
        const bool dbl = allowed && in.lastDownWindow == target && in.lastDownButton == e.button &&
                         in.lastDownClient == client && now - in.lastDownTime <= metrics::kDoubleClickTime &&
                         std::abs(pt.x - in.lastDownPoint.x) <= metrics::kDoubleClickWidth / 2 &&
                         std::abs(pt.y - in.lastDownPoint.y) <= metrics::kDoubleClickHeight / 2;
        if (dbl) {
            msg += 2; // the DBLCLK message of the button
            in.lastDownWindow = nullptr;
        } else {
            in.lastDownWindow = target;
            in.lastDownTime = now;
            in.lastDownButton = e.button;
            in.lastDownClient = client;
            in.lastDownPoint = pt;
        }
    }
    if (client) {
        POINT local = pt;
        ScreenToClient(target, &local);
        queue::PushInput(target, msg, KeyFlags(), MAKELPARAM(local.x, local.y));
    } else {
        queue::PushInput(target, msg, static_cast<WPARAM>(hit), MAKELPARAM(pt.x, pt.y));
    }
}

bool IsExtendedKey(int vk) {
    return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE;
}

void TranslateKey(const InputEvent& e) {
    auto& in = I();
    const int vk = e.vk & 0xFF;
    if (vk == 0)
        return;
    const bool down = e.kind == InputEvent::Kind::KeyDown;
    const bool wasDown = Down(vk);
    if (down)
        in.async[vk] = static_cast<uint8_t>((in.async[vk] | 0x80) ^ (wasDown ? 0 : 1));
    else
        in.async[vk] &= static_cast<uint8_t>(~0x80);
    const bool alt = e.alt || Down(VK_MENU);
    UINT msg = down ? WM_KEYDOWN : WM_KEYUP;
    bool context = false; // lParam bit 29: Alt is down
    if (vk == VK_MENU) {
        if (down) {
            in.altAlone = !wasDown || in.altAlone;
            msg = WM_SYSKEYDOWN;
            context = true;
        } else {
            msg = in.altAlone ? WM_SYSKEYUP : WM_KEYUP;
            in.altAlone = false;
        }
    } else {
        if (down)
            in.altAlone = false;
        if (alt && !Down(VK_CONTROL)) {
            msg = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
            context = true;
        } else if (vk == VK_F10) {
            msg = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
        }
    }
    HWND target = GetFocus();
    if (target == nullptr) {
        // Without a focus window the active window hears the keys as system keys.
        target = GetActiveWindow();
        if (msg == WM_KEYDOWN || msg == WM_KEYUP)
            msg = msg == WM_KEYDOWN ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    }
    if (target == nullptr)
        return;
    LPARAM lp = 1;
    if (IsExtendedKey(vk))
        lp |= 1 << 24;
    if (context)
        lp |= 1 << 29;
    if (!down || wasDown || e.repeat)
        lp |= 1 << 30;
    if (!down)
        lp |= static_cast<LPARAM>(0x80000000u);
    queue::PushInput(target, msg, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<DWORD>(lp)));
}

void TranslateText(const InputEvent& e) {
    HWND target = GetFocus();
    UINT msg = WM_CHAR;
    LPARAM lp = 1;
    if (Down(VK_MENU) && !Down(VK_CONTROL)) {
        msg = WM_SYSCHAR;
        lp |= 1 << 29;
    }
    if (target == nullptr) {
        target = GetActiveWindow();
        msg = WM_SYSCHAR;
    }
    if (target != nullptr)
        queue::PushInput(target, msg, static_cast<WPARAM>(e.ch), lp);
}

// The program's main window: the owner of the active window, or the first owner-less one shown.
HWND MainWindow() {
    if (HWND active = GetActiveWindow())
        return GetAncestor(active, GA_ROOTOWNER);
    for (HWND h : windows::TopLevel())
        if (const Window* w = windows::Find(h); w != nullptr && w->owner == nullptr && (w->style & WS_VISIBLE))
            return h;
    return windows::TopLevel().empty() ? nullptr : windows::TopLevel().front();
}

// The host window's minimising takes the program's main windows along.
void SetMinimized(bool minimized) {
    for (HWND h : std::vector<HWND>(windows::TopLevel())) {
        Window* w = windows::Find(h);
        if (w == nullptr || w->owner != nullptr || w->minimized == minimized)
            continue;
        windows::SetMinimized(h, minimized);
        if ((w = windows::Find(h)) == nullptr)
            continue;
        const RECT c = windows::ClientRectOnScreen(*w);
        SendMessageA(h, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                     minimized ? 0 : MAKELPARAM(c.right - c.left, c.bottom - c.top));
    }
}

void Translate(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::MouseMove:
    case K::MouseDown:
    case K::MouseUp: TranslateMouse(e); break;
    case K::KeyDown:
    case K::KeyUp: TranslateKey(e); break;
    case K::Text: TranslateText(e); break;
    case K::Unmapped: MessageBeep(MB_OK); break;
    case K::CloseHost:
        // As the platform's task list closes a program: its main window is asked to close.
        if (HWND main = MainWindow())
            queue::PushInput(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case K::Minimized:
    case K::Restored: SetMinimized(e.kind == K::Minimized); break;
    case K::SystemMenu:
        if (HWND main = GetActiveWindow())
            queue::PushInput(main, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        break;
    case K::FocusGained:
        windows::OnHostFocus(true);
        // The window in front may take the colours it needs, each time the host says so.
        gdi::OnHostFocusGained();
        break;
    case K::FocusLost:
        // Keys held when the focus went are up as far as the program knows.
        std::memset(I().async, 0, sizeof I().async);
        I().altAlone = false;
        windows::OnHostFocus(false);
        break;
    }
}

} // namespace

namespace input {

bool TranslateNext() {
    InputEvent e;
    if (!CurrentBackend().PollInput(e))
        return false;
    Translate(e);
    return true;
}

void OnMessageRemoved(const MSG& msg) {
    auto& in = I();
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: in.sync[msg.wParam & 0xFF] = static_cast<uint8_t>(in.sync[msg.wParam & 0xFF] ^ 1) | 0x80; break;
    case WM_KEYUP:
    case WM_SYSKEYUP: in.sync[msg.wParam & 0xFF] &= static_cast<uint8_t>(~0x80); break;
    default:
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
            (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)) {
            for (int vk : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON})
                in.sync[vk] = in.async[vk];
        }
        break;
    }
}

void OnWindowDestroyed(HWND hwnd) {
    if (I().lastDownWindow == hwnd)
        I().lastDownWindow = nullptr;
}

void ResetForTesting() { I() = InputState{}; }

} // namespace input
} // namespace platform

SHORT GetKeyState(int virtualKey) {
    const uint8_t s = platform::I().sync[virtualKey & 0xFF];
    return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

SHORT GetAsyncKeyState(int virtualKey) {
    return static_cast<SHORT>((platform::I().async[virtualKey & 0xFF] & 0x80) ? 0x8000 : 0);
}

UINT GetDoubleClickTime() { return platform::metrics::kDoubleClickTime; }
