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

TEST_F(DemoOverviewTest, TheMagnifierShowsTheBonesUnderItAndFollowsADrag) {
    Click(Overview::MagnifyButton());
    ExpectShown(titlekit::DemoPages::BodySkin, titlekit::DemoPages::Magnifier);
    auto* lens = dynamic_cast<VZCMagPageWnd*>(GetTitle()->GetUserState()->GetMagnifier());
    ASSERT_NE(lens, nullptr);
    ASSERT_NE(lens->Target(), nullptr);
    EXPECT_EQ(lens->ScrolledPanel(), Body());
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        // Pixel for pixel: each point of the lens shows the bones at the
        // content point under it.
        POINT client{0, 0};
        ClientToScreen(lens->GetHwnd(), &client);
        POINT mainOrigin{0, 0};
        ClientToScreen(GetMainWindow(), &mainOrigin);
        const VZCPoint scroll = Body()->GetOrigin();
        for (int dy : {20, 45, 70})
            for (int dx : {10, 60, 110}) {
                POINT at{client.x + dx, client.y + lens->GetCaptionHeight() + dy};
                const int cx = at.x - mainOrigin.x + scroll.m_X, cy = at.y - mainOrigin.y + scroll.m_Y;
                EXPECT_EQ(IndexAt(at), Overview::BonesAt(cx, cy)) << dx << "," << dy;
            }
    };
    check("opened");
    RECT frame{};
    GetWindowRect(lens->GetHwnd(), &frame);
    // A press on the lens itself (below the caption, which drags as captions do).
    const int x = frame.left + 40, y = frame.top + lens->GetCaptionHeight() + 40;
    Input("down " + std::to_string(x) + " " + std::to_string(y) + "\nmove " + std::to_string(x + 50) + " " +
          std::to_string(y + 60) + "\nwait 300\nup " + std::to_string(x + 50) + " " + std::to_string(y + 60) + "\n");
    RECT moved{};
    GetWindowRect(lens->GetHwnd(), &moved);
    EXPECT_EQ(moved.left, frame.left + 50);
    EXPECT_EQ(moved.top, frame.top + 60);
    check("dragged");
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
