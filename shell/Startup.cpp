#include "shell/Startup.h"

#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "shell/WindowClasses.h"

#include <new>

namespace {

VZCTitle* g_StartedTitle = nullptr;

} // namespace

// FIXME: until the title opens its data file and pages, start-up registers
// the window classes, makes a title with an empty main window of the title's
// size, centred on the screen, with the About box in its system menu.
VZCBool InitialiseEngine(const VZCStartupArgs& args) {
    if (!RegisterWindowClasses(args))
        return 0;
    g_StartedTitle = new (std::nothrow) VZCTitle();
    if (g_StartedTitle == nullptr) {
        UnregisterWindowClasses();
        return 0;
    }
    SetTitle(g_StartedTitle);
    char caption[512];
    if (LoadStringA(args.instance, 1200, caption, sizeof caption) == 0)
        caption[0] = 0;
    constexpr int kWidth = 644, kHeight = 484;
    HWND hwnd = CreateTitleMainWindow(caption, kWidth, kHeight);
    VZCWindowObject* main = hwnd != nullptr ? new (std::nothrow) VZCWindowObject() : nullptr;
    if (main == nullptr) {
        if (hwnd != nullptr)
            DestroyWindow(hwnd);
        ShutdownTitle();
        return 0;
    }
    main->SetHwnd(hwnd);
    main->SetOwnsWindow(1);
    g_StartedTitle->GetWindowList().Append(main);
    SetMainWindow(hwnd);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) + GetSystemMetrics(SM_CYCAPTION) - kHeight) / 2;
    MoveWindow(hwnd, x, y, kWidth, kHeight, FALSE);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    // The About box's entry in the system menu.
    char about[64];
    if (LoadStringA(args.instance, 3012, about, sizeof about) == 0)
        about[0] = 0;
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 1904, about);
    return 1;
}

void ShutdownTitle() {
    HWND main = GetMainWindow();
    if (g_StartedTitle != nullptr) {
        VZCTitle* title = g_StartedTitle;
        g_StartedTitle = nullptr;
        SetTitle(title);
        delete title;
        SetTitle(nullptr);
    }
    if (main != nullptr && IsWindow(main))
        DestroyWindow(main);
    SetMainWindow(nullptr);
    UnregisterWindowClasses();
}

VZCBool RunIdlePass(int32_t count) {
    VZCTitle* title = GetTitle();
    return title != nullptr ? title->OnIdle(count) : 0;
}
