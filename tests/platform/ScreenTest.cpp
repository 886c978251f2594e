#include "platform/Screen.h"
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// A present names a few boxes around what changed, close enough that far
// changes are not copied with all between them; the frame kept follows the
// screen through them.
TEST(ScreenTest, PresentsNameFewBoxesAroundWhatChanged) {
    struct Case {
        const char* what;
        std::vector<RECT> fills;
        size_t mostBoxes;
        long mostArea; // of the boxes together
    };
    auto scattered = [] {
        std::vector<RECT> fills;
        for (int i = 0; i < 40; ++i) {
            const LONG x = (i * 97) % 600, y = (i * 61) % 440;
            fills.push_back(RECT{x, y, x + 12, y + 9});
        }
        return fills;
    };
    const LONG w = platform::screen::Width(), h = platform::screen::Height();
    const std::vector<Case> cases = {
        {"two far apart", {{10, 10, 30, 30}, {500, 400, 520, 420}}, 2, 800},
        {"overlapping", {{10, 10, 50, 50}, {30, 30, 70, 70}}, 1, 3600},
        {"side by side", {{10, 10, 50, 50}, {50, 10, 90, 50}}, 1, 3200},
        {"inside another", {{100, 100, 300, 300}, {150, 150, 160, 160}, {10, 10, 20, 20}}, 2, 40100},
        {"off the screen", {{-20, -20, 5, 5}, {w - 10, h - 10, w + 50, h + 50}}, 2, 25 + 100},
        {"scattered", scattered(), 16, w * h / 3},
        {"the whole screen", {{300, 300, 310, 310}, {0, 0, w, h}, {5, 5, 9, 9}}, 1, w * h},
    };
    platform::HeadlessBackend& backend = platform::ResetForTesting();
    platform::screen::PresentIfDirty();
    uint8_t colour = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const RECT& fill : c.fills)
            platform::screen::FillRect(fill, colour++);
        platform::screen::PresentIfDirty();
        const std::vector<platform::ScreenFrame::Box>& boxes = backend.FrameChanged();
        EXPECT_LE(boxes.size(), c.mostBoxes);
        long area = 0;
        for (const platform::ScreenFrame::Box& box : boxes)
            area += long{box.right - box.left} * (box.bottom - box.top);
        EXPECT_LE(area, c.mostArea);
        for (const RECT& fill : c.fills) {
            const RECT on{std::max<LONG>(fill.left, 0), std::max<LONG>(fill.top, 0), std::min(fill.right, w),
                          std::min(fill.bottom, h)};
            EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const platform::ScreenFrame::Box& b) {
                return b.left <= on.left && b.top <= on.top && b.right >= on.right && b.bottom >= on.bottom;
            })) << fill.left << "," << fill.top;
        }
        const uint8_t* screen = platform::screen::Pixels();
        EXPECT_TRUE(std::equal(backend.FramePixels().begin(), backend.FramePixels().end(), screen));
    }
}

} // namespace
