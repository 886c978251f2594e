#include "shell/AboutBox.h"

#include "foundation/TitleGlobals.h"
#include "platform/win.h"
#include "shell/VersionInfo.h"

namespace {

// The face colour's brush of the open About box.
HBRUSH g_FaceBrush = nullptr;

} // namespace

void CenterOverMainWindow(HWND window) {
    HWND main = GetMainWindow();
    RECT outer, inner;
    if (main == nullptr || !GetWindowRect(main, &outer) || !GetWindowRect(window, &inner))
        return;
    const int width = inner.right - inner.left, height = inner.bottom - inner.top;
    const int x = outer.left + ((outer.right - outer.left) - width) / 2;
    const int y = outer.top + ((outer.bottom - outer.top) - height) / 2;
    MoveWindow(window, x, y, width, height, FALSE);
}

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        // The template centres the box on the screen. When the main window's
        // placement cannot be read, it goes over the main window instead; a
        // minimised main window is brought back to its middle.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        if (!GetWindowPlacement(GetMainWindow(), &placement))
            CenterOverMainWindow(dialog);
        else if (placement.showCmd == SW_SHOWMINIMIZED)
            CenterOverMainWindow(GetMainWindow());
        {
            VersionInfoScope version;
            FillAboutText(dialog);
        }
        if (g_FaceBrush == nullptr)
            g_FaceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        return 1;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
            return 1;
        }
        return 0;
    case WM_CTLCOLOR: {
        const WORD kind = HIWORD(lParam);
        if (kind != 3 && kind != 4 && kind != 6)
            return 0;
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<INT_PTR>(g_FaceBrush);
    }
    case WM_DESTROY:
        if (g_FaceBrush != nullptr)
            DeleteObject(g_FaceBrush);
        g_FaceBrush = nullptr;
        return 0;
    default: return 0;
    }
}

INT_PTR ShowAboutBox(HWND owner) {
    return DialogBoxParamA(GetResourceModule(), MAKEINTRESOURCEA(3011), owner, AboutDlgProc, 0);
}
