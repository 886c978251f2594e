/*
 * Keeps a linked registry of window class descriptors, seeded with the "Video" and "VZOrvik"
 * classes on the first lookup, registers them with the system and makes windows whose holder
 * object rides in the creation data until WM_CREATE stores it in the window's extra bytes. A
 * holder lives as long as its window: WM_DESTROY deletes it, and a holder deleted first detaches
 * itself and destroys its window. MainWndProc turns title windows' messages into calls on the
 * title, its window list, window objects, timers and media services, while VideoWndProc ends media
 * on clicks and notifications. The procedures share the display mode recorded at the first
 * WM_CREATE and the tick of the last compaction.
 */
#include "shell/WindowClasses.h"

#include "foundation/ErrorReporter.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCComponent.h"
#include "foundation/VZCDispatchGuard.h"
#include "platform/win.h"
#include "shell/AboutBox.h"
#include "shell/InputRouting.h"
#include "shell/LowMemory.h"
#include "shell/Printing.h"
#include "shell/RunLoop.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/ShellMediaServices.h"
#include "shell/ShellObjectsServices.h"
#include "shell/ShellPageServices.h"
#include "shell/ShellScriptServices.h"
#include "shell/SplashWindow.h"
#include "shell/TitleParts.h"
#include "shell/VZCApp.h"
#include "shell/VZCDeferredCallback.h"
#include "shell/VZCMessageRecord.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleMediaState.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCWindowObject.h"

#include <cassert>
#include <cstring>
#include <new>

