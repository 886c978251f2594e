/*
 * Routes the engine's platform calls through single-call ANSI wrappers that answer what the system
 * call answers, with a few guards for null or negative input. Alongside them it keeps three pieces
 * of process-wide state: the installed DIB printer, the cached platform id and the cached title
 * name. ResetPlatformWrappersForTesting returns all three to their first-call values. SplitPath
 * breaks a drive path into its parts while stepping by whole characters.
 */
#include "foundation/PlatformWrappers.h"

#include "foundation/DataVolumeServices.h"
#include "foundation/ErrorReporter.h"
#include "platform/win.h"

#include <algorithm>
#include <cstring>

BOOL SysWritePrivateProfileString(const char* section, const char* key, const char* text, const char* file) {
    return WritePrivateProfileStringA(section, key, text, file);
}

UINT SysGetPrivateProfileInt(const char* section, const char* key, int32_t defaultValue, const char* file) {
    return GetPrivateProfileIntA(section, key, defaultValue, file);
}

DWORD SysGetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* out,
                                 uint32_t size, const char* file) {
    return GetPrivateProfileStringA(section, key, defaultValue, out, size, file);
}

BOOL SysTextOut(HDC dc, int32_t x, int32_t y, const char* text, int32_t length) {
    return TextOutA(dc, x, y, text, length);
}

BOOL SysExtTextOut(HDC dc, int32_t x, int32_t y, uint32_t options, const RECT* rect, const char* text,
                   int32_t length, const int32_t* spacing) {
    // A negative length is refused here, since the cast to UINT would turn it into a huge count.
    if (length < 0)
        return FALSE;
    return ExtTextOutA(dc, x, y, options, rect, text, static_cast<UINT>(length), spacing);
}

int32_t SysGetTextWidth(HDC dc, const char* text, int32_t length) {
    SIZE size{};
    if (!GetTextExtentPoint32A(dc, text, length, &size))
        return 0;
    return size.cx;
}

BOOL SysWriteProfileString(const char* section, const char* key, const char* text) {
    return WriteProfileStringA(section, key, text);
}

int32_t SysMessageBox(HWND owner, const char* text, const char* caption, uint32_t style) {
    return MessageBoxA(owner, text, caption, style);
}

HRSRC SysFindResource(HMODULE module, const char* name, const char* type) {
    return FindResourceA(module, name, type);
}

BOOL SysSetWindowText(HWND window, const char* text) { return SetWindowTextA(window, text); }

HFILE SysOpenFile(const char* name, OFSTRUCT* info, uint32_t style) { return OpenFile(name, info, style); }

UINT SysWinExec(const char* commandLine, UINT show) { return WinExec(commandLine, show); }

namespace {

VZCPrintDibFunction g_PrintDib = nullptr;

} // namespace

void InstallPrintDib(VZCPrintDibFunction function) { g_PrintDib = function; }

uint32_t SysPrintDib(HGLOBAL dib, const RECT* rect, int16_t rule, int32_t reserved, int16_t banding, int16_t newCalls,
                     const char* documentName) {
    // Without a printer the answer is 1, a nonzero error bit, so callers see that nothing was
    // printed.
    if (g_PrintDib == nullptr)
        return 1;
    return g_PrintDib(dib, rect, rule, reserved, banding, newCalls, documentName);
}

VZCBool SysGetVolumeLabel(const char* path, VZCString& label) {
    // Only the first character, the drive letter, is passed on; a null path passes 0.
    return GetDataVolumeServices()->GetDriveVolumeLabel(path != nullptr ? path[0] : 0, label);
}

BOOL UnlockGlobal(HGLOBAL handle) { return handle != nullptr ? GlobalUnlock(handle) : 0; }

HGLOBAL FreeGlobal(HGLOBAL handle) { return handle != nullptr ? GlobalFree(handle) : nullptr; }

void FreeGlobalPointer(const void* pointer) {
    if (pointer == nullptr)
        return;
    // The locked pointer leads back to its handle; a pointer that GlobalHandle does not recognise
    // is left alone.
    if (HGLOBAL handle = GlobalHandle(pointer)) {
        GlobalUnlock(handle);
        GlobalFree(handle);
    }
}

