// The QuickTime clip on a title: it opens its movie with the movie's own
// time scale, plays ranges over its anchor object and reports the end of
// them, steps and rewinds, keeps the ambient sound quiet while it plays, and
// ends a movie it cannot read in its message; the runtime's window ports.
#include "media/VZCQtMoviePlayer.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCQtRuntime.h"
#include "script/actions/VZCPlayQTVideoAction.h"
#include "tests/media/MovieFixture.h"
#include "tools/titlekit/MovieRecords.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace movietesting;

// Each test reads a fresh PLAYQTVIDEO action through Action(), reaches its clip through Player()
// and starts it with Invoke(), so Action must come first; the raw action pointers the tests keep
// are good only while m_Action holds that action.
class VZCQtMoviePlayerTest : public MovieFixture {
protected:
    void TearDown() override {
        // The action, read against m_Owner, is released before the fixture's own teardown runs
        // rather than after it.
        m_Action.reset();
        MovieFixture::TearDown();
    }
    // The PLAYQTVIDEO of page data for the movie, over the screen picture.
    VZCPlayQTVideoAction* Action(const std::string& movie, int32_t start = -1, int32_t end = -1) {
        // The defaults of -1 for start and end are what the whole-movie tests use; the target is
        // the fixture's screen picture on panel 1.
        titlekit::MovieRecord record;
        record.start = start;
        record.end = end;
        record.targetObject = kScreen;
        record.targetPanel = 1;
        const titlekit::Action params = titlekit::PlayQtVideoAction(movie, record);
        // The action reads its parameters back from the encoded bytes, as it would from page data.
        VZCBinaryStream stream(params.params.data(), params.params.size());
        // Each call replaces, and so destroys, any earlier action.
        m_Action = std::make_unique<VZCPlayQTVideoAction>();
        // EXPECT rather than ASSERT: gtest's ASSERT macros return from the enclosing function,
        // which works only in one returning void.
        EXPECT_TRUE(m_Action->ReadParams(stream, m_Owner));
        return m_Action.get();
    }
    // Null when the action has no clip, as for an unreadable movie, or when the clip is of another
    // kind; m_Action is dereferenced, so Action must have been called first.
    VZCQtMoviePlayer* Player() { return dynamic_cast<VZCQtMoviePlayer*>(m_Action->GetMediaClip()); }
    void Invoke() {
        ASSERT_TRUE(m_Action->Invoke());
        // Running the title's action queue right after Invoke lets whatever Invoke queued be
        // handled before the test advances time.
        m_Title->RunActionQueue();
    }

    std::unique_ptr<VZCPlayQTVideoAction> m_Action;
};

// With a time scale of 600, FrameToTime(3) of 180 and TimeToFrame(179) of 2 put time 179 one unit
// short of frame 3's start.
TEST_F(VZCQtMoviePlayerTest, TheMovieOpensWithItsTimeScaleAndFrames) {
    OpenTitle();
    Action("heart");
    VZCQtMoviePlayer* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsLoaded());
    EXPECT_FALSE(player->ReportsReady());
    VZCQtMovie& movie = player->GetMovie();
    EXPECT_EQ(movie.GetTimeScale(), 600);
    EXPECT_EQ(movie.GetDuration(), kDuration);
    EXPECT_EQ(movie.UnitsPerFrame(), kFrameTime);
    EXPECT_EQ(movie.GetTime(), 0) << "measuring the frame went back to the start";
    EXPECT_EQ(player->GetFrameCount(), kFrames);
    EXPECT_EQ(movie.FrameToTime(3), 180);
    EXPECT_EQ(movie.TimeToFrame(179), 2);
    EXPECT_TRUE(player->IsAtEnd()) << "not started by the program";
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VZCQtMoviePlayerTest, AOneFrameMovieIsOneFrameLongAndAFailedStartLetsTheAmbientSoundPlay) {
    // Written to art/still.mov so that Action("still") finds it.
    m_Setup->Program().Write("art/still.mov", MovieFile(false, 1));
    OpenTitle();
    Action("still");
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->GetMovie().UnitsPerFrame(), kFrameTime) << "the frame is the whole movie";
    EXPECT_EQ(Player()->GetFrameCount(), 1);
    // The last time unit of the single frame, kFrameTime - 1, still maps to frame 0.
    EXPECT_EQ(Player()->GetMovie().TimeToFrame(kFrameTime - 1), 0);

    // A player that never opened a movie: its start fails, and a failed start must leave the
    // ambient sound as it was.
    VZCQtMoviePlayer unopened;
    // Enabled first, so the check below can tell a start that turned the sound off from one that
    // did not.
    GetAmbientSoundController()->SetEnabled(1);
    EXPECT_FALSE(unopened.PlayFrom(0));
    EXPECT_TRUE(GetAmbientSoundController()->IsEnabled()) << "the movie did not start";
    EXPECT_FALSE(unopened.IsPlaying());
}

