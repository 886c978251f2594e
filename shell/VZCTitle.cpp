/*
 * Opens and runs the title. Open builds the action queue, the palette, the caret, the main and
 * splash windows, an optional data store, the title data and the start page, and the destructor
 * undoes this with the windows removed first. A page goes from id to loaded page, then gets its
 * template's panels and a page window, and is linked under the active window by PlacePageWindow.
 * Free functions reach the title through g_Title, which SetTitle sets, so most of them give null
 * or do nothing while no title runs. The file also holds the globals kept beside the title: the
 * main and splash windows, the current and title palettes, the shared media players and the OS
 * version probe.
 */
#include "shell/VZCTitle.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCDispatchGuard.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCMediaClipBase.h"
#include "shell/VZCPlaybackController.h"
#include "foundation/FileAccess.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCDataStore.h"
#include "platform/win.h"
#include "shell/LowMemory.h"
#include "shell/RunningTitleServices.h"
#include "shell/Settings.h"
#include "shell/ShellGraphicsServices.h"
#include "shell/ShellMediaServices.h"
#include "shell/ShellObjectsServices.h"
#include "shell/ShellPageServices.h"
#include "shell/ShellScriptServices.h"
#include "shell/VZCMessageRecord.h"
#include "shell/VZCUserState.h"
#include "shell/VZCVisitTables.h"
#include "shell/WindowClasses.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

HWND g_MainWindow = nullptr;
HWND g_SplashWindow = nullptr;
// Cleared by the destructor only while it still points at the dying title, so a title set in its
// place in the meantime is kept.
VZCTitle* g_Title = nullptr;
// Null unless SetPaletteSourceForTesting has set it; LoadTitlePalette asks it before the
// resources.
HPALETTE (*g_PaletteSource)(uint16_t) = nullptr;

// The title palette: a test's source when one is set and gives one, else the
// program's palette resource of the id, else the colours of its resource
// bitmap of the id.
HPALETTE LoadTitlePalette(uint16_t id) {
    HPALETTE palette = g_PaletteSource != nullptr ? g_PaletteSource(id) : nullptr;
    if (palette == nullptr)
        palette = LoadPaletteResource(id);
    return palette != nullptr ? palette : GetShellGraphicsServices()->LoadResourcePalette(id);
}

// Ends the busy state on every way out of a scope that began it, unless told
// that the scope ended it itself.
class BusyScope {
public:
    explicit BusyScope(VZCTitle& title) : m_Title(title) {}
    ~BusyScope() {
        if (m_Armed)
            m_Title.EndBusy();
    }
    // Copying is deleted so that no copy can end the busy state a second time.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    // Open calls this just before its own EndBusy on success, so the busy state is not ended
    // twice.
    void Release() { m_Armed = false; }

private:
    VZCTitle& m_Title;
    bool m_Armed = true;
};

} // namespace

void SetPaletteSourceForTesting(HPALETTE (*source)(uint16_t)) { g_PaletteSource = source; }

HPALETTE LoadPaletteResource(uint16_t id) {
    HMODULE module = GetResourceModule();
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "PALETTE");
    if (resource == nullptr)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    // The palette is made before FreeResource, while the locked resource bytes are still valid.
    HPALETTE palette =
        GetShellGraphicsServices()->CreateBlockPalette(LockResource(loaded), SizeofResource(module, resource));
    FreeResource(loaded);
    return palette;
}

VZCTitle2::~VZCTitle2() = default;

VZCTitle::VZCTitle() {
    // Called for its side effect: the first call runs the static VersionProbe, so the OS version
    // is read when the title is made rather than at some later first use.
    GetOSPlatform();
    // The member starts zeroed, so nothing is freed here; the call only sets the record's size.
    ResetPrintSetup();
}

void VZCTitle::ResetPrintSetup() {
    // The blocks are freed before the record is zeroed, because zeroing first would lose the
    // handles. After the reset both are null, so a second call frees nothing.
    if (m_PrintSetup.hDevMode != nullptr)
        GlobalFree(m_PrintSetup.hDevMode);
    if (m_PrintSetup.hDevNames != nullptr)
        GlobalFree(m_PrintSetup.hDevNames);
    m_PrintSetup = PRINTDLGA{};
    m_PrintSetup.lStructSize = 66; // the record's size in the 32-bit layout
}

