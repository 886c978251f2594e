// The title object: the one central runtime object, reached through GetTitle,
// and the globals kept beside it.
//
// FIXME: the windows with their active, focus and capture windows, the busy
// state, the timer and wave routing and the title data file are here; opening
// the title, its pages, idle list, named cursors and media come with the
// title's own work. Until start-up makes one, no title exists.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCWindowObject.h"

#include <cstdint>

class VZCBinaryStream;
class VZCCaret;
class VZCDataStore;
class VZCDeferredActionQueue;
class VZCEntity;
class VZCTemplateSet;
class VZCUserState;
struct VZCMessageRecord;

class VZCTitle : public VZCComponent {
public:
    static constexpr int32_t kTimerCount = 15;

    VZCTitle();
    // Releases the capture and focus and removes every window first.
    ~VZCTitle() override;
    VZCTitle(const VZCTitle&) = delete;
    VZCTitle& operator=(const VZCTitle&) = delete;

    // ---- windows ----
    VZCWindowList& GetWindowList() { return m_Windows; }
    VZCWindowList& GetClosedWindowList() { return m_ClosedWindows; }
    VZCWindowList& GetOpenList() { return m_OpenWindows; }
    // The first window of the window list (the main window), or null.
    VZCWindowObject* GetFirstWindow();
    int32_t GetWindowCount() const { return m_Windows.Count(); }
    VZCBool HasWindow(VZCWindowObject* window) const { return m_Windows.Contains(window); }
    VZCBool ContainsWindow(VZCWindowObject* window) const { return HasWindow(window); }
    VZCWindowObject* FindWindowByHandle(HWND hwnd);
    VZCWindowObject* FindWindowByPageId(int32_t pageId);

    VZCWindowObject* GetActiveWindow() const { return m_ActiveWindow; }
    VZCWindowObject* SetActiveWindow(VZCWindowObject* window);
    VZCWindowObject* GetPreviousActiveWindow() const { return m_PreviousActive; }
    void SetPreviousActiveWindow(VZCWindowObject* window) { m_PreviousActive = window; }
    VZCWindowObject* GetFocusWindow() const { return m_FocusWindow; }
    VZCWindowObject* SetFocusWindow(VZCWindowObject* window);
    // Stores the saved focus window and answers the previous one.
    VZCWindowObject* SaveFocusWindow(VZCWindowObject* window);
    VZCWindowObject* GetSavedFocusWindow() const { return m_SavedFocus; }
    VZCWindowObject* GetCaptureObject() const { return m_CaptureObject; }
    void SetCaptureObject(VZCWindowObject* window) { m_CaptureObject = window; }
    // ReleaseCapture; the capture object, when there is one, loses its panel
    // capture and is forgotten.
    void ReleaseCaptureObject();
    // A window object leaves: every link to it is cleared.
    void ForgetWindow(VZCWindowObject* window);

    // SM_CYCAPTION when the first window has a caption, else 0.
    int32_t GetCaptionHeight();
    // The cursor in client coordinates of the window under it.
    VZCPoint GetCursorClientPos();
    VZCPoint GetLastMousePoint() const { return m_LastMousePoint; }
    void SetLastMousePoint(const VZCPoint& point) { m_LastMousePoint = point; }

    VZCBool IsClosingWindows() const { return m_ClosingWindows; }
    void BeginClosingWindows() { m_ClosingWindows = 1; }
    void EndClosingWindows() { m_ClosingWindows = 0; }
    VZCBool IsPageChanging() const { return m_PageChanging; }
    void BeginPageChange() { m_PageChanging = 1; }
    void EndPageChange() { m_PageChanging = 0; }
    VZCBool IsVideoPlaying() const { return m_VideoFlag; }
    void SetVideoFlag() { m_VideoFlag = 1; }
    void ClearVideoFlag() { m_VideoFlag = 0; }
    // Every panel of every open window is refreshed.
    void RefreshPanels();

    // ---- timers and wave-out completion ----
    VZCBool StartTimer(VZCEntity* target, int32_t* timerId, int32_t period);
    VZCBool StopTimer(VZCEntity* target, int32_t timerId);
    VZCBool StopTimerSlot(int32_t timerId);
    void OnTimer(VZCMessageRecord* message);
    VZCBool SetWaveNotifyTarget(VZCEntity* target);
    VZCBool ClearWaveNotifyTarget(VZCEntity* target);
    void OnWaveDone(VZCMessageRecord* message);

    // ---- busy state ----
    void BeginBusy();
    // Ends the simple busy state.
    void EndBusy();
    VZCBool IsBusy() const { return m_BusyCount != 0; }
    int32_t PushBusy();
    int32_t PopBusy();
    void SetBusyCount(int32_t count);
    int32_t GetBusyCount() const { return m_BusyCount; }
    uint32_t GetBusyStartTick() const { return m_BusyStart; }
    uint32_t GetBusyEndTick() const { return m_BusyEnd; }
    void SetBusyStartTick(uint32_t tick) { m_BusyStart = tick; }
    void SetBusyEndTick(uint32_t tick) { m_BusyEnd = tick; }
    // Lets the window under the cursor choose the cursor (not while busy).
    void RefreshCursor();
    // Selects the title's default named cursor.
    void SelectDefaultCursor();
    // Asks the main window for one refresh (WM_USER+1), carrying out a waiting one first.
    void PostRefresh(intptr_t lParam);

