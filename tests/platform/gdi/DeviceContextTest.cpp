/*
 * Tests device contexts of the platform layer: device capabilities, the bitmaps memory DCs hold,
 * window origins and clip regions, rectangular regions, SaveDC and RestoreDC, drawing through
 * window DCs onto the shared screen, BeginPaint, and when screen drawing is presented. Bitmaps
 * come from gditest::Dib and screen pixels are read back with gditest::ScreenAt, so each test
 * draws and then checks the indices that landed. Each test starts from a reset layer, and the
 * paint test resets again for every case.
 */
#include "GdiFixtures.h"

#include <string>

using gditest::Dib;
using gditest::ScreenAt;

namespace {

class DeviceContextTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetForTesting(); }
};

TEST_F(DeviceContextTest, DisplayAndMemoryDCsAnswerAsAn8BitPaletteDisplay) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    const struct {
        int index, expected;
    } cases[] = {
        {BITSPIXEL, 8},   {PLANES, 1},       {NUMCOLORS, 20},    {SIZEPALETTE, 256}, {NUMRESERVED, 20},
        {HORZRES, 644},   {VERTRES, 484},    {LOGPIXELSX, 96},   {LOGPIXELSY, 96},
    };
    for (HDC dc : {screen, memory})
        for (const auto& c : cases)
            EXPECT_EQ(GetDeviceCaps(dc, c.index), c.expected) << c.index;
    EXPECT_TRUE(GetDeviceCaps(memory, RASTERCAPS) & RC_PALETTE);
    // A null DC answers 0 for any capability asked here.
    EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 0);
    DeleteDC(memory);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    // Releasing the screen DC a second time answers 0.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
}

