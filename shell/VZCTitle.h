// The title object: the one central runtime object, reached through GetTitle,
// and the globals kept beside it: the windows with their active, focus and
// capture windows, the timers, the idle list, the busy state with the named
// cursors, the title data file, the user state, the shared media players;
// it opens the title and shows its pages.
#pragma once

#include "foundation/TitleGlobals.h"
#include "foundation/VZCComponent.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"
#include "platform/comdlg.h"
#include "platform/types.h"
#include "shell/VZCCursorList.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCWindowObject.h"

#include <cstdint>

class VZCAction;
class VZCBinaryStream;
class VZCCaret;
class VZCDataStore;
class VZCDeferredActionQueue;
class VZCEntity;
class VZCMediaClipBase;
class VZCMediaClipList;
class VZCPageBase;
class VZCPanel;
class VZCPanelDefinition;
class VZCTemplateSet;
class VZCUserState;
class VZCVisitTables;
class PanelList;
struct VZCMessageRecord;

// One of the title's timers: the object told of its ticks, and whether the
// slot is taken and KillTimer is owed.
class VZCTimerSlot : public VZCObject {
public:
    VZCEntity* m_Target = nullptr;
    int16_t m_InUse = 0;
    int16_t m_TimerSet = 0;
};

class VZCTitle : public VZCComponent {
public:
    static constexpr int32_t kTimerCount = 15;

    VZCTitle();
    // Removes every window first, while the user state and the rest still
    // exist for the windows' own destructors; then the rest.
    ~VZCTitle() override;
    VZCTitle(const VZCTitle&) = delete;
    VZCTitle& operator=(const VZCTitle&) = delete;

    // Opens the title: palette, named cursors, caret, main window, splash,
    // developer store, title data file, first page. 0 when it cannot open;
    // the caller then deletes the title, which undoes what was done. A start
    // page that does not open is named by its id (message 1039).
    VZCBool Open();
    // The 1-based start page of the template set's start-page list.
    void SetStartPage(int32_t startPage) { m_StartPage = startPage; }
    int32_t GetStartPage() const { return m_StartPage; }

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
    // Where the next page window opens.
    void SetPagePosition(const VZCPoint& point) { m_PagePosition = point; }
    VZCPoint GetPagePosition() const { return m_PagePosition; }

    VZCBool IsClosingWindows() const { return m_ClosingWindows; }
    void BeginClosingWindows() { m_ClosingWindows = 1; }
    void EndClosingWindows() { m_ClosingWindows = 0; }
    VZCBool IsPageChanging() const { return m_PageChanging; }
    // Sets the page-change flag and shows the wait cursor.
    void BeginPageChange();
    void EndPageChange() { m_PageChanging = 0; }
    // Raised while an action's media clip plays through its playback controller.
    void RaiseMediaBusy() { ++m_MediaBusy; }
    void ClearMediaBusy() { m_MediaBusy = 0; }
    int32_t GetMediaBusy() const { return m_MediaBusy; }
    // Set while a movie clip plays.
    VZCBool IsVideoPlaying() const { return m_VideoFlag; }
    void SetVideoFlag() { m_VideoFlag = 1; }
    void ClearVideoFlag() { m_VideoFlag = 0; }
    // The zoom flag, which also keeps sounds that honour it quiet.
    VZCBool IsZoomed() const { return m_Zoomed; }
    void SetSoundOff() { m_Zoomed = 1; }
    void ClearSoundOff() { m_Zoomed = 0; }
    // Screen effects are suppressed while set (TransitionRunning answers it).
    VZCBool AreEffectsSuppressed() const { return m_EffectsOff; }
    void SuppressEffects() { m_EffectsOff = 1; }
    void AllowEffects() { m_EffectsOff = 0; }
    // Raised and lowered around the closing of child windows.
    int32_t GetCloseCount() const { return m_CloseCount; }
    void RaiseCloseCount() { ++m_CloseCount; }
    void LowerCloseCount() {
        if (m_CloseCount > 0)
            --m_CloseCount;
    }
    // The page-set history's step count and entry.
    int16_t GetPageSetCount() const { return static_cast<int16_t>(m_PageSetCount); }
    void SetPageSetCount(int32_t count) { m_PageSetCount = count; }
    void DecrementPageSetCount() {
        if (m_PageSetCount > 0)
            --m_PageSetCount;
    }
    void SetPageSetCursor(void* entry) { m_PageSetEntry = entry; }
    void* GetPageSetCursor() const { return m_PageSetEntry; }
    // Every panel of every open window is refreshed.
    void RefreshPanels();

