/*
 * Tests VZCWindowCanvas against a real window: each fixture makes a window at screen (20, 30)
 * sized 16 by 12, then fills the screen's top-left 200 by 200 pixels with index 3, so any pixel a
 * test did not draw reads 3 through ScreenAt. Canvas coordinates are checked on screen by adding
 * kLeft and kTop. One fixture template runs over GraphicsTest and GraphicsGdiTest, so
 * ExpectImageOnScreen checks the WinG and the GDI copy paths with the same expectations.
 * CountingProc counts WM_PAINT so that Refresh can be checked for painting before it returns.
 */
#include "graphics/VZCWindowCanvas.h"

#include "GraphicsFixture.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "tests/platform/gdi/GdiFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using gfxtest::GraphicsGdiTest;
using gfxtest::GraphicsTest;
using gfxtest::ImageView;
using gfxtest::ScreenAt;

namespace {

// The window's screen position and the size given to MakeWindow; every ScreenAt check adds kLeft
// and kTop to canvas coordinates.
constexpr int kLeft = 20, kTop = 30, kWidth = 16, kHeight = 12;

// WM_PAINT count, reset by each fixture's constructor and read by the Refresh test.
int g_Paints = 0;

// BeginPaint and EndPaint validate the update region, so one invalidation is counted once and not
// delivered again.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        ++g_Paints;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

template <class Base>
class WindowFixture : public Base {
protected:
    WindowFixture() {
        g_Paints = 0;
        m_Window = gditest::MakeWindow("CanvasTest", kLeft, kTop, kWidth, kHeight, nullptr, CountingProc);
        // The fill comes after the window is made, so index 3 also covers the window's area; every
        // check that expects 3 relies on this order.
        platform::screen::FillRect(RECT{0, 0, 200, 200}, 3);
    }
    HWND m_Window = nullptr;
};

using VZCWindowCanvasTest = WindowFixture<GraphicsTest>;
using VZCWindowCanvasGdiTest = WindowFixture<GraphicsGdiTest>;

TEST_F(VZCWindowCanvasTest, AnEmptyClientAreaCountsAsOnePixel) {
    HWND empty = gditest::MakeWindow("EmptyCanvasTest", 0, 0, 0, 0);
    // A 0 by 0 window with canvas origin (5, 7): the bounds must be the 1 by 1 rect (5,7)-(6,8),
    // and the inverse transform must stay finite although the client extent is zero.
    VZCWindowCanvas canvas(empty, 5, 7);
    VZCRect bounds;
    canvas.GetBounds(bounds);
    EXPECT_EQ(bounds, VZCRect(5, 7, 6, 8));
    const Transform2D& t = canvas.DrawState().m_Inverse;
    EXPECT_TRUE(std::isfinite(t.a) && std::isfinite(t.d) && std::isfinite(t.tx));
    EXPECT_EQ(canvas.IsOnScreen(), 1);
    EXPECT_EQ(canvas.BitsPerPixel(), 8);
    EXPECT_EQ(canvas.GetPalette(), m_Palette);
}

// Both forms of the copy: WinG copies indices as they are, GDI matches
// colours; through the identity palette both give the image's indices.
void ExpectImageOnScreen(HWND window) {
    // A 6 by 4 image is put at (3,2)-(9,6), so canvas pixel (x, y) inside reads Numbered(x-3,
    // y-2); for example, (8,5) reads Numbered(5,3), the image's last pixel.
    VZCOffscreenCanvas image(6, 4);
    ImageView(image.GetImage()).FillNumbered();
    VZCWindowCanvas canvas(window);
    const VZCRect dst(3, 2, 9, 6);
    EXPECT_EQ(canvas.Blit(&image, nullptr, &dst, 0), 1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= 3 && x < 9 && y >= 2 && y < 6;
            EXPECT_EQ(ScreenAt(kLeft + x, kTop + y), inside ? ImageView::Numbered(x - 3, y - 2) : 3)
                << x << "," << y;
        }
}

TEST_F(VZCWindowCanvasTest, OffscreenImagesReachTheScreenThroughWinG) { ExpectImageOnScreen(m_Window); }

TEST_F(VZCWindowCanvasGdiTest, OffscreenImagesReachTheScreenThroughGdi) { ExpectImageOnScreen(m_Window); }

TEST_F(VZCWindowCanvasTest, TransparentCopyOntoTheWindowKeepsItsPixelsUnderTheKey) {
    VZCOffscreenCanvas image(4, 2);
    const ImageView view(image.GetImage());
    view.Fill(120);
    // The key index is the low byte of GetDrawMode(); pixel (2,1) gets it, so the transparent copy
    // must leave the backdrop 3 there.
    view.At(2, 1) = static_cast<uint8_t>(GetDrawMode() & 0xFF);
    VZCWindowCanvas canvas(m_Window);
    EXPECT_EQ(canvas.Blit(&image, nullptr, nullptr, 1), 1);
    EXPECT_EQ(ScreenAt(kLeft + 0, kTop + 0), 120);
    EXPECT_EQ(ScreenAt(kLeft + 3, kTop + 1), 120);
    EXPECT_EQ(ScreenAt(kLeft + 2, kTop + 1), 3);
    // A null destination puts the 4 by 2 image at the canvas origin, so column 4 lies outside it
    // and keeps 3.
    EXPECT_EQ(ScreenAt(kLeft + 4, kTop + 0), 3);
}

// A bitmap is in one DC at a time: drawing an image that its own canvas holds
// goes through the image's bits.
TEST_F(VZCWindowCanvasTest, ImagesHeldByAnotherCanvasStillReachTheWindow) {
    VZCOffscreenCanvas owner(4, 3);
    ImageView(owner.GetImage()).FillNumbered();
    VZCWindowCanvas canvas(m_Window);
    // A 4 by 3 destination at (5,5) puts the image's last pixel at (8,7); column 9 must keep the
    // backdrop.
    EXPECT_EQ(DrawImageAt(&canvas, VZCRect(5, 5, 9, 8), owner.GetImage(), VZCPoint(0, 0), m_Palette, 0), 1);
    EXPECT_EQ(ScreenAt(kLeft + 5, kTop + 5), ImageView::Numbered(0, 0));
    EXPECT_EQ(ScreenAt(kLeft + 8, kTop + 7), ImageView::Numbered(3, 2));
    EXPECT_EQ(ScreenAt(kLeft + 9, kTop + 7), 3);
}

TEST_F(VZCWindowCanvasTest, CapturingTheWindowGivesPaletteIndices) {
    platform::screen::FillRect(RECT{kLeft, kTop, kLeft + 4, kTop + 3}, 200);
    platform::screen::FillRect(RECT{kLeft + 1, kTop + 1, kLeft + 2, kTop + 2}, 7); // a static colour
    VZCWindowCanvas canvas(m_Window);
    // The capture target is zeroed first, so a 0 left behind would show a pixel the copy missed.
    std::unique_ptr<VZCOffscreenCanvas> image(VZCOffscreenCanvas::Create(4, 3, 0));
    const ImageView view(image->GetImage());
    view.Fill(0);
    const VZCRect src(0, 0, 4, 3);
    // The captured indices must come back as they are, the static colour 7 included.
    EXPECT_EQ(image->Blit(&canvas, &src, nullptr, 0), 1);
    EXPECT_EQ(view.At(0, 0), 200);
    EXPECT_EQ(view.At(3, 2), 200);
    EXPECT_EQ(view.At(1, 1), 7);
}

TEST_F(VZCWindowCanvasTest, RemapColorsGoesThroughAnImage) {
    platform::screen::FillRect(RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight}, 40);
    uint16_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint16_t>(i == 40 ? 41 : i);
    VZCWindowCanvas canvas(m_Window);
    EXPECT_EQ(canvas.RemapColors(VZCRect(2, 2, 5, 4), table), 1);
    EXPECT_EQ(ScreenAt(kLeft + 2, kTop + 2), 41);
    EXPECT_EQ(ScreenAt(kLeft + 4, kTop + 3), 41);
    EXPECT_EQ(ScreenAt(kLeft + 5, kTop + 3), 40);
    EXPECT_EQ(ScreenAt(kLeft + 1, kTop + 2), 40);
}

