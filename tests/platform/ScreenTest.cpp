#include "platform/Screen.h"
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

uint8_t At(int x, int y) { return platform::screen::Pixels()[y * platform::screen::Stride() + x]; }

TEST(ScreenTest, FramesOfLowerWindowsStayUnderTheWindowsAbove) {
    platform::ResetForTesting();
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "Framed";
    RegisterClassA(&wc);
    HWND lower = CreateWindowExA(0, "Framed", "", WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND upper = CreateWindowExA(0, "Framed", "", WS_POPUP | WS_VISIBLE, 50, 10, 40, 40, nullptr, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    HDC dc = GetDC(upper);
    PatBlt(dc, 0, 0, 40, 40, WHITENESS);
    ReleaseDC(upper, dc);
    platform::screen::MarkDirty();
    platform::screen::PresentIfDirty();
    EXPECT_EQ(At(60, 12), 255); // the popup over the caption
    EXPECT_EQ(At(20, 12), 248); // the caption beside it, inactive: the popup is the active window
    EXPECT_EQ(At(1, 50), 7);    // the frame
}

// A frame drawn all at one moment shows whole when the loop waits; drawing
// that goes on over time shows once a frame's time has passed; a sleep shows
// what was drawn before it.
TEST(ScreenTest, PresentsWholeFramesAndDrawingThatGoesOnOverTime) {
    platform::HeadlessBackend& backend = platform::ResetForTesting();
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "Drawn";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "Drawn", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(hwnd, nullptr);
    HDC dc = GetDC(hwnd);
    platform::screen::PresentIfDirty();
    const int start = backend.PresentCount();

    backend.Advance(16);
    for (int i = 0; i < 5; ++i)
        PatBlt(dc, i * 10, 0, 10, 10, WHITENESS);
    EXPECT_EQ(backend.PresentCount(), start);
    platform::screen::PresentIfDirty();
    EXPECT_EQ(backend.PresentCount(), start + 1);

    backend.Advance(16);
    PatBlt(dc, 0, 20, 10, 10, WHITENESS);
    backend.Advance(1);
    PatBlt(dc, 10, 20, 10, 10, WHITENESS);
    EXPECT_EQ(backend.PresentCount(), start + 2);
    auto shown = [&](int x, int y) { return backend.FramePixels()[static_cast<size_t>(y * backend.FrameWidth() + x)]; };
    EXPECT_EQ(shown(15, 25), 255); // the drawing of this moment went with it


    PatBlt(dc, 20, 20, 10, 10, WHITENESS);
    EXPECT_EQ(backend.PresentCount(), start + 2);
    Sleep(5);
    EXPECT_EQ(backend.PresentCount(), start + 3);
    EXPECT_EQ(shown(25, 25), 255);
    // Each present copied only what changed; the frame kept is the whole screen.
    const uint8_t* screen = platform::screen::Pixels();
    EXPECT_TRUE(std::equal(backend.FramePixels().begin(), backend.FramePixels().end(), screen));
    ReleaseDC(hwnd, dc);
}

} // namespace
