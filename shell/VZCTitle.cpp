#include "shell/VZCTitle.h"

#include "platform/win.h"

#include <cstring>

namespace {

HWND g_MainWindow = nullptr;

} // namespace

void VZCTitle::EndBusy() {}

VZCWindowObject* VZCTitle::GetFirstWindow() { return nullptr; }

VZCTitle* GetTitle() { return nullptr; }

HWND GetMainWindow() { return g_MainWindow; }
void SetMainWindow(HWND hwnd) { g_MainWindow = hwnd; }

HINSTANCE GetResourceModule() { return GetModuleHandleA(nullptr); }

const VZCString& GetProgramDirectory() {
    static const VZCString directory = [] {
        char path[260] = {};
        GetModuleFileNameA(GetResourceModule(), path, sizeof path);
        char* slash = std::strrchr(path, '\\');
        if (slash != nullptr)
            slash[1] = 0;
        return VZCString(path);
    }();
    return directory;
}
