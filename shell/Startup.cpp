/*
 * Starts and stops the title. Each start is a chain of steps joined by &&, and each step answers 1
 * or 0, so the first failing step ends the chain. AppStartup makes the title and keeps it in
 * g_StartedTitle. OpenAndShow then opens that title, shows the main window and builds its system
 * menu. ShutdownTitle takes it all down in a fixed order. The file-local pointers for the graphics
 * library, the saved cursor, the title and the movie runtime are shared between the start and exit
 * paths.
 */
#include "shell/Startup.h"

#include "foundation/ErrorReporter.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/PlatformWrappers.h"
#include "foundation/VZCErrorList.h"
#include "foundation/VZCLanguage.h"
#include "platform/win.h"
#include "shell/DataVolume.h"
#include "shell/Printing.h"
#include "shell/Settings.h"
#include "shell/ShellMediaServices.h"
#include "shell/ShellPageServices.h"
#include "shell/ShellScriptServices.h"
#include "shell/VZCApp.h"
#include "shell/VZCModalPopup.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"
#include "shell/VersionInfo.h"
#include "shell/WindowClasses.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace {

// String resource ids read through LoadText. kAboutCommand is the system-menu command that the
// About entry sends.
constexpr int32_t kTitleNameId = 1200;
constexpr int32_t kNoGraphicsLibraryId = 2003;
constexpr int32_t kAboutEntryId = 3012;
constexpr UINT kAboutCommand = 1904;
constexpr int32_t kLowPhysicalMemoryId = 1093;
// SetHandleCount is asked for kHandlesWanted. Start-up stops when it grants kFewestHandles or
// fewer.
constexpr UINT kHandlesWanted = 50;
constexpr UINT kFewestHandles = 5;
// The least number of free bytes on the program's drive. Fewer free bytes, or any error while
// measuring, stops start-up.
constexpr int32_t kLeastFreeDisk = 0x800000;
constexpr const char* kFatalCaption = "VZ Vovurodudu Fatal Error";
constexpr const char* kFewHandlesText = "This VZ Title is unable to start, as your machine\nis critically low on file handles.";
constexpr const char* kLowDiskText = "This VZ Title is unable to start, as your machine\nis critically low on diskspace.";

HMODULE g_GraphicsLibrary = nullptr;
// The cursor that was in place before the wait cursor. OpenAndShow puts it back once the main
// window is up.
HCURSOR g_SavedCursor = nullptr;
// The title that start-up made.
VZCTitle* g_StartedTitle = nullptr;

