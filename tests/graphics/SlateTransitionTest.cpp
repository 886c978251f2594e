#include "graphics/SlateTransition.h"

#include "GraphicsFixture.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/VZCWindowCanvas.h"
#include "pages/Dissolve.h"
#include "pages/VZCPanel.h"
#include "shell/VZCWindowObject.h"
#include "tests/platform/gdi/GdiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using gfxtest::GraphicsTest;
using gfxtest::ImageView;
using gfxtest::ScreenAt;

namespace {

// The window sits at (kLeft, kTop); the area is a part of its client area.
constexpr int kLeft = 20, kTop = 30, kWinW = 80, kWinH = 60;
const VZCRect kArea(8, 6, 72, 52); // 64 by 46
constexpr uint8_t kOld = 3;

class SlateTransitionTest : public GraphicsTest {
protected:
    SlateTransitionTest() {
        m_Window = gditest::MakeWindow("SlateTest", kLeft, kTop, kWinW, kWinH);
        platform::screen::FillRect(RECT{0, 0, 200, 200}, kOld);
        SetSlideStepCost(256);
    }

    // A slate over the area, factor times its width or height, numbered.
    std::unique_ptr<VZCOffscreenCanvas> MakeSlate(int wide, int high) {
        auto slate = std::make_unique<VZCOffscreenCanvas>(static_cast<int16_t>(kArea.Width() * wide),
                                                          static_cast<int16_t>(kArea.Height() * high));
        ImageView(slate->GetImage()).FillNumbered();
        slate->Offset(kArea.m_Left, kArea.m_Top);
        return slate;
    }

