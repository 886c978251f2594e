// The demo's movies, walked by mouse: the navigation bar's Movies button leads to the
// Movies page, whose buttons play the heartbeat movie over its screen (from
// the start and from its second second), stop it, play and stop the beating
// heart, and open the breathing page, whose invisible video controller plays
// its movie at once and closes the page at its end; and the modal popup
// animation played over the page.
#include "media/VZCMediaClip.h"
#include "media/VZCQtMoviePlayer.h"
#include "pages/VZCPanel.h"
#include "script/actions/VZCPlayPicsAction.h"
#include "shell/VZCModalPopup.h"
#include "tests/tools/titlekit/DemoFixture.h"
#include "tools/titlekit/DemoMovies.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace demotesting;
namespace Movies = titlekit::DemoMovies;
namespace MoviesLayout = titlekit::DemoMoviesLayout;

// The Movies page as it first shows (FNV-1a of the main window's client area;
// see DemoTest's screens for how to renew it).
constexpr uint32_t kMoviesScreen = 0x7769d7d7;

class DemoMoviesTest : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        Click(Layout::EnterButton());
        ExpectShown(titlekit::DemoPages::Contents, 0);
        DemoRect bar = MoviesLayout::MoviesButton();
        bar[1] = static_cast<int16_t>(bar[1] + Layout::NavigationTop);
        bar[3] = static_cast<int16_t>(bar[3] + Layout::NavigationTop);
        Click(bar);
        ExpectShown(Movies::MoviesPage, 0);
    }
    // A click on a button of the Movies page, then a while of running.
    void Press(int row, uint32_t then) {
        const DemoRect r = MoviesLayout::Button(row);
        POINT point{(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
        ClientToScreen(GetMainWindow(), &point);
        Input("click " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n", then);
    }
    static VZCMediaClip* Clip(const char* name) {
        for (VZCMediaClip* clip = GetMediaPlayerList().First(); clip != nullptr; clip = GetMediaPlayerList().Next(clip))
            if (clip->GetName() == name)
                return clip;
        return nullptr;
    }
    static VZCQtMoviePlayer* Heartbeat() { return dynamic_cast<VZCQtMoviePlayer*>(Clip(Movies::Heartbeat)); }
    // A point of the heartbeat's screen away from the heart: black, or the
    // movie's dark red.
    titlekit::Rgb OnScreen() { return ColourAt(40, 150); }
    static bool Is(const titlekit::Rgb& c, uint8_t r, uint8_t g, uint8_t b) {
        return c.red == r && c.green == g && c.blue == b;
    }
};

TEST_F(DemoMoviesTest, TheMoviesPageShowsItsScreenAndButtons) {
    char found[16];
    std::snprintf(found, sizeof found, "0x%08x", Screen());
    EXPECT_EQ(Screen(), kMoviesScreen) << "the Movies page is now " << found;
    EXPECT_TRUE(Is(OnScreen(), 0, 0, 0));
}

TEST_F(DemoMoviesTest, PlayShowsTheMovieOverTheScreenUntilItsEnd) {
    Press(0, 500);
    VZCQtMoviePlayer* movie = Heartbeat();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_TRUE(Is(OnScreen(), 51, 0, 0)) << "the movie's background";
    EXPECT_EQ(GetTitle()->CountPendingActions(), 1);
    Settle(3000);
    EXPECT_FALSE(movie->IsPlaying());
    EXPECT_EQ(GetTitle()->CountPendingActions(), 0) << "the movie's action finished";
    EXPECT_TRUE(Is(OnScreen(), 51, 0, 0)) << "its last frame stays";
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(DemoMoviesTest, TheSecondButtonPlaysFromTheSecondSecondAndStopStops) {
    Press(1, 200);
    VZCQtMoviePlayer* movie = Heartbeat();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_GE(movie->GetMovie().GetTime(), Movies::SeekStart);
    EXPECT_LT(movie->GetMovie().GetTime(), Movies::SeekStart + 200);
    Press(2, 1000);
    EXPECT_FALSE(movie->IsPlaying());
    EXPECT_TRUE(Is(OnScreen(), 0, 0, 0)) << "the screen shows again";
    EXPECT_EQ(GetTitle()->CountPendingActions(), 0);
}

TEST_F(DemoMoviesTest, BeatPlaysTheHeartAndStopBeatStopsIt) {
    Press(3, 150);
    VZCMediaClip* heart = Clip("heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(heart->IsPlaying());
    Press(4, 500);
    EXPECT_FALSE(heart->IsPlaying());
    EXPECT_EQ(GetTitle()->CountPendingActions(), 0);
}

TEST_F(DemoMoviesTest, BreathingPlaysAtOnceAndItsPageClosesAtTheEnd) {
    Press(5, 600);
    ExpectShown(Movies::MoviesPage, Movies::BreathPage);
    VZCWindowObject* popup = GetTitle()->FindWindowByPageId(Movies::BreathPage);
    ASSERT_NE(popup, nullptr);
    RECT frame{};
    GetWindowRect(popup->GetHwnd(), &frame);
    const DemoRect area = MoviesLayout::ControllerRect();
    const POINT corner{frame.left + area[0] + 4, frame.top + Layout::PopupCaption + area[1] + 4};
    EXPECT_TRUE(Is(ColourAt(corner), 204, 229, 255) || Is(ColourAt(corner), 204, 204, 255))
        << "the breathing movie shows over the controller";
    Settle(4000);
    ExpectShown(Movies::MoviesPage, 0);
}

TEST_F(DemoMoviesTest, TheModalPopupAnimationPlaysToItsEnd) {
    VZCPanel* panel = GetTitle()->GetFirstWindow()->FindPanel(1);
    ASSERT_NE(panel, nullptr);
    VZCModalPopup popup;
    ASSERT_TRUE(popup.Setup("heart", panel->FindObject(Movies::Screen)));
    const uint32_t start = Backend().Now();
    EXPECT_TRUE(popup.RunModal());
    EXPECT_GE(Backend().Now() - start, 500u) << "twelve frames of 70 ms";
    ASSERT_NE(popup.GetAction(), nullptr);
    EXPECT_TRUE(popup.GetAction()->GetMediaClip()->IsAtEnd());
}

} // namespace
