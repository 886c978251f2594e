// The default window procedure and the system metrics.
#include "platform/gdi/Hooks.h"
#include "platform/user/Caret.h"
#include "platform/user/Cursor.h"
#include "platform/user/Menu.h"
#include "platform/user/Metrics.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

// The caption's close box acts when the button comes up over it: the mouse is
// held until then.
bool TrackBox(HWND hwnd, LRESULT box) {
    // Runs its own message loop until the button comes up or capture is lost.
    SetCapture(hwnd);
    bool inside = true;
    for (;;) {
        if (GetCapture() != hwnd)
            return false;
        MSG msg;
        // GetMessageA returns false for WM_QUIT. The quit is posted again so the outer loop also
        // ends.
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            ReleaseCapture();
            return false;
        }
        // Everything other than this window's mouse messages is dispatched as usual, so the rest
        // of the program keeps running during the drag.
        if (msg.hwnd != hwnd || msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        // A dispatched message may have destroyed the window.
        Window* w = windows::Find(hwnd);
        if (w == nullptr)
            return false;
        POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        ClientToScreen(hwnd, &pt);
        // Mouse positions are client coordinates and HitTest takes screen ones. Only the position
        // when the button comes up decides the result.
        inside = windows::HitTest(*w, pt) == box;
        if (msg.message == WM_LBUTTONUP) {
            ReleaseCapture();
            return inside;
        }
    }
}

LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    // The low four bits of a system command are ignored.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE: SendMessageA(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_KEYMENU:
        if (lParam == ' ')
            menus::ShowSystemMenu(windows::Root(hwnd));
        break;
    case SC_MOUSEMENU: menus::ShowSystemMenu(windows::Root(hwnd)); break;
    default: break; // moving, sizing, maximising and the screen saver are not the layer's
    }
    return 0;
}

} // namespace
} // namespace platform

using platform::Window;
namespace windows = platform::windows;

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = windows::Find(hwnd);
    // Messages for windows the layer does not know get 0.
    if (w == nullptr)
        return 0;
    switch (msg) {
    // Returning TRUE lets creation go on.
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return platform::OnSysCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window.
        if (wParam == VK_F4 && (lParam & (1 << 29)))
            SendMessageA(windows::Root(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCHAR:
        // Alt+Space sends the space as lParam, which is what OnSysCommand needs to open the system
        // menu.
        if (wParam == ' ' && (lParam & (1 << 29)))
            SendMessageA(windows::Root(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return 0;
    case WM_NCHITTEST: return windows::HitTest(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
        switch (wParam) {
        case HTSYSMENU: SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam); break;
        case HTCLOSE:
            if (platform::TrackBox(hwnd, HTCLOSE))
                SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
            break;
        default: break;
        }
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTSYSMENU)
            SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_NCACTIVATE:
        // The frame is redrawn only when the caption's active state actually changes.
        if (w->captionActive != (wParam != 0)) {
            w->captionActive = wParam != 0;
            windows::MarkFrameDirty(*w);
        }
        return TRUE;
    case WM_ACTIVATE:
        // The high word of wParam is non-zero for a minimised window, which then takes no focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        // A child window's parent decides first.
        if (w->parent != nullptr)
            if (LRESULT r = SendMessageA(w->parent, WM_MOUSEACTIVATE, wParam, lParam))
                return r;
        return MA_ACTIVATE;
    case WM_SETCURSOR: {
        // A parent answering TRUE has set the cursor itself. Over the client area the class cursor
        // is used; with none, FALSE leaves the cursor as it is.
        if (w->parent != nullptr && SendMessageA(w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        const WORD hit = LOWORD(lParam);
        if (hit == HTCLIENT) {
            if (w->cls->wc.hCursor == nullptr)
                return FALSE;
            SetCursor(w->cls->wc.hCursor);
            return TRUE;
        }
        SetCursor(platform::cursors::Arrow());
        return TRUE;
    }
    case WM_WINDOWPOSCHANGED: {
        const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (wp == nullptr)
            return 0;
        const RECT c = windows::ClientRectOnScreen(*w);
        // WM_SIZE carries the client width and height.
        if (!(wp->flags & SWP_NOSIZE))
            SendMessageA(hwnd, WM_SIZE, w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                         MAKELPARAM(c.right - c.left, c.bottom - c.top));
        // The window is looked up again, because a WM_SIZE handler may have destroyed it.
        if (!(wp->flags & SWP_NOMOVE) && windows::Find(hwnd)) {
            POINT origin{c.left, c.top};
            // A child reports its position in its parent's client coordinates; a top-level window
            // reports screen coordinates.
            if (w->parent != nullptr)
                ScreenToClient(w->parent, &origin);
            SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
        }
        return 0;
    }
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    // Validating stops WM_PAINT from being sent again for a window that draws nothing.
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0;
    case WM_ERASEBKGND: return platform::gdi::EraseWithClassBrush(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_SETTEXT: return windows::SetTextDefault(*w, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT: return windows::GetTextDefault(*w, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    default: return 0;
    }
}

int GetSystemMetrics(int index) {
    using namespace platform::metrics;
    switch (index) {
    case SM_CXSCREEN: return kScreenWidth;
    // The program centres its main window in the screen height plus a caption:
    // this height makes that the emulated screen, which the main window fills.
    case SM_CYSCREEN: return kScreenHeight - kCaptionHeight;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return kEdge;
    case SM_CXDOUBLECLK: return kDoubleClickWidth;
    case SM_CYDOUBLECLK: return kDoubleClickHeight;
    // Every other metric is 0.
    default: return 0;
    }
}
