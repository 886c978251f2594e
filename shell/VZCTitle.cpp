#include "shell/VZCTitle.h"

#include "pages/VZCTemplateSet.h"
#include "platform/win.h"
#include "shell/VZCUserState.h"

#include <cstring>

namespace {

HWND g_MainWindow = nullptr;
VZCTitle* g_Title = nullptr;

} // namespace

VZCTitle::~VZCTitle() {
    m_TitleData.Close();
    delete m_UserState;
    if (g_Title == this)
        g_Title = nullptr;
}

void VZCTitle::EndBusy() {}

void VZCTitle::SetUserState(VZCUserState* userState) {
    if (userState != m_UserState)
        delete m_UserState;
    m_UserState = userState;
}

VZCWindowObject* VZCTitle::GetFirstWindow() { return nullptr; }

VZCBool VZCTitle::LoadTitleData() {
    VZCString path;
    BuildTitleDataPath(path);
    return m_TitleData.Load(path.Text(), m_UserState, m_PooledStrings);
}

VZCBinaryStream* VZCTitle::SeekRecord(int32_t n) { return m_TitleData.SeekRecord(n); }

VZCStringView VZCTitle::GetPooledString(int32_t n) { return m_TitleData.GetPooledString(n); }

VZCStringView VZCTitle::InternString(const char* text) { return m_TitleData.InternString(text); }

VZCTitle* GetTitle() { return g_Title; }
void SetTitle(VZCTitle* title) { g_Title = title; }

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

namespace {

HPALETTE g_CurrentPalette = nullptr;
HPALETTE g_TitlePalette = nullptr;

struct VersionProbe {
    int32_t platform = 3000;
    VZCBool known = 0;
    VersionProbe() {
        OSVERSIONINFOA info{};
        info.dwOSVersionInfoSize = sizeof info;
        if (GetVersionExA(&info)) {
            platform = static_cast<int32_t>(info.dwPlatformId);
            known = 1;
        }
    }
};

const VersionProbe& Probe() {
    static const VersionProbe probe;
    return probe;
}

} // namespace

HPALETTE GetCurrentPalette() { return g_CurrentPalette; }
HPALETTE GetTitlePalette() { return g_TitlePalette; }

void SetCurrentPalette(HPALETTE palette, VZCBool makeTitle) {
    g_CurrentPalette = palette;
    if (makeTitle)
        g_TitlePalette = palette;
}

int32_t GetOSPlatform() { return Probe().platform; }
VZCBool IsVersionKnown() { return Probe().known; }

int32_t GetDrawMode() {
    const VZCTitle* title = GetTitle();
    const VZCTemplateSet* set = title != nullptr ? title->GetTemplateSet() : nullptr;
    return set != nullptr ? static_cast<uint16_t>(set->m_DrawMode) : 255;
}