VZCTitle::~VZCTitle() {
    // The windows go first: their destructors still reach the user state,
    // the queue and the caret through the title.
    ReleaseCaptureObject();
    m_FocusWindow = nullptr;
    m_SavedFocus = nullptr;
    BeginClosingWindows();
    m_ClosedWindows.RemoveAll();
    m_OpenWindows.RemoveAll();
    m_Windows.RemoveAll();
    EndClosingWindows();
    DeleteActionQueue();
    CloseVisitTables();
    m_TitleData.Close();
    ResetPrintSetup();
    // Kept pictures are dropped before the palette they were made under is deleted.
    DropKeptPictures();
    if (m_Palette != nullptr) {
        // If the palette is still the current or the title palette, both globals are cleared first
        // so that GetCurrentPalette never hands out the deleted handle; that call may also drop
        // kept pictures.
        if (GetCurrentPalette() == m_Palette || GetTitlePalette() == m_Palette)
            SetCurrentPalette(nullptr, 1);
        DeleteObject(m_Palette);
        m_Palette = nullptr;
    }
    // The DC pool is destroyed only when Open made it.
    if (m_MadeDCPool) {
        GetShellGraphicsServices()->DestroyDCPool();
        m_MadeDCPool = 0;
    }
    GetShellObjectsServices()->DeleteCaret(m_Caret);
    m_Caret = nullptr;
    // The title owns the user state and the developer store, so it deletes them here.
    delete m_UserState;
    m_UserState = nullptr;
    delete m_DeveloperStore;
    m_DeveloperStore = nullptr;
    m_IdleClients.RemoveAll();
    m_WaveNotifyTarget = nullptr;
    if (g_Title == this)
        g_Title = nullptr;
}

VZCBool VZCTitle::Open() {
    // The queue is made first; if that fails, nothing else has been done and the caller's delete
    // has nothing to undo.
    if (!MakeActionQueue())
        return 0;
    VZCString caption;
    // Without the caption resource the main window gets an empty caption.
    if (!caption.LoadResource(1200))
        caption = "";
    m_BusyCount = 0;
    m_BusyEnd = GetTickCount();
    ResetPrintSetup();

    HPALETTE palette = LoadTitlePalette(1907);
    // When no test source, palette resource or bitmap colours give a palette, Open reports and
    // fails before any window exists.
    if (palette == nullptr) {
        ReportMessage(1019);
        OhNoItsAnError(1037);
        return 0;
    }
    // Stored before any later failure can return, so the destructor deletes it.
    m_Palette = palette;
    SetCurrentPalette(palette, 1);
    // A DC pool that cannot be made does not stop the open; the flag only records that one was
    // made, so the destructor destroys only that.
    if (GetShellGraphicsServices()->CreateDCPool(4))
        m_MadeDCPool = 1;

    m_CaptureObject = nullptr;
    m_ActiveWindow = nullptr;
    m_FocusWindow = nullptr;
    m_SavedFocus = nullptr;
    m_Zoomed = 0;
    m_ClosingWindows = 0;
    m_PageChanging = 0;
    if (m_Cursors.IsEmpty())
        LoadCursorTable(m_Cursors);
    BeginBusy();
    // From here on, every return ends the busy state through this scope.
    BusyScope busy(*this);

    if (m_Caret == nullptr)
        m_Caret = GetShellObjectsServices()->NewCaret();
    // The user state has to be given through SetUserState before Open; without it, or when it
    // cannot prepare, the open fails.
    if (m_Caret == nullptr || m_UserState == nullptr || !m_UserState->Prepare())
        return 0;

    m_PageSetCount = 0;
    const int32_t cx = GetSystemMetrics(SM_CXSCREEN);
    // The caption height is added to the screen height; for example a 768-pixel screen with an
    // 18-pixel caption gives cy = 786.
    const int32_t cy = GetSystemMetrics(SM_CYSCREEN) + GetSystemMetrics(SM_CYCAPTION);
    // A null main window is checked only later, after the splash, the store, the title data and
    // the visit tables are set up.
    HWND main = CreateTitleMainWindow(caption.Text(), cx, cy);
    SetMainWindow(main);
    ShowSplash(cx, cy);

    if (IsMungedSprites()) {
        VZCString name;
        if (!name.LoadResource(5403))
            name = "vesk2.mng";
        VZCString path(GetProgramDirectory());
        path.Append(name);
        // The store file is looked for beside the program first, then in the content directory.
        if (!FileExists(path.Text())) {
            path = *GetContentPath();
            path.Append("\\");
            path.Append(name);
        }
        m_DeveloperStore = new (std::nothrow) VZCDataStore(path.Text());
        if (m_DeveloperStore == nullptr)
            return 0;
        // A store that is made but not open is reported by its path; it stays in m_DeveloperStore
        // and the destructor deletes it.
        if (!m_DeveloperStore->IsOpen()) {
            ReportUnopenableTitleFile(path.Text());
            return 0;
        }
    }

    // The file reports its own failures. Past it, a start that cannot go on
    // (a template set without a start page) has only logged why, if that:
    // the user is told that the title does not open.
    if (!LoadTitleData())
        return 0;
    // Reports the title data file by its path and yields 0, so that a failure can be returned
    // directly.
    const auto unopenable = [this] {
        ReportUnopenableTitleFile(m_TitleData.GetPath().Text());
        return VZCBool{0};
    };
    VZCTemplateSet* set = GetTemplateSet();
    if (set == nullptr)
        return unopenable();
    ShellPageServices* pages = GetShellPageServices();
    pages->SetStartIndex(set, m_StartPage);
    // Before the start page loads, so that its visit counts like any other.
    OpenVisitTables();

    if (main == nullptr)
        return 0;
    const VZCPoint pageSize = pages->TitlePageSize(set);
    // The window is the page size plus the edge and border on each side. For example, a 640×480
    // page with edges of 2 and borders of 1 gives a width of 640 + 2×3 = 646, and with an 18-pixel
    // caption a height of 480 − 20 + 18 + 6 = 484.
    const int32_t width = pageSize.m_X + 2 * (GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXBORDER));
    const int32_t height = pageSize.m_Y - 20 + GetSystemMetrics(SM_CYCAPTION) +
                           2 * (GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYBORDER));
    int32_t x = (cx - width) / 2;
    int32_t y = (cy - height) / 2;
    // The window is centred and clamped to 0 when it is larger than the screen; for example (1024
    // − 646) / 2 = 189. It is moved without a repaint.
    MoveWindow(main, x < 0 ? 0 : x, y < 0 ? 0 : y, width, height, FALSE);

    VZCPageBase* page = pages->NewPage();
    if (page == nullptr)
        return 0;
    const int32_t* startPage = pages->GetStartPage(set);
    if (startPage == nullptr) {
        // The page is deleted here because it was never handed on.
        delete page;
        return unopenable();
    }
    // The start page is named, not the title's file: what failed is in the
    // page (its record, a panel, a picture of it), which may have said more.
    if (!page->Load(*startPage)) {
        delete page;
        pages->ReportPageNotShown(*startPage);
        return 0;
    }
    // ShowPage deletes the page itself on failure, so only the report is left to do here.
    if (!ShowPage(page)) {
        pages->ReportPageNotShown(*startPage);
        return 0;
    }

    busy.Release();
    // On success the scope is released and the busy state is ended explicitly, once.
    EndBusy();
    return 1;
}