    // ---- pages ----
    // Opens the page: with reuse, one already shown counts as opened; a
    // second page of a single-window template opens nothing. 0 on failure
    // (busy state ended), after the page is named by its id (message 1039).
    VZCBool OpenPage(int32_t pageId, int32_t value, VZCBool reuse);
    // Gives the page its template's panels and a page window, links it and
    // shows it. On failure the page (and any window made) is deleted.
    VZCBool ShowPage(VZCPageBase* page);
    // Makes and reads the panel of the definition into the list; 0 when it
    // cannot be made or read.
    VZCBool LoadPanel(VZCPageBase* page, VZCPanelDefinition* definition, PanelList& panels);
    // The panel class of the type, or null (message 1048 logged).
    VZCPanel* MakePanel(VZCPanelTypeId type);
    // The page window of the page's type, or null (message 1014 logged).
    VZCWindowObject* MakePageWindow(VZCPageBase* page);
    // Goes to the page as its type asks, at once: a base page replaces the
    // page shown (CHANGEPAGE with the value as its transition), any other
    // opens in a window of its own (OPENPAGE with the value as its opening
    // effect). 0, with the busy state ended, when the page does not load
    // (named by its id, message 1039); else what the page action answers.
    VZCBool OpenPageInPlace(int32_t pageId, int32_t value);

    // ---- timers, idle list and wave-out completion ----
    // The lowest free of the 15 slots; a period of 0 is 100 ms. 0 when every
    // slot is taken or the timer cannot be set (message 1019 shown).
    VZCBool StartTimer(VZCEntity* target, int32_t* timerId, int32_t period);
    // Stops the target's timer with the id, or, with -1, every timer of the target.
    VZCBool StopTimer(VZCEntity* target, int32_t timerId);
    VZCBool StopTimerSlot(int32_t timerId);
    void OnTimer(VZCMessageRecord* message);
    // The target of a timer slot, or null when the slot is free.
    VZCEntity* GetTimerTarget(int32_t timerId) const;
    void AddIdleClient(VZCEntity* client);
    void RemoveIdleClient(VZCEntity* client);
    VZCBool HasIdleClient(VZCEntity* client) const;
    // The idle pass: every client in order until 500 ms are spent; nothing
    // while the main window is disabled. Nonzero when a client asks for more.
    VZCBool OnIdle(int32_t count);
    // An object goes away: its timers are stopped, and it leaves the idle
    // list and the wave-out notification.
    void ForgetEntity(VZCEntity* entity);
    VZCBool SetWaveNotifyTarget(VZCEntity* target);
    VZCBool ClearWaveNotifyTarget(VZCEntity* target);
    void OnWaveDone(VZCMessageRecord* message);

    // ---- busy state and cursors ----
    // Shows the wait cursor and sets the simple busy state.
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
    // Selects the named cursor, unless busy.
    void SetCursorByName(const VZCStringView& name);
    // Selects the title's default named cursor ("Arrow").
    void SelectDefaultCursor() { SetCursorByName("Arrow"); }
    VZCCursorList& GetCursorList() { return m_Cursors; }
    // Asks the main window for one refresh (WM_USER+1), carrying out a waiting one first.
    void PostRefresh(intptr_t lParam);
    // Carries out the refreshes that wait in the queue while the window's is
    // among them; 0 when the window has no live window handle or leaves the
    // title meanwhile.
    VZCBool PumpWindowMessages(VZCWindowObject* window);

