#include "platform/Screen.h"
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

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

} // namespace