void VZCTitle::OpenVisitTables() {
    // Nothing happens unless the coverage setting is on. Opening again first closes any tables
    // opened before.
    if (!IsCoverageOn())
        return;
    CloseVisitTables();
    m_VisitTables = new (std::nothrow) VZCVisitTables;
    // The tables live in the program directory. An allocation or open failure turns coverage off
    // for the run.
    if (m_VisitTables == nullptr || !m_VisitTables->Open(GetProgramDirectory().Text()))
        SetCoverage(0);
}

void VZCTitle::CountPageVisit(int32_t n) {
    if (!IsCoverageOn() || m_VisitTables == nullptr)
        return;
    // A page visit is counted by its record's offset in the title data; -1 means there is no such
    // record, which is skipped without turning coverage off.
    const int32_t offset = m_TitleData.GetRecordOffset(n);
    if (offset != -1 && !m_VisitTables->Count(offset))
        SetCoverage(0); // the tables failed: no more counting this run
}

void VZCTitle::CloseVisitTables() {
    if (m_VisitTables == nullptr)
        return;
    m_VisitTables->Close();
    delete m_VisitTables;
    // Nulled after the delete, so a second close does nothing.
    m_VisitTables = nullptr;
}

void VZCTitle::ShowSplash(int32_t screenWidth, int32_t screenHeight) {
    // Any earlier splash handle is forgotten first, so a bitmap that shows no window leaves the
    // global null.
    SetSplashWindow(nullptr);
    // The callback gets the bitmap's size and returns the window to draw in, or null for no
    // splash.
    GetShellGraphicsServices()->ShowBitmapResource(1908, 1, [&](int16_t width, int16_t height) -> HWND {
        // Only a title starting at its first start page shows the splash.
        if (m_StartPage > 1)
            return nullptr;
        VZCWindowParams params;
        params.m_Caption.Assign("");
        // The bitmap is centred and clamped at 0; for example a 1024-wide screen and a 400-wide
        // bitmap give (1024 − 400) >> 1 = 312.
        params.m_X = std::max(0, screenWidth - width) >> 1;
        params.m_Y = std::max(0, screenHeight - height) >> 1;
        params.m_Width = width;
        params.m_Height = height;
        params.m_Style = static_cast<int32_t>(WS_POPUP | WS_VISIBLE);
        HWND splash = CreateObjectWindow("VZOrvik", params);
        if (splash != nullptr)
            SetSplashWindow(splash);
        return splash;
    });
}

void VZCTitle::SetStore(VZCDataStore* store) {
    // Setting the store it already holds does not delete it.
    if (store != m_DeveloperStore)
        delete m_DeveloperStore;
    m_DeveloperStore = store;
}

