#include "shell/VZCTitle.h"

#include "foundation/ErrorReporter.h"
#include "objects/VZCCaret.h"
#include "pages/Factories.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "shell/VZCUserState.h"
#include "platform/win.h"
#include "shell/VZCMessageRecord.h"

#include <cstring>

namespace {

HWND g_MainWindow = nullptr;
HWND g_SplashWindow = nullptr;
VZCTitle* g_Title = nullptr;

} // namespace

VZCTitle::VZCTitle() = default;

VZCTitle::~VZCTitle() {
    ReleaseCaptureObject();
    m_FocusWindow = nullptr;
    m_SavedFocus = nullptr;
    m_ClosedWindows.RemoveAll();
    m_OpenWindows.RemoveAll();
    m_Windows.RemoveAll();
    delete m_Caret;
    m_Caret = nullptr;
    m_TitleData.Close();
    delete m_UserState;
    m_UserState = nullptr;
    if (g_Title == this)
        g_Title = nullptr;
}

VZCWindowObject* VZCTitle::GetFirstWindow() { return m_Windows.First(); }

VZCWindowObject* VZCTitle::FindWindowByHandle(HWND hwnd) {
    for (VZCWindowObject* window = m_Windows.First(); window != nullptr; window = m_Windows.Next(window))
        if (window->GetHwnd() == hwnd)
            return window;
    return nullptr;
}

VZCWindowObject* VZCTitle::FindWindowByPageId(int32_t pageId) {
    for (VZCWindowObject* window = m_Windows.First(); window != nullptr; window = m_Windows.Next(window))
        if (window->GetPage() != nullptr && window->GetPageId() == pageId)
            return window;
    return nullptr;
}

VZCWindowObject* VZCTitle::SetActiveWindow(VZCWindowObject* window) {
    VZCWindowObject* previous = m_ActiveWindow;
    m_ActiveWindow = window;
    return previous;
}

VZCWindowObject* VZCTitle::SetFocusWindow(VZCWindowObject* window) {
    VZCWindowObject* previous = m_FocusWindow;
    if (window != previous)
        m_FocusWindow = window;
    return previous;
}

VZCWindowObject* VZCTitle::SaveFocusWindow(VZCWindowObject* window) {
    VZCWindowObject* previous = m_SavedFocus;
    m_SavedFocus = window;
    return previous;
}

void VZCTitle::ReleaseCaptureObject() {
    ReleaseCapture();
    VZCWindowObject* capture = m_CaptureObject;
    m_CaptureObject = nullptr;
    if (capture != nullptr)
        capture->ReleaseCapturePanel();
}

void VZCTitle::ForgetWindow(VZCWindowObject* window) {
    if (window == nullptr)
        return;
    if (m_CaptureObject == window)
        m_CaptureObject = nullptr;
    if (m_ActiveWindow == window)
        m_ActiveWindow = nullptr;
    if (m_PreviousActive == window)
        m_PreviousActive = nullptr;
    if (m_FocusWindow == window)
        m_FocusWindow = nullptr;
    if (m_SavedFocus == window)
        m_SavedFocus = nullptr;
    m_ClosedWindows.Remove(window);
    m_OpenWindows.Remove(window);
}