    // ---- owned parts ----
    // The user-state object given to the title at start-up, or null.
    VZCUserState* GetUserState() const { return m_UserState; }
    VZCCaret* GetCaret() const { return m_Caret; }
    void SetCaret(VZCCaret* caret);
    VZCDeferredActionQueue* GetActionQueue() const { return m_ActionQueue; }
    // The title takes the user state and deletes it when it closes.
    void SetUserState(VZCUserState* userState);

    // ---- the title data file ----
    // While set, the string table's entries are the string pool's.
    void SetPooledStrings(VZCBool on) { m_PooledStrings = on; }
    VZCBool HasPooledStrings() const { return m_PooledStrings; }
    // Opens and reads the title data file beside the program; 0 when the
    // title cannot open (the reader has shown why).
    VZCBool LoadTitleData();
    // The data-area stream at record n, or null (see VZCTitleData::SeekRecord).
    VZCBinaryStream* SeekRecord(int32_t n);
    // Entry n (0-based) of the string table: with pooled strings, pool entry n.
    VZCStringView GetPooledString(int32_t n);
    // The string table's entry for the text, which is added when absent.
    VZCStringView InternString(const char* text);
    // The page-template set, null until the title data file is read.
    VZCTemplateSet* GetTemplateSet() const { return m_TitleData.GetTemplateSet(); }
    VZCTitleData& GetTitleData() { return m_TitleData; }

    // ---- the data store that media and pictures come from (stays its opener's) ----
    VZCDataStore* GetStore() const { return m_Store; }
    void SetStore(VZCDataStore* store) { m_Store = store; }

private:
    struct TimerSlot {
        VZCEntity* m_Target = nullptr;
        int16_t m_InUse = 0;
        int16_t m_TimerSet = 0;
    };

    VZCWindowList m_Windows{1};
    VZCWindowList m_ClosedWindows{0};
    VZCWindowList m_OpenWindows{0};
    VZCWindowObject* m_CaptureObject = nullptr;
    VZCWindowObject* m_ActiveWindow = nullptr;
    VZCWindowObject* m_PreviousActive = nullptr;
    VZCUserState* m_UserState = nullptr;
    VZCWindowObject* m_FocusWindow = nullptr;
    VZCWindowObject* m_SavedFocus = nullptr;
    TimerSlot m_Timers[kTimerCount];
    VZCEntity* m_WaveNotifyTarget = nullptr;
    VZCPoint m_LastMousePoint;
    VZCBool m_ClosingWindows = 0;
    VZCBool m_PageChanging = 0;
    VZCBool m_VideoFlag = 0;
    uint32_t m_BusyEnd = 0;
    uint32_t m_BusyStart = 0;
    int32_t m_BusyCount = 0;
    VZCCaret* m_Caret = nullptr;
    VZCDeferredActionQueue* m_ActionQueue = nullptr;
    VZCBool m_PooledStrings = 0;
    VZCTitleData m_TitleData;
    VZCDataStore* m_Store = nullptr;
};

// The running title, or null while there is none.
VZCTitle* GetTitle();
// Start-up makes its title the running one; null when it is gone.
void SetTitle(VZCTitle* title);

// The main window's handle, null until the title has made it.
HWND GetMainWindow();
void SetMainWindow(HWND hwnd);
// The splash window's handle, null when none is shown.
HWND GetSplashWindow();
void SetSplashWindow(HWND hwnd);
// The module every resource is loaded from: the program's instance.
HINSTANCE GetResourceModule();
// The folder of the program file, with its trailing backslash ("C:\").
const VZCString& GetProgramDirectory();

// ---- media kept beside the title ----
// Stops (and, forced, unloads) the shared media; nonzero when something stopped.
VZCBool StopAllMedia(VZCBool force);
VZCBool StopPlayingMedia();
VZCBool IsAnyMediaPlaying();

// ---- display: the palettes, the version probe and the transparent index ----
// The palette that images are made with, and the title palette that canvases
// select; SetCurrentPalette with makeTitle nonzero makes it both. Null until set.
HPALETTE GetCurrentPalette();
HPALETTE GetTitlePalette();
void SetCurrentPalette(HPALETTE palette, VZCBool makeTitle);
// The operating system's platform id, 3000 when the version cannot be read;
// probed once, on first use.
int32_t GetOSPlatform();
// Nonzero when the version probe succeeded.
VZCBool IsVersionKnown();
// The display value of the title's templates, whose low byte is the palette
// index that transparent copies leave out; 255 until templates are loaded.
int32_t GetDrawMode();