void VZCTitle::RefreshPanels() {
    for (VZCWindowObject* window = m_Windows.First(); window != nullptr; window = m_Windows.Next(window)) {
        VZCPageBase* page = window->GetPageBase();
        // Windows without a page are skipped. Every panel of every page is refreshed, in list
        // order.
        if (page == nullptr)
            continue;
        for (VZCPanelBase* panel = page->m_Panels.FirstBase(); panel != nullptr; panel = page->m_Panels.NextBase(panel))
            panel->Refresh();
    }
}

// ---- pages ----

VZCBool VZCTitle::OpenPage(int32_t pageId, int32_t value, VZCBool reuse) {
    // With reuse, a page id that is already shown opens nothing: the busy state is ended and the
    // call reports success.
    if (reuse && FindWindowByPageId(pageId) != nullptr) {
        EndBusy();
        return 1;
    }
    if (m_CaptureObject != nullptr) {
        VZCPanelBase* panel = m_CaptureObject->GetCapturePanel<VZCPanelBase>();
        VZCDisplayObjectBase* held = panel != nullptr ? panel->Capture() : nullptr;
        // A held display object without style 2 loses the capture before the new page opens; one
        // with that style keeps it.
        if (held != nullptr && held->TestStyle(2) == 0)
            ReleaseCaptureObject();
    }
    ShellPageServices* pages = GetShellPageServices();
    VZCPageBase* page = pages->NewPage();
    if (page == nullptr)
        return 0;
    if (!page->Load(pageId)) {
        delete page;
        EndBusy();
        pages->ReportPageNotShown(pageId);
        return 0;
    }
    VZCTemplateSet* set = GetTemplateSet();
    VZCTemplateDefinition* pageTemplate = set != nullptr ? pages->FindTemplate(set, page->m_TemplateId) : nullptr;
    // For a single-instance template, a new page is thrown away (with success) when any window
    // already shows a page of the same template, so at most one of them is shown.
    if (pageTemplate != nullptr && pages->IsSingleInstance(pageTemplate)) {
        for (VZCWindowObject* window = m_Windows.First(); window != nullptr; window = m_Windows.Next(window)) {
            VZCPageBase* shown = window->GetPageBase();
            if (shown != nullptr && shown->m_TemplateId == page->m_TemplateId) {
                delete page;
                EndBusy();
                return 1;
            }
        }
    }
    // The value is given only after the page has passed the single-instance check.
    page->SetValue(value);
    if (!ShowPage(page)) {
        EndBusy();
        pages->ReportPageNotShown(pageId);
        return 0;
    }
    return 1;
}

VZCBool VZCTitle::ShowPage(VZCPageBase* page) {
    if (page == nullptr)
        return 0;
    ShellPageServices* pages = GetShellPageServices();
    VZCTemplateSet* set = GetTemplateSet();
    VZCTemplateDefinition* pageTemplate = set != nullptr ? pages->FindTemplate(set, page->m_TemplateId) : nullptr;
    if (pageTemplate != nullptr) {
        // Panels the page already has, matched by panel id, are skipped, and only the missing ones
        // are loaded. A page whose template is not found gets no panels here but still gets a
        // window.
        for (VZCPanelDefinition* definition : pages->PanelDefinitions(pageTemplate)) {
            if (page->m_Panels.FindBase(pages->PanelRecordOf(definition).m_PanelId) == nullptr &&
                !LoadPanel(page, definition, page->m_Panels)) {
                // The first panel that fails to load deletes the page, together with the panels
                // already loaded into it.
                delete page;
                return 0;
            }
        }
    }
    VZCWindowObject* window = MakePageWindow(page);
    if (window == nullptr) {
        delete page;
        return 0;
    }
    // From here the page and its window belong to PlacePageWindow.
    return PlacePageWindow(page, window);
}

