/*
 * Reads the program's version resource through three functions looked up at run time in
 * "VERSION.DLL" and keeps the results in one function-static state, which each accessor reads
 * after calling LoadVersionInfo. ReadBlock copies the block into global memory, takes the first
 * translation's language and code page, and queries four strings with a fixed fallback table.
 * VersionInfoScope clears the read flag to force a fresh read and frees the library when it ends,
 * while the values read stay.
 */
#include "shell/VersionInfo.h"

#include "foundation/TitleGlobals.h"
#include "foundation/VZCLanguage.h"
#include "platform/win.h"
#include "shell/Settings.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using SizeProc = DWORD (*)(LPCSTR, LPDWORD);
using InfoProc = BOOL (*)(LPCSTR, DWORD, DWORD, LPVOID);
using QueryProc = BOOL (*)(LPCVOID, LPCSTR, LPVOID*, PUINT);

// The process-wide state of the version block, made on first use.
struct VersionState {
    VZCString productName;
    VZCString fileVersion;
    VZCString legalNotice;
    VZCString companyName;
    // Null when the library or a function could not be found; ReadBlock then reads nothing and
    // every value keeps what it held.
    HMODULE library = nullptr;
    SizeProc getSize = nullptr;
    InfoProc getInfo = nullptr;
    QueryProc query = nullptr;
    uint16_t language = 0;
    uint16_t codePage = 0;
    // Set before reading starts, so a failed read is not tried again until a VersionInfoScope or
    // the test reset clears it.
    bool read = false;
    // The buffer GetVersionCode answers: at most two characters and a terminator, rewritten on
    // each call.
    char versionCode[3] = {};
};

VersionState& State() {
    static VersionState state;
    return state;
}

// The function pointers are cleared with the handle so that no later call goes into a freed
// module; the strings and ids already read stay.
void UnloadLibrary() {
    VersionState& s = State();
    if (s.library != nullptr)
        FreeLibrary(s.library);
    s.library = nullptr;
    s.getSize = nullptr;
    s.getInfo = nullptr;
    s.query = nullptr;
}

// The text of one key: from the translation's string table, else from
// "040904e4", else empty.
VZCString QueryString(const void* block, const char* prefix, const char* key) {
    VersionState& s = State();
    char path[96];
    void* value = nullptr;
    UINT length = 0;
    std::snprintf(path, sizeof path, "%s%s", prefix, key);
    if (s.query(block, path, &value, &length) && value != nullptr)
        return VZCString(static_cast<const char*>(value));
    std::snprintf(path, sizeof path, "\\StringFileInfo\\040904e4\\%s", key);
    if (s.query(block, path, &value, &length) && value != nullptr)
        return VZCString(static_cast<const char*>(value));
    return VZCString("");
}

void ReadBlock(const char* programFile) {
    VersionState& s = State();
    if (s.getSize == nullptr)
        return;
    DWORD handle = 0;
    const DWORD size = s.getSize(programFile, &handle);
    // A zero size means there is no block or the size call failed; nothing changes then.
    if (size == 0)
        return;
    // Moveable memory must be locked before use; when either step fails, whatever was taken is
    // freed and nothing is read.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    void* block = memory != nullptr ? GlobalLock(memory) : nullptr;
    if (block == nullptr) {
        if (memory != nullptr)
            GlobalFree(memory);
        return;
    }
    if (s.query != nullptr && s.getInfo != nullptr && s.getInfo(programFile, handle, size, block)) {
        void* value = nullptr;
        UINT length = 0;
        // The translation value must hold at least four bytes, a language word then a code-page
        // word; without it the language and code page keep their previous values (0 at first) and
        // the prefix is built from those.
        if (s.query(block, "\\VarFileInfo\\Translation", &value, &length) && value != nullptr && length >= 4) {
            uint16_t words[2];
            std::memcpy(words, value, sizeof words);
            s.language = words[0];
            s.codePage = words[1];
        }
        char prefix[40];
        std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04x%04x\\", s.language, s.codePage);
        s.productName = QueryString(block, prefix, "ProductName");
        s.fileVersion = QueryString(block, prefix, "FileVersion");
        s.legalNotice = QueryString(block, prefix, "LegalCopyright");
        s.companyName = QueryString(block, prefix, "CompanyName");
    }
    // Runs whenever the memory was locked, even when the block could not be read: for these two
    // language ids string resource 6002 is added on a new line after whatever the notice holds.
    if (s.language == 1046 || s.language == 1040) {
        VZCString extra;
        extra.LoadResource(6002);
        s.legalNotice.Append("\n");
        s.legalNotice.Append(extra);
    }
    GlobalUnlock(memory);
    GlobalFree(memory);
}

} // namespace