namespace {

// ---- the class registry ----

struct RegistryNode {
    VZCWindowClass m_Class;
    // A later Add with the same name replaces this entry only when it brings a higher precedence.
    int32_t m_Precedence = 0;
    RegistryNode* m_Next = nullptr;
};

// The head of a singly linked list, newest entry first; Find answers the first name match counted
// from here.
RegistryNode*& RegistryHead() {
    static RegistryNode* head = nullptr;
    return head;
}

// Allocated without throwing, so a failed allocation answers null, which CreateObjectWindow takes
// as failure.
VZCWindowHolder* NewTitleHolder() { return new (std::nothrow) VZCTitleWindowHolder(); }
VZCWindowHolder* NewPlainHolder() { return new (std::nothrow) VZCWindowHolder(); }

// Every built-in class gets icon 1900, the arrow cursor, double clicks and precedence 0.
void AddBuiltInClass(const char* name, VZCWindowHolder* (*create)(), WNDPROC procedure, int brush) {
    VZCWindowClass descriptor;
    descriptor.m_Name.Assign(name);
    descriptor.m_Create = create;
    descriptor.m_Procedure = procedure;
    descriptor.m_Brush = static_cast<HBRUSH>(GetStockObject(brush));
    descriptor.m_IconId = 1900;
    descriptor.m_Cursor = LoadCursorA(nullptr, IDC_ARROW);
    descriptor.m_DoubleClicks = 1;
    VZCWindowClassRegistry::Add(descriptor, 0);
}

// The two classes of the program, registered on first use.
bool g_BuiltInClassesAdded = false;

void EnsureBuiltInClasses() {
    if (g_BuiltInClassesAdded)
        return;
    // Set before adding; both names go in at precedence 0, so a class of the same name added
    // earlier with precedence 0 or more is kept.
    g_BuiltInClassesAdded = true;
    AddBuiltInClass("Video", NewPlainHolder, VideoWndProc, NULL_BRUSH);
    AddBuiltInClass("VZOrvik", NewTitleHolder, MainWndProc, WHITE_BRUSH);
}

// ---- the main window procedure's state ----

struct DisplayMode {
    int32_t m_Bits = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};

// Filled by the first WM_CREATE only; WM_DISPLAYCHANGE compares against it.
DisplayMode g_DisplayMode;
// The tick of the last compaction handled, 0 for none yet.
uint32_t g_LastCompacting = 0;
constexpr uint32_t kCompactingInterval = 30000;
// The class style that removes the close box.
constexpr UINT kNoCloseStyle = 0x0200;
// The largest tracking size and the maximised position MainWndProc allows.
constexpr int kMaxTrackWidth = 644;
constexpr int kMaxTrackHeight = 484;

// Each half is sign-extended, so a low word of 0xFFFF gives x = -1 rather than 65535.
VZCPoint PointOf(LPARAM lParam) {
    return VZCPoint(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
}

// Only the first call reads the screen; m_Bits is nonzero after it.
void RecordDisplayMode() {
    if (g_DisplayMode.m_Bits != 0)
        return;
    HDC screen = GetDC(nullptr);
    g_DisplayMode.m_Bits = GetDeviceCaps(screen, BITSPIXEL);
    g_DisplayMode.m_Width = GetDeviceCaps(screen, HORZRES);
    g_DisplayMode.m_Height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
}

// One coordinate snapped so that coordinate plus frame is a multiple of 4.
int SnapCoordinate(int value, int frame) {
    // Value 10, frame 3: 13 & 3 = 1, so 9 (9 + 3 = 12); value 8, frame 3: remainder 3, so 9; value
    // 0, frame 1: remainder 1 and 0 < 1, so 3 (3 + 1 = 4) instead of going below zero.
    const int r = (value + frame) & 3;
    if (r == 3)
        return value + 1;
    if (r == 1 || r == 2)
        return value < r ? value + 4 - r : value - r;
    return value;
}

void SnapWindowPos(HWND hwnd, WINDOWPOS* pos) {
    // Snapping runs only while no template set is loaded, and never for positions the system was
    // told not to move.
    if (GetTitleTemplateSet() != nullptr)
        return;
    if (pos == nullptr || (pos->flags & SWP_NOMOVE))
        return;
    const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    int fx = 0, fy = 0;
    // A dialog frame adds the caption height when the window has a caption; a plain border uses
    // the border width across and the caption height down.
    if (exStyle & WS_EX_DLGMODALFRAME) {
        fx = GetSystemMetrics(SM_CXDLGFRAME);
        fy = GetSystemMetrics(SM_CYDLGFRAME) + ((style & WS_CAPTION) ? GetSystemMetrics(SM_CYCAPTION) : 0);
    } else if (style & WS_BORDER) {
        fx = GetSystemMetrics(SM_CXBORDER);
        fy = GetSystemMetrics(SM_CYCAPTION);
    }
    pos->x = SnapCoordinate(pos->x, fx);
    pos->y = SnapCoordinate(pos->y, fy);
}

// A change sent by this window itself is ignored, and one from a window this one owns only
// repaints; otherwise the title palette is selected (in the background for WM_PALETTECHANGED),
// realised and the window repainted, then the previous palette is put back.
LRESULT OnPaletteMessage(HWND hwnd, UINT message, WPARAM wParam) {
    if (message == WM_PALETTECHANGED) {
        HWND from = reinterpret_cast<HWND>(wParam);
        if (from == hwnd)
            return 0;
        if (from != nullptr && reinterpret_cast<HWND>(GetWindowLongPtrA(from, GWL_HWNDPARENT)) == hwnd) {
            InvalidateRect(hwnd, nullptr, FALSE);
            UpdateWindow(hwnd);
            return 0;
        }
    }
    // Without a title palette the message is answered 1 with nothing done.
    HPALETTE palette = GetCurrentPalette();
    if (palette == nullptr)
        return 1;
    HDC dc = GetDC(hwnd);
    HPALETTE previous = SelectPalette(dc, palette, message == WM_PALETTECHANGED ? TRUE : FALSE);
    // Realising and repainting happen only when the selection gave back a previous palette.
    if (previous != nullptr) {
        RealizePalette(dc);
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        SelectPalette(dc, previous, TRUE);
    }
    ReleaseDC(hwnd, dc);
    return 1;
}

// Answers 1 on every path; each refusal goes through OnCloseRefused and leaves the window open.
LRESULT OnCloseMessage(HWND hwnd) {
    VZCTitleBusy* title = GetTitleBusy();
    VZCWindowObject* window = FindWindowObject(hwnd);
    if (title == nullptr || window == nullptr) {
        OnCloseRefused();
        return 1;
    }
    // The child-window mark is cleared before each panel closes its own child windows.
    window->ClearMark();
    if (VZCPageBase* page = window->GetPageBase())
        for (VZCPanelBase* panel = page->m_Panels.FirstBase(); panel != nullptr; panel = page->m_Panels.NextBase(panel)) {
            VZCBool closed = 0;
            panel->CloseChildWindows(&closed, 1);
        }
    if (hwnd == GetMainWindow()) {
        // A handler may ask the window to stay open (its keep-open mark).
        window->FireEvent(GetShellPageServices()->OnCloseEvent(), 0);
        if (window->GetKeepOpen() != 0) {
            window->SetKeepOpen(0);
            OnCloseRefused();
            return 1;
        }
    }
    window->DeletePanels();
    // On the title's owning list Remove also deletes the object, so the window object must not be
    // used after this line; only the handle is.
    title->GetWindowList().Remove(window);
    // The window goes with its object; a base page only borrows the main
    // window, which would otherwise stay open with nothing in it.
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    return 1;
}

// Print and copy act on the title's focus window, not on the window that got the command; printer
// setup needs no title.
LRESULT OnPageCommand(WPARAM wParam) {
    VZCTitleBusy* title = GetTitleBusy();
    switch (wParam) {
    case kPrintCommand:
        if (title != nullptr)
            PrintPage(title->GetFocusWindow());
        break;
    case kPrinterSetupCommand: PrinterSetup(); break;
    case kCopyCommand:
        if (title != nullptr)
            CopyPageToClipboard(title->GetFocusWindow());
        break;
    default: break;
    }
    return 1;
}

LRESULT OnSysCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    VZCTitleBusy* title = GetTitleBusy();
    // Any capture is released first, so it does not outlast the system command.
    if (title != nullptr && title->GetCaptureObject() != nullptr)
        title->ReleaseCaptureObject();
    switch (wParam) {
    case SC_MAXIMIZE:
    case SC_RESTORE:
        SuppressNextClick();
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case SC_SCREENSAVE:
        // While any media plays, the request is answered 1 without default handling, so the screen
        // saver does not start.
        if (IsAnyMediaPlaying())
            return 1;
        SetIdleFlag(0);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case 1904:
        ShowAboutBox(hwnd);
        return 1;
    case kPrintCommand:
    case kPrinterSetupCommand:
    case kCopyCommand:
        // The system menu's entries of the page commands.
        return OnPageCommand(wParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// Takes at most one message of the mouse range off the queue and dispatches it; a quit message
// taken this way is posted again so the run loop still sees it.
void DispatchOneWaitingMouseMessage() {
    MSG mouse{};
    if (PeekMessageA(&mouse, nullptr, WM_MOUSEFIRST, 0x209, PM_REMOVE | PM_NOYIELD)) {
        if (mouse.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(mouse.wParam));
            return;
        }
        TranslateMessage(&mouse);
        DispatchMessageA(&mouse);
    }
}

// Removes every waiting message of that range without handling any.
void DropWaitingMouseMessages() {
    MSG mouse{};
    while (PeekMessageA(&mouse, nullptr, WM_MOUSEFIRST, 0x209, PM_REMOVE)) {
    }
}

} // namespace

// ---- holders ----

VZCWindowHolder::~VZCWindowHolder() {
    // A holder deleted while its window lives clears the window's slot before destroying it, so
    // WM_DESTROY finds no holder and does not delete this one a second time.
    if (m_Destroyed == 0 && m_Hwnd != nullptr && IsWindow(m_Hwnd)) {
        SetWindowLongPtrA(m_Hwnd, 0, 0);
        DestroyWindow(m_Hwnd);
    }
}

LRESULT VZCWindowHolder::OnActivation(int32_t kind, WPARAM value, LPARAM extra) {
    return DefaultWindowActivation(m_Hwnd, kind, value, extra);
}

// A title window's holder also runs the title's handling of a closed window.
VZCTitleWindowHolder::~VZCTitleWindowHolder() { OnTitleWindowDestroyed(m_Hwnd); }

LRESULT VZCTitleWindowHolder::OnActivation(int32_t kind, WPARAM value, LPARAM extra) {
    return OnTitleWindowActivation(m_Hwnd, kind, value, extra, 1);
}

// ---- the class registry ----

void VZCWindowClassRegistry::Add(const VZCWindowClass& descriptor, int32_t precedence) {
    // Walks by link so that a matched entry can be unlinked in place; each name has at most one
    // entry because each Add removes the one it replaces.
    RegistryNode*& head = RegistryHead();
    for (RegistryNode** link = &head; *link != nullptr; link = &(*link)->m_Next) {
        RegistryNode* node = *link;
        if (!(node->m_Class.m_Name == descriptor.m_Name))
            continue;
        // An entry of equal or higher precedence wins, so adding again at the same precedence
        // changes nothing.
        if (node->m_Precedence >= precedence)
            return;
        *link = node->m_Next;
        delete node;
        break;
    }
    // When allocation fails, nothing is added.
    RegistryNode* node = new (std::nothrow) RegistryNode;
    if (node == nullptr)
        return;
    node->m_Class = descriptor;
    node->m_Precedence = precedence;
    // New and replacing entries both go to the head.
    node->m_Next = head;
    head = node;
}

// The built-ins are added before any lookup; a null name finds nothing and a null out only tests
// presence.
VZCBool VZCWindowClassRegistry::Find(const char* name, VZCWindowClass* out) {
    EnsureBuiltInClasses();
    if (name == nullptr)
        return 0;
    for (RegistryNode* node = RegistryHead(); node != nullptr; node = node->m_Next)
        if (node->m_Class.m_Name == name) {
            if (out != nullptr)
                *out = node->m_Class;
            return 1;
        }
    return 0;
}

// Frees every entry and clears the built-in flag, so the next lookup adds the two classes again.
void VZCWindowClassRegistry::ResetForTesting() {
    RegistryNode*& head = RegistryHead();
    while (head != nullptr) {
        RegistryNode* next = head->m_Next;
        delete head;
        head = next;
    }
    g_BuiltInClassesAdded = false;
}

// Stops at the first descriptor the function refuses and answers 0; answers 1 when every one is
// accepted.
VZCBool VZCWindowClassRegistry::ForEach(VZCBool (*function)(const VZCWindowClass&)) {
    EnsureBuiltInClasses();
    for (RegistryNode* node = RegistryHead(); node != nullptr; node = node->m_Next)
        if (!function(node->m_Class))
            return 0;
    return 1;
}

VZCBool RegisterOneClass(const VZCWindowClass& descriptor) {
    WNDCLASSA wc{};
    wc.style = (descriptor.m_NoClose ? kNoCloseStyle : 0u) | (descriptor.m_DoubleClicks ? CS_DBLCLKS : 0);
    wc.lpfnWndProc = descriptor.m_Procedure;
    wc.cbClsExtra = 0;
    // The extra window bytes hold one pointer: the holder slot at offset 0 that AttachWindowHolder
    // and GetWindowHolder use.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = GetResourceModule();
    // The icon id is cut to 16 bits because MAKEINTRESOURCEA takes a word.
    wc.hIcon = LoadIconA(GetResourceModule(), MAKEINTRESOURCEA(static_cast<uint16_t>(descriptor.m_IconId)));
    wc.hCursor = descriptor.m_Cursor;
    wc.hbrBackground = descriptor.m_Brush;
    wc.lpszMenuName = descriptor.m_MenuName;
    wc.lpszClassName = descriptor.m_Name.Text();
    return RegisterClassA(&wc) != 0 ? 1 : 0;
}

VZCBool UnregisterOneClass(const VZCWindowClass& descriptor) {
    return UnregisterClassA(descriptor.m_Name.Text(), GetResourceModule()) ? 1 : 0;
}

// With a previous instance the classes already exist and nothing is registered; after any failure
// every class is unregistered, those never registered included, and 0 is answered.
VZCBool RegisterWindowClasses(const VZCStartupArgs& args) {
    if (args.previousInstance != nullptr)
        return 1;
    if (VZCWindowClassRegistry::ForEach(RegisterOneClass))
        return 1;
    UnregisterWindowClasses();
    return 0;
}

void UnregisterWindowClasses() {
    VZCWindowClassRegistry::ForEach([](const VZCWindowClass& descriptor) -> VZCBool {
        UnregisterOneClass(descriptor);
        return 1;
    });
}

// ---- windows of window objects ----

HWND CreateObjectWindow(const char* className, const VZCWindowParams& params) {
    // Unknown names and classes without a factory make no window.
    VZCWindowClass descriptor;
    if (!VZCWindowClassRegistry::Find(className, &descriptor) || descriptor.m_Create == nullptr)
        return nullptr;
    VZCWindowHolder* holder = descriptor.m_Create();
    if (holder == nullptr)
        return nullptr;
    // The holder goes in as creation data; the class procedure's WM_CREATE stores it in the window
    // and hands it the handle.
    HWND hwnd = CreateWindowExA(0, descriptor.m_Name.Text(), params.m_Caption.Text(), static_cast<DWORD>(params.m_Style),
                                params.m_X, params.m_Y, params.m_Width, params.m_Height, params.m_Parent, nullptr,
                                GetResourceModule(), holder);
    if (hwnd == nullptr) {
        // The window never took the holder (or was destroyed while being made).
        if (holder->GetHwnd() == nullptr)
            delete holder;
        return nullptr;
    }
    // The handle the holder took in WM_CREATE is answered in preference to the one CreateWindowExA
    // returned.
    return holder->GetHwnd() != nullptr ? holder->GetHwnd() : hwnd;
}

HWND CreateTitleMainWindow(const char* caption, int32_t width, int32_t height) {
    VZCWindowParams params;
    params.m_Caption.Assign(caption != nullptr ? caption : "");
    params.m_Width = width;
    params.m_Height = height;
    params.m_Style = 0x02CA0000;
    HWND hwnd = CreateObjectWindow("VZOrvik", params);
    // On failure the busy state ends and message 1019 is reported before null is answered.
    if (hwnd == nullptr) {
        if (VZCTitleBusy* title = GetTitleBusy())
            title->EndBusy();
        ReportMessage(1019);
        return nullptr;
    }
    SetFocus(hwnd);
    HDC dc = GetDC(hwnd);
    // A true answer for the window's device shows string 1166, but only when it loads.
    if (HasFewColours(GetDeviceCaps(dc, PLANES), GetDeviceCaps(dc, BITSPIXEL))) {
        char text[512];
        if (LoadStringA(GetResourceModule(), 1166, text, sizeof text) > 0)
            ShowMessageText(0, text);
    }
    if (HPALETTE palette = GetCurrentPalette()) {
        PALETTEENTRY entries[256] = {};
        GetPaletteEntries(palette, 0, 256, entries);
        // On an 8-bit display the first and last ten entries are taken from the system palette;
        // entries 10 to 245 are marked PC_NOCOLLAPSE so they are placed in unused system slots
        // rather than matched to existing colours.
        if (GetDeviceCaps(dc, BITSPIXEL) == 8) {
            GetSystemPaletteEntries(dc, 0, 10, entries);
            GetSystemPaletteEntries(dc, 246, 10, entries + 246);
        }
        for (int i = 10; i < 246; ++i)
            entries[i].peFlags = PC_NOCOLLAPSE;
        SetPaletteEntries(palette, 0, 256, entries);
        // The palette is selected and realised once, then the previous one is put back before the
        // device context is released.
        HPALETTE previous = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
        if (previous != nullptr)
            SelectPalette(dc, previous, FALSE);
    }
    ReleaseDC(hwnd, dc);
    return hwnd;
}

VZCBool HasFewColours(int32_t planes, int32_t bitsPerPixel) {
    // The colour count 1 << depth lies between 2 and 256 exactly when the
    // depth lies between 1 and 8; the depth is compared, never shifted by, so
    // 32 bits per pixel is no shift past the width of the value.
    const int64_t depth = static_cast<int64_t>(planes) * bitsPerPixel;
    // Planes 1 and 4 bits give depth 4 and answer 1; planes 1 and 32 bits give depth 32 and answer
    // 0.
    return depth > 1 && depth < 8 ? 1 : 0;
}

VZCWindowObject* FindWindowObject(HWND hwnd) {
    VZCTitleBusy* title = GetTitleBusy();
    // Null without a title or for a null handle, so callers may pass any handle.
    return title != nullptr && hwnd != nullptr ? title->FindWindowByHandle(hwnd) : nullptr;
}

void AttachWindowHolder(HWND hwnd, VZCWindowHolder* holder) {
    // Slot 0 of the extra window bytes holds the holder pointer; a null holder clears it.
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(holder));
    if (holder != nullptr)
        holder->SetHwnd(hwnd);
}

VZCWindowHolder* GetWindowHolder(HWND hwnd) {
    return reinterpret_cast<VZCWindowHolder*>(GetWindowLongPtrA(hwnd, 0));
}

// The slot is cleared and the holder marked destroyed before deletion, so its destructor neither
// destroys the window again nor finds itself in the slot.
void OnHolderWindowDestroyed(HWND hwnd) {
    VZCWindowHolder* holder = GetWindowHolder(hwnd);
    if (holder == nullptr)
        return;
    SetWindowLongPtrA(hwnd, 0, 0);
    holder->MarkDestroyed();
    delete holder;
}

void OnTitleWindowDestroyed(HWND hwnd) {
    VZCTitleBusy* title = GetTitleBusy();
    // The title caret is released for this window before anything else.
    if (VZCCaret* caret = GetTitleCaret())
        GetShellObjectsServices()->Release(caret, hwnd);
    // For the main window the help file is closed and the message loop told to end; nothing else
    // runs.
    if (hwnd != nullptr && hwnd == GetMainWindow()) {
        WinHelpA(hwnd, GetShellScriptServices()->HelpFile(), HELP_QUIT, 0);
        PostQuitMessage(0);
        return;
    }
    // The splash window, a null handle or a missing title end here without the close event.
    if (hwnd == nullptr || hwnd == GetSplashWindow())
        return;
    if (title == nullptr)
        return;
    // The closed window's owner, when it has a window object, becomes the title's active window
    // before the title component fires its close event.
    HWND owner = reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, GWL_HWNDPARENT));
    if (VZCWindowObject* window = FindWindowObject(owner))
        title->SetActiveWindow(window);
    GetTitleComponent()->FireEvent(GetShellPageServices()->OnCloseEvent(), 0);
}