VZCBool VZCTitle::PlacePageWindow(VZCPageBase* page, VZCWindowObject* window) {
    // Whatever closes while the window opens is deleted after this call, the
    // window itself included, so it can still be asked whether it is listed.
    VZCDispatchGuard guard;
    // Whatever AttachPage returns is deleted here.
    delete window->AttachPage(page);
    if (!m_Windows.Append(window)) {
        delete window;
        return 0;
    }
    // The first window placed becomes the active one, and the first that can take focus gets the
    // focus.
    if (m_ActiveWindow == nullptr)
        m_ActiveWindow = window;
    if (m_FocusWindow == nullptr && window->CanTakeFocus())
        m_FocusWindow = window;
    VZCWindowObject* active = m_ActiveWindow;
    if (window != active) {
        // New windows hang off a top-level window. For example, with A active and B, a child of A,
        // active instead, a new window C gets A as its parent and A becomes the active window.
        if (active->IsChildWindow() && active->GetParent() != nullptr)
            active = active->GetParent();
        m_ActiveWindow = active;
        window->SetParent(active);
    }
    const VZCBool activated = window->Activate();
    // Activating ran messages: the page may have closed itself meanwhile
    // (a timer of its own, an action that was waiting). It is out of the
    // title's lists then and waits for deletion; linking it now would leave
    // its parent pointing at it once it is gone.
    if (!HasWindow(window) || window->IsRemoved())
        return 1;
    if (!activated) {
        // A panel that refused has been reported by what it could not have
        // (a picture names its file); only a window that could not be made
        // is a want of memory.
        const bool outOfMemory = !window->PanelsRefused();
        window->SetParent(nullptr);
        // Worked out before the removal, which deletes the window.
        const bool another = window != active;
        m_Windows.Remove(window); // deletes the window and its page
        // The earlier active window is restored only if it still exists.
        if (another && HasWindow(active)) {
            m_ActiveWindow = active;
            if (m_FocusWindow == nullptr && active->CanTakeFocus())
                m_FocusWindow = active;
        }
        EndBusy();
        if (outOfMemory)
            OnLowMemory();
        return 0;
    }
    // The window is linked as a child only after it has activated and while its parent still
    // exists.
    if (window != active && HasWindow(active))
        active->AppendChild(window);
    // Only windows that are listed join the open-window list.
    if (window->IsListed())
        m_OpenWindows.Append(window);
    RefreshPanels();
    return 1;
}

VZCBool VZCTitle::LoadPanel(VZCPageBase* page, VZCPanelDefinition* definition, PanelList& panels) {
    if (definition == nullptr)
        return 0;
    ShellPageServices* pages = GetShellPageServices();
    const VZCPanelRecord record = pages->PanelRecordOf(definition);
    VZCPanel* panel = nullptr;
    // A panel with a separate record is read from the data area. Without pooled strings it is
    // skipped, with success, and the page goes without it.
    if (record.m_SeparateRecord) {
        if (!m_PooledStrings)
            return 1;
        VZCBinaryStream* stream = SeekRecord(record.m_RecordIndex);
        if (stream == nullptr)
            return 0;
        int16_t skipped = 0;
        // A leading big-endian 16-bit value is read and not used; a stream that fails at that
        // point fails the panel.
        ReadInt16BE(*stream, skipped);
        if (!*stream)
            return 0;
        panel = MakePanel(record.m_PanelType);
        if (panel == nullptr)
            return 0;
        if (!pages->LoadPanelFromStream(panel, *stream, page)) {
            // Panels are deleted through the page services on every failure after they are made.
            pages->DeletePanel(panel);
            return 0;
        }
    } else {
        panel = MakePanel(record.m_PanelType);
        if (panel == nullptr)
            return 0;
        if (!pages->InitPanelFromDefinition(panel, record.m_PanelId, page)) {
            pages->DeletePanel(panel);
            return 0;
        }
    }
    // Only a panel that is added to the list survives; otherwise it is deleted and the load fails.
    if (!panels.Add(panel)) {
        pages->DeletePanel(panel);
        return 0;
    }
    return 1;
}

VZCPanel* VZCTitle::MakePanel(VZCPanelTypeId type) {
    VZCPanel* panel = GetShellPageServices()->CreatePanel(type);
    // A type that cannot be made logs message 1048 with the type's value, and the caller gets
    // null.
    if (panel == nullptr)
        OhNoItsAnError(1048, type.Value());
    return panel;
}

VZCWindowObject* VZCTitle::MakePageWindow(VZCPageBase* page) {
    if (page == nullptr)
        return nullptr;
    VZCWindowObject* window = GetShellPageServices()->CreatePage(page->GetTypeId());
    if (window == nullptr)
        OhNoItsAnError(1014, page->GetTypeId().Value());
    return window;
}

VZCBool VZCTitle::OpenPageInPlace(int32_t pageId, int32_t value) {
    // The page is read only for its type.
    ShellPageServices* pages = GetShellPageServices();
    VZCPageBase* page = pages->NewPage();
    // A page that cannot be made is not reported, while one that fails to load is; in both cases
    // the busy state is ended.
    if (page == nullptr || !page->Load(pageId)) {
        if (page != nullptr)
            pages->ReportPageNotShown(pageId);
        delete page;
        EndBusy();
        return 0;
    }
    // A page of the base page type gets the change-page action, and any other type the open-page
    // action.
    const bool change = page->GetTypeId() == pages->BasePageType();
    delete page;
    const VZCActionTypeId type = change ? pages->ChangePageAction() : pages->OpenPageAction();
    // A disabled action type counts as success with nothing done, and the busy state is left as it
    // is.
    if (pages->IsActionTypeDisabled(type))
        return 1;
    VZCAction* action = GetShellScriptServices()->NewActionById(type);
    const ShellScriptServices::PageActionKind kind = GetShellScriptServices()->SetPage(action, pageId, value);
    if (kind == ShellScriptServices::PageActionKind::kChangePage) {
        BeginPageChange(); // the change ends it
    } else if (kind != ShellScriptServices::PageActionKind::kOpenPage) {
        GetShellScriptServices()->DeleteAction(action);
        return 0;
    }
    const VZCBool done = GetShellScriptServices()->Execute(action);
    // The action is deleted after it runs, whatever the result.
    GetShellScriptServices()->DeleteAction(action);
    return done;
}