namespace {

int32_t g_PlatformId = 3000;
VZCBool g_PlatformAsked = 0;

} // namespace

int32_t GetPlatformId() {
    // The system is asked at most once; a failed GetVersionExA leaves 3000 and still counts as
    // asked.
    if (!g_PlatformAsked) {
        g_PlatformId = 3000;
        OSVERSIONINFOA info{};
        info.dwOSVersionInfoSize = 148;
        if (GetVersionExA(&info))
            g_PlatformId = static_cast<int32_t>(info.dwPlatformId);
        g_PlatformAsked = 1;
    }
    return g_PlatformId;
}

VZCBool IsWin32s() { return GetPlatformId() == VER_PLATFORM_WIN32s ? 1 : 0; }

namespace {

VZCString& CachedTitleName() {
    static VZCString name;
    return name;
}

} // namespace

VZCString GetTitleName() {
    VZCString& name = CachedTitleName();
    // An empty name counts as not yet loaded, so a missing string is looked up again on every
    // call.
    if (name.IsEmpty())
        name.LoadResource(1200);
    return name;
}

void ResetPlatformWrappersForTesting() {
    g_PrintDib = nullptr;
    g_PlatformAsked = 0;
    g_PlatformId = 3000;
    CachedTitleName() = VZCString();
}

namespace {

// Copies [from, to) into the output, cut to its size.
void CopyPiece(const char* from, const char* to, char* out, size_t size) {
    if (out == nullptr || size == 0)
        return;
    // The piece is cut to size - 1 bytes and always terminated: "C:" into a 2-byte buffer gives
    // "C".
    const size_t n = std::min(static_cast<size_t>(to - from), size - 1);
    std::memcpy(out, from, n);
    out[n] = 0;
}

} // namespace

void SplitPath(const char* path, char* drive, size_t driveSize, char* directory, size_t directorySize,
               char* name, size_t nameSize, char* extension, size_t extensionSize) {
    // Every wanted output is emptied first, so each early return below leaves them all empty.
    for (auto [out, size] : {std::pair{drive, driveSize}, std::pair{directory, directorySize},
                             std::pair{name, nameSize}, std::pair{extension, extensionSize}})
        if (out != nullptr && size > 0)
            out[0] = 0;
    if (path == nullptr)
        return;
    // Whole characters: a trail byte of a double-byte character is never a separator.
    const char* colon = nullptr;
    // Stepping with CharNextA keeps the scan on character starts, so a trail byte equal to ':' or
    // '\' is never taken as a separator. Only the first colon counts.
    for (const char* p = path; *p != 0 && colon == nullptr; p = CharNextA(p))
        if (*p == ':')
            colon = p;
    if (colon == nullptr)
        return;
    const char* end = path + std::strlen(path);
    const char* lastSlash = nullptr;
    for (const char* p = colon + 1; *p != 0; p = CharNextA(p))
        if (*p == '\\')
            lastSlash = p;
    const char* nameStart;
    // Without a backslash after the colon, a wanted folder ends the call with nothing filled.
    // Otherwise only the drive is filled, and the name and extension start at the end, so they
    // come out empty.
    if (lastSlash == nullptr) {
        if (directory != nullptr)
            return;
        nameStart = end;
    } else {
        nameStart = lastSlash + 1;
    }
    // The extension starts at the first dot of the last component: C:\A\B.TXT.BAK gives C:, \A\, B
    // and .TXT.BAK.
    const char* dot = nameStart;
    while (*dot != 0 && *dot != '.')
        dot = CharNextA(dot);
    CopyPiece(path, colon + 1, drive, driveSize);
    if (lastSlash != nullptr)
        CopyPiece(colon + 1, lastSlash + 1, directory, directorySize);
    CopyPiece(nameStart, dot, name, nameSize);
    CopyPiece(dot, end, extension, extensionSize);
}