// Removes every listed object with this handle, taking the next element before Remove because the
// owning list deletes what it removes; always answers TRUE so that enumeration goes on.
BOOL CALLBACK ForgetWindowProc(HWND hwnd, LPARAM) {
    VZCTitleBusy* title = GetTitleBusy();
    if (title == nullptr)
        return TRUE;
    VZCWindowList& list = title->GetWindowList();
    for (VZCWindowObject* window = list.First(); window != nullptr;) {
        VZCWindowObject* next = list.Next(window);
        if (window->GetHwnd() == hwnd)
            list.Remove(window);
        window = next;
    }
    return TRUE;
}

// ---- the window procedures ----

namespace {

// Messages that run the title's handlers: the action queue, timers, input.
[[maybe_unused]] bool RunsHandlers(UINT message) {
    return message == WM_USER || message == WM_TIMER || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST);
}

} // namespace

// Each title window's messages arrive here; most are handed to the title, window objects or
// helpers, and those not handled go to DefWindowProcA.
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Windows, panels and objects that were closed are deleted once the
    // handler that closed them has returned; a destructor run then that took
    // such a message off the queue would run handlers over lists that are
    // half torn down.
    assert(!(VZCDispatchGuard::Deleting() && RunsHandlers(message)));
    VZCTitleBusy* title = GetTitleBusy();
    switch (message) {
    case WM_CREATE: {
        const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The holder is the creation data CreateObjectWindow passed; with none the slot is
        // cleared.
        VZCWindowHolder* holder = create != nullptr ? static_cast<VZCWindowHolder*>(create->lpCreateParams) : nullptr;
        AttachWindowHolder(hwnd, holder);
        if (holder != nullptr)
            holder->OnCreate();
        // Recorded at the first window made, so WM_DISPLAYCHANGE has a mode to compare against.
        RecordDisplayMode();
        return 0;
    }
    case WM_DESTROY:
        OnHolderWindowDestroyed(hwnd);
        return 0;
    case WM_MOVE:
        if (title != nullptr) {
            // A move of the main window reaches every listed window object; any other window moves
            // only its own object.
            if (hwnd == GetMainWindow()) {
                VZCWindowList& list = title->GetWindowList();
                for (VZCWindowObject* window = list.First(); window != nullptr; window = list.Next(window))
                    window->OnMove(hwnd);
            } else if (VZCWindowObject* window = FindWindowObject(hwnd)) {
                window->OnMove(hwnd);
            }
        }
        return 1;
    case WM_ACTIVATE: {
        // Win32 layout: the state in the low word, minimised in the high word.
        if (HIWORD(wParam) != 0)
            return 1;
        // The holder kinds this procedure passes are 0 for WM_ACTIVATEAPP, 1 for WM_NCACTIVATE, 2
        // for WM_ACTIVATE and 3 for the focus messages.
        SetLastActivateState(LOWORD(wParam));
        if (VZCWindowHolder* holder = GetWindowHolder(hwnd))
            holder->OnActivation(2, LOWORD(wParam) != 0 ? 1 : 0, lParam);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (VZCWindowHolder* holder = GetWindowHolder(hwnd))
            holder->OnActivation(3, message == WM_SETFOCUS ? 1 : 0, static_cast<LPARAM>(wParam));
        return 0;
    case WM_ENABLE:
        // Only the main window's enabling is passed on: every other listed window with a handle
        // follows it, and the focus window also gets OnActivationPaint.
        if (title != nullptr && hwnd == GetMainWindow()) {
            VZCWindowList& list = title->GetWindowList();
            for (VZCWindowObject* window = list.First(); window != nullptr; window = list.Next(window)) {
                if (window->GetHwnd() == nullptr || window->GetHwnd() == hwnd)
                    continue;
                EnableWindow(window->GetHwnd(), wParam != 0 ? TRUE : FALSE);
                if (window == title->GetFocusWindow())
                    window->OnActivationPaint();
            }
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_PAINT:
        if (VZCWindowObject* window = FindWindowObject(hwnd)) {
            window->PaintNow();
        } else {
            // Without an object the update region is still validated by an empty paint, or
            // WM_PAINT would keep being sent.
            PAINTSTRUCT paint{};
            BeginPaint(hwnd, &paint);
            EndPaint(hwnd, &paint);
        }
        return 1;
    case WM_CLOSE:
        return OnCloseMessage(hwnd);
    case WM_ERASEBKGND:
        // Answering 0 leaves the background unerased; the window's painting is left to WM_PAINT.
        return 0;
    case WM_ACTIVATEAPP:
        // The low word is the activation state: it sets the idle flag and turns ambient sound on
        // or off.
        SetIdleFlag(static_cast<int16_t>(LOWORD(wParam)));
        GetShellMediaServices()->SetAmbientSoundEnabled(LOWORD(wParam) != 0 ? 1 : 0);
        if (VZCWindowHolder* holder = GetWindowHolder(hwnd))
            holder->OnActivation(0, wParam, lParam);
        return 0;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (info != nullptr) {
            info->ptMaxTrackSize.x = kMaxTrackWidth;
            info->ptMaxTrackSize.y = kMaxTrackHeight;
            info->ptMaxPosition.x = kMaxTrackWidth;
            info->ptMaxPosition.y = kMaxTrackHeight;
        }
        return 1;
    }
    case WM_COMPACTING: {
        const uint32_t now = GetTickCount();
        // At most one compaction in 30000 ticks; the unsigned difference stays right across the
        // counter's wraparound, and a tick of 0 is stored as 1 because 0 means none yet.
        if (g_LastCompacting == 0 || now - g_LastCompacting > kCompactingInterval) {
            g_LastCompacting = now != 0 ? now : 1;
            OnLowMemory();
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGING:
        SnapWindowPos(hwnd, reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_DISPLAYCHANGE:
        // A change to the recorded depth and size is ignored; any other mode stops all media,
        // reports message 2004 and closes the window synchronously.
        if (static_cast<int32_t>(wParam) == g_DisplayMode.m_Bits &&
            static_cast<int32_t>(LOWORD(lParam)) == g_DisplayMode.m_Width &&
            static_cast<int32_t>(HIWORD(lParam)) == g_DisplayMode.m_Height)
            return 1;
        StopAllMedia(1);
        ReportMessage(2004);
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
        return 1;
    case WM_NCHITTEST:
        // Only windows other than the main one ask their object; a part code of 0 falls back to
        // default hit testing.
        if (hwnd != GetMainWindow())
            if (VZCWindowObject* window = FindWindowObject(hwnd))
                if (LRESULT part = window->HitTestFrame(PointOf(lParam)))
                    return part;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_NCACTIVATE:
        // The holder's answer is cut to 16 bits and sign-extended.
        if (VZCWindowHolder* holder = GetWindowHolder(hwnd))
            return static_cast<int16_t>(holder->OnActivation(1, wParam, 0));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return OnCaptionButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCRBUTTONDBLCLK:
        return OnNonClientButton(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_INTERIM:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return OnKeyMessage(hwnd, message, wParam, lParam);
    case WM_COMMAND:
        return OnPageCommand(wParam);
    case WM_SYSCOMMAND:
        return OnSysCommand(hwnd, message, wParam, lParam);
    case WM_TIMER:
        if (VZCTitleTimers* timers = GetTitleTimers()) {
            // The timer id is carried as 16 bits.
            VZCMessageRecord record(static_cast<uint16_t>(wParam), lParam);
            timers->OnTimer(&record);
        }
        return 1;
    case WM_MOUSEMOVE:
        return OnPointerMessage(hwnd, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_USER + 3:
        return OnClickMessage(hwnd, message, wParam, lParam);
    case WM_POWERBROADCAST:
        // Values 0 and 5 clear the idle flag, stop all media and answer 1 without default
        // handling; 6, 7 and 8 set the idle flag and then go to default handling.
        if (wParam == 0 || wParam == 5) {
            SetIdleFlag(0);
            StopAllMedia(1);
            return 1;
        }
        if (wParam == 6 || wParam == 7 || wParam == 8)
            SetIdleFlag(1);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
        return OnPaletteMessage(hwnd, message, wParam);
    case MM_WOM_CLOSE:
        return 1;
    case MM_WOM_DONE: {
        // One waiting mouse message is handled before the timers are told that a wave buffer
        // finished.
        DispatchOneWaitingMouseMessage();
        if (VZCTitleTimers* timers = GetTitleTimers()) {
            VZCMessageRecord record(static_cast<uint16_t>(wParam), lParam);
            timers->OnWaveDone(&record);
        }
        return 1;
    }
    case WM_USER:
        // Only a live callback object (the deferred action queue is one) is
        // called; any other value is ignored.
        if (VZCDeferredCallback* callback = VZCDeferredCallback::FindLive(lParam))
            callback->Run();
        return 1;
    case WM_USER + 1:
        // Ends an opening: waiting mouse messages are dropped and the busy state ends; lParam is
        // matched only against listed windows, so a window already gone is ignored, while a match
        // clears its pending repaint and asks its panels.
        DropWaitingMouseMessages();
        if ((title = GetTitleBusy()) != nullptr) {
            title->EndBusy();
            VZCWindowList& list = title->GetWindowList();
            for (VZCWindowObject* window = list.First(); window != nullptr; window = list.Next(window))
                if (reinterpret_cast<LPARAM>(window) == lParam) {
                    window->SetRepaintPending(0);
                    window->QueryPanels();
                    break;
                }
        }
        return 1;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK VideoWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        VZCWindowHolder* holder = create != nullptr ? static_cast<VZCWindowHolder*>(create->lpCreateParams) : nullptr;
        AttachWindowHolder(hwnd, holder);
        if (holder != nullptr)
            holder->OnCreate();
        return 0;
    }
    case WM_DESTROY:
        OnHolderWindowDestroyed(hwnd);
        return 0;
    case WM_LBUTTONUP:
        // A click on a video window stops media, with 0 where the notification path passes 1.
        StopAllMedia(0);
        return 1;
    case WM_ERASEBKGND:
        // Answers 1 so the background counts as erased while nothing is drawn.
        return 1;
    case MM_MCINOTIFY:
        // Only a successful or aborted play stops media and clears the video flag; other
        // notifications are ignored.
        if (wParam == MCI_NOTIFY_SUCCESSFUL || wParam == MCI_NOTIFY_ABORTED) {
            StopAllMedia(1);
            if (VZCTitleMediaState* media = GetTitleMediaState())
                media->ClearVideoFlag();
        }
        return 1;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void ResetWindowProcStateForTesting() {
    // Clears the recorded display mode and the compaction tick, so the next WM_CREATE records the
    // mode again.
    g_DisplayMode = DisplayMode{};
    g_LastCompacting = 0;
    ResetInputStateForTesting();
}