const uint16_t* VZCTitle::GetShadowTable() {
    // The table is built once. A failed build leaves the flag at 0, so the next call tries again.
    if (!m_HasPaletteRemap && !BuildPaletteRemap())
        return nullptr;
    return m_PaletteRemap;
}

VZCBool VZCTitle::BuildPaletteRemap() {
    // Mode 10: each colour's grey at three quarters of its luminance, at most 170.
    HPALETTE palette = GetCurrentPalette();
    // The flag is set only when there is a current palette and the build succeeds.
    m_HasPaletteRemap =
        palette != nullptr && GetShellGraphicsServices()->BuildRemapTable(palette, 10, 0, 0, m_PaletteRemap) ? 1 : 0;
    return m_HasPaletteRemap;
}

const uint16_t* VZCTitle::GetHighlightTable(int32_t mode) {
    if (mode < 1 || mode > kHighlightModes)
        return nullptr;
    // Modes 1 to 4 map to slots 0 to 3; for example mode 2 uses slot 1, effect 9 with cyan.
    const int32_t i = mode - 1;
    if (!m_HasHighlightTable[i]) {
        // The colour effect of each mode, and its colour.
        static const struct {
            int32_t effect;
            COLORREF colour;
        } kEffects[kHighlightModes] = {
            {3, RGB(255, 255, 0)}, {9, RGB(0, 255, 255)}, {6, 0}, {10, 0}};
        HPALETTE palette = GetCurrentPalette();
        // Each mode's table is cached on its own, and a mode whose build failed is tried again on
        // the next call.
        m_HasHighlightTable[i] =
            palette != nullptr && GetShellGraphicsServices()->BuildRemapTable(
                                      palette, kEffects[i].effect, kEffects[i].colour, 0, m_HighlightTables[i])
                ? 1
                : 0;
    }
    return m_HasHighlightTable[i] ? m_HighlightTables[i] : nullptr;
}

void VZCTitle::SetCaret(VZCCaret* caret) {
    // Setting the caret the title already holds does nothing, so that caret is not deleted.
    if (caret == m_Caret)
        return;
    GetShellObjectsServices()->DeleteCaret(m_Caret);
    m_Caret = caret;
}

void VZCTitle::SetUserState(VZCUserState* userState) {
    // Setting the user state it already holds does not delete it.
    if (userState != m_UserState)
        delete m_UserState;
    m_UserState = userState;
}

VZCBool VZCTitle::LoadTitleData() {
    VZCString path;
    BuildTitleDataPath(path);
    // The reader gets whatever pooled-strings setting is in force at this call, and the user state
    // it has.
    return m_TitleData.Load(path.Text(), m_UserState, m_PooledStrings);
}

VZCBinaryStream* VZCTitle::SeekRecord(int32_t n) { return m_TitleData.SeekRecord(n); }

VZCStringView VZCTitle::GetPooledString(int32_t n) { return m_TitleData.GetPooledString(n); }

VZCStringView VZCTitle::InternString(const char* text) { return m_TitleData.InternString(text); }

VZCTitle* GetTitle() { return g_Title; }
// These give the title as each of its parts; a null title gives null.
VZCTitleWindows* GetTitleWindows() { return g_Title; }
VZCTitleBusy* GetTitleBusy() { return g_Title; }
VZCTitleTimers* GetTitleTimers() { return g_Title; }
VZCTitleMediaState* GetTitleMediaState() { return g_Title; }
VZCTitlePages* GetTitlePages() { return g_Title; }
// These ask the title and give null when there is none.
VZCUserState* GetTitleUserState() { return g_Title != nullptr ? g_Title->GetUserState() : nullptr; }
VZCCaret* GetTitleCaret() { return g_Title != nullptr ? g_Title->GetCaret() : nullptr; }
VZCTemplateSet* GetTitleTemplateSet() { return g_Title != nullptr ? g_Title->GetTemplateSet() : nullptr; }
VZCDeferredActionQueue* GetTitleActionQueue() { return g_Title != nullptr ? g_Title->GetActionQueue() : nullptr; }
VZCDataStore* GetTitleStore() { return g_Title != nullptr ? g_Title->GetStore() : nullptr; }
const uint16_t* GetTitleShadowTable() { return g_Title != nullptr ? g_Title->GetShadowTable() : nullptr; }
const uint16_t* GetTitleHighlightTable(int32_t mode) {
    return g_Title != nullptr ? g_Title->GetHighlightTable(mode) : nullptr;
}
PRINTDLGA* GetTitlePrintSetup() { return g_Title != nullptr ? &g_Title->GetPrintSetup() : nullptr; }
VZCComponent* GetTitleComponent() { return g_Title; }
void SetTitle(VZCTitle* title) {
    g_Title = title;
    // Making a title the running one also installs its services, whether or not it is null.
    InstallRunningTitleServices(title);
}