// The buffer holds size chars. LoadStringA returns how many chars it copied, and the text is
// trimmed to that count. For example, with size 64 and the string "About", n is 5 and the text is
// "About". A missing string gives an empty text.
std::string LoadText(int32_t id, size_t size) {
    std::string text(size, '\0');
    const int n = LoadStringA(GetResourceModule(), static_cast<UINT>(id), text.data(), static_cast<int>(size));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

// The free bytes of the program's drive. A program folder without a drive
// letter (a relative name) is on the current drive.
int32_t ProgramDriveFreeBytes(int16_t& error) {
    const VZCString& directory = GetProgramDirectory();
    int32_t bytes = GetDiskFreeBytes(directory.Text(), &error);
    // Only this error code leads to the current directory being queried. When that directory does
    // not fit the buffer, or the query fails, the first result and its error stand.
    if (error == -50) {
        char current[MAX_PATH] = {};
        const DWORD n = GetCurrentDirectoryA(sizeof current, current);
        if (n > 0 && n < sizeof current)
            bytes = GetDiskFreeBytes(current, &error);
    }
    return bytes;
}

// The title object goes, with every window it made.
void DeleteStartedTitle() {
    // The pointer is cleared before deleting, so a second call finds null and does nothing.
    VZCTitle* title = g_StartedTitle;
    g_StartedTitle = nullptr;
    if (title == nullptr)
        return;
    // The title is made current while it is deleted and cleared afterwards, so GetTitle never
    // answers the deleted object.
    SetTitle(title);
    delete title;
    SetTitle(nullptr);
    // The main window is destroyed only if it is still a live window. Its handle is forgotten
    // either way.
    HWND main = GetMainWindow();
    if (main != nullptr && IsWindow(main))
        DestroyWindow(main);
    SetMainWindow(nullptr);
}

// The movie runtime, from the title's start to its shut-down.
VZCEntity* g_QtRuntime = nullptr;

// Steps 1 to 8 of the title's open and show; withMedia adds the movie layer
// and the ambient sound.
VZCBool OpenAndShow(bool withMedia) {
    // Nothing can be opened when AppStartup made no title.
    VZCTitle* title = g_StartedTitle;
    if (title == nullptr)
        return 0;
    if (withMedia) {
        // The toolbox for the main window; the runtime's own start reports
        // a failure.
        InitializeQTML(kQTMLNoIdleEvents);
        EnterMovies();
        // The null check means a second open does not make a second runtime.
        if (g_QtRuntime == nullptr)
            g_QtRuntime = GetShellMediaServices()->NewQtRuntime();
    }
    VZCUserState* userState = new (std::nothrow) VZCUserState();
    if (userState == nullptr) {
        DestroySplashWindow();
        DeleteStartedTitle();
        return 0;
    }
    // The user state must be set on the title before Open runs. Either failure removes the splash
    // and the title.
    title->SetUserState(userState);
    if (!title->Open()) {
        DestroySplashWindow();
        DeleteStartedTitle();
        return 0;
    }
    HWND main = GetMainWindow();
    SendMessageA(main, WM_QUERYNEWPALETTE, 0, 0);
    ShowWindow(main, SW_SHOWNORMAL);
    UpdateWindow(main);
    // The splash goes only after the main window has painted, so some window is always on screen.
    DestroySplashWindow();
    const std::string about = LoadText(kAboutEntryId, 64);
    HMENU menu = GetSystemMenu(main, FALSE);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    // The page commands, whose entries are the strings of their ids.
    for (WPARAM command : {kPrintCommand, kPrinterSetupCommand, kCopyCommand})
        AppendMenuA(menu, MF_STRING, command, LoadText(static_cast<int32_t>(command), 64).c_str());
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kAboutCommand, about.c_str());
    InstallPrinting();
    SetCursor(g_SavedCursor);
    // Only the media path registers the ambient sound. ExitTitle takes it out again before the
    // title is deleted.
    if (withMedia)
        title->AddIdleClient(GetShellMediaServices()->GetAmbientSoundController());
    return 1;
}

// Only space, newline and tab count as blanks.
bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\t'; }

} // namespace

// Without the graphics library, a message box captioned with the title's name is shown, and no
// other step runs.
VZCBool InitialiseTitle(const VZCStartupArgs& args) {
    g_GraphicsLibrary = LoadLibraryA("gfxlib32.dll");
    if (g_GraphicsLibrary == nullptr) {
        const std::string caption = LoadText(kTitleNameId, 512);
        const std::string text = LoadText(kNoGraphicsLibraryId, 512);
        MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_TASKMODAL | MB_ICONEXCLAMATION);
        return 0;
    }
    return ShowStartupWaitCursor() && AppStartup(args) && RegisterWindowClasses(args) && ProbeWaveStep() &&
                   OpenAndShowTitleWithMedia()
               ? 1
               : 0;
}

// The same chain as InitialiseTitle, without loading the graphics library and without the movie
// layer or the ambient sound.
VZCBool InitialiseEngine(const VZCStartupArgs& args) {
    return ShowStartupWaitCursor() && AppStartup(args) && RegisterWindowClasses(args) && ProbeWaveStep() &&
                   OpenAndShowTitle()
               ? 1
               : 0;
}

// The ambient controller leaves the idle clients while the title still exists, and the library is
// freed before the shutdown.
void ExitTitle() {
    if (VZCTitle* title = g_StartedTitle)
        title->RemoveIdleClient(GetShellMediaServices()->GetAmbientSoundController());
    if (g_GraphicsLibrary != nullptr)
        FreeLibrary(g_GraphicsLibrary);
    g_GraphicsLibrary = nullptr;
    ShutdownTitle();
}

void ShutdownTitle() {
    // The queued actions are flushed before the title is deleted. The tables, runtime and movie
    // toolbox are torn down only when a title was started. The window classes are unregistered in
    // every case.
    if (g_StartedTitle != nullptr) {
        g_StartedTitle->FlushActionQueue();
        DeleteStartedTitle();
        // Its subscription leaves the routing tables before they go.
        delete g_QtRuntime;
        g_QtRuntime = nullptr;
        ClearErrorList();
        GetShellMediaServices()->FreeEmergencyMemory();
        GetShellPageServices()->FreeTypeTables();
        GetShellScriptServices()->StopScriptRuntime();
        ExitMovies();
        TerminateQTML();
    }
    UnregisterWindowClasses();
}