TEST_F(VZCWindowCanvasTest, CopiesBetweenWindows) {
    HWND other = gditest::MakeWindow("OtherCanvasTest", 100, 100, 8, 8, nullptr, CountingProc);
    platform::screen::FillRect(RECT{100, 100, 108, 108}, 150);
    platform::screen::FillRect(RECT{101, 101, 102, 102}, 255); // the key
    VZCWindowCanvas from(other), to(m_Window);
    // Each pass starts over a backdrop of 60 and copies only a 3 by 3 source; opaque copies the
    // key 255 at (1,1), transparent leaves 60 there, and column 3 stays 60.
    for (VZCBool transparent : {0, 1}) {
        platform::screen::FillRect(RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight}, 60);
        const VZCRect src(0, 0, 3, 3);
        EXPECT_EQ(to.Blit(&from, &src, nullptr, transparent), 1);
        EXPECT_EQ(ScreenAt(kLeft, kTop), 150);
        EXPECT_EQ(ScreenAt(kLeft + 1, kTop + 1), transparent ? 60 : 255);
        EXPECT_EQ(ScreenAt(kLeft + 3, kTop), 60);
    }
}

TEST_F(VZCWindowCanvasTest, ScrollMovesPixelsAndAnswersTheUncoveredPart) {
    for (int y = 0; y < kHeight; ++y)
        platform::screen::FillRect(RECT{kLeft, kTop + y, kLeft + kWidth, kTop + y + 1}, static_cast<uint8_t>(50 + y));
    // Origin (100,200) maps to client (0,0), so the scroll rect covers rows 0..9. Moving up by 2
    // puts row 2 (52) at row 0 and row 9 (59) at row 7, while rows 10..11 keep their values. Rows
    // 8..9, which are canvas y 208..210, are answered as uncovered.
    VZCWindowCanvas canvas(m_Window, 100, 200);
    VZCRect uncovered;
    EXPECT_TRUE(canvas.Scroll(0, -2, VZCRect(100, 200, 116, 210), &uncovered));
    EXPECT_EQ(ScreenAt(kLeft + 3, kTop + 0), 52);
    EXPECT_EQ(ScreenAt(kLeft + 3, kTop + 7), 59);
    EXPECT_EQ(ScreenAt(kLeft + 3, kTop + 10), 60); // outside the scrolled rectangle
    EXPECT_EQ(uncovered, VZCRect(100, 208, 116, 210));
}