TEST_F(VZCQtMoviePlayerTest, PlayQtVideoPlaysOverItsTargetAndFinishesAtTheEnd) {
    OpenTitle();
    VZCPlayQTVideoAction* action = Action("heart");
    VZCQtMoviePlayer* player = Player();
    ASSERT_NE(player, nullptr);
    VZCAmbientSoundController* ambient = GetAmbientSoundController();
    Invoke();
    // 30 ms of run time are enough for the first grey to be drawn inside the movie's area and for
    // the ambient sound to be turned off.
    Run(30);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(player->IsAtEnd());
    EXPECT_TRUE(m_Title->IsVideoPlaying());
    EXPECT_FALSE(ambient->IsEnabled()) << "the ambient sound waits while a movie plays";
    EXPECT_EQ(MainPixel(21, 21), Shown(kGreys[0]));
    EXPECT_EQ(MainPixel(51, 43), Shown(kGreys[0]));
    EXPECT_EQ(MainPixel(53, 45), kScreenGrey) << "the movie is 32 × 24";
    // By 230 ms the third grey shows at the same point.
    Run(200);
    EXPECT_EQ(MainPixel(21, 21), Shown(kGreys[2]));
    // The action stays queued for as long as the movie plays, holding back anything queued behind
    // it.
    EXPECT_EQ(m_Title->CountPendingActions(), 1);

    Run(900); // the end, the poll and the stop's wait
    EXPECT_TRUE(action->IsFinished() || m_Title->CountPendingActions() == 0);
    EXPECT_EQ(m_Title->CountPendingActions(), 0) << "what is queued behind the movie may run";
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->IsAtEnd());
    EXPECT_FALSE(m_Title->IsVideoPlaying());
    EXPECT_TRUE(ambient->IsEnabled());
}

TEST_F(VZCQtMoviePlayerTest, ARangePlaysAndARangeEndingBeforeItsStartPlaysBackwards) {
    OpenTitle();
    // A range from time 60 to 180: at 600 units a second, 30 ms of play adds 18 units, so the time
    // sits near 78, within 6.
    Action("quiet", 60, 180);
    VZCQtMoviePlayer* player = Player();
    Invoke();
    Run(30);
    EXPECT_EQ(MainPixel(21, 21), Shown(kGreys[1]));
    EXPECT_NEAR(player->GetMovie().GetTime(), 60 + 18, 6);
    // The 120-unit range lasts 200 ms, so 250 ms more is past its end.
    Run(250);
    EXPECT_TRUE(player->IsAtEnd());
    EXPECT_EQ(MainPixel(21, 21), Shown(kGreys[2])) << "the range's last frame stays";

    // Player() must be asked again below, since the old pointer came from the dropped action.
    m_Action.reset();
    // End before start: after 150 ms the time has moved 90 units down from 240, to about 150.
    Action("quiet", 240, 60);
    player = Player();
    Invoke();
    Run(150);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->GetMovie().GetTime(), 240 - 90, 6) << "played backwards";
    EXPECT_EQ(MainPixel(21, 21), Shown(kGreys[2]));
}

TEST_F(VZCQtMoviePlayerTest, GoToFrameShowsItsFrameAndStepsHoldPaused) {
    OpenTitle();
    Action("quiet");
    VZCQtMoviePlayer* player = Player();
    Invoke();
    // Played for 20 ms, then paused, so playback does not replace the frame GoToFrame shows.
    Run(20);
    player->Pause();
    EXPECT_TRUE(player->IsPaused());
    EXPECT_EQ(player->GetMovie().GoToFrame(3), noErr);
    Run(10);
    EXPECT_EQ(player->GetCurrentFrame(), 3);
    EXPECT_EQ(MainPixel(21, 21), Shown(kGreys[3]));

    EXPECT_TRUE(player->Step(1, 1));
    Run(200);
    EXPECT_EQ(player->GetMovie().GetTime(), 120) << "a step lands on the next frame's start";
    EXPECT_TRUE(player->IsPaused());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(MainPixel(21, 21), Shown(kGreys[1])) << "the frame before the step's end shows";
    EXPECT_FALSE(player->Step(5, 1)) << "no frame after the end";
    EXPECT_FALSE(player->Step(0, 0)) << "none before the first";
}