// Works on the current title, not on g_StartedTitle, and answers 0 when there is none.
VZCBool RunIdlePass(int32_t count) {
    VZCTitle* title = GetTitle();
    return title != nullptr ? title->OnIdle(count) : 0;
}

// Always answers 1, so it fits at the head of the && chain.
VZCBool ShowStartupWaitCursor() {
    g_SavedCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    return 1;
}

VZCBool AppStartup(const VZCStartupArgs& args) {
    (void)args.instance; // the resource module is the program's own module
    // The settings are read first, because the language setup uses their country value. The
    // version information stays open only for that setup.
    ReadSettings();
    {
        const VersionInfoScope version;
        SetUpLanguage(static_cast<int16_t>(GetVersionLanguage()), GetCountrySetting().Text());
    }
    // The keyword ids are numbered before the script runtime starts.
    GetShellPageServices()->NumberTypeIds();
    GetShellScriptServices()->StartScriptRuntime();
    // The modal popup plays its animation through PLAYPICS.
    SetPicsActionMaker(GetShellScriptServices()->GetPopupPicsActionMaker());
    CheckPhysicalMemory();
    GetShellMediaServices()->ReserveEmergencyMemory();
    // In developer mode the data path is verified; otherwise the data volume is located.
    if (!(IsDeveloperMode() ? VerifyDataPath() : LocateDataVolume()))
        return 0;
    if (SetHandleCount(kHandlesWanted) <= kFewestHandles) {
        MessageBoxA(nullptr, kFewHandlesText, kFatalCaption, MB_OK);
        return 0;
    }
    int16_t error = 0;
    const int32_t free = ProgramDriveFreeBytes(error);
    if (error != 0 || free < kLeastFreeDisk) {
        MessageBoxA(nullptr, kLowDiskText, kFatalCaption, MB_OK);
        return 0;
    }
    // The new title becomes both the started title and the current one before its start page is
    // set.
    VZCTitle* title = new (std::nothrow) VZCTitle2();
    if (title == nullptr)
        return 0; // the allocation failure handler has asked the user
    g_StartedTitle = title;
    SetTitle(title);
    title->SetPooledStrings(1);
    title->SetStartPage(ParseStartPage(args.commandLine));
    return 1;
}

VZCBool ProbeWaveStep() { return GetShellMediaServices()->ProbeWaveDevice() ? 1 : 0; }

VZCBool OpenAndShowTitle() { return OpenAndShow(false); }

VZCBool OpenAndShowTitleWithMedia() { return OpenAndShow(true); }

void CheckPhysicalMemory() {
    int32_t answer;
    do {
        MEMORYSTATUS status{};
        status.dwLength = sizeof status;
        GlobalMemoryStatus(&status);
        // The total physical memory is converted to KiB. For example, 8 MiB gives 8192; with a
        // minimum of 16384, the user is asked. Retry measures again, and any other answer returns.
        const int32_t totalK = static_cast<int32_t>(status.dwTotalPhys >> 10);
        const int32_t minimumK = GetMinimumKRam();
        if (totalK >= minimumK)
            return;
        answer = AskAbortRetryIgnore(kLowPhysicalMemoryId, totalK, minimumK);
    } while (answer == kAnswerRetry);
}

int32_t ParseStartPage(const char* commandLine) {
    const char* found = commandLine != nullptr ? std::strstr(commandLine, "/start=") : nullptr;
    if (found == nullptr)
        return 1;
    // For example, "/start= 12/x" skips the blank, gathers "12" and stops at '/', giving 12.
    // "/start=abc" parses to 0, which gives 1, as does a command line without "/start=" or a null
    // one. "-3" gives -3.
    const char* p = found + std::strlen("/start=");
    while (IsBlank(*p))
        ++p;
    std::string digits;
    while (*p != 0 && !IsBlank(*p) && *p != '/' && *p != '\\')
        digits += *p++;
    // A decimal number; what follows its digits is ignored, and a number too
    // large for a page index stays at the largest one.
    long long page = std::strtoll(digits.c_str(), nullptr, 10);
    page = std::clamp<long long>(page, INT32_MIN, INT32_MAX);
    return page == 0 ? 1 : static_cast<int32_t>(page);
}

// Null before InitialiseTitle loads the library, and again after ExitTitle.
HMODULE GetGraphicsLibrary() { return g_GraphicsLibrary; }
