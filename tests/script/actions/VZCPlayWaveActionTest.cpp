/*
 * Tests PLAYWAVE actions with the sound fixture: each test writes a PCM clip, sets up actions
 * naming it with "&", and runs the fixture for set times. A subscription to the action's end
 * records when each PLAYWAVE finishes. This lets the tests check timing, looping, stopping, one
 * clip shared by several actions, copies and controllers, and the clip list emptying as its last
 * user goes.
 */
#include "script/actions/VZCPlayWaveAction.h"

#include "media/VZCWaveSound.h"
#include "script/VZCSubscription.h"
#include "shell/VZCPlaybackController.h"
#include "tests/media/SoundFixture.h"

#include <gtest/gtest.h>

namespace {

std::vector<DWORD> g_Finished;
// Stamps each PLAYWAVE end with timeGetTime, so tests can count finishes and measure how long a
// sound kept its action running.
void NoteFinish(VZCSubscription*, intptr_t) { g_Finished.push_back(timeGetTime()); }

class VZCPlayWaveActionTest : public soundtesting::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        g_Finished.clear();
        // Subscribed anew in each SetUp after g_Finished is cleared, and removed in TearDown
        // before the fixture goes.
        m_Listener = SubscribeCallbackToActionEnd(NoteFinish, ActionIds::PLAYWAVE, 0, nullptr);
    }
    void TearDown() override {
        if (m_Listener != nullptr)
            UnsubscribeRecord(m_Listener);
        SoundFixture::TearDown();
    }
    // A PLAYWAVE of "&NAME" as page data holds it; its queued copy plays.
    VZCPlayWaveAction* Sound(const std::string& name, int32_t loopMode, int32_t acquireMode = 1) {
        auto* action = new VZCPlayWaveAction;
        // Setup takes the name, -1, -1, the acquire mode, the loop mode, a quiet flag of 0 and no
        // owner; the parameter text below shows this order, "&tone, -1,-1,7,-2,0" for acquire mode
        // 7 and loop mode -2.
        EXPECT_TRUE(action->Setup(VZCString(("&" + name).c_str()), -1, -1, acquireMode, loopMode, 0, nullptr));
        return action;
    }
    VZCSubscription* m_Listener = nullptr;
};

// An owner that counts how often it is told its sound was rewound.
class RewindCounter : public VZCComponent {
public:
    VZCBool EndActivity() override {
        ++m_Told;
        return 1;
    }
    int m_Told = 0;
};