TEST_F(VZCWindowCanvasTest, RegionsClipThroughAScope) {
    VZCOffscreenCanvas image(kWidth, kHeight);
    ImageView(image.GetImage()).Fill(90);
    VZCWindowCanvas canvas(m_Window);
    {
        // The region is selected into the scope, not the canvas, so the clip lasts only until the
        // scope is destroyed at the closing brace.
        VZCCanvasState scope(&canvas);
        VZCRegion region;
        region.SetFromRect(VZCRect(2, 2, 6, 5));
        EXPECT_EQ(region.SelectInto(scope), 1);
        // A full-window copy of 90s clipped to (2,2)-(6,5) reaches only columns 2..5 of rows 2..4.
        canvas.Blit(&image, nullptr, nullptr, 0);
    }
    EXPECT_EQ(ScreenAt(kLeft + 2, kTop + 2), 90);
    EXPECT_EQ(ScreenAt(kLeft + 5, kTop + 4), 90);
    EXPECT_EQ(ScreenAt(kLeft + 6, kTop + 4), 3);
    EXPECT_EQ(ScreenAt(kLeft + 1, kTop + 2), 3);
    // The scope is gone: the whole window again.
    canvas.Blit(&image, nullptr, nullptr, 0);
    EXPECT_EQ(ScreenAt(kLeft + 15, kTop + 11), 90);
}

TEST_F(VZCWindowCanvasTest, RefreshPaintsAtOnceInsideTheCanvasOnly) {
    // Pending paints are handled first, so the count starts from a window with no invalid area.
    UpdateWindow(m_Window);
    g_Paints = 0;
    VZCWindowCanvas canvas(m_Window, 100, 100);
    const VZCRect outside(0, 0, 50, 50), inside(102, 102, 104, 104);
    // With the origin at (100,100), the rect (0,0)-(50,50) lies outside the canvas, so Refresh
    // answers 0 and nothing paints; (102,102)-(104,104) is inside and must paint once before
    // Refresh returns.
    EXPECT_EQ(canvas.Refresh(&outside, 0), 0);
    EXPECT_EQ(g_Paints, 0);
    EXPECT_EQ(canvas.Refresh(&inside, 0), 1);
    EXPECT_EQ(g_Paints, 1);
    // A null rect covers the whole canvas and also paints before returning.
    EXPECT_EQ(canvas.Refresh(nullptr, 1), 1);
    EXPECT_EQ(g_Paints, 2);
}

} // namespace
