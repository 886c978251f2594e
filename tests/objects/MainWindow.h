// A bare main window for the object tests: the title's timers belong to it,
// so that objects can start and stop them.
#pragma once

#include "platform/win.h"
#include "shell/VZCTitle.h"

namespace objecttesting {

class MainWindow {
public:
    MainWindow() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        m_Hwnd = CreateWindowExA(0, kClass, "Main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
        SetMainWindow(m_Hwnd);
    }
    ~MainWindow() {
        SetMainWindow(nullptr);
        DestroyWindow(m_Hwnd);
        UnregisterClassA(kClass, GetModuleHandleA(nullptr));
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Get() const { return m_Hwnd; }

private:
    static constexpr const char* kClass = "ObjectTestMain";
    HWND m_Hwnd = nullptr;
};

} // namespace objecttesting