int32_t VZCTitle::GetCaptionHeight() {
    VZCWindowObject* first = GetFirstWindow();
    if (first == nullptr || first->GetHwnd() == nullptr)
        return 0;
    const LONG_PTR style = GetWindowLongPtrA(first->GetHwnd(), GWL_STYLE);
    return (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
}

VZCPoint VZCTitle::GetCursorClientPos() {
    POINT point{};
    GetCursorPos(&point);
    HWND under = WindowFromPoint(point);
    if (under != nullptr)
        ScreenToClient(under, &point);
    return VZCPoint(static_cast<int16_t>(point.x), static_cast<int16_t>(point.y));
}

void VZCTitle::RefreshPanels() {
    for (VZCWindowObject* window = m_Windows.First(); window != nullptr; window = m_Windows.Next(window)) {
        VZCPage* page = window->GetPage();
        if (page == nullptr)
            continue;
        for (VZCPanel* panel = page->m_Panels.First(); panel != nullptr; panel = page->m_Panels.Next(panel))
            panel->Refresh();
    }
}

// ---- timers ----

VZCBool VZCTitle::StartTimer(VZCEntity* target, int32_t* timerId, int32_t period) {
    for (int32_t id = 0; id < kTimerCount; ++id) {
        TimerSlot& slot = m_Timers[id];
        if (slot.m_InUse)
            continue;
        if (period == 0)
            period = 100;
        const UINT_PTR set = SetTimer(GetMainWindow(), static_cast<UINT_PTR>(id), static_cast<UINT>(period), nullptr);
        if ((set & 0xFFFF) == 0) {
            ReportMessage(1019);
            return 0;
        }
        slot.m_Target = target;
        slot.m_InUse = 1;
        slot.m_TimerSet = 1;
        if (timerId != nullptr)
            *timerId = id;
        return 1;
    }
    return 0;
}

VZCBool VZCTitle::StopTimer(VZCEntity* target, int32_t timerId) {
    if (timerId != -1) {
        if (timerId < 0 || timerId >= kTimerCount || !m_Timers[timerId].m_InUse ||
            m_Timers[timerId].m_Target != target)
            return 0;
        return StopTimerSlot(timerId);
    }
    VZCBool stopped = 0;
    for (int32_t id = 0; id < kTimerCount; ++id)
        if (m_Timers[id].m_InUse && m_Timers[id].m_Target == target)
            stopped = StopTimerSlot(id) || stopped;
    return stopped;
}

VZCBool VZCTitle::StopTimerSlot(int32_t timerId) {
    if (timerId < 0 || timerId >= kTimerCount)
        return 0;
    TimerSlot& slot = m_Timers[timerId];
    if (slot.m_TimerSet && (KillTimer(GetMainWindow(), static_cast<UINT_PTR>(timerId)) & 0xFFFF) == 0) {
        OhNoItsAnError(1025);
        return 0;
    }
    slot = TimerSlot{};
    return 1;
}

void VZCTitle::OnTimer(VZCMessageRecord* message) {
    if (message == nullptr)
        return;
    const int32_t id = message->m_WParam;
    if (id >= kTimerCount)
        return;
    TimerSlot& slot = m_Timers[id];
    if (slot.m_InUse && slot.m_Target != nullptr)
        slot.m_Target->HandleMessage(message);
}

VZCBool VZCTitle::SetWaveNotifyTarget(VZCEntity* target) {
    m_WaveNotifyTarget = target;
    return 1;
}

VZCBool VZCTitle::ClearWaveNotifyTarget(VZCEntity* target) {
    if (target != nullptr && target != m_WaveNotifyTarget)
        return 0;
    m_WaveNotifyTarget = nullptr;
    return 1;
}

// FIXME: the ambient-sound controller is asked first once it is reachable
// from the title.
void VZCTitle::OnWaveDone(VZCMessageRecord* message) {
    if (m_WaveNotifyTarget != nullptr)
        m_WaveNotifyTarget->HandleMessage(message);
}

// ---- busy state ----
// FIXME: the wait cursor ("Watch") comes with the named cursors.

void VZCTitle::BeginBusy() {
    m_BusyStart = GetTickCount();
    m_BusyCount |= 1;
}

void VZCTitle::EndBusy() {
    const int32_t before = m_BusyCount;
    m_BusyCount &= ~1;
    if (m_BusyCount != 0)
        return;
    if (before != 0)
        m_BusyEnd = GetTickCount();
    RefreshCursor();
}

int32_t VZCTitle::PushBusy() {
    if (m_BusyCount == 0)
        m_BusyStart = GetTickCount();
    m_BusyCount += 2;
    return m_BusyCount;
}

int32_t VZCTitle::PopBusy() {
    if (m_BusyCount > 0)
        --m_BusyCount;
    if (m_BusyCount > 0)
        --m_BusyCount;
    if (m_BusyCount == 0) {
        m_BusyEnd = GetTickCount();
        RefreshCursor();
    }
    return m_BusyCount;
}

void VZCTitle::SetBusyCount(int32_t count) {
    const int32_t before = m_BusyCount;
    if (before == 0 && count != 0)
        m_BusyStart = GetTickCount();
    m_BusyCount = count;
    if (before != 0 && count == 0) {
        m_BusyEnd = GetTickCount();
        RefreshCursor();
    }
}

void VZCTitle::RefreshCursor() {
    if (IsBusy())
        return;
    POINT point{};
    GetCursorPos(&point);
    HWND under = WindowFromPoint(point);
    if (under == nullptr)
        return;
    ScreenToClient(under, &point);
    VZCWindowObject* window = FindWindowByHandle(under);
    if (window != nullptr)
        window->OnMouseMove(VZCPoint(static_cast<int16_t>(point.x), static_cast<int16_t>(point.y)));
}

// FIXME: the named cursors come with their own work; until then the arrow.
void VZCTitle::SelectDefaultCursor() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }

void VZCTitle::PostRefresh(intptr_t lParam) {
    MSG waiting{};
    if (PeekMessageA(&waiting, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE)) {
        TranslateMessage(&waiting);
        DispatchMessageA(&waiting);
    }
    PostMessageA(GetMainWindow(), WM_USER + 1, 0, lParam);
}

void VZCTitle::SetCaret(VZCCaret* caret) {
    if (caret == m_Caret)
        return;
    delete m_Caret;
    m_Caret = caret;
}

void VZCTitle::SetUserState(VZCUserState* userState) {
    if (userState != m_UserState)
        delete m_UserState;
    m_UserState = userState;
}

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
HWND GetSplashWindow() { return g_SplashWindow; }
void SetSplashWindow(HWND hwnd) { g_SplashWindow = hwnd; }

// FIXME: the shared media players come with the media clips; until then
// nothing plays and nothing stops.
VZCBool StopAllMedia(VZCBool) {
    VZCTitle* title = GetTitle();
    if (title != nullptr)
        title->ClearWaveNotifyTarget(nullptr);
    return 0;
}
VZCBool StopPlayingMedia() { return 0; }
VZCBool IsAnyMediaPlaying() { return 0; }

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

// ---- the deferred action queue ----
// FIXME: the queue comes with the deferred action queue; until then nothing
// is queued, and invoking an action fails without leaving anything behind.
VZCBool VZCTitle::QueueAction(VZCAction*) { return 0; }
void VZCTitle::PostActionQueue() {}
int32_t VZCTitle::CountPendingActions() { return -1; }
void VZCTitle::RunActionQueue() {}
VZCBool VZCTitle::PushAction(VZCAction*) { return 0; }

// ---- pages ----
VZCPanel* VZCTitle::MakePanel(VZCPanelTypeId type) {
    VZCPanel* panel = CreatePanel(type);
    if (panel == nullptr)
        OhNoItsAnError(1048, type.Value());
    return panel;
}
