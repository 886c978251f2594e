// The demo's Controls page, walked by mouse in virtual time: the Movies
// page's Controls button leads to it; the sound, animation and video
// controls' buttons start, pause, resume and stop what they play while
// their markers show how far it has played; the video control's buttons
// replay the movie and open the pop-up page whose big video control steps
// through the breathing movie; the monitor plays the ECG on a click and
// stops it on the next.
#include "media/VZCMediaClip.h"
#include "media/VZCQtMoviePlayer.h"
#include "media/VZCVideoControl.h"
#include "media/VZCAnimationControl.h"
#include "objects/VZCSoundControl.h"
#include "pages/VZCPanel.h"
#include "script/VZCAction.h"
#include "tests/tools/titlekit/DemoFixture.h"
#include "tools/titlekit/ControlBitmaps.h"
#include "tools/titlekit/DemoAnimations.h"
#include "tools/titlekit/DemoControls.h"
#include "tools/titlekit/DemoMovies.h"
#include "tools/titlekit/DemoSounds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace demotesting;
namespace Controls = titlekit::DemoControls;
namespace ControlsLayout = titlekit::DemoControlsLayout;
namespace Bars = titlekit::ControlBars;

class DemoControlsTest : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        Click(Layout::EnterButton());
        ExpectShown(Pages::Contents, 0);
        DemoRect bar = titlekit::DemoMoviesLayout::MoviesButton();
        bar[1] = static_cast<int16_t>(bar[1] + Layout::NavigationTop);
        bar[3] = static_cast<int16_t>(bar[3] + Layout::NavigationTop);
        Click(bar);
        ExpectShown(titlekit::DemoMovies::MoviesPage, 0);
        Click(ControlsLayout::ControlsButton());
        ExpectShown(Controls::ControlsPage, 0);
    }
    // A click at a point of the main window's client area, then a while of running.
    void ClickAt(int x, int y, uint32_t then) {
        POINT point{x, y};
        ClientToScreen(GetMainWindow(), &point);
        Input("click " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n", then);
    }
    template <class T> T* Object(int32_t id) {
        VZCPanel* panel = GetTitle()->GetActiveWindow()->FindPanel(1);
        return panel != nullptr ? dynamic_cast<T*>(panel->FindObject(id)) : nullptr;
    }
    static VZCMediaClip* Clip(const char* name) {
        for (VZCMediaClip* clip = GetMediaPlayerList().First(); clip != nullptr; clip = GetMediaPlayerList().Next(clip))
            if (clip->GetName() == name)
                return clip;
        return nullptr;
    }
    static bool Is(const titlekit::Rgb& c, uint8_t r, uint8_t g, uint8_t b) {
        return c.red == r && c.green == g && c.blue == b;
    }
    // The marker of a bar at (x, y) in the main window, track origin
    // (mx, my), shows width pixels filled of its whole: the marker's colour
    // up to there and the track's after.
    void ExpectMarker(int x, int y, int mx, int my, int width, int whole) {
        SCOPED_TRACE("marker of " + std::to_string(width) + " pixels");
        if (width > 0) {
            EXPECT_TRUE(Is(ColourAt(x + mx + width - 1, y + my + 1), 0, 204, 0)) << "filled to its width";
        }
        if (width < whole) {
            EXPECT_TRUE(Is(ColourAt(x + mx + width, y + my + 1), 0, 51, 0)) << "the track after it";
        }
    }
    // The width the Part's rule gives: the marker's width times the
    // position over the length.
    static int Width(int whole, int32_t position, int32_t length) {
        return length > 0 ? static_cast<int>(int64_t{whole} * position / length) : 0;
    }
};

TEST_F(DemoControlsTest, TheSoundControlStartsPausesResumesAndStopsTheChord) {
    const DemoRect bar = ControlsLayout::SoundBar();
    auto* control = Object<VZCSoundControl>(Controls::SoundControlId);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->GetRequest(), nullptr) << "its pictures and actions were acquired";
    EXPECT_EQ(control->GetRect(), VZCRect(bar[0], bar[1], bar[2], bar[3])) << "the background's size";
    ExpectMarker(bar[0], bar[1], 4, 19, 0, Bars::SmallMarkerWidth);

    // Clicks in turn at two points of a button, so that none is a double click.
    ClickAt(bar[0] + 15 + 3, bar[1] + 8, 100);
    VZCMediaClip* chord = Clip(titlekit::DemoSounds::Enter);
    ASSERT_NE(chord, nullptr);
    EXPECT_TRUE(chord->IsPlaying());
    EXPECT_EQ(control->m_Playing, 1);

    ClickAt(bar[0] + 15 + 11, bar[1] + 8, 300);
    EXPECT_FALSE(chord->IsPlaying()) << "paused";
    EXPECT_TRUE(chord->IsPaused());
    const int32_t position = control->GetRequest()->GetPosition();
    const int32_t length = control->GetRequest()->GetLength();
    EXPECT_LT(position, length) << "a sound's position counts the buffers it has played";
    ExpectMarker(bar[0], bar[1], 4, 19, Width(Bars::SmallMarkerWidth, position, length), Bars::SmallMarkerWidth);

    ClickAt(bar[0] + 15 + 3, bar[1] + 8, 100);
    EXPECT_TRUE(chord->IsPlaying()) << "resumed";
    EXPECT_GE(control->GetRequest()->GetPosition(), position);

    ClickAt(bar[0] + 7, bar[1] + 8, 300);
    EXPECT_FALSE(chord->IsPlaying());
    EXPECT_EQ(control->GetRequest()->GetPosition(), 0) << "stopped and rewound";
    ExpectMarker(bar[0], bar[1], 4, 19, 0, Bars::SmallMarkerWidth);
}

