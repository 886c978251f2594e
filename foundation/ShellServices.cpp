#include "foundation/ShellServices.h"

namespace {

// The shell before start-up: settings at their defaults, no title, no window.
class NoShell final : public ShellServices {
public:
    VZCBool HasMainStarted() override { return 0; }
    VZCBool IsDeveloperMode() override { return 0; }
    VZCBool IsLoggingErrors() override { return 0; }
    const VZCString& GetLogFilePath() override { return m_NoPath; }
    VZCBool HasTitle() override { return 0; }
    void EndTitleBusy() override {}
    VZCBool GetMessageCaption(VZCString&) override { return 0; }
    HWND GetMessageOwner() override { return nullptr; }
    int32_t OnLowMemory() override { return 0; }
    void DestroySplashWindow() override {}
    HWND GetMainWindow() override { return nullptr; }
    HPALETTE GetTitlePalette() override { return nullptr; }

private:
    VZCString m_NoPath;
};

ShellServices* g_Services = nullptr;

} // namespace

ShellServices* GetShellServices() {
    static NoShell none;
    return g_Services != nullptr ? g_Services : &none;
}

void SetShellServices(ShellServices* services) { g_Services = services; }
