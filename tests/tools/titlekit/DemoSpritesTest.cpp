// The demo's Sprites page, started as the program starts it and walked by
// mouse: the balls move, bounce and flash when they meet, the cell is
// dragged and thrown, the figure's parts highlight when clicked, and the
// drop-ins come and go in their clip rectangle.
#include "tools/titlekit/DemoSprites.h"

#include "objects/VZCScrollbar.h"
#include "objects/VZCSprite.h"
#include "pages/VZCPanel.h"
#include "pages/VZCScrollPanel.h"
#include "pages/VZCTimedPanel.h"
#include "tests/tools/titlekit/DemoFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace demotesting;
namespace Sprites = titlekit::SpriteDemo;

// The Sprites page a moment after it opened (see DemoTest's kScreens for
// how the value is renewed).
constexpr uint32_t kSpritesScreen = 0x345e4d8d;
// The scrolled page as it opens, and scrolled to the foot of the spine.
constexpr uint32_t kScrolledScreen = 0x7c2f1ae6;
constexpr uint32_t kScrolledFootScreen = 0x57d818ea;

class DemoSpritesTest : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        Click(Sprites::SpritesButton());
    }
    static VZCTimedPanel* Panel() {
        return dynamic_cast<VZCTimedPanel*>(GetTitle()->GetFirstWindow()->FindPanel(1));
    }
    static VZCSprite* SpriteOf(int32_t id) {
        VZCTimedPanel* panel = Panel();
        return panel != nullptr ? dynamic_cast<VZCSprite*>(panel->FindObject(id)) : nullptr;
    }
    static std::string At(const char* command, int x, int y) {
        POINT p{x, y};
        ClientToScreen(GetMainWindow(), &p);
        return std::string(command) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    static bool Inside(const VZCRect& r, const DemoRect& area) {
        return r.m_Left >= area[0] && r.m_Top >= area[1] && r.m_Right <= area[2] && r.m_Bottom <= area[3];
    }
};

TEST_F(DemoSpritesTest, TheBallsMoveWithinTheirFieldAndFlashWhenTheyMeet) {
    ExpectShown(titlekit::DemoPages::Sprites, 0);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->Sprites().Count(), Sprites::BallCount + 1);
    const uint32_t screen = Screen();
    char found[16];
    std::snprintf(found, sizeof found, "0x%08x", screen);
    EXPECT_EQ(screen, kSpritesScreen) << "the screen with the Sprites is now " << found;

    bool flashed = false;
    for (int step = 0; step < 100 && !flashed; ++step) {
        Settle(100);
        for (int i = 0; i < Sprites::BallCount; ++i) {
            VZCSprite* ball = SpriteOf(Sprites::FirstBall + i);
            ASSERT_NE(ball, nullptr);
            EXPECT_TRUE(Inside(ball->GetRect(), Sprites::Field())) << i;
            flashed = flashed || ball->CurrentFrame() == 1;
        }
    }
    EXPECT_TRUE(flashed) << "two balls met within 10 seconds and their scripts flashed them";
    for (int i = 0; i < Sprites::BallCount; ++i) {
        const auto start = Sprites::Ball(i);
        VZCSprite* ball = SpriteOf(Sprites::FirstBall + i);
        EXPECT_TRUE(ball->PositionX() != start[0] || ball->PositionY() != start[1]) << i;
    }
    // What the screen shows where a ball is: its colour or its flash.
    VZCSprite* ball = SpriteOf(Sprites::FirstBall);
    const VZCRect r = ball->GetRect();
    const titlekit::Rgb shown = ColourAt((r.m_Left + r.m_Right) / 2 + 2, (r.m_Top + r.m_Bottom) / 2 + 2);
    const auto& palette = titlekit::TitlePalette();
    const titlekit::Rgb own = palette[Sprites::BallColour(0)];
    EXPECT_TRUE(shown.red == own.red && shown.green == own.green && shown.blue == own.blue);
}

TEST_F(DemoSpritesTest, TheCellIsDraggedAndThrown) {
    VZCSprite* cell = SpriteOf(Sprites::Cell);
    ASSERT_NE(cell, nullptr);
    Settle(200); // the balls may have bumped it
    const VZCRect r = cell->GetRect();
    const int x = (r.m_Left + r.m_Right) / 2, y = (r.m_Top + r.m_Bottom) / 2;
    Input(At("down", x, y) + "wait 50\n" + At("move", x + 20, y) + "wait 50\n" + At("move", x + 40, y) +
              At("up", x + 40, y),
          200);
    EXPECT_FALSE(cell->TestSpriteState(kSpriteDragging));
    EXPECT_EQ(cell->m_VX, 40) << "released 40 pixels right of the press";
    EXPECT_EQ(cell->m_VY, 0);
    const int32_t released = cell->PositionX();
    Settle(300);
    EXPECT_NE(cell->PositionX(), released) << "it flies on";
    EXPECT_TRUE(Inside(cell->GetRect(), Sprites::Field()));
}