TEST_F(DemoControlsTest, TheAnimationControlPlaysTheHeartAndItsMarkerCountsTheFrames) {
    const DemoRect bar = ControlsLayout::AnimationBar();
    auto* control = Object<VZCAnimationControl>(Controls::AnimationControlId);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->GetRequest(), nullptr);
    const titlekit::Rgb before = ColourAt(75, 75);

    ClickAt(bar[0] + 15 + 7, bar[1] + 8, 250);
    VZCMediaClip* heart = Clip(Controls::Animation);
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(heart->IsPlaying());
    EXPECT_FALSE(Is(ColourAt(75, 75), before.red, before.green, before.blue)) << "the heart shows on the stage";

    // The press message pauses it where it is, and presses again to resume.
    VZCScriptMessage press;
    press.m_Message = Controls::AnimationMessage;
    control->ReceiveMessage(&press);
    Settle(300);
    EXPECT_TRUE(heart->IsPaused());
    const int32_t frames = control->GetRequest()->GetPosition();
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, titlekit::DemoAnimations::FrameCount);
    EXPECT_EQ(control->GetRequest()->GetLength(), titlekit::DemoAnimations::FrameCount);
    ExpectMarker(bar[0], bar[1], 4, 19, Width(Bars::SmallMarkerWidth, frames, titlekit::DemoAnimations::FrameCount),
                 Bars::SmallMarkerWidth);
    control->ReceiveMessage(&press);
    Settle(100);
    EXPECT_TRUE(heart->IsPlaying());

    // It plays to its end: the bar shows it whole and no longer playing.
    Settle(2000);
    EXPECT_FALSE(heart->IsPlaying());
    EXPECT_EQ(control->m_Playing, 0);

    ClickAt(bar[0] + 7, bar[1] + 8, 300);
    EXPECT_EQ(control->GetRequest()->GetPosition(), 0) << "the stop button rewinds it";
    ExpectMarker(bar[0], bar[1], 4, 19, 0, Bars::SmallMarkerWidth);
}

TEST_F(DemoControlsTest, TheVideoControlPlaysPausesResumesAndStopsTheMovie) {
    const DemoRect area = ControlsLayout::VideoControl();
    auto* control = Object<VZCVideoControl>(Controls::VideoControlId);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->GetClip(), nullptr);
    EXPECT_EQ(control->GetFrameCount(), titlekit::DemoMovies::HeartbeatFrames);
    // The bar at the control's bottom right, the movie's picture above it.
    const int x = area[2] - Bars::VideoWidth, y = area[3] - Bars::VideoHeight;
    // Clicks in turn at two points of a button, so that none is a double click.
    const int playX = x + 121 + 4, playX2 = x + 121 + 14, stopX = x + 9, buttonY = y + 9;
    VZCQtMoviePlayer* movie = control->GetClip();

    ClickAt(playX, buttonY, 500);
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_TRUE(Is(ColourAt(area[0] + 10, area[1] + 100), 51, 0, 0)) << "the movie over the control";

    ClickAt(playX2, buttonY, 300);
    EXPECT_TRUE(movie->IsPaused());
    const int32_t frame = movie->GetCurrentFrame();
    EXPECT_GT(frame, 0);
    ExpectMarker(x, y, 0, 25, Width(Bars::VideoMarkerWidth, frame, titlekit::DemoMovies::HeartbeatFrames),
                 Bars::VideoMarkerWidth);
    Settle(500);
    EXPECT_EQ(movie->GetCurrentFrame(), frame) << "paused where it was";

    ClickAt(playX, buttonY, 200);
    EXPECT_TRUE(movie->IsPlaying()) << "resumed";
    EXPECT_GE(movie->GetCurrentFrame(), frame) << "from where it paused";

    ClickAt(stopX, buttonY, 800);
    EXPECT_FALSE(movie->IsPlaying());
    EXPECT_EQ(movie->GetCurrentFrame(), 0) << "taken back to its start";
    ExpectMarker(x, y, 0, 25, 0, Bars::VideoMarkerWidth);
    EXPECT_EQ(GetTitle()->CountPendingActions(), 0);
}