HWND GetMainWindow() { return g_MainWindow; }
void SetMainWindow(HWND hwnd) { g_MainWindow = hwnd; }
HWND GetSplashWindow() { return g_SplashWindow; }
void SetSplashWindow(HWND hwnd) { g_SplashWindow = hwnd; }

void DestroySplashWindow() {
    HWND splash = g_SplashWindow;
    if (splash == nullptr)
        return;
    // IsWindow guards against a handle whose window has already been destroyed; the global is
    // cleared either way.
    if (IsWindow(splash))
        DestroyWindow(splash);
    g_SplashWindow = nullptr;
}

// ---- the shared media players ----

namespace {

// Set while StopAllMedia runs, so that a call it sets off returns at once.
bool g_StoppingMedia = false;

} // namespace

VZCMediaClipList& GetMediaPlayerList() { return GetShellMediaServices()->GetMediaPlayerList(); }

void DeleteMediaPlayers() { GetShellMediaServices()->RemoveAllPlayers(); }

VZCMediaClipBase* AcquireMediaPlayer(const VZCMediaRequest& request, VZCAction* owner) {
    ShellMediaServices* media = GetShellMediaServices();
    for (VZCMediaClipBase* player = media->FirstPlayer(); player != nullptr; player = media->NextPlayer(player)) {
        // A player is shared when both its kind and its name match; an unloaded match is loaded
        // again, and the owner is added as a user.
        if (player->GetKind().Value() != request.m_Kind.Value() || !StringsEqual(player->GetName(), request.m_Name))
            continue;
        if (!player->IsLoaded())
            player->Load(owner);
        player->AddUser(owner);
        return player;
    }
    VZCMediaClipBase* player = GetShellPageServices()->CreateMediaPlayer(request.m_Kind);
    if (player == nullptr) {
        OhNoItsAnError(1125);
        return nullptr;
    }
    // A new player that fails to initialise, load, take its user or be appended is deleted, and
    // the caller gets null.
    if (!player->Init(request.m_Name, request.m_OpenArgument) || !player->Load(owner) || !player->AddUser(owner) ||
        !media->AppendPlayer(player)) {
        delete player;
        return nullptr;
    }
    return player;
}

VZCBool ReleaseMediaPlayer(VZCMediaClipBase* player, VZCAction* owner) {
    if (player == nullptr)
        return 0;
    // The owner's playback controller is detached before the player is looked at.
    if (owner != nullptr)
        if (auto* controller = dynamic_cast<VZCPlaybackController*>(GetShellScriptServices()->GetWatcher(owner)))
            controller->Detach();
    // A player the list no longer has was deleted with it (shut-down): there
    // is nothing left to release.
    ShellMediaServices* media = GetShellMediaServices();
    if (!media->HoldsPlayer(player))
        return 0;
    player->RemoveUser(owner);
    // The player is kept while it has users; it is removed only when its last user goes, and only
    // then does the call give 1.
    if (media->HasNoPlayers() || player->HasUsers())
        return 0;
    media->RemovePlayer(player); // the list owns it: this deletes it
    return 1;
}

// Both flush the deferred action queue first: what waits for a sound does
// not start when it stops.
VZCBool StopAllMedia(VZCBool force) {
    if (g_StoppingMedia)
        return 0;
    g_StoppingMedia = true;
    VZCTitle* title = GetTitle();
    if (title != nullptr) {
        title->FlushActionQueue();
        title->ClearWaveNotifyTarget(nullptr);
    }
    VZCBool stopped = 0;
    ShellMediaServices* media = GetShellMediaServices();
    VZCMediaClipBase* next = nullptr;
    for (VZCMediaClipBase* player = media->FirstPlayer(); player != nullptr; player = next) {
        // The next player is taken before this one is acted on, so the walk goes on if a player
        // leaves the list while it is stopped.
        next = media->NextPlayer(player);
        if (!player->IsLoaded())
            continue;
        if (player->IsPlaying()) {
            // A playing player is stopped, and rewound only when it still has users.
            player->Stop();
            if (player->HasUsers())
                player->Rewind(0);
            stopped = 1;
        } else if (force || (!player->IsAtStart() && !player->IsAtEnd())) {
            player->Rewind(0);
        }
    }
    // The busy state is ended once, and only if some player was stopped.
    if (stopped && title != nullptr)
        title->EndBusy();
    g_StoppingMedia = false;
    return stopped;
}

