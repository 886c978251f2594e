#include "script/actions/VZCNetLinkAction.h"

#include "foundation/ErrorReporter.h"
#include "foundation/FileAccess.h"
#include "foundation/MessageFormat.h"
#include "foundation/PlatformWrappers.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCBinaryStream.h"
#include "platform/win.h"
#include "script/actions/OnlineLinkFile.h"
#include "script/actions/VZCInternetSettings.h"
#include "shell/FindDataFiles.h"
#include "shell/VZCDisplayObjectBase.h"

#include <cstring>
#include <string>

namespace {

constexpr int32_t kLaunchFailedId = 2601;
constexpr int32_t kBrowserNeededId = 2602;
constexpr int32_t kUseItId = 2603;
constexpr int32_t kLocateHowId = 2604;
constexpr int32_t kLocateTitleId = 2605;
constexpr int32_t kProgramsFilterId = 2606;
constexpr int32_t kBrowserChosenId = 2607;
constexpr int32_t kBrowserFoundId = 2608;
constexpr int32_t kPasteAdviceIds[] = {2609, 2610, 2611};
constexpr int32_t kInstallerId = 2709;
constexpr int32_t kInstallQuestionId = 2710;
constexpr int32_t kInstallWaitId = 2711;
constexpr int32_t kTitleNameId = 1200;
constexpr int kChosenDialog = 2750;
constexpr int kNeededDialog = 2751;
constexpr int kDialogText = 100;
constexpr const char* kLauncherModule = "LAUNCH32.DLL";
constexpr DWORD kTempPathSize = 999;
constexpr WORD kFileTitleSize = 99;

using IsInstalledFunction = int (*)();
using InstallFunction = int (*)(const char*);
using LaunchFunction = int (*)(const char*, int, int, int, int, const char*, const char*);

VZCString LoadText(int32_t id) {
    VZCString text;
    if (!text.LoadResource(static_cast<uint32_t>(id)))
        text = "";
    return text;
}

// The text of the message, formatted with one argument.
std::string Formatted(int32_t id, const char* argument) {
    char text[512];
    FormatString(text, sizeof text, LoadText(id).Text(), argument);
    return text;
}

// The online service's launcher, loaded for one use and freed again.
class Launcher {
public:
    Launcher() : m_Module(LoadLibraryA(kLauncherModule)) {}
    ~Launcher() {
        if (m_Module != nullptr)
            FreeLibrary(m_Module);
    }
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;
    template <class F>
    F Entry(const char* name) const {
        return m_Module != nullptr ? reinterpret_cast<F>(GetProcAddress(m_Module, name)) : nullptr;
    }

private:
    HMODULE m_Module;
};

// The two questions about the browser: the title's name as caption, the
// message as text, a background of the dialog colour; OK ends with 1 and
// Cancel with 2.
INT_PTR CALLBACK BrowserDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        const VZCString caption = LoadText(kTitleNameId);
        SetWindowTextA(dialog, caption.Text());
        SetDlgItemTextA(dialog, kDialogText, reinterpret_cast<const char*>(lParam));
        SetWindowLongA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(CreateSolidBrush(GetSysColor(COLOR_BTNFACE))));
        return TRUE;
    }
    case WM_CTLCOLORDLG: return static_cast<INT_PTR>(GetWindowLongA(dialog, DWLP_USER));
    case WM_DESTROY:
        if (HGDIOBJ brush = reinterpret_cast<HGDIOBJ>(GetWindowLongA(dialog, DWLP_USER)))
            DeleteObject(brush);
        SetWindowLongA(dialog, DWLP_USER, 0);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 2);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

INT_PTR AskInDialog(int dialog, const std::string& text) {
    return DialogBoxParamA(GetResourceModule(), MAKEINTRESOURCEA(dialog), GetMainWindow(), BrowserDialogProc,
                           reinterpret_cast<LPARAM>(text.c_str()));
}

// Whether the browser path names a program that is there (a file through the
// drive map, or the host's own opener of addresses).
bool ProgramExists(const VZCString& path) {
    if (path.IsEmpty())
        return false;
    char found[MAX_PATH];
    return SearchPathA(nullptr, path.Text(), nullptr, sizeof found, found, nullptr) != 0;
}