TEST_F(VZCQtMoviePlayerTest, RewindToFrameZeroDetachesAndTheAreaIsDrawnAgain) {
    OpenTitle();
    Action("quiet");
    VZCQtMoviePlayer* player = Player();
    GetAmbientSoundController()->SetEnabled(1);
    Invoke();
    // 120 ms in, the movie is attached and counted once in the active movie list.
    Run(120);
    EXPECT_TRUE(player->GetMovie().IsAttached());
    EXPECT_EQ(GetActiveMovieList().Count(), 1);
    EXPECT_EQ(MainPixel(21, 21), Shown(kGreys[1]));
    // Rewinding to frame 0 while playing takes the movie off the screen: it detaches, leaves the
    // active list, and the panel repaints the area under it.
    EXPECT_TRUE(player->Rewind(0));
    Run(20);
    EXPECT_FALSE(player->GetMovie().IsAttached());
    EXPECT_EQ(GetActiveMovieList().Count(), 0);
    EXPECT_EQ(MainPixel(21, 21), kScreenGrey) << "the panel drew the movie's area again";
    EXPECT_TRUE(GetAmbientSoundController()->IsEnabled()) << "stopped early, the ambient sound plays again";
    EXPECT_FALSE(m_Title->IsVideoPlaying());
}

TEST_F(VZCQtMoviePlayerTest, AMovieWithSoundTakesOverFromTheWaveListeners) {
    OpenTitle();
    VZCEntity listener;
    const struct {
        const char* movie;
        // keeps says whether the wave listener is still the target after the movie starts: the
        // quiet movie leaves it, while the heart movie, which has sound, replaces it.
        bool keeps;
    } cases[] = {{"quiet", true}, {"heart", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movie);
        Action(c.movie);
        // The listener is made the target after the action is read but before it is invoked, so
        // only the start can replace it.
        m_Title->SetWaveNotifyTarget(&listener);
        Invoke();
        Run(20);
        // ClearWaveNotifyTarget with the listener answers whether it was still the target.
        EXPECT_EQ(m_Title->ClearWaveNotifyTarget(&listener) != 0, c.keeps);
        // Stopping here lets the next case start with nothing playing.
        Player()->Stop();
        Run(200); // the queue lets the stopped movie's action go
        m_Action.reset();
    }
}

TEST_F(VZCQtMoviePlayerTest, AMovieThatCannotBeReadEndsInItsMessage) {
    OpenTitle();
    // Both an unreadable file and an absent one must leave the action without a clip, log message
    // [2805] with the file's name, and fail Perform.
    for (const char* movie : {"broken", "missing"}) {
        SCOPED_TRACE(movie);
        VZCPlayQTVideoAction* action = Action(movie);
        EXPECT_EQ(action->GetMediaClip(), nullptr);
        EXPECT_FALSE(action->Perform()) << "without a clip";
        EXPECT_NE(Log().find(std::string("[2805]")), std::string::npos);
        EXPECT_NE(Log().find(std::string(movie) + ".mov"), std::string::npos);
    }
    // The title goes on: a good movie still plays.
    Action("quiet");
    Invoke();
    Run(30);
    EXPECT_TRUE(Player()->IsPlaying());
}

TEST_F(VZCQtMoviePlayerTest, PortsAreCountedSubclassTheirWindowAndArePurgedWhenItGoes) {
    OpenTitle();
    // A 50 × 50 popup window made just for this test.
    HWND window = CreateWindowExA(0, "VZOrvik", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // The window procedure before any port exists, to compare with what the port keeps.
    const LONG_PTR before = GetWindowLongA(window, GWL_WNDPROC);
    VZCQtPort* port = AcquireQtPort(window);
    ASSERT_NE(port, nullptr);
    // Acquiring the same window again returns the same port and raises its count rather than
    // making a second port.
    EXPECT_EQ(AcquireQtPort(window), port);
    EXPECT_EQ(port->m_RefCount, 2);
    // The port subclasses the window: QtPortWindowProc replaces the procedure, and the old one is
    // kept in m_PreviousProc.
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&QtPortWindowProc));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(port->m_PreviousProc), before);
    EXPECT_NE(GetNativeWindowPort(window), nullptr);
    // Releasing down to a count of 1 keeps the port in the list.
    ReleaseQtPort(port);
    EXPECT_EQ(port->m_RefCount, 1);
    const int32_t ports = GetQtPortList().Count();
    // Purging goes by whether the window still exists, not by the count: the port stays while its
    // window does and goes once the window is destroyed, though its count is still 1.
    PurgeQtPorts();
    EXPECT_EQ(GetQtPortList().Count(), ports) << "its window is still there";
    DestroyWindow(window);
    PurgeQtPorts();
    EXPECT_EQ(GetQtPortList().Count(), ports - 1);
    EXPECT_EQ(GetNativeWindowPort(window), nullptr);
}

} // namespace
