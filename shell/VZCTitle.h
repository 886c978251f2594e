// The title object: the one central runtime object, reached through GetTitle,
// and the globals kept beside it. It is made of its windows, its busy state
// with the named cursors, its timers with the idle list, and its media flags
// (each declared in a header of its own, for the code that needs only that),
// and holds the title data file, the user state, the caret and the action
// queue; it opens the title and shows its pages. Code that does not make or
// configure the title includes the narrower headers.
#pragma once

#include "foundation/TitleGlobals.h"
#include "foundation/VZCComponent.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"
#include "platform/comdlg.h"
#include "platform/types.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/SplashWindow.h"
#include "shell/TitleDisplay.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCTitleMediaState.h"
#include "shell/VZCTitlePages.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCWindowObject.h"

#include <cstdint>

class VZCAction;
class VZCBinaryStream;
class VZCCaret;
class VZCDataStore;
class VZCDeferredActionQueue;
class VZCPageBase;
class VZCPanel;
class VZCPanelDefinition;
class VZCTemplateSet;
class VZCUserState;
class VZCVisitTables;
class PanelList;

// The windows, the busy state with the cursors, the timers, the media flags
// and the page operations are parts of their own, each with its own header
// for code that needs only that part.
class VZCTitle : public VZCComponent,
                 public VZCTitleBusy,
                 public VZCTitleTimers,
                 public VZCTitleMediaState,
                 public VZCTitlePages {
public:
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

    // ---- the windows' panels ----
    void RefreshPanels() override;

    // ---- pages (the operations of VZCTitlePages are described there) ----
    VZCBool OpenPage(int32_t pageId, int32_t value, VZCBool reuse) override;
    // Gives the page its template's panels and a page window, links it and
    // shows it. On failure the page (and any window made) is deleted.
    VZCBool ShowPage(VZCPageBase* page);
    VZCBool LoadPanel(VZCPageBase* page, VZCPanelDefinition* definition, PanelList& panels) override;
    VZCPanel* MakePanel(VZCPanelTypeId type) override;
    // The page window of the page's type, or null (message 1014 logged).
    VZCWindowObject* MakePageWindow(VZCPageBase* page);
    VZCBool OpenPageInPlace(int32_t pageId, int32_t value) override;

    // ---- palette remap tables ----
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
    VZCBinaryStream* SeekRecord(int32_t n) override;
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
    void CountPageVisit(int32_t n) override;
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


    int32_t m_StartPage = 1;
    VZCDataStore* m_DeveloperStore = nullptr;
    VZCUserState* m_UserState = nullptr;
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

// Tests give the title's open a palette source in place of the resources.
void SetPaletteSourceForTesting(HPALETTE (*source)(uint16_t id));
// The palette of the program's resource of the type "PALETTE" with the id (a
// LOGPALETTE); null when there is none or its bytes do not hold a palette.
HPALETTE LoadPaletteResource(uint16_t id);
