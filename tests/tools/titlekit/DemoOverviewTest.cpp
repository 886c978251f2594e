// The demo's body map, started as the program starts it and walked by mouse
// from the Menus page: the overview map's box dragged scrolls the body, the
// system view's buttons switch between the skin and the bones, the
// magnifier shows the bones under it as it is dragged over the skin, and
// the guide opens with its caption and dotted shadow and closes again.
#include "tools/titlekit/DemoOverview.h"

#include "objects/VZCScrollingDude.h"
#include "objects/VZCSysViewContext.h"
#include "pages/VZCPanel.h"
#include "pages/windows/VZCMagPageWnd.h"
#include "pages/windows/VZCNavPageWnd.h"
#include "shell/VZCUserState.h"
#include "tests/tools/titlekit/DemoFixture.h"
#include "tools/titlekit/DemoMenus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace demotesting;
namespace Overview = titlekit::OverviewDemo;

class DemoOverviewTest : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        Click(titlekit::MenuDemo::MenusButton());
        Click(Overview::EntryButton());
    }
    static VZCPanel* Body() { return GetTitle()->GetFirstWindow()->FindPanel(1); }
    static VZCScrollingDude* Map() { return GetCurrentMap(); }
    static std::string Screen(const char* command, int x, int y) {
        POINT p{x, y};
        ClientToScreen(GetMainWindow(), &p);
        return std::string(command) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    uint8_t MainIndex(int x, int y) {
        POINT p{x, y};
        ClientToScreen(GetMainWindow(), &p);
        return IndexAt(p);
    }
    // The palette index the screen shows at a screen point.
    uint8_t IndexAt(POINT p) {
        return Backend().FramePixels()[static_cast<size_t>(p.y * Backend().FrameWidth() + p.x)];
    }
    // The open magnifier as the screen shows it; with the window rectangle
    // it had before a move, also what the move uncovered.
    void ExpectLensShown(VZCMagPageWnd* lens, const RECT* before);
};

TEST_F(DemoOverviewTest, DraggingTheMapsBoxScrollsTheBodyAndTheLayersSwitch) {
    ExpectShown(titlekit::DemoPages::BodySkin, 0);
    ASSERT_NE(Map(), nullptr);
    ASSERT_NE(Body(), nullptr);
    VZCSysViewContext* view = GetTitle()->GetUserState()->GetSystemView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Bound(VZCSysViewContext::kMap), Map());
    EXPECT_EQ(Map()->ImageName(), "ov-map-skin");
    const DemoRect map = Overview::Map();
    const int x = map[0] + Map()->BoxWidth() / 2, y = map[1] + Map()->BoxHeight() / 2;
    Input(Screen("down", x, y) + Screen("move", x + 30, y + 20) + Screen("move", x + 60, y + 40) +
          Screen("up", x + 60, y + 40));
    EXPECT_GT(Body()->GetOrigin().m_X, 0);
    EXPECT_GT(Body()->GetOrigin().m_Y, 0);
    const VZCPoint origin = Body()->GetOrigin();
    EXPECT_EQ(MainIndex(100, 100), Overview::SkinAt(origin.m_X + 100, origin.m_Y + 100));

    Click(Overview::BonesButton());
    ExpectShown(titlekit::DemoPages::BodyBones, 0);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->ImageName(), "ov-map-bones");
    EXPECT_EQ(GetTitle()->GetUserState()->GetSystemView()->GetLayer(), 1);
    EXPECT_EQ(MainIndex(50, 50), Overview::BonesAt(50, 50));
    Click(Overview::SkinButton());
    ExpectShown(titlekit::DemoPages::BodySkin, 0);
    Click(Overview::MenusButton());
    ExpectShown(titlekit::DemoPages::Menus, 0);
}

TEST_F(DemoOverviewTest, EveryColumnOfTheBodyMapIsPainted) {
    // The Menus page before it left its own picture in the whole client
    // area; the body and the side panel meet, and the side panel is plain
    // where it holds no object.
    ExpectShown(titlekit::DemoPages::BodySkin, 0);
    const DemoRect body = Overview::BodyPanel(), map = Overview::Map();
    int wrong = 0;
    for (int y = 0; y < 460; ++y)
        for (int x = body[2]; x < map[0]; ++x) {
            const titlekit::Rgb c = ColourAt(x, y);
            if ((c.red != 51 || c.green != 51 || c.blue != 51) && wrong++ < 5)
                ADD_FAILURE() << "the side panel does not show at " << x << "," << y;
        }
    EXPECT_EQ(MainIndex(body[2] - 1, 100), Overview::SkinAt(body[2] - 1, 100));
}