// The address, with a terminating zero, as the clipboard's text; a block or
// clipboard that cannot be had leaves the clipboard as it was. The user
// pastes it into a browser of the host, which knows nothing of the title's
// drive letters: a page of the disc goes as the host's path of it.
void CopyToClipboard(const VZCString& link) {
    std::string address(GetHostAddressA(link.Text(), nullptr, 0), '\0');
    const DWORD copied = GetHostAddressA(link.Text(), address.data(), static_cast<DWORD>(address.size()));
    if (copied < address.size())
        address.resize(copied);
    else
        address = link.Text();
    const size_t size = address.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (block == nullptr)
        return;
    char* text = static_cast<char*>(GlobalLock(block));
    if (text == nullptr) {
        GlobalFree(block);
        return;
    }
    std::memcpy(text, address.c_str(), size);
    GlobalUnlock(block);
    if (!OpenClipboard(GetMainWindow())) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    if (SetClipboardData(CF_TEXT, block) == nullptr)
        GlobalFree(block);
    CloseClipboard();
}

// The online service's installer, when the service is there to install: the
// path of string 2709 as it stands, else that name in the program's folder.
VZCString InstallerPath() {
    const VZCString name = LoadText(kInstallerId);
    if (name.IsEmpty())
        return name;
    if (FileExists(name.Text()))
        return name;
    const VZCString inProgram = (std::string(GetProgramDirectory().Text()) + name.Text()).c_str();
    return FileExists(inProgram.Text()) ? inProgram : VZCString();
}

// The system's program for web pages, asked for an empty page made in the
// temporary folder and removed at once; "" without one.
VZCString AssociatedBrowser() {
    char folder[kTempPathSize + 1] = {};
    if (GetTempPathA(kTempPathSize, folder) == 0)
        return VZCString();
    const std::string page = std::string(folder) + "x.htm";
    OFSTRUCT info{};
    const HFILE file = OpenFile(page.c_str(), &info, OF_CREATE);
    if (file == HFILE_ERROR)
        return VZCString();
    _lclose(file);
    char program[MAX_PATH] = {};
    const intptr_t found = reinterpret_cast<intptr_t>(FindExecutableA(page.c_str(), nullptr, program));
    RemoveRuntimeFile(page.c_str());
    return found > 32 ? VZCString(program) : VZCString();
}

// The online service's address for the link: the value in the link file when
// the link names one, else the link itself.
VZCString OnlineAddress(const VZCNetLinkAction& action) {
    std::string base;
    if (auto* object = dynamic_cast<VZCDisplayObjectBase*>(action.GetOwner()))
        base = object->GetDataPath().Text();
    const std::string file = base + action.m_OnlineLink.Text();
    VZCString address;
    if (!action.m_OnlineLink.IsEmpty() && FileExists(file.c_str()) && ReadOnlineLinkFile(file.c_str(), address))
        return address;
    return action.m_OnlineLink;
}

} // namespace

VZCBool VZCNetLinkAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    VZCString link, online;
    ReadString(stream, link);
    ReadString(stream, online);
    if (!stream)
        return 0;
    Set(link.Text(), online.Text(), owner);
    return 1;
}

void VZCNetLinkAction::Set(const char* link, const char* onlineLink, VZCComponent* owner) {
    m_Link = link;
    m_OnlineLink = onlineLink;
    m_Owner = owner;
}

void VZCNetLinkAction::CopyFrom(const VZCNetLinkAction& source) {
    CopyHeader(source);
    m_Link = source.m_Link;
    m_OnlineLink = source.m_OnlineLink;
}

VZCBool VZCNetLinkAction::Equals(const VZCNetLinkAction& other) const { return StringsEqual(m_Link, other.m_Link); }

VZCBool VZCNetLinkAction::Invoke() {
    if (m_Link.IsEmpty())
        return 0;
    auto* action = dynamic_cast<VZCNetLinkAction*>(NewActionById(GetTypeId()));
    if (action == nullptr)
        return 0;
    action->Set(m_Link.Text(), m_OnlineLink.Text(), m_Owner);
    return QueueCopy(action);
}

VZCString VZCNetLinkAction::Address() const {
    if (auto* object = dynamic_cast<VZCDisplayObjectBase*>(m_Owner))
        return (std::string(object->GetDataPath().Text()) + m_Link.Text()).c_str();
    return m_Link;
}