VZCBool StopPlayingMedia() {
    // No re-entry guard, no rewinding and no change to the busy state: the players are only
    // stopped.
    if (VZCTitle* title = GetTitle())
        title->FlushActionQueue();
    VZCBool stopped = 0;
    ShellMediaServices* media = GetShellMediaServices();
    VZCMediaClipBase* next = nullptr;
    for (VZCMediaClipBase* player = media->FirstPlayer(); player != nullptr; player = next) {
        next = media->NextPlayer(player);
        if (player->IsPlaying()) {
            player->Stop();
            stopped = 1;
        }
    }
    return stopped;
}

VZCBool IsAnyMediaPlaying() {
    ShellMediaServices* media = GetShellMediaServices();
    for (VZCMediaClipBase* player = media->FirstPlayer(); player != nullptr; player = media->NextPlayer(player))
        if (player->IsPlaying())
            return 1;
    return 0;
}

// Resources are read from the executable's own module.
HINSTANCE GetResourceModule() { return GetModuleHandleA(nullptr); }

const VZCString& GetProgramDirectory() {
    // Worked out once; the path is cut after its last backslash, keeping it. For example,
    // C:\Prog\title.exe gives C:\Prog\, and a name without a backslash is kept whole.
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

// The current palette can change without touching the title palette; SetCurrentPalette with
// makeTitle sets both.
HPALETTE g_CurrentPalette = nullptr;
HPALETTE g_TitlePalette = nullptr;

struct VersionProbe {
    // These values stay when GetVersionExA fails, and known stays 0.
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
    // A function-local static, so the version is read on the first call only.
    static const VersionProbe probe;
    return probe;
}

} // namespace

HPALETTE GetCurrentPalette() { return g_CurrentPalette; }
HPALETTE GetTitlePalette() { return g_TitlePalette; }

void SetCurrentPalette(HPALETTE palette, VZCBool makeTitle) {
    // Kept pictures were made with the colours of the palette they were
    // loaded under.
    if (palette != g_CurrentPalette)
        DropKeptPictures();
    g_CurrentPalette = palette;
    // With makeTitle at 0 only the current palette changes.
    if (makeTitle)
        g_TitlePalette = palette;
}

int32_t GetOSPlatform() { return Probe().platform; }
VZCBool IsVersionKnown() { return Probe().known; }

int32_t GetDrawMode() {
    const VZCTitle* title = GetTitle();
    const VZCTemplateSet* set = title != nullptr ? title->GetTemplateSet() : nullptr;
    // 255 without a title or a template set. The cast keeps only the low 16 bits, so a mode of -1
    // would come back as 65535.
    return set != nullptr ? static_cast<uint16_t>(GetShellPageServices()->DrawMode(set)) : 255;
}

// ---- the deferred action queue ----
VZCBool VZCTitle::QueueAction(VZCAction* action) {
    return m_ActionQueue != nullptr ? GetShellScriptServices()->Append(m_ActionQueue, action) : 0;
}

void VZCTitle::PostActionQueue() {
    if (m_ActionQueue != nullptr)
        GetShellScriptServices()->Post(m_ActionQueue);
}

int32_t VZCTitle::CountPendingActions() {
    // -1 tells "no queue" apart from an empty queue, which gives 0.
    return m_ActionQueue != nullptr ? GetShellScriptServices()->CountPending(m_ActionQueue) : -1;
}

void VZCTitle::RunActionQueue() {
    if (m_ActionQueue != nullptr)
        GetShellScriptServices()->Run(m_ActionQueue);
}

VZCBool VZCTitle::PushAction(VZCAction* action) {
    return m_ActionQueue != nullptr ? GetShellScriptServices()->Push(m_ActionQueue, action) : 0;
}

void VZCTitle::FlushActionQueue() {
    if (m_ActionQueue != nullptr)
        GetShellScriptServices()->Flush(m_ActionQueue, 0);
}

VZCBool VZCTitle::MakeActionQueue() {
    // An existing queue is kept, so a second call makes no new one.
    if (m_ActionQueue == nullptr)
        m_ActionQueue = GetShellScriptServices()->NewActionQueue();
    return m_ActionQueue != nullptr;
}

void VZCTitle::DeleteActionQueue() {
    // The queue leaves the title before it goes, so that the actions it
    // deletes do not look for it.
    VZCDeferredActionQueue* queue = m_ActionQueue;
    m_ActionQueue = nullptr;
    GetShellScriptServices()->DeleteActionQueue(queue);
}