// What the screen shows of the magnifier: the caption strip with its close
// box, and, pixel for pixel, the bones at the content point under each
// point of the lens; around it, where it was before, the skin again.
void DemoOverviewTest::ExpectLensShown(VZCMagPageWnd* lens, const RECT* before) {
    ASSERT_EQ(GetTitle()->GetUserState()->GetMagnifier(), lens) << "the magnifier is still open";
    ASSERT_TRUE(IsWindowVisible(lens->GetHwnd()));
    RECT frame{};
    GetWindowRect(lens->GetHwnd(), &frame);
    // Colours as 0xRRGGBB.
    const auto shown = [this](int x, int y) {
        const titlekit::Rgb c = ColourAt(POINT{x, y});
        return c.red << 16 | c.green << 8 | c.blue;
    };
    const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    for (int x : {20, 60, 110})
        EXPECT_EQ(shown(frame.left + x, frame.top + 4),
                  GetRValue(caption) << 16 | GetGValue(caption) << 8 | GetBValue(caption))
            << "caption at " << x;
    EXPECT_EQ(shown(frame.left + 2, frame.top + 2), 0xC0C0C0) << "close box";
    POINT mainOrigin{0, 0};
    ClientToScreen(GetMainWindow(), &mainOrigin);
    const VZCPoint scroll = Body()->GetOrigin();
    // The caption strip's lower edge lies over the lens's first two rows.
    const int top = frame.top + lens->GetCaptionHeight() + 2;
    int wrong = 0;
    for (int y = top; y < frame.bottom; y += 3)
        for (int x = frame.left; x < frame.right; x += 3) {
            const int cx = x - mainOrigin.x + scroll.m_X, cy = y - mainOrigin.y + scroll.m_Y;
            if (IndexAt(POINT{x, y}) != Overview::BonesAt(cx, cy) && wrong++ < 5)
                ADD_FAILURE() << "the lens at " << x - frame.left << "," << y - frame.top << " does not show the bones";
        }
    if (before == nullptr)
        return;
    // What the lens left uncovered shows the body again.
    for (int y = before->top; y < before->bottom; y += 3)
        for (int x = before->left; x < before->right; x += 3) {
            if (x >= frame.left && x < frame.right && y >= frame.top && y < frame.bottom)
                continue;
            const int cx = x - mainOrigin.x + scroll.m_X, cy = y - mainOrigin.y + scroll.m_Y;
            if (IndexAt(POINT{x, y}) != Overview::SkinAt(cx, cy) && wrong++ < 5)
                ADD_FAILURE() << "the body at " << x << "," << y << " is not drawn again";
        }
}

TEST_F(DemoOverviewTest, TheMagnifierShowsTheBonesUnderItAndFollowsADragByItsLensOrItsCaption) {
    Click(Overview::MagnifyButton());
    ExpectShown(titlekit::DemoPages::BodySkin, titlekit::DemoPages::Magnifier);
    auto* lens = dynamic_cast<VZCMagPageWnd*>(GetTitle()->GetUserState()->GetMagnifier());
    ASSERT_NE(lens, nullptr);
    ASSERT_NE(lens->Target(), nullptr);
    EXPECT_EQ(lens->ScrolledPanel(), Body());
    RECT frame{};
    GetWindowRect(lens->GetHwnd(), &frame);
    POINT opened{Overview::LensPosition().first, Overview::LensPosition().second};
    ClientToScreen(GetMainWindow(), &opened);
    EXPECT_EQ(frame.left, opened.x);
    EXPECT_EQ(frame.top, opened.y);
    {
        SCOPED_TRACE("opened");
        ExpectLensShown(lens, nullptr);
    }
    // The press on the lens, then on the caption (which drags the same way),
    // each released where the cursor went, outside where the lens was.
    const struct {
        const char* what;
        int x, y, dx, dy;
    } drags[] = {
        {"by its lens", 40, 40, 50, 60},
        {"by its caption", 60, 4, -70, -40},
        {"by its lens, a small step", 30, 50, 4, 3},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.what);
        GetWindowRect(lens->GetHwnd(), &frame);
        const int x = frame.left + drag.x, y = frame.top + drag.y;
        const std::string to = std::to_string(x + drag.dx) + " " + std::to_string(y + drag.dy) + "\n";
        Input("down " + std::to_string(x) + " " + std::to_string(y) + "\nmove " + to + "wait 300\nup " + to);
        RECT moved{};
        GetWindowRect(lens->GetHwnd(), &moved);
        EXPECT_EQ(moved.left, frame.left + drag.dx);
        EXPECT_EQ(moved.top, frame.top + drag.dy);
        EXPECT_FALSE(lens->IsDragging());
        ExpectLensShown(lens, &frame);
    }
}