    // The shadow table: the palette remap table, built on first need; null
    // while there is no palette to build it from.
    const uint16_t* GetShadowTable();
    // Builds the palette remap table from the current palette: for each
    // palette index, the index of its dimmed grey (no lighter than 170). 0
    // without a current palette.
    VZCBool BuildPaletteRemap();
    // The remap table of a hotspot's highlight mode (1 to 4: a yellow wash, a
    // cyan tone, grey, dimmed grey), built from the current palette on first
    // need; null for another mode or without a palette.
    const uint16_t* GetHighlightTable(int32_t mode);

    // ---- printing ----
    // The printer chosen by printer set-up (its mode and names blocks are the
    // title's) and the flags of the last print dialog.
    PRINTDLGA& GetPrintSetup() { return m_PrintSetup; }
    // Back to no printer chosen: the blocks are freed.
    void ResetPrintSetup();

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

    // ---- the page-visit tables of the "Coverage" setting ----
    // Opens them (at the end of Open); a table that cannot be had turns the
    // setting off for the rest of the run.
    void OpenVisitTables();
    // Counts a visit of the page of record n (the page loader calls it for
    // every page record it loaded).
    void CountPageVisit(int32_t n);
    // Closes every table that is open, whatever the setting says by then.
    void CloseVisitTables();

    // ---- the data store that members are read from: the sprite store of the
    // developer setting "MungedSprites", or null ----
    VZCDataStore* GetStore() const { return m_DeveloperStore; }
    // Puts a store in its place; the title deletes it (and the one it held).
    void SetStore(VZCDataStore* store);

    // ---- the deferred action queue ----
    // Appends an invoked action to the queue, which then owns it when the
    // action is queue-owned; 0 when there is no queue (the caller keeps it).
    VZCBool QueueAction(VZCAction* action);
    // Posts the queue to the main window; nothing without a queue.
    void PostActionQueue();
    // The queue's count of unfinished actions; -1 without a queue.
    int32_t CountPendingActions();
    // Runs the queue; nothing without a queue.
    void RunActionQueue();
    // Puts an action at the front of the queue's current group; 0 without a queue.
    VZCBool PushAction(VZCAction* action);
    // Finishes every queued action but the one being run.
    void FlushActionQueue();
    // The queue is made when the title opens and deleted when it closes.
    VZCBool MakeActionQueue();
    void DeleteActionQueue();

private:
    friend class VZCTitleTestAccess;

    // Links the window made for the page into the window list and shows it
    // (the part of ShowPage after the window is made). A window that cannot
    // be made reports low memory; one whose panels refused leaves the
    // telling to what they refused over and to the caller.
    VZCBool PlacePageWindow(VZCPageBase* page, VZCWindowObject* window);
    // The splash bitmap centred on the screen, when there is one.
    void ShowSplash(int32_t screenWidth, int32_t screenHeight);


    VZCWindowList m_Windows{1};
    VZCWindowList m_ClosedWindows{0};
    VZCWindowList m_OpenWindows{0};
    int32_t m_StartPage = 1;
    VZCDataStore* m_DeveloperStore = nullptr;
    VZCWindowObject* m_CaptureObject = nullptr;
    VZCWindowObject* m_ActiveWindow = nullptr;
    VZCWindowObject* m_PreviousActive = nullptr;
    VZCUserState* m_UserState = nullptr;
    VZCWindowObject* m_FocusWindow = nullptr;
    VZCWindowObject* m_SavedFocus = nullptr;
    VZCPoint m_PagePosition;
    int32_t m_PageSetCount = 0;
    void* m_PageSetEntry = nullptr;
    VZCTimerSlot m_Timers[kTimerCount];
    VZCList m_IdleClients;
    VZCEntity* m_WaveNotifyTarget = nullptr;
    VZCPoint m_LastMousePoint;
    VZCCursorList m_Cursors;
    VZCBool m_Zoomed = 0;
    VZCBool m_EffectsOff = 0;
    int32_t m_CloseCount = 0;
    VZCBool m_ClosingWindows = 0;
    VZCBool m_PageChanging = 0;
    VZCBool m_VideoFlag = 0;
    int32_t m_MediaBusy = 0;
    uint32_t m_BusyEnd = 0;
    uint32_t m_BusyStart = 0;
    int32_t m_BusyCount = 0;
    VZCCaret* m_Caret = nullptr;
    VZCDeferredActionQueue* m_ActionQueue = nullptr;
    VZCBool m_PooledStrings = 0;
    VZCTitleData m_TitleData;
    VZCVisitTables* m_VisitTables = nullptr;
    HPALETTE m_Palette = nullptr; // made by Open
    VZCBool m_MadeDCPool = 0;
    uint16_t m_PaletteRemap[256] = {};
    VZCBool m_HasPaletteRemap = 0;
    static constexpr int32_t kHighlightModes = 4;
    uint16_t m_HighlightTables[kHighlightModes][256] = {};
    VZCBool m_HasHighlightTable[kHighlightModes] = {};
    PRINTDLGA m_PrintSetup{};
};

