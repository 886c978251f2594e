/*
 * Tests platform helpers over the headless backend. They cover waiting against its clock, a
 * message pump that drops messages which would close a window, free disk space for drive and UNC
 * paths, and twips to pixels. They also cover the file finder and filling a rectangle in a palette
 * DIB. Each test first calls platform::ResetForTesting and maps drive letters onto temp folders as
 * it needs. The window procedure Recording logs into g_Seen, which the pump test points at a local
 * vector and sets back to null afterwards.
 */
#include "foundation/PlatformHelpers.h"
#include "foundation/VZCColor.h"
#include "foundation/VZCRect.h"

#include "foundation/VZCFileFinder.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/statvfs.h>
#include <vector>

namespace {

// Null outside the pump test, so Recording then logs nothing.
std::vector<UINT>* g_Seen = nullptr;

LRESULT CALLBACK Recording(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only the five kinds of message the pump test posts are logged; every message, logged or not,
    // still goes to DefWindowProcA.
    if (g_Seen != nullptr && (msg == WM_CLOSE || msg == WM_DESTROY || msg == WM_SYSCOMMAND ||
                              msg == WM_NCLBUTTONDBLCLK || msg == WM_USER))
        g_Seen->push_back(msg);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST(PlatformHelpersTest, WaitingMovesTheClockOn) {
    platform::HeadlessBackend& backend = platform::ResetForTesting();
    backend.SetNow(1000);
    // A wait of 0 leaves the clock where it was.
    WaitMilliseconds(0);
    EXPECT_EQ(timeGetTime(), 1000u);
    WaitMilliseconds(250);
    EXPECT_GE(timeGetTime(), 1250u);
    // Near the 32-bit limit the wait wraps the clock past 0, and the unsigned difference still
    // measures it: 0x10 - 0xFFFFFFF0 is 0x20 modulo 2^32.
    backend.SetNow(0xFFFFFFF0u); // across the wrap of the clock
    WaitMilliseconds(0x20);
    EXPECT_GE(timeGetTime() - 0xFFFFFFF0u, 0x20u);
}

TEST(PlatformHelpersTest, ThePumpDropsWhatWouldCloseAWindow) {
    platform::ResetForTesting();
    WNDCLASSA wc{};
    wc.lpfnWndProc = Recording;
    wc.lpszClassName = "PumpTest";
    ASSERT_TRUE(RegisterClassA(&wc));
    const HWND w = CreateWindowExA(0, "PumpTest", "w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                   nullptr, nullptr);
    std::vector<UINT> seen;
    g_Seen = &seen;
    // A non-client double-click is dropped when its wParam is HTSYSMENU or SC_CLOSE and passed on
    // for HTCAPTION.
    const struct {
        UINT msg;
        WPARAM wParam;
        bool dispatched;
    } cases[] = {
        {WM_CLOSE, 0, false},
        {WM_DESTROY, 0, false},
        {WM_NCLBUTTONDBLCLK, HTSYSMENU, false},
        {WM_NCLBUTTONDBLCLK, SC_CLOSE, false},
        {WM_NCLBUTTONDBLCLK, HTCAPTION, true},
        {WM_SYSCOMMAND, SC_CLOSE, false},
        {WM_USER, 0, true},
    };
    for (const auto& c : cases) {
        seen.clear();
        // Each call handles one message and returns 1 whether it dispatched or dropped it; the
        // window must survive either way.
        PostMessageA(w, c.msg, c.wParam, 0);
        EXPECT_EQ(PumpFilteredMessage(), 1);
        EXPECT_EQ(seen.size(), c.dispatched ? 1u : 0u) << c.msg << " " << c.wParam;
        EXPECT_TRUE(IsWindow(w));
    }
    g_Seen = nullptr;
    EXPECT_EQ(PumpFilteredMessage(), 1); // nothing waiting
}

TEST(PlatformHelpersTest, ThePumpPutsTheQuitMessageBack) {
    platform::ResetForTesting();
    PostQuitMessage(3);
    // On WM_QUIT the pump returns 0 and posts the quit message back with its exit code, so an
    // outer loop still sees it.
    EXPECT_EQ(PumpFilteredMessage(), 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST(PlatformHelpersTest, FreeSpaceOfEveryKindOfPath) {
    platform::ResetForTesting();
    TempFolder data;
    platform::MapDriveForTesting('D', data.Path(), DRIVE_FIXED);
    // N: is the share \\server\share over the same folder, so UNC paths on that share resolve like
    // D:.
    platform::MapDriveForTesting('N', data.Path(), DRIVE_REMOTE, "", "\\\\server\\share");
    struct statvfs st {};
    ASSERT_EQ(::statvfs(data.Path().c_str(), &st), 0);
    // The free space statvfs reports, capped at 0x7FFFFFFF since the helper answers in an int32_t.
    const uint64_t real = uint64_t(st.f_bavail) * st.f_frsize;
    const int32_t expected = real > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(real);
    // 3 + 300 = 303 characters, which the helper rejects like a malformed path.
    const std::string tooLong = "D:\\" + std::string(300, 'a');
    // The server name matches in any case. An unknown share gives 53 and an unmapped drive
    // ERROR_PATH_NOT_FOUND. Empty, null, non-letter-drive, relative and over-long paths give -50.
    const struct {
        const char* path;
        int32_t bytes;
        int16_t error;
    } cases[] = {
        {"D:\\", expected, 0},
        {"d:\\any\\file.txt", expected, 0},
        {"\\\\server\\share\\titles", expected, 0}, // a share the engine holds as its data path
        {"\\\\SERVER\\share", expected, 0},
        {"Q:\\", 0, ERROR_PATH_NOT_FOUND},
        {"\\\\other\\share\\", 0, 53},
        {"\\\\", 0, -50},
        {"", 0, -50},
        {nullptr, 0, -50},
        {"1:\\", 0, -50},
        {"dir\\file", 0, -50},
        {tooLong.c_str(), 0, -50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "null");
        int16_t error = 99;
        const int32_t bytes = GetDiskFreeBytes(c.path, &error);
        if (c.error == 0) {
            // Free space can change between statvfs and the helper's own query, so successes need
            // only agree within 64 MiB.
            EXPECT_NEAR(static_cast<double>(bytes), static_cast<double>(c.bytes), 64.0 * 1024 * 1024);
        } else {
            EXPECT_EQ(bytes, c.bytes);
        }
        EXPECT_EQ(error, c.error);
    }
    // -50 read as an unsigned 16-bit word is 0xFFCE.
    EXPECT_EQ(static_cast<uint16_t>(-50), 0xFFCE);
}

TEST(PlatformHelpersTest, FreeSpaceWithoutTheExtendedCall) {
    platform::ResetForTesting();
    TempFolder data;
    platform::MapDriveForTesting('D', data.Path(), DRIVE_FIXED);
    // With this export hidden the helper must answer without the extended call, and still gives
    // the same results and error codes.
    platform::HideKernelExportForTesting("GetDiskFreeSpaceExA");
    int16_t error = 99;
    EXPECT_GT(GetDiskFreeBytes("D:\\", &error), 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(GetDiskFreeBytes("Q:\\", &error), 0);
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

TEST(PlatformHelpersTest, TwipsBecomePixelsAtTheDevicesResolution) {
    platform::ResetForTesting();
    HDC screen = GetScreenDC();
    ASSERT_NE(screen, nullptr);
    // The screen has 96 pixels an inch, which counts as 72: a point a pixel.
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    // 240 twips are 12 points at 20 twips a point, hence 12 pixels; a null DC gives the same.
    EXPECT_EQ(TwipsToPixels(240, nullptr), 12);
    EXPECT_EQ(TwipsToPixels(240, screen), 12);
    // -30 twips are -1.5 pixels.
    EXPECT_EQ(TwipsToPixels(-30, screen), -2); // rounded half away from zero
    EXPECT_EQ(ReleaseScreenDC(screen), 1);
}

TEST(VZCFileFinderTest, FindsEachMatchInTurn) {
    platform::ResetForTesting();
    TempFolder data;
    platform::MapDriveForTesting('D', data.Path(), DRIVE_FIXED);
    data.Write("pics/b.bmp", "bb");
    data.Write("pics/A.BMP", "a");
    data.Write("pics/c.gif", "");
    // The pattern matches .bmp names in either case and leaves out c.gif.
    VZCFileFinder finder("D:\\pics\\*.bmp");
    std::vector<std::string> names;
    for (VZCBool found = finder.First(); found; found = finder.Next())
        names.push_back(finder.GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"A.BMP", "b.bmp"}));
    EXPECT_EQ(finder.First(), 1); // starts over
    EXPECT_STREQ(finder.GetName(), "A.BMP");
    // The details are those of the current match, A.BMP after the restart.
    EXPECT_GT(finder.GetWriteTime(), 0);
    EXPECT_EQ(finder.GetAttribute(), 0x21u);
    VZCFileFinder none("D:\\pics\\*.wav");
    // With no match both First and Next return 0.
    EXPECT_EQ(none.First(), 0);
    EXPECT_EQ(none.Next(), 0);
}

} // namespace

TEST(PlatformHelpersTest, FillRectWithColorFramesAndFillsInTheNearestEntry) {
    platform::ResetForTesting();
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 8;
    // A negative height makes the DIB top-down, so row y starts y * stride bytes from the first.
    info.header.biHeight = -8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    // RGBQUAD orders blue, green, red, so entry 1 has red 200 and entry 2 blue 200; all other
    // entries stay black.
    info.colors[1] = RGBQUAD{0, 0, 200, 0}; // a red
    info.colors[2] = RGBQUAD{200, 0, 0, 0}; // a blue
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    // No title: the colour stays and resolves through the DIB's colour table.
    EXPECT_EQ(NearestPaletteColor(dc, VZCColor(190, 10, 0)), VZCColor(190, 10, 0));
    // (190, 10, 0) lies closest to entry 1, so the filled pixels hold 1.
    FillRectWithColor(dc, VZCRect(1, 1, 5, 5), VZCColor(190, 10, 0));
    const auto* p = static_cast<const uint8_t*>(bits);
    // Eight one-byte pixels make a row of 8 bytes, already a multiple of 4, so no padding.
    const int stride = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The rectangle (1, 1, 5, 5) covers x and y from 1 to 4: its right and bottom edges
            // are excluded.
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
            EXPECT_EQ(p[y * stride + x], inside ? 1 : 0) << x << "," << y;
        }
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
}