void LoadVersionInfo() {
    VersionState& s = State();
    if (s.read)
        return;
    s.read = true;
    // The library is loaded at most once until UnloadLibrary runs; a rereading scope reuses it.
    if (s.library == nullptr) {
        s.library = LoadLibraryA("VERSION.DLL");
        if (s.library != nullptr) {
            s.query = reinterpret_cast<QueryProc>(GetProcAddress(s.library, "VerQueryValueA"));
            s.getSize = reinterpret_cast<SizeProc>(GetProcAddress(s.library, "GetFileVersionInfoSizeA"));
            s.getInfo = reinterpret_cast<InfoProc>(GetProcAddress(s.library, "GetFileVersionInfoA"));
        }
    }
    char programFile[MAX_PATH] = {};
    GetModuleFileNameA(GetResourceModule(), programFile, sizeof programFile);
    ReadBlock(programFile);
}

VZCString GetVersionProductName() {
    LoadVersionInfo();
    return State().productName;
}

VZCString GetVersionFileVersion() {
    LoadVersionInfo();
    return State().fileVersion;
}

VZCString GetVersionLegalNotice() {
    LoadVersionInfo();
    return State().legalNotice;
}

VZCString GetVersionCompanyName() {
    LoadVersionInfo();
    return State().companyName;
}

uint16_t GetVersionLanguage() {
    LoadVersionInfo();
    return State().language;
}

uint16_t GetVersionCodePage() {
    LoadVersionInfo();
    return State().codePage;
}

const char* GetVersionCode() {
    // For the file version "2.0.2" the code is "20"; for "12" it is "1", because the third
    // character is the terminator; for "7" it is "7".
    const VZCString version = GetVersionFileVersion();
    char* code = State().versionCode;
    const char* text = version.Text();
    // A file version shorter than three characters gives what it has.
    code[0] = text[0];
    // The third character is read only when the first two are nonzero, so a shorter string is
    // never read past its terminator.
    code[1] = text[0] != 0 && text[1] != 0 ? text[2] : 0;
    code[2] = 0;
    return code;
}

// Clearing the flag makes LoadVersionInfo read the block again.
VersionInfoScope::VersionInfoScope() {
    State().read = false;
    LoadVersionInfo();
}

// Only the library goes: the read flag stays set, so accessors after the scope answer the values
// read without loading anything.
VersionInfoScope::~VersionInfoScope() { UnloadLibrary(); }

VZCString BuildAboutText() {
    std::string text = GetVersionProductName().Text();
    text += "\n";
    // Only this label depends on the code page.
    text += GetVersionCodePage() == 1250 ? "Wersja" : "Version";
    text += "  ";
    text += GetVersionFileVersion().Text();
    if (IsDeveloperMode()) {
        const std::string number = std::to_string(GetAboutNumber());
        const bool withCore = GetAboutNumber() != 0;
        text += " (32 bit)";
        if (withCore)
            text += "\nMobrel " + number + "  (MB)";
        text += "\nCompiled on: Jul 23 2002 at 10:38:16";
        if (withCore)
            text += "\nMobrel" + number;
    }
    text += "\n(32 bit)";
    text += "\n\n";
    // A static control takes "&" for a mnemonic: each one starts a line and is doubled.
    const VZCString notice = GetVersionLegalNotice();
    // For the notice "A & B" the loop adds "A \n&& B".
    for (const char* p = notice.Text(); *p != 0; ++p)
        text += *p == '&' ? std::string("\n&&") : std::string(1, *p);
    return VZCString(text.c_str());
}

void FillAboutText(HWND dialog) {
    SetWindowTextA(dialog, GetVersionProductName().Text());
    const VZCString text = BuildAboutText();
    SendMessageA(GetDlgItem(dialog, 6001), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.Text()));
}

void ResetVersionInfoForTesting() {
    UnloadLibrary();
    VersionState& s = State();
    // Assigning a fresh state also clears the read flag, so the next accessor reads the block
    // again.
    s = VersionState();
}
