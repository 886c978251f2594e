#include "shell/WindowClasses.h"

#include "platform/win.h"
#include "shell/AboutBox.h"

namespace {

// FIXME: the main window procedure with its routing of timers, wave-out
// completions, palette and internal messages comes with the window objects;
// until then the main window opens the About box from its system menu and
// ends the program when it goes.
LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    if (msg == WM_SYSCOMMAND && wParam == 1904) {
        ShowAboutBox(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK VideoWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

VZCBool RegisterWindowClasses() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MainWindowProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = "VZOrvik";
    if (!RegisterClassA(&wc))
        return 0;
    wc.lpfnWndProc = VideoWindowProc;
    wc.lpszClassName = "Video";
    if (!RegisterClassA(&wc)) {
        UnregisterClassA("VZOrvik", nullptr);
        return 0;
    }
    return 1;
}

void UnregisterWindowClasses() {
    UnregisterClassA("VZOrvik", nullptr);
    UnregisterClassA("Video", nullptr);
}