    // The window shows the slate's picture from (sx, sy) in the area and the
    // old picture around it.
    void ExpectFinalPicture(int sx, int sy) {
        int wrong = 0;
        for (int y = 0; y < kWinH; ++y)
            for (int x = 0; x < kWinW; ++x) {
                const bool inside = x >= kArea.m_Left && x < kArea.m_Right && y >= kArea.m_Top && y < kArea.m_Bottom;
                const uint8_t want =
                    inside ? ImageView::Numbered(x - kArea.m_Left + sx, y - kArea.m_Top + sy) : kOld;
                if (ScreenAt(kLeft + x, kTop + y) != want && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(ScreenAt(kLeft + x, kTop + y))
                                  << " for " << int(want);
            }
        EXPECT_EQ(wrong, 0);
    }

    HWND m_Window = nullptr;
};

// Every effect ends on the new picture, in virtual time, with the panel out of
// its transition state.
TEST_F(SlateTransitionTest, EveryEffectEndsOnTheNewPicture) {
    const int w = kArea.Width(), h = kArea.Height();
    const struct {
        TransitionType type;
        int wide, high;     // slate size in areas
        int sx, sy;         // where the final picture comes from
        uint32_t minTime;   // the waits the effect makes at least
    } cases[] = {
        {0, 1, 1, 0, 0, 0},      {1, 1, 1, 0, 0, 0},       {2, 1, 1, 0, 0, 46},      {3, 1, 1, 0, 0, 46},
        {4, 1, 1, 0, 0, 64},     {5, 1, 1, 0, 0, 64},      {6, 1, 2, 0, h, 0},       {7, 1, 2, 0, 0, 0},
        {8, 2, 1, w, 0, 0},      {9, 2, 1, 0, 0, 0},       {10, 1, 1, 0, 0, 0},      {11, 1, 1, 0, 0, 0},
        {12, 1, 1, 0, 0, 24},    {13, 1, 1, 0, 0, 46},     {14, 1, 1, 0, 0, 46 * 6}, {15, 1, 1, 0, 0, 1},
        {16, 1, 1, 0, 0, 1},     {17, 1, 1, 0, 0, 0},      {18, 1, 1, 0, 0, 0},      {19, 1, 1, 0, 0, 4},
        {20, 1, 1, 0, 0, 0},     {-1, 1, 1, 0, 0, 0},      {1000, 1, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        platform::screen::FillRect(RECT{0, 0, 200, 200}, kOld);
        auto slate = MakeSlate(c.wide, c.high);
        VZCWindowCanvas window(m_Window);
        VZCPanel panel;
        const DWORD start = timeGetTime();
        RunSlateTransition(&panel, &window, kArea, slate.get(), c.type, 0);
        EXPECT_GE(timeGetTime() - start, c.minTime);
        EXPECT_EQ(panel.IsTransitionInProgress(), 0);
        EXPECT_EQ(panel.RepaintSlate(), nullptr);
        EXPECT_EQ(GetCurrentPalette(), m_Palette);
        ExpectFinalPicture(c.sx, c.sy);
    }
}

// Given durations pace the strips and the slides; they still end.
TEST_F(SlateTransitionTest, TimedEffectsEndWithAnyDuration) {
    for (TransitionType type : {6, 7, 8, 9, 13, 14})
        for (int32_t duration : {-5, 1, 100, 100000}) {
            SCOPED_TRACE(testing::Message() << type << " in " << duration);
            const bool vertical = type == 6 || type == 7;
            const bool second = type == 6 || type == 8;
            auto slate = MakeSlate(type == 8 || type == 9 ? 2 : 1, vertical ? 2 : 1);
            VZCWindowCanvas window(m_Window);
            RunSlateTransition(nullptr, &window, kArea, slate.get(), type, duration);
            ExpectFinalPicture(second && !vertical ? kArea.Width() : 0, second && vertical ? kArea.Height() : 0);
        }
}

// The design case: 64 strips of 10 pixels across 640 by 460, 1 ms apart.
TEST_F(SlateTransitionTest, WipeLeftOverTheDesignArea) {
    HWND big = gditest::MakeWindow("SlateBig", 0, 0, 640, 460);
    auto slate = std::make_unique<VZCOffscreenCanvas>(640, 460);
    ImageView(slate->GetImage()).FillNumbered();
    VZCWindowCanvas window(big);
    const DWORD start = timeGetTime();
    RunSlateTransition(nullptr, &window, VZCRect(0, 0, 640, 460), slate.get(), 4, 0);
    EXPECT_EQ(timeGetTime() - start, 64u);
    for (int y : {0, 200, 459})
        for (int x : {0, 9, 10, 333, 639})
            EXPECT_EQ(ScreenAt(x, y), ImageView::Numbered(x, y)) << x << "," << y;
}

TEST_F(SlateTransitionTest, SuppressedEffectsOnlyCopy) {
    auto title = std::make_unique<VZCTitle>();
    title->SuppressEffects();
    SetTitle(title.get());
    for (TransitionType type : {1, 4, 10, 14, 15, 19}) {
        SCOPED_TRACE(type);
        platform::screen::FillRect(RECT{0, 0, 200, 200}, kOld);
        auto slate = MakeSlate(1, 1);
        VZCWindowCanvas window(m_Window);
        const DWORD start = timeGetTime();
        RunSlateTransition(nullptr, &window, kArea, slate.get(), type, 0);
        EXPECT_EQ(timeGetTime() - start, 0u);
        ExpectFinalPicture(0, 0);
    }
    SetTitle(nullptr);
}

// Areas of one pixel, areas outside the window and slates smaller than the
// area: nothing is read or written outside the pictures.
TEST_F(SlateTransitionTest, OddAreasStillEnd) {
    for (TransitionType type = 0; type <= 19; ++type) {
        SCOPED_TRACE(type);
        VZCWindowCanvas window(m_Window);
        VZCOffscreenCanvas tiny(1, 1);
        RunSlateTransition(nullptr, &window, VZCRect(3, 3, 4, 4), &tiny, type, 0);
        RunSlateTransition(nullptr, &window, VZCRect(500, 500, 600, 600), &tiny, type, 0);
        VZCOffscreenCanvas small(10, 5);
        RunSlateTransition(nullptr, &window, kArea, &small, type, 0);
    }
    VZCWindowCanvas window(m_Window);
    RunSlateTransition(nullptr, &window, kArea, nullptr, 1, 0);
    RunSlateTransition(nullptr, nullptr, kArea, nullptr, 1, 0);
}

TEST(SlateTransitionSteps, StripStep) {
    const struct {
        int32_t w, h, n;
        VZCBool vertical;
        int32_t step;
    } cases[] = {
        {640, 460, 64, 0, 10}, {640, 460, 64, 1, 7}, {640, 460, 16, 1, 28}, {64, 46, 64, 0, 1},
        {1, 1, 64, 1, 1},      {0, 0, 64, 0, 1},     {-5, -5, 16, 1, 1},    {32767, 32767, 16, 1, 1},
        {32767, 32767, 16, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripStep(c.w, c.h, c.n, c.vertical), c.step) << c.w << "x" << c.h << " n " << c.n;
}

TEST(SlateTransitionSteps, SlideStep) {
    const struct {
        int32_t w, h, duration, cost;
        VZCBool vertical;
        int32_t step;
    } cases[] = {
        {640, 460, 0, 256, 1, 46},       // e = 73: 750 / 73 = 10 steps
        {640, 460, 0, 256, 0, 64},       //
        {640, 460, 0, 0, 1, 1},          // no measured cost: 750 steps, at least 1 pixel
        {640, 460, 0, 1000, 1, 460},     // e = 280 > 200 and 2 steps: one step
        {640, 460, 560, 256, 1, 65},     // 560 / 73 = 7 steps
        {640, 460, 1, 256, 1, 460},      // a duration shorter than a step
        {640, 460, 0, INT32_MAX, 1, 460},
        {640, 460, 0, -7, 0, 1},
        {1, 1, 0, 256, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlideStep(c.w, c.h, c.duration, c.cost, c.vertical), c.step) << c.cost << " " << c.duration;
}

// A register with the maximal-length mask of its width visits every value
// below 2^bits once before it is back at 1, whatever the step size.
TEST(SlateTransitionSteps, DissolveCopiesEveryPixelOnce) {
    for (int32_t bits : {2, 3, 8, 12, 16}) {
        const uint32_t count = (1u << bits) - (bits > 3 ? 7u : 0u);
        std::vector<uint8_t> src(count), dst(count, 0);
        for (uint32_t i = 0; i < count; ++i)
            src[i] = static_cast<uint8_t>(1 + i % 250);
        for (uint32_t perStep : {1u, 7u, count / 10 + 1}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, " << perStep);
            std::fill(dst.begin(), dst.end(), 0);
            uint32_t state = 1;
            uint64_t calls = 0;
            do {
                state = DissolveStep(src.data(), dst.data(), count, state, DissolveMask(bits), perStep);
                ASSERT_LE(++calls, uint64_t{1} << bits);
            } while (state != 1);
            EXPECT_EQ(dst[0], 0); // the register never holds 0; the final copy sets it
            EXPECT_TRUE(std::equal(src.begin() + 1, src.end(), dst.begin() + 1));
        }
    }
}

TEST(SlateTransitionSteps, DissolveWithoutAMaskEnds) {
    std::vector<uint8_t> src(100, 9), dst(100, 0);
    EXPECT_EQ(DissolveStep(src.data(), dst.data(), 100, 1, 0, 10), 1u);
    EXPECT_EQ(DissolveStep(src.data(), dst.data(), 100, 0x80, 0, 1000), 1u);
}

} // namespace

namespace {

// Notes each call the dissolve makes between its steps, and what the panel
// shows meanwhile.
class WatchingWindow : public VZCWindowObject {
public:
    VZCBool PaintWithContext(VZCCanvas* canvas) override {
        EXPECT_EQ(canvas, nullptr);
        ++m_Calls;
        if (m_Panel != nullptr) {
            EXPECT_EQ(m_Panel->IsTransitionInProgress(), 1);
            EXPECT_NE(m_Panel->RepaintSlate(), nullptr);
        }
        return 1;
    }
    VZCPanel* m_Panel = nullptr;
    int m_Calls = 0;
};

// The dissolve copies a tenth of the pixels a step, and between steps the
// windows above the panel's window bring themselves up to date, with the
// working canvas as the panel's repaint slate.
TEST_F(SlateTransitionTest, TheDissolveRunsInTenthsWithTheWindowsAbove) {
    auto title = std::make_unique<VZCTitle>();
    SetTitle(title.get());
    auto* below = new WatchingWindow();
    auto* owner = new VZCWindowObject();
    auto* above = new WatchingWindow();
    title->GetWindowList().Append(below);
    title->GetWindowList().Append(owner);
    title->GetWindowList().Append(above);
    VZCPanel panel;
    panel.SetOwner(owner, nullptr);
    above->m_Panel = &panel;
    auto slate = MakeSlate(1, 1);
    VZCWindowCanvas window(m_Window);
    RunSlateTransition(&panel, &window, kArea, slate.get(), kTransitionDissolve, 0);
    ExpectFinalPicture(0, 0);
    EXPECT_EQ(below->m_Calls, 0);
    EXPECT_GE(above->m_Calls, 10);
    EXPECT_LE(above->m_Calls, 11);
    EXPECT_EQ(panel.RepaintSlate(), nullptr);
    EXPECT_FALSE(title->IsBusy());
    title.reset();
    SetTitle(nullptr);
}

} // namespace