TEST_F(DemoControlsTest, TheVideoControlsButtonsReplayAndOpenTheBigVideoPage) {
    const DemoRect area = ControlsLayout::VideoControl();
    auto* control = Object<VZCVideoControl>(Controls::VideoControlId);
    ASSERT_NE(control, nullptr);
    VZCQtMoviePlayer* movie = control->GetClip();
    // The picture button does nothing.
    ClickAt(area[0] + ControlsLayout::PicturePoint[0] + 9, area[1] + ControlsLayout::PicturePoint[1] + 9, 300);
    EXPECT_FALSE(movie->IsPlaying());
    ClickAt(area[0] + ControlsLayout::ReplayPoint[0] + 9, area[1] + ControlsLayout::ReplayPoint[1] + 9, 500);
    EXPECT_TRUE(movie->IsPlaying()) << "the replay button plays the movie";
    Settle(3000);
    EXPECT_FALSE(movie->IsPlaying());
    EXPECT_EQ(control->m_Playing, 0);

    ClickAt(area[0] + ControlsLayout::OpenPoint[0] + 9, area[1] + ControlsLayout::OpenPoint[1] + 9, 800);
    ExpectShown(Controls::ControlsPage, Controls::BigVideoPage);
}

TEST_F(DemoControlsTest, TheBigVideoControlStepsTwoFramesAndPlaysFromItsPicture) {
    const DemoRect area = ControlsLayout::VideoControl();
    ClickAt(area[0] + ControlsLayout::OpenPoint[0] + 9, area[1] + ControlsLayout::OpenPoint[1] + 9, 800);
    ExpectShown(Controls::ControlsPage, Controls::BigVideoPage);
    auto* big = Object<VZCBigVideoControl>(Controls::BigVideoControlId);
    ASSERT_NE(big, nullptr);
    VZCQtMoviePlayer* movie = big->GetClip();
    ASSERT_NE(movie, nullptr);
    const DemoRect c = ControlsLayout::BigVideoControl();
    // A click in the middle of a rectangle of the control, then a while of running.
    const auto press = [&](const VZCRect& r, uint32_t then) {
        RECT frame{};
        GetWindowRect(GetTitle()->GetActiveWindow()->GetHwnd(), &frame);
        const int x = frame.left + c[0] + (r.m_Left + r.m_Right) / 2;
        const int y = frame.top + Layout::PopupCaption + c[1] + (r.m_Top + r.m_Bottom) / 2;
        Input("click " + std::to_string(x) + " " + std::to_string(y) + "\n", then);
    };
    const struct {
        int button;
        int32_t frame;
    } steps[] = {
        {VZCBigVideoControl::kForward, 0}, // at the first frame: shown, and it stays there
        {VZCBigVideoControl::kBack, 0},    // never below 0
    };
    for (const auto& step : steps) {
        press(big->GetStepRect(step.button), 200);
        EXPECT_EQ(movie->GetCurrentFrame(), step.frame) << "button " << step.button;
        EXPECT_FALSE(movie->IsPlaying());
    }
    // From the picture the movie plays from its start; back and forward step by two.
    press(VZCRect(10, 10, 20, 20), 500);
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_EQ(big->m_Playing, 1);
    press(big->GetStepRect(VZCBigVideoControl::kStop), 800);
    EXPECT_FALSE(movie->IsPlaying());
    EXPECT_EQ(movie->GetCurrentFrame(), 0);
    movie->GetMovie().GoToFrame(5);
    press(big->GetStepRect(VZCBigVideoControl::kForward), 200);
    EXPECT_EQ(movie->GetCurrentFrame(), 7);
    press(big->GetStepRect(VZCBigVideoControl::kBack), 200);
    EXPECT_EQ(movie->GetCurrentFrame(), 5);
    movie->GetMovie().GoToFrame(titlekit::DemoMovies::BreathFrames - 1);
    press(big->GetStepRect(VZCBigVideoControl::kForward), 200);
    EXPECT_LE(movie->GetCurrentFrame(), titlekit::DemoMovies::BreathFrames) << "never past the frame count";
}

TEST_F(DemoControlsTest, TheMonitorPlaysTheEcgOnAClickAndStopsItOnTheNext) {
    const DemoRect monitor = ControlsLayout::Monitor();
    Click(monitor);
    VZCMediaClip* ecg = Clip(Controls::Ecg);
    ASSERT_NE(ecg, nullptr);
    // Click waits 2 s: the ECG (12 frames) has played by then.
    EXPECT_FALSE(ecg->IsPlaying());
    ClickAt((monitor[0] + monitor[2]) / 2, (monitor[1] + monitor[3]) / 2, 200);
    EXPECT_TRUE(ecg->IsPlaying());
    ClickAt(monitor[0] + 20, monitor[1] + 20, 200);
    EXPECT_FALSE(ecg->IsPlaying()) << "the second click stops it";
    ClickAt((monitor[0] + monitor[2]) / 2, (monitor[1] + monitor[3]) / 2, 200);
    EXPECT_TRUE(ecg->IsPlaying()) << "and the next plays it again";
}

} // namespace
