/*
 * Thin helpers over the Windows API that several parts share: timing, a filtered message pump,
 * twip conversion, the free space of a drive, and palette-matched filling. None of them keeps
 * state between calls. The GDI helpers give back every object they take. The colour helpers read
 * the running title's palette through the shell services.
 */
#include "foundation/PlatformHelpers.h"

#include "foundation/ShellServices.h"
#include "foundation/VZCColor.h"
#include "foundation/VZCRect.h"
#include "platform/win.h"

#include <cstring>
#include <string>

void WaitMilliseconds(uint32_t milliseconds) {
    // The unsigned difference survives the timer's wrap: a start of 0xFFFFFFF0 and a reading of
    // 0x10 give 32 passed. Each pass sleeps only the time still left, and 0 milliseconds returns
    // at once.
    const DWORD start = timeGetTime();
    // Sleeping between looks moves the headless clock and spares the processor.
    for (DWORD passed = 0; passed < milliseconds; passed = timeGetTime() - start)
        Sleep(milliseconds - passed);
}

void DoNothing3(intptr_t, intptr_t, intptr_t) {}
void DoNothing() {}

VZCBool PumpFilteredMessage() {
    MSG msg{};
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        return 1;
    // Peeking removed WM_QUIT from the queue, so it is posted again for the outer loop to see.
    if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return 0;
    }
    const bool closes = msg.message == WM_CLOSE || msg.message == WM_DESTROY ||
                        (msg.message == WM_NCLBUTTONDBLCLK && (msg.wParam == HTSYSMENU || msg.wParam == SC_CLOSE)) ||
                        (msg.message == WM_SYSCOMMAND && msg.wParam == SC_CLOSE);
    // A closing message has still been taken off the queue; it is just never dispatched.
    if (!closes) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 1;
}

HDC GetScreenDC() { return GetDC(nullptr); }

VZCBool ReleaseScreenDC(HDC dc) { return ReleaseDC(nullptr, dc) == 1 ? 1 : 0; }

int32_t TwipsToPixels(int32_t twips, HDC dc) {
    HDC screen = dc == nullptr ? GetScreenDC() : nullptr;
    int perInch = GetDeviceCaps(dc != nullptr ? dc : screen, LOGPIXELSY);
    if (screen != nullptr)
        ReleaseScreenDC(screen);
    // Common screen settings count as 72 per inch, so 1440 twips, one inch, become 72 pixels on
    // them; MulDiv rounds the result.
    if (perInch == 96 || perInch == 120)
        perInch = 72;
    return MulDiv(twips, perInch, 1440);
}

int32_t GetDiskFreeBytes(const char* path, int16_t* error) {
    int16_t ignored = 0;
    int16_t& code = error != nullptr ? *error : ignored;
    code = 0;
    constexpr int16_t kBadPath = -50;
    const size_t length = path != nullptr ? std::strlen(path) : 0;
    // Accepts 1 to 254 characters; a null or empty path fails the same way.
    if (length == 0 || length > 254) {
        code = kBadPath;
        return 0;
    }
    std::string root;
    // For \\srv\data\x the root becomes \\srv\data\; with no backslash after the share, the whole
    // path gets one appended.
    if (path[0] == '\\' && path[1] == '\\') {
        // "\\server\share\": the share's root.
        const char* server = std::strchr(path + 2, '\\');
        const char* share = server != nullptr ? std::strchr(server + 1, '\\') : nullptr;
        if (server == nullptr || server == path + 2 || server[1] == 0 || server[1] == '\\') {
            code = kBadPath;
            return 0;
        }
        root.assign(path, share != nullptr ? static_cast<size_t>(share - path) : length);
        root += '\\';
    } else {
        // Clearing bit 0x20 upper-cases a letter, so c:\temp gives the root C:\.
        const char letter = static_cast<char>(path[0] & ~0x20);
        if (letter < 'A' || letter > 'Z' || path[1] != ':') {
            code = kBadPath;
            return 0;
        }
        root = {letter, ':', '\\'};
    }
    using FreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    // The wider query is looked up at run time, so the code still runs where kernel32 lacks it.
    // Without that query, free space is free clusters times sectors a cluster times bytes a
    // sector.
    const auto ex = reinterpret_cast<FreeSpaceEx>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetDiskFreeSpaceExA"));
    uint64_t bytes = 0;
    if (ex != nullptr) {
        ULARGE_INTEGER available{}, total{}, free{};
        if (!ex(root.c_str(), &available, &total, &free)) {
            code = static_cast<int16_t>(GetLastError());
            return 0;
        }
        bytes = available.QuadPart;
    } else {
        DWORD sectors = 0, sectorBytes = 0, freeClusters = 0, clusters = 0;
        if (!GetDiskFreeSpaceA(root.c_str(), &sectors, &sectorBytes, &freeClusters, &clusters)) {
            code = static_cast<int16_t>(GetLastError());
            return 0;
        }
        bytes = uint64_t(freeClusters) * sectors * sectorBytes;
    }
    // Larger counts are clamped to 0x7FFFFFFF bytes, just under 2 GB.
    return bytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(bytes);
}

VZCColor NearestPaletteColor(HDC dc, const VZCColor& color) {
    ShellServices* shell = GetShellServices();
    HPALETTE palette = shell->HasTitle() ? shell->GetTitlePalette() : nullptr;
    if (dc == nullptr || palette == nullptr)
        return color;
    // The palette is selected as a background palette only to ask for the nearest colour; the
    // previous palette is then put back.
    HPALETTE old = SelectPalette(dc, palette, TRUE);
    const COLORREF nearest = GetNearestColor(dc, PALETTERGB(color.m_Red, color.m_Green, color.m_Blue));
    if (old != nullptr)
        SelectPalette(dc, old, TRUE);
    if (nearest == CLR_INVALID)
        return color;
    return VZCColor(GetRValue(nearest), GetGValue(nearest), GetBValue(nearest));
}

void FillRectWithColor(HDC dc, const VZCRect& rect, const VZCColor& color) {
    const VZCColor c = NearestPaletteColor(dc, color);
    const COLORREF value = PALETTERGB(c.m_Red, c.m_Green, c.m_Blue);
    HBRUSH brush = CreateSolidBrush(value);
    HPEN pen = CreatePen(PS_SOLID, 1, value);
    // Pen and brush share one colour, so Rectangle's frame and fill match. Both are selected out
    // before deletion, since a GDI object still selected into a DC cannot be deleted.
    if (brush != nullptr && pen != nullptr) {
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Rectangle(dc, rect.m_Left, rect.m_Top, rect.m_Right, rect.m_Bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
    }
    if (brush != nullptr)
        DeleteObject(brush);
    if (pen != nullptr)
        DeleteObject(pen);
}
