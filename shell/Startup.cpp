#include "shell/Startup.h"

#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/WindowClasses.h"

namespace {

HWND g_MainWindow = nullptr;

} // namespace

// FIXME: until the title object and the whole start-up chain exist, start-up
// registers the window classes and shows an empty main window of the title's
// size, centred on the screen, with the About box in its system menu.
VZCBool InitialiseEngine(const VZCStartupArgs& args) {
    if (!RegisterWindowClasses())
        return 0;
    char caption[512];
    if (LoadStringA(args.instance, 1200, caption, sizeof caption) == 0)
        caption[0] = 0;
    constexpr int kWidth = 644, kHeight = 484;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) + GetSystemMetrics(SM_CYCAPTION) - kHeight) / 2;
    g_MainWindow = CreateWindowExA(0, "VZOrvik", caption, 0x02CA0000, x, y, kWidth, kHeight, nullptr, nullptr,
                                   args.instance, nullptr);
    if (g_MainWindow == nullptr)
        return 0;
    SetMainWindow(g_MainWindow);
    ShowWindow(g_MainWindow, SW_SHOW);
    UpdateWindow(g_MainWindow);
    // The About box's entry in the system menu.
    char about[64];
    if (LoadStringA(args.instance, 3012, about, sizeof about) == 0)
        about[0] = 0;
    HMENU menu = GetSystemMenu(g_MainWindow, FALSE);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 1904, about);
    return 1;
}

void ShutdownTitle() {
    if (IsWindow(g_MainWindow))
        DestroyWindow(g_MainWindow);
    g_MainWindow = nullptr;
    SetMainWindow(nullptr);
    UnregisterWindowClasses();
}

VZCBool RunIdlePass(int32_t) { return 0; }