TEST_F(VZCPlayWaveActionTest, ARewoundClipTellsTheOwnerWhenTheActionKeepsIt) {
    WriteSound("tone", Pcm(1.0));
    const struct {
        const char* why;
        int32_t acquireMode;
        int told;
    } cases[] = {
        {"kept for good", 1, 1},
        // The clip is let go instead, once the rewind is over.
        {"acquired for one performance", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RewindCounter owner;
        auto* sound = new VZCPlayWaveAction;
        // Loop mode 1 plays once, and the owner passed last is the one told of the rewind.
        ASSERT_TRUE(sound->Setup("&tone", -1, -1, c.acquireMode, 1, 0, &owner));
        ASSERT_TRUE(sound->Execute());
        VZCMediaClipBase* clip = sound->GetMediaClip();
        ASSERT_NE(clip, nullptr);
        RunFor(100);
        ASSERT_TRUE(clip->IsPlaying());
        // As the second STOPWAVE stops a sound.
        clip->Stop();
        clip->Rewind(0);
        EXPECT_EQ(owner.m_Told, c.told);
        delete sound;
        EXPECT_TRUE(GetMediaPlayerList().IsEmpty());
    }
}

TEST_F(VZCPlayWaveActionTest, TheQueuedSoundFinishesWhenItHasPlayed) {
    WriteSound("tone", Pcm(1.0));
    VZCPlayWaveAction* sound = Sound("tone", 1);
    VZCMediaClipBase* clip = sound->GetMediaClip();
    ASSERT_NE(clip, nullptr);
    const DWORD start = timeGetTime();
    // Invoke sends the action through the title's queue; while the one-second clip plays, the
    // title counts media busy.
    ASSERT_TRUE(sound->Invoke());
    RunFor(200);
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_EQ(m_Title->GetMediaBusy(), 1);
    EXPECT_TRUE(g_Finished.empty()) << "it waits for its sound";
    RunFor(1000);
    ASSERT_EQ(g_Finished.size(), 1u);
    // The 200 + 1000 ms of running cover the 1.0 s clip, and its end comes within 30 ms of 1000
    // after the start.
    EXPECT_NEAR(static_cast<double>(g_Finished[0] - start), 1000.0, 30.0);
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_EQ(m_Title->GetMediaBusy(), 0);
    EXPECT_EQ(m_Title->CountPendingActions(), 0);
    delete sound;
    EXPECT_TRUE(GetMediaPlayerList().IsEmpty()) << "the clip went with its last user";
}

TEST_F(VZCPlayWaveActionTest, ALoopingSoundPlaysOnUntilItIsStopped) {
    WriteSound("tone", Pcm(0.5));
    VZCPlayWaveAction* sound = Sound("tone", -1);
    VZCMediaClipBase* clip = sound->GetMediaClip();
    ASSERT_TRUE(sound->Invoke());
    // 1700 ms is more than three lengths of the 0.5 s clip, so a clip still playing was restarted,
    // and no end event was sent.
    RunFor(1700);
    EXPECT_TRUE(clip->IsPlaying()) << "started again each time it ended";
    EXPECT_TRUE(g_Finished.empty());
    EXPECT_TRUE(StopAllMedia(0));
    EXPECT_FALSE(clip->IsPlaying());
    // A further 800 ms, longer than one loop, shows that no restart undid the stop.
    RunFor(800);
    EXPECT_FALSE(clip->IsPlaying());
    delete sound;
}

TEST_F(VZCPlayWaveActionTest, TwoActionsOfOneSoundShareItsClipAndAPlayingClipIsNotRestarted) {
    WriteSound("tone", Pcm(0.5));
    VZCPlayWaveAction* first = Sound("tone", 1);
    VZCPlayWaveAction* second = Sound("tone", 1);
    ASSERT_EQ(first->GetMediaClip(), second->GetMediaClip());
    EXPECT_EQ(GetMediaPlayerList().Count(), 1);
    ASSERT_TRUE(first->Execute());
    EXPECT_TRUE(first->IsRunning());
    EXPECT_FALSE(second->Execute()) << "the sound that plays is not restarted";
    EXPECT_TRUE(second->IsFinished());
    // A PLAYWAVE conflicts with another PLAYWAVE of the wave player kind, but not with a
    // CHANGEPAGE of no player.
    EXPECT_TRUE(second->ConflictsWith(ActionIds::PLAYWAVE, PlayerKinds::PLAYER_WAVE));
    EXPECT_FALSE(second->ConflictsWith(ActionIds::CHANGEPAGE, PlayerKinds::PLAYER_NONE));
    RunFor(700);
    EXPECT_TRUE(first->IsFinished());
    delete first;
    // The shared clip outlives the first action's delete because the second action still uses it.
    EXPECT_EQ(GetMediaPlayerList().Count(), 1);
    delete second;
    EXPECT_TRUE(GetMediaPlayerList().IsEmpty());
}

TEST_F(VZCPlayWaveActionTest, QuietStateAndMissingSounds) {
    WriteSound("tone", Pcm(0.3));
    auto* quiet = new VZCPlayWaveAction;
    ASSERT_TRUE(quiet->Setup("&tone", -1, -1, 1, 1, 1, nullptr));
    auto* loud = new VZCPlayWaveAction;
    ASSERT_TRUE(loud->Setup("&tone", -1, -1, 1, 1, 0, nullptr));
    // With sound off, the action whose quiet flag is 1 finishes without playing, while the one
    // with 0 plays anyway.
    m_Title->SetSoundOff();
    EXPECT_TRUE(quiet->Execute());
    EXPECT_FALSE(quiet->GetMediaClip()->IsPlaying()) << "it honours the quiet state";
    EXPECT_TRUE(quiet->IsFinished());
    EXPECT_TRUE(loud->Execute());
    EXPECT_TRUE(loud->GetMediaClip()->IsPlaying()) << "it does not";
    m_Title->ClearSoundOff();
    // The 500 ms let the loud 0.3 s clip end before both actions are deleted.
    RunFor(500);
    delete quiet;
    delete loud;

    // A sound that cannot be read binds a clip that plays nothing: the action
    // finishes at once, and what follows it runs.
    m_Setup->Program().Write("cut.wav", Pcm(0.3).substr(0, 30));
    VZCPlayWaveAction* cut = Sound("cut", 1);
    ASSERT_NE(cut->GetMediaClip(), nullptr);
    cut->Execute();
    EXPECT_TRUE(cut->IsFinished());
    delete cut;
}

TEST_F(VZCPlayWaveActionTest, AnEmptySoundFinishesThroughItsOneCompletion) {
    std::string empty = Pcm(0.1);
    // The file is kept up to the "data" chunk id, then given four zero bytes as that chunk's size,
    // so the clip has no samples and a length of 0.
    const size_t data = empty.find("data");
    empty.resize(data + 4);
    empty += std::string("\0\0\0\0", 4);
    empty[4] = static_cast<char>(empty.size() - 8); // the RIFF size
    WriteSound("empty", empty);
    VZCPlayWaveAction* sound = Sound("empty", 1);
    auto* wave = dynamic_cast<VZCWaveSound*>(sound->GetMediaClip());
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(wave->Playback(), nullptr);
    EXPECT_EQ(wave->GetLength(), 0);
    ASSERT_TRUE(sound->Invoke());
    RunFor(50);
    EXPECT_EQ(g_Finished.size(), 1u);
    EXPECT_EQ(m_Title->CountPendingActions(), 0);
    delete sound;
}

TEST_F(VZCPlayWaveActionTest, ACopyIsAUserOfItsOwnAndDescribesItsParameters) {
    WriteSound("tone", Pcm(0.3));
    VZCPlayWaveAction* sound = Sound("tone", -2, 7);
    VZCString text;
    ASSERT_TRUE(sound->DescribeParams(text));
    EXPECT_STREQ(text.Text(), "&tone, -1,-1,7,-2,0");
    EXPECT_EQ(sound->SetParamsFromText("x"), 5);
    VZCAction* copy = CloneAction(*sound);
    ASSERT_NE(copy, nullptr);
    // The copy binds the same clip and counts as a user of its own, so deleting the original
    // leaves the clip in the list.
    EXPECT_EQ(copy->GetMediaClip(), sound->GetMediaClip());
    delete sound;
    EXPECT_EQ(GetMediaPlayerList().Count(), 1) << "the copy still uses it";
    delete copy;
    EXPECT_TRUE(GetMediaPlayerList().IsEmpty());
}

TEST_F(VZCPlayWaveActionTest, TheControllerDoesNotRestartAPlayingClipAndLetsGoWhenDeleted) {
    WriteSound("tone", Pcm(1.0));
    VZCPlayWaveAction* sound = Sound("tone", 1);
    VZCMediaClipBase* clip = sound->GetMediaClip();
    auto* controller = new VZCPlaybackController;
    // AttachAndPlay starts the clip through the controller, and a second controller cannot attach
    // while the clip plays.
    ASSERT_TRUE(controller->AttachAndPlay(sound));
    EXPECT_TRUE(controller->IsStarted());
    VZCPlaybackController other;
    EXPECT_FALSE(other.Attach(sound)) << "the clip plays already";
    delete controller;
    // Deleting the controller removes it as the clip's wave listener, so clearing it afterwards
    // finds nothing and returns false.
    EXPECT_FALSE(m_Title->ClearWaveNotifyTarget(controller)) << "no longer the clip's listener";
    clip->Stop();
    delete sound;
}

} // namespace