VZCBool VZCNetLinkAction::Perform() {
    VZCInternetSettings* settings = VZCInternetSettings::Get();
    if (settings == nullptr)
        return 1;
    const VZCString address = Address();
    CopyToClipboard(address);

    VZCString browser;
    bool haveBrowser = false;
    uint32_t online = settings->ReadUseOnlineService();
    if (settings->ReadDontOffer() == 0 && online == 0) {
        browser = settings->ReadBrowser();
        if (ProgramExists(browser)) {
            haveBrowser = true;
        } else {
            // The choice, once made, is the browser used; a choice of the
            // online service, or none, ends the search too.
            const VZCBool chosen = LaunchBrowser();
            online = settings->ReadUseOnlineService();
            if (chosen && online == 0) {
                browser = settings->ReadBrowser();
                haveBrowser = !browser.IsEmpty();
            }
        }
    }
    if (online != 0) {
        Launcher launcher;
        if (auto launch = launcher.Entry<LaunchFunction>("AOLLaunch")) {
            const VZCString onlineAddress = OnlineAddress(*this);
            if (!onlineAddress.IsEmpty() &&
                launch(address.Text(), 0, 0, 0, 0, onlineAddress.Text(), address.Text()) != 0)
                ReportMessage(kLaunchFailedId);
            return 1;
        }
        // Without the service's launcher the link takes the way of a link
        // without a browser.
    }
    if (haveBrowser) {
        const intptr_t started = reinterpret_cast<intptr_t>(
            ShellExecuteA(nullptr, "open", browser.Text(), address.Text(), nullptr, SW_SHOW));
        if (started <= 32)
            ReportMessage(kLaunchFailedId);
        return 1;
    }
    std::string advice;
    for (int32_t id : kPasteAdviceIds)
        advice += LoadText(id).Text();
    ShowMessageBox(advice.c_str(), MB_OK);
    return 1;
}

VZCBool VZCNetLinkAction::LaunchBrowser() {
    VZCInternetSettings* settings = VZCInternetSettings::Get();
    if (settings == nullptr)
        return 0;
    Launcher launcher;
    // The online service, when it is there and its installer too.
    auto isInstalled = launcher.Entry<IsInstalledFunction>("AOLIsInstalledAndRegistered");
    if (isInstalled != nullptr && isInstalled() != 0) {
        const VZCString installer = InstallerPath();
        auto install = launcher.Entry<InstallFunction>("AOLInstall");
        if (!installer.IsEmpty() && install != nullptr && AskYesNo(kInstallQuestionId) == kAnswerYes) {
            const int installed = install(installer.Text());
            ReportMessage(kInstallWaitId);
            if (installed == 0) {
                settings->WriteUseOnlineService(1);
                return 1;
            }
        }
    }
    VZCString chosen;
    const VZCString associated = AssociatedBrowser();
    if (!associated.IsEmpty()) {
        char title[kFileTitleSize + 1] = {};
        if (GetFileTitleA(associated.Text(), title, kFileTitleSize) != 0)
            std::strncpy(title, associated.Text(), kFileTitleSize);
        const std::string question = Formatted(kBrowserFoundId, title) + LoadText(kUseItId).Text();
        if (ShowMessageBox(question.c_str(), MB_YESNO) == IDYES)
            chosen = associated;
    }
    if (chosen.IsEmpty()) {
        const std::string need = std::string(LoadText(kBrowserNeededId).Text()) + LoadText(kLocateHowId).Text();
        if (AskInDialog(kNeededDialog, need) == 2) {
            settings->WriteDontOffer(1);
            return 0;
        }
        const std::string filter = std::string(LoadText(kProgramsFilterId).Text()) + "|*.exe|";
        VZCString file = "";
        if (!OpenFileDialog(file, nullptr, LoadText(kLocateTitleId).Text(), filter.c_str()))
            return 0;
        char title[kFileTitleSize + 1] = {};
        if (GetFileTitleA(file.Text(), title, kFileTitleSize) != 0)
            std::strncpy(title, file.Text(), kFileTitleSize);
        if (AskInDialog(kChosenDialog, Formatted(kBrowserChosenId, title)) != 1)
            return 0;
        chosen = file;
    }
    settings->WriteBrowser(chosen.Text());
    return 1;
}