TEST_F(DemoOverviewTest, TheMagnifierPushedPastTheBodysEdgeScrollsTheBodyInstead) {
    Click(Overview::MagnifyButton());
    auto* lens = dynamic_cast<VZCMagPageWnd*>(GetTitle()->GetUserState()->GetMagnifier());
    ASSERT_NE(lens, nullptr);
    ASSERT_EQ(Body()->GetOrigin(), VZCPoint(0, 0));
    RECT frame{};
    GetWindowRect(lens->GetHwnd(), &frame);
    POINT bodyRight{Overview::BodyPanel()[2], 0};
    ClientToScreen(GetMainWindow(), &bodyRight);
    // 20 pixels past the right limit (13 beyond the body's right edge), held
    // there while the lens's timer handles the cursor: each step holds the
    // lens at the limit and pushes the body on by 20.
    const int dx = bodyRight.x + 13 + 20 - frame.right;
    const int x = frame.left + 40, y = frame.top + lens->GetCaptionHeight() + 40;
    Input("down " + std::to_string(x) + " " + std::to_string(y) + "\nmove " + std::to_string(x + dx) + " " +
          std::to_string(y) + "\nwait 300\nup " + std::to_string(x + dx) + " " + std::to_string(y) + "\n");
    RECT moved{};
    GetWindowRect(lens->GetHwnd(), &moved);
    EXPECT_EQ(moved.right, bodyRight.x + 13);
    EXPECT_EQ(moved.top, frame.top);
    const VZCPoint origin = Body()->GetOrigin();
    EXPECT_GE(origin.m_X, 20);
    EXPECT_EQ(origin.m_X % 20, 0);
    EXPECT_EQ(origin.m_Y, 0);
}

TEST_F(DemoOverviewTest, TheGuideOpensCentredWithItsCaptionAndDottedShadow) {
    Click(Overview::GuideButton());
    ExpectShown(titlekit::DemoPages::BodySkin, titlekit::DemoPages::Guide);
    auto* guide = dynamic_cast<VZCNavPageWnd*>(GetTitle()->GetActiveWindow());
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->HasCaption());
    EXPECT_EQ(guide->GetCaptionHeight(), 8);
    RECT frame{};
    GetWindowRect(guide->GetHwnd(), &frame);
    EXPECT_EQ(frame.right - frame.left, Overview::GuideWidth + Overview::GuideShadow);
    EXPECT_EQ(frame.bottom - frame.top, 8 + Overview::GuideHeight + Overview::GuideShadow);
    // Centred in the host's client area, the caption above the content.
    RECT client{};
    GetClientRect(GetMainWindow(), &client);
    POINT origin{0, 0};
    ClientToScreen(GetMainWindow(), &origin);
    EXPECT_EQ(frame.left, origin.x + (client.right - Overview::GuideWidth) / 2);
    // The shadow: every other pixel of the strips is black.
    int black = 0, other = 0;
    for (int i = 0; i < 8; ++i) {
        POINT at{frame.right - 2, frame.top + 30 + i};
        (IndexAt(at) == titlekit::PaletteIndex(0, 0, 0) ? black : other)++;
    }
    EXPECT_EQ(black, 4);
    EXPECT_EQ(guide->HitTestFrame(VZCPoint(static_cast<int16_t>(frame.left + 4), static_cast<int16_t>(frame.top + 2))), 3);
    EXPECT_EQ(guide->HitTestFrame(VZCPoint(static_cast<int16_t>(frame.left + 40), static_cast<int16_t>(frame.top + 2))), 2);
    EXPECT_EQ(guide->HitTestFrame(VZCPoint(static_cast<int16_t>(frame.right - 2), static_cast<int16_t>(frame.top + 50))), 3);
    POINT close{frame.left + (Overview::GuideCloseButton()[0] + Overview::GuideCloseButton()[2]) / 2,
                frame.top + 8 + (Overview::GuideCloseButton()[1] + Overview::GuideCloseButton()[3]) / 2};
    ClickScreen(close.x, close.y);
    ExpectShown(titlekit::DemoPages::BodySkin, 0);
}

} // namespace