TEST_F(DeviceContextTest, MemoryDCHoldsAOnePixelBitmapUntilAnotherIsSelected) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A bitmap compatible with a fresh memory DC follows that DC's 1 by 1 monochrome bitmap and
    // has 1 bit per pixel; one compatible with the screen has 8 bits and no bits pointer.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 5, 5);
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 1); // like the monochrome bitmap the DC holds
    HGDIOBJ original = SelectObject(dc, bitmap);
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(GetObjectA(original, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_FALSE(DeleteObject(original) == FALSE); // stock: answers yes and stays
    // Putting the original back returns the 5 by 5 bitmap, showing the default bitmap is still
    // usable after DeleteObject.
    EXPECT_EQ(SelectObject(dc, original), bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);

    HDC screen = GetDC(nullptr);
    HBITMAP display = CreateCompatibleBitmap(screen, 3, 2);
    ASSERT_EQ(GetObjectA(display, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 8);
    EXPECT_EQ(bm.bmBits, nullptr);
    DeleteObject(display);
    ReleaseDC(nullptr, screen);
}

TEST_F(DeviceContextTest, ABitmapLivesInOneDCAtATimeAndOutlivesItsHandleWhileSelected) {
    Dib a(4, 4, true);
    HDC other = CreateCompatibleDC(nullptr);
    // a.bitmap is already selected into a.dc, so selecting it into a second DC fails and answers
    // null.
    EXPECT_EQ(SelectObject(other, a.bitmap), nullptr);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(SelectObject(screen, a.bitmap), nullptr); // no bitmaps in display DCs
    ReleaseDC(nullptr, screen);

    // Deleted while selected: the handle dies, drawing into the DC stays safe.
    HBITMAP doomed = CreateCompatibleBitmap(a.dc, 4, 4);
    HGDIOBJ previous = SelectObject(other, doomed);
    EXPECT_TRUE(DeleteObject(doomed));
    // GetObjectA on the dead handle answers 0, yet the DC still holds the bitmap and the blit into
    // it succeeds.
    EXPECT_EQ(GetObjectA(doomed, 0, nullptr), 0);
    EXPECT_TRUE(BitBlt(other, 0, 0, 4, 4, a.dc, 0, 0, SRCCOPY));
    SelectObject(other, previous);
    DeleteDC(other);
}

TEST_F(DeviceContextTest, WindowOriginAndClipRegionMapLogicalToDeviceCoordinates) {
    Dib d(10, 10, true);
    d.Fill(9);
    POINT previous{-1, -1};
    ASSERT_TRUE(SetWindowOrgEx(d.dc, 2, 0, &previous));
    EXPECT_EQ(previous.x, 0);
    // The origin becomes 2,0 and then 5,5, so a logical coordinate is the device one plus 5 on
    // both axes.
    ASSERT_TRUE(OffsetWindowOrgEx(d.dc, 3, 5, nullptr));
    HRGN region = CreateRectRgn(2, 2, 6, 6); // device coordinates
    EXPECT_EQ(SelectClipRgn(d.dc, region), SIMPLEREGION);
    SetRectRgn(region, 0, 0, 10, 10); // the DC keeps its own copy
    RECT box;
    // The region was given in device coordinates 2 to 6, so its logical box is 7 to 11.
    EXPECT_EQ(GetClipBox(d.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 7);
    EXPECT_EQ(box.top, 7);
    EXPECT_EQ(box.right, 11);
    EXPECT_EQ(box.bottom, 11);
    // Logical 0 to 20 covers device -5 to 15, and the clip cuts the fill down to device 2 to 6.
    PatBlt(d.dc, 0, 0, 20, 20, BLACKNESS);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(d.At(x, y), x >= 2 && x < 6 && y >= 2 && y < 6 ? 0 : 9) << x << "," << y;
    EXPECT_EQ(SelectClipRgn(d.dc, nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipBox(d.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 15); // 10 device pixels from logical 5
    DeleteObject(region);
}

TEST_F(DeviceContextTest, RegionsAreRectanglesCopiedAndIntersected) {
    HRGN a = CreateRectRgn(10, 10, 0, 0); // corners in any order
    const RECT rect{5, 5, 20, 20};
    HRGN b = CreateRectRgnIndirect(&rect);
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    RECT box;
    // A 0 by 0 rectangle makes an empty region.
    EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
    EXPECT_EQ(CombineRgn(r, a, nullptr, RGN_COPY), SIMPLEREGION);
    GetRgnBox(r, &box);
    EXPECT_EQ(box.right, 10);
    // AND of 0,0,10,10 with 5,5,20,20 gives 5,5,10,10.
    EXPECT_EQ(CombineRgn(r, a, b, RGN_AND), SIMPLEREGION);
    GetRgnBox(r, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 10);
    SetRectRgn(b, 50, 50, 60, 60);
    EXPECT_EQ(CombineRgn(r, a, b, RGN_AND), NULLREGION);
    // A region holds a single rectangle, so OR of two disjoint ones answers ERROR, as does any
    // call given a handle that is not a region.
    EXPECT_EQ(CombineRgn(r, a, b, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(r, a, static_cast<HRGN>(GetStockObject(WHITE_BRUSH)), RGN_AND), ERROR);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(SelectClipRgn(screen, static_cast<HRGN>(GetStockObject(WHITE_BRUSH))), ERROR);
    ReleaseDC(nullptr, screen);
    for (HRGN h : {a, b, r})
        DeleteObject(h);
}

TEST_F(DeviceContextTest, SavedStatesComeBackByLevelOrByCount) {
    Dib d(4, 4, true);
    const int first = SaveDC(d.dc);
    SetBkColor(d.dc, RGB(1, 2, 3));
    SetWindowOrgEx(d.dc, 7, 7, nullptr);
    const int second = SaveDC(d.dc);
    EXPECT_EQ(second, first + 1);
    SetROP2(d.dc, R2_NOT);
    HGDIOBJ brush = SelectObject(d.dc, GetStockObject(BLACK_BRUSH));
    // A fresh DC holds the white stock brush.
    EXPECT_EQ(brush, GetStockObject(WHITE_BRUSH));

    // RestoreDC(-1) pops the latest save, taken after the colour and origin changed, so the ROP
    // reverts while the colour stays RGB(1,2,3).
    ASSERT_TRUE(RestoreDC(d.dc, -1));
    EXPECT_EQ(GetROP2(d.dc), R2_COPYPEN);
    EXPECT_EQ(GetBkColor(d.dc), RGB(1, 2, 3));
    // Restoring to the first level also drops the level above it and brings back the defaults:
    // white background and origin 0.
    ASSERT_TRUE(RestoreDC(d.dc, first));
    EXPECT_EQ(GetBkColor(d.dc), RGB(255, 255, 255));
    POINT org;
    GetWindowOrgEx(d.dc, &org);
    EXPECT_EQ(org.x, 0);
    EXPECT_FALSE(RestoreDC(d.dc, -1)); // nothing saved any more
    // Level 5 was never saved, so it cannot be restored.
    EXPECT_FALSE(RestoreDC(d.dc, 5));
    // The bitmap survived the round trip.
    d.Fill(3);
    PatBlt(d.dc, 0, 0, 1, 1, BLACKNESS);
    EXPECT_EQ(d.At(0, 0), 0);
}

TEST_F(DeviceContextTest, WindowDrawingLandsOnTheScreenInsideTheVisibleClientArea) {
    HWND parent = gditest::MakeWindow("Parent", 100, 50, 40, 30);
    // The parent's client area sits at screen 100,50 and is 40 by 30; the 20 by 20 child at 30,20
    // in it overhangs by 10 on the right and below.
    HWND child = gditest::MakeWindow("Child", 30, 20, 20, 20, nullptr, gditest::PlainProc, WS_CHILD | WS_VISIBLE,
                                     parent);
    ASSERT_NE(child, nullptr);
    HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 10); // the parent's client area ends 10 pixels into the child
    EXPECT_EQ(box.bottom, 10);
    PatBlt(dc, 0, 0, 20, 20, WHITENESS);
    for (int y = 60; y < 100; ++y)
        for (int x = 120; x < 160; ++x)
            ASSERT_EQ(ScreenAt(x, y), x >= 130 && x < 140 && y >= 70 && y < 80 ? 255 : 0) << x << "," << y;
    ReleaseDC(child, dc);

    // A hidden window draws nowhere; the screen DC draws over every window.
    ShowWindow(parent, SW_HIDE);
    dc = GetDC(parent);
    // A hidden window's DC clips everything away.
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
    PatBlt(dc, 0, 0, 40, 30, WHITENESS);
    EXPECT_EQ(ScreenAt(100, 50), 0);
    ReleaseDC(parent, dc);
    dc = GetDC(nullptr);
    PatBlt(dc, 0, 0, 644, 484, WHITENESS);
    EXPECT_EQ(ScreenAt(643, 483), 255);
    ReleaseDC(nullptr, dc);
}

// An owned pop-up over a window keeps its pixels whatever the window below
// draws: fills, copies from a bitmap and text.
TEST_F(DeviceContextTest, WindowDrawingKeepsOffTheWindowsAboveIt) {
    HWND below = gditest::MakeWindow("Below", 100, 50, 60, 40);
    HWND above = gditest::MakeWindow("Above", 120, 60, 20, 20, nullptr, gditest::PlainProc, WS_POPUP | WS_VISIBLE,
                                     below);
    ASSERT_NE(above, nullptr);
    Dib white(60, 40, false);
    white.Fill(255);
    const struct {
        const char* why;
        void (*draw)(HDC dc, HDC source);
    } cases[] = {
        {"pattern", [](HDC dc, HDC) { PatBlt(dc, 0, 0, 60, 40, WHITENESS); }},
        {"fill", [](HDC dc, HDC) {
             RECT all{0, 0, 60, 40};
             FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         }},
        {"copy", [](HDC dc, HDC source) { BitBlt(dc, 0, 0, 60, 40, source, 0, 0, SRCCOPY); }},
        {"stretch", [](HDC dc, HDC source) { StretchBlt(dc, 0, 0, 60, 40, source, 0, 0, 30, 20, SRCCOPY); }},
        {"opaque text", [](HDC dc, HDC) {
             SetBkColor(dc, RGB(255, 255, 255));
             RECT all{0, 0, 60, 40};
             // An empty string drawn with ETO_OPAQUE only fills the rectangle with the background
             // colour.
             ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &all, "", 0, nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case blackens the pop-up and its owner, then draws white over all of the owner;
        // only the pop-up's square at screen 120 to 140 by 60 to 80 must stay black.
        HDC top = GetDC(above);
        PatBlt(top, 0, 0, 20, 20, BLACKNESS);
        ReleaseDC(above, top);
        HDC dc = GetDC(below);
        PatBlt(dc, 0, 0, 60, 40, BLACKNESS);
        c.draw(dc, white.dc);
        ReleaseDC(below, dc);
        for (int y = 50; y < 90; ++y)
            for (int x = 100; x < 160; ++x)
                ASSERT_EQ(ScreenAt(x, y), x >= 120 && x < 140 && y >= 60 && y < 80 ? 0 : 255) << x << "," << y;
    }
}

TEST_F(DeviceContextTest, BeginPaintErasesWithTheClassBrushAndClipsToTheUpdateBox) {
    const struct {
        const char* why;
        int brush;
        BOOL erase;
        uint8_t erased;
        BOOL fErase;
    } cases[] = {
        {"white brush", WHITE_BRUSH, TRUE, 255, FALSE},
        {"null brush", NULL_BRUSH, TRUE, 0, TRUE},
        {"no erase asked", WHITE_BRUSH, FALSE, 0, FALSE},
        {"system colour", -(COLOR_BTNFACE + 1), TRUE, 7, FALSE},
    };
    // n gives each case its own class name, registered with that case's brush.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        platform::ResetForTesting();
        const std::string name = "Painted" + std::to_string(n++);
        // A negative entry stands for a system colour given as index plus one.
        HBRUSH brush = c.brush < 0 ? reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(-c.brush))
                                   : static_cast<HBRUSH>(GetStockObject(c.brush));
        HWND w = gditest::MakeWindow(name.c_str(), 10, 10, 50, 40, brush);
        // Clearing the paint pending from creation leaves only the dirty box to paint.
        ValidateRect(w, nullptr);
        const RECT dirty{5, 6, 15, 12};
        // The client area starts at screen 10,10, so the dirty box covers screen 15 to 24 by 16 to
        // 21, and 25,21 lies just outside it.
        InvalidateRect(w, &dirty, c.erase);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(ps.rcPaint.left, 5);
        EXPECT_EQ(ps.rcPaint.bottom, 12);
        // fErase is TRUE only when an erase was asked and the null brush left it undone; without
        // an erase request the pixels keep 0 and fErase is FALSE.
        EXPECT_EQ(ps.fErase, c.fErase);
        EXPECT_EQ(ScreenAt(10 + 5, 10 + 6), c.erased);
        EXPECT_EQ(ScreenAt(10 + 14, 10 + 11), c.erased);
        EXPECT_EQ(ScreenAt(10 + 15, 10 + 11), 0);
        RECT update;
        // BeginPaint has emptied the update region, so nothing is left to report.
        EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
        SetBkColor(dc, RGB(0, 0, 0));
        PatBlt(dc, 0, 0, 50, 40, DSTINVERT); // only the update box changes
        EXPECT_EQ(ScreenAt(10 + 4, 10 + 6), 0);
        EXPECT_EQ(ScreenAt(10 + 5, 10 + 6), static_cast<uint8_t>(~c.erased));
        EndPaint(w, &ps);
    }
}

// Transitions and fades draw in loops that handle no messages: the screen is
// shown as they draw, a frame at a time.
TEST_F(DeviceContextTest, ScreenDrawingIsShownWithoutWaitingForTheMessageLoop) {
    // Screen drawing presents at once but at most once per frame: a second fill before the clock
    // moves is not shown, and after the clock advances 16 the next screen fill presents again,
    // black included. FramePixels is 644 wide, so index 5 * 644 + 5 is pixel 5,5.
    platform::HeadlessBackend& backend = platform::ResetForTesting();
    HDC screen = GetDC(nullptr);
    PatBlt(screen, 0, 0, 10, 10, WHITENESS);
    const int presents = backend.PresentCount();
    EXPECT_GE(presents, 1);
    EXPECT_EQ(backend.FramePixels()[5 * 644 + 5], 255);
    PatBlt(screen, 0, 0, 10, 10, BLACKNESS); // within the same frame: not shown yet
    EXPECT_EQ(backend.PresentCount(), presents);
    backend.Advance(16);
    PatBlt(screen, 20, 0, 10, 10, WHITENESS);
    EXPECT_EQ(backend.PresentCount(), presents + 1);
    EXPECT_EQ(backend.FramePixels()[5 * 644 + 5], 0);
    // Drawing into memory never presents.
    Dib d(4, 4, true);
    backend.Advance(100);
    PatBlt(d.dc, 0, 0, 4, 4, WHITENESS);
    EXPECT_EQ(backend.PresentCount(), presents + 1);
    ReleaseDC(nullptr, screen);
}

} // namespace