TEST_F(DemoSpritesTest, APartOfTheFigureHighlightsWhenClicked) {
    const DemoRect head = Sprites::Head();
    const int x = head[0] + 40, y = head[1] + 30;
    const titlekit::Rgb before = ColourAt(x, y);
    Input(At("click", x, y), 30);
    const titlekit::Rgb during = ColourAt(x, y);
    EXPECT_FALSE(during.red == before.red && during.green == before.green && during.blue == before.blue)
        << "the head shows in its highlight";
    Settle(1000);
    const titlekit::Rgb after = ColourAt(x, y);
    EXPECT_TRUE(after.red == before.red && after.green == before.green && after.blue == before.blue)
        << "and as it is once the click's actions have run";
}

TEST_F(DemoSpritesTest, TheDropInsComeAndGo) {
    const auto showing = [] {
        for (int i = 0; i < Sprites::DropInCount; ++i)
            if (Panel()->FindObject(Sprites::FirstDropIn + i) != nullptr)
                return i;
        return -1;
    };
    // The first came half a second after the page opened and has gone. Every
    // message (the end of a settling is one) starts the wait for the next
    // again: it comes 2 or 3 seconds later.
    EXPECT_EQ(showing(), -1);
    Settle(2300);
    const int first = showing();
    EXPECT_NE(first, -1) << "one shows after its wait without input";
    // Stepped as the idle pass steps it, with no input: they keep coming.
    int appearances = 0, last = first;
    for (int step = 0; step < 200; ++step) {
        Backend().Advance(50);
        Panel()->OnIdle(1);
        const int now = showing();
        if (now != -1 && now != last)
            ++appearances;
        last = now;
    }
    EXPECT_GE(appearances, 2) << "others came in the next 10 seconds";
}

// The scrolled page: its bar's arrow, page area and thumb move the spine's
// picture, and its button leads back to the Sprites.
TEST_F(DemoSpritesTest, TheScrolledPageMovesWithItsBar) {
    namespace Scrolled = titlekit::ScrolledDemo;
    Click(Sprites::ScrollButton());
    ExpectShown(titlekit::DemoPages::Scrolled, 0);
    VZCWindowObject* window = GetTitle()->GetFirstWindow();
    auto* view = dynamic_cast<VZCScrollPanel*>(window->FindPanel(1));
    ASSERT_NE(view, nullptr);
    VZCPanel* side = window->FindPanel(Scrolled::SidePanel);
    ASSERT_NE(side, nullptr);
    auto* bar = dynamic_cast<VZCScrollbar*>(side->FindObject(Scrolled::BarId));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(view->ScrollBar(), bar);
    const auto check = [this](uint32_t expected, const char* what) {
        const uint32_t screen = Screen();
        char found[16];
        std::snprintf(found, sizeof found, "0x%08x", screen);
        EXPECT_EQ(screen, expected) << "the screen " << what << " is now " << found;
    };
    check(kScrolledScreen, "of the scrolled page");

    const DemoRect b = Scrolled::Bar();
    const int x = (b[0] + b[2]) / 2;
    // The down arrow: a line.
    Input(At("click", x, b[3] - 10), 50);
    EXPECT_EQ(view->GetOrigin().m_Y, Scrolled::LineStep);
    EXPECT_EQ(bar->GetValue(), Scrolled::LineStep);
    // The page-down area twice (not as a double click): a view each.
    Input(At("click", x, b[3] - 40), 600);
    EXPECT_EQ(view->GetOrigin().m_Y, Scrolled::LineStep + Scrolled::ViewHeight);
    Input(At("click", x, b[3] - 40), 600);
    EXPECT_EQ(view->GetOrigin().m_Y, Scrolled::ContentHeight - Scrolled::ViewHeight) << "held at the foot";
    check(kScrolledFootScreen, "at the spine's foot");
    // The thumb dragged back to the top.
    const int thumb = bar->PartRect(VZCScrollbar::kThumb).m_Top + 20;
    Input(At("down", x, thumb) + "wait 50\n" + At("move", x, thumb - 200) + "wait 50\n" + At("move", x, 0) +
              At("up", x, 0),
          100);
    EXPECT_EQ(view->GetOrigin().m_Y, 0);
    check(kScrolledScreen, "dragged back to the top");

    Click(Scrolled::BackButton());
    ExpectShown(titlekit::DemoPages::Sprites, 0);
}

TEST_F(DemoSpritesTest, TheCoverButtonLeadsBack) {
    Click(Sprites::CoverButton());
    ExpectShown(Pages::Cover, 0);
}

} // namespace