// The title the program makes at start-up: the title as it is, under the
// product's own class.
class VZCTitle2 final : public VZCTitle {
public:
    VZCTitle2() = default;
    ~VZCTitle2() override;
};

// The running title, or null while there is none.
VZCTitle* GetTitle();
// Start-up makes its title the running one, which installs its services to
// the readers of its data; null when it is gone.
void SetTitle(VZCTitle* title);

// The splash window's handle, null when none is shown.
HWND GetSplashWindow();
void SetSplashWindow(HWND hwnd);
// Destroys the splash window when there is one and forgets it.
void DestroySplashWindow();

// 1 while the title suppresses screen effects.
VZCBool TransitionRunning(VZCTitle* title);

// Keeps the running title busy for the life of the scope: the busy state
// begins only when the title was not busy yet, and then ends on every way out.
class TitleBusyScope {
public:
    TitleBusyScope();
    ~TitleBusyScope();
    TitleBusyScope(const TitleBusyScope&) = delete;
    TitleBusyScope& operator=(const TitleBusyScope&) = delete;

private:
    bool m_Began = false;
};

// ---- the shared media players kept beside the title ----
struct VZCMediaRequest {
    VZCPlayerKindId m_Kind;
    VZCString m_Name;
    int32_t m_OpenArgument = 0;
};
// The shared players; the list owns them.
VZCMediaClipList& GetMediaPlayerList();
// The shared player of the kind and name (case-insensitive), loaded for the
// owner, which becomes one more of its users; a new one is made, set up and
// loaded when none is shared yet. Null when it cannot be made or loaded.
VZCMediaClipBase* AcquireMediaPlayer(const VZCMediaRequest& request, VZCAction* owner);
// The owner stops using the player. 1 when that was its last user: the
// player then leaves the list, which deletes it. The caller never deletes.
VZCBool ReleaseMediaPlayer(VZCMediaClipBase* player, VZCAction* owner);
// Stops (and, forced, rewinds) the shared media; nonzero when something stopped.
VZCBool StopAllMedia(VZCBool force);
VZCBool StopPlayingMedia();
VZCBool IsAnyMediaPlaying();
// Every shared player is deleted (shut-down).
void DeleteMediaPlayers();

// Tests give the title's open a palette source in place of the resources.
void SetPaletteSourceForTesting(HPALETTE (*source)(uint16_t id));
// The palette of the program's resource of the type "PALETTE" with the id (a
// LOGPALETTE); null when there is none or its bytes do not hold a palette.
HPALETTE LoadPaletteResource(uint16_t id);

// ---- display: the version probe and the transparent index (the palettes are
// in foundation/TitleGlobals.h) ----
// The operating system's platform id, 3000 when the version cannot be read;
// probed once, on first use.
int32_t GetOSPlatform();
// Nonzero when the version probe succeeded.
VZCBool IsVersionKnown();
// The display value of the title's templates, whose low byte is the palette
// index that transparent copies leave out; 255 until templates are loaded.
int32_t GetDrawMode();
