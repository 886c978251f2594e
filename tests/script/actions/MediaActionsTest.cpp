// The media actions against the demo's kind of clips: each loads from page
// data (or is set up as the display objects set it up), is cloned by the
// action factory, compares equal to its clone, and runs.
#include "foundation/VZCBinaryStream.h"
#include "media/VZCAmbientSoundController.h"
#include "media/VZCPicsPlayer.h"
#include "media/VZCQtMoviePlayer.h"
#include "media/VZCWaveSound.h"
#include "pages/KeywordRegistry.h"
#include "script/actions/VZCAmbientSoundAction.h"
#include "script/actions/VZCPlayPicsAction.h"
#include "script/actions/VZCPlayQTVideoAction.h"
#include "script/actions/VZCPreloadWaveAction.h"
#include "script/actions/VZCStopPicsAction.h"
#include "script/actions/VZCStopQTVideoAction.h"
#include "script/actions/VZCStopWaveAction.h"
#include "script/actions/VZCVeskOptionAction.h"
#include "script/VZCSubscription.h"
#include "shell/VZCModalPopup.h"
#include "shell/VZCTitle.h"
#include "shell/VZCToggleHolder.h"
#include "shell/VZCUserState.h"
#include "tests/media/MovieFixture.h"
#include "tests/media/PicsFixture.h"
#include "tools/titlekit/MovieRecords.h"
#include "tools/titlekit/Sounds.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace movietesting;

// When each sound, animation or preload started, in order.
std::vector<DWORD> g_Starts;
// Ignores the subscription and its argument and keeps only the virtual time. Tests then subtract
// their own start time from each entry.
void NoteStart(VZCSubscription*, intptr_t) { g_Starts.push_back(timeGetTime()); }

// Each action a test reads or builds goes into m_Actions, so it is deleted in TearDown.
class MediaActionsTest : public MovieFixture {
protected:
    void SetUp() override {
        MovieFixture::SetUp();
        // A second of tone, and an animation of three frames with its sound.
        m_Setup->Program().Write("art/tone.wav",
                                 titlekit::PcmWave(titlekit::Tone(8000, 1.0, {440.0}, 8000), 8000, 8));
        m_Setup->Program().Write("art/beat.ani", titlekit::PicsFile(picstesting::Frames(3, 1)));
    }
    void TearDown() override {
        // The actions are destroyed before the base fixture's teardown runs.
        m_Actions.clear();
        MovieFixture::TearDown();
    }

    // Reads an action of page data through the factory, owned by the screen picture.
    template <class T>
    T* Read(const titlekit::Action& params) {
        // The action goes into m_Actions before its parameters are read, so it is deleted even
        // when the read fails.
        VZCAction* action = NewActionById(VZCActionTypeId(params.typeId));
        EXPECT_NE(action, nullptr);
        auto* typed = dynamic_cast<T*>(action);
        EXPECT_NE(typed, nullptr);
        m_Actions.emplace_back(action);
        VZCBinaryStream stream(params.params.data(), params.params.size());
        // The typed pointer is returned even when the read fails. Tests check m_ReadResult, and
        // some go on to Perform such an action.
        m_ReadResult = action->ReadParams(stream, m_Owner);
        return typed;
    }
    template <class T>
    T* Keep(T* action) {
        m_Actions.emplace_back(action);
        return action;
    }
    // The factory's copy, kept, and whether it compares equal to the original.
    template <class T>
    T* Clone(T* action) {
        // Returns null, after failing the expectation, when the factory's copy is missing or of
        // another type.
        auto* copy = dynamic_cast<T*>(CloneAction(*action));
        EXPECT_NE(copy, nullptr);
        if (copy == nullptr)
            return nullptr;
        m_Actions.emplace_back(copy);
        EXPECT_TRUE(copy->IsEqual(*action));
        // The copy holds the same clip pointer as the original rather than a clip of its own.
        EXPECT_EQ(copy->GetMediaClip(), action->GetMediaClip());
        return copy;
    }
    // Adds the name to the title being written, so it must come before OpenTitle if page data
    // refers to it by the returned id.
    uint16_t Name(const char* name) { return m_Writer.AddString(name); }

    std::vector<std::unique_ptr<VZCAction>> m_Actions;
    // Overwritten by each Read, so it holds only the result of the latest one.
    VZCBool m_ReadResult = 0;
};

TEST_F(MediaActionsTest, PlayPicsAndStopPicsFromPageData) {
    const uint16_t beat = Name("beat");
    OpenTitle();
    auto* play = Read<VZCPlayPicsAction>(titlekit::PlayPicsAction(beat, 24, 24, 0, 0));
    ASSERT_TRUE(m_ReadResult);
    // Read from page data, the action keeps the PLAYPICS id it was stored with.
    EXPECT_EQ(play->GetTypeId(), ActionIds::PLAYPICS) << "page data keeps its own id";
    VZCPlayPicsAction* copy = Clone(play);
    // Moving the copy makes it unequal, so IsEqual takes the position into account.
    copy->m_Position = VZCPoint(1, 1);
    EXPECT_FALSE(copy->IsEqual(*play));
    auto* stop = Read<VZCStopPicsAction>(titlekit::StopPicsAction(beat));
    ASSERT_TRUE(m_ReadResult);
    Clone(stop);
    // Actions read for the same name share one clip, so stopping through one stops the other's
    // clip.
    EXPECT_EQ(stop->GetMediaClip(), play->GetMediaClip()) << "one shared clip";

    ASSERT_TRUE(play->Perform());
    Run(20);
    EXPECT_TRUE(play->IsRunning());
    EXPECT_TRUE(stop->Perform());
    EXPECT_FALSE(play->GetMediaClip()->IsPlaying());
}

TEST_F(MediaActionsTest, PicsSetupPlaysOnceForALoopCountOfZero) {
    OpenTitle();
    auto* pics = Keep(new VZCPlayPicsAction);
    // Built in code, the same class carries another type id, PlayVekQAction.
    EXPECT_EQ(pics->GetTypeId(), ActionIds::PlayVekQAction) << "built in code";
    ASSERT_TRUE(pics->Setup(VZCString("beat"), 0, 2, 0, 0, 0, m_Owner, 5, 6));
    // A loop count of zero given to Setup is stored as one.
    EXPECT_EQ(pics->m_LoopCount, 1);
    // The last two Setup arguments become the position.
    EXPECT_EQ(pics->m_Position, VZCPoint(5, 6));
    auto* stop = Keep(new VZCStopPics2Action);
    ASSERT_TRUE(stop->Setup(VZCString("beat"), 0, m_Owner));
    Clone(stop);
    EXPECT_TRUE(pics->Perform());
    Run(20);
    EXPECT_TRUE(stop->Perform());
    // The second stop-pics action stops the clip and rewinds it to its start.
    EXPECT_TRUE(pics->GetMediaClip()->IsAtStart()) << "rewound";
}

TEST_F(MediaActionsTest, TheModalPopupPlaysItsAnimationThroughPlayPics) {
    OpenTitle();
    // The popup builds its action through the installed maker. The maker is cleared at the end so
    // other tests do not use it.
    SetPicsActionMaker(&MakePopupPicsAction); // as start-up does
    VZCModalPopup popup;
    ASSERT_TRUE(popup.Setup("beat", m_Owner));
    auto* action = dynamic_cast<VZCPlayPicsAction*>(popup.GetAction());
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->IsRelativeToOwner());
    EXPECT_EQ(action->m_FirstFrame, -1);
    EXPECT_EQ(action->m_LastFrame, -1);
    EXPECT_EQ(action->m_LoopCount, 1);
    const DWORD start = timeGetTime();
    EXPECT_TRUE(popup.RunModal());
    // Three frames take at least three slices of virtual time before RunModal returns.
    EXPECT_GE(timeGetTime() - start, 3 * picstesting::kSliceMs);
    EXPECT_TRUE(action->GetMediaClip()->IsAtEnd());
    SetPicsActionMaker(nullptr);
}

TEST_F(MediaActionsTest, ASoundOrAnimationQueuedWhileASoundPlaysStartsWhenTheSoundEnds) {
    m_Setup->Program().Write("art/chime.wav", titlekit::PcmWave(titlekit::Tone(8000, 0.2, {880.0}, 8000), 8000, 8));
    const uint16_t tone = Name("tone"), beat = Name("beat"), chime = Name("chime");
    OpenTitle();
    // The second of tone does not hold up the queue: what follows may run beside it.
    auto* sound = Read<VZCPlayWaveAction>(titlekit::PlayWaveAction(tone, 1, 1, 0));
    ASSERT_TRUE(m_ReadResult);
    const struct {
        const char* what;
        VZCAction* next;
        bool waits;
    } cases[] = {
        {"an animation", Read<VZCPlayPicsAction>(titlekit::PlayPicsAction(beat, 24, 24)), true},
        {"a sound", Read<VZCPlayWaveAction>(titlekit::PlayWaveAction(chime)), true},
        {"an action without a medium", Read<VZCPreloadWaveAction>(titlekit::PreloadWaveAction()), false},
    };
    std::vector<VZCSubscription*> records;
    for (VZCActionTypeId type : {ActionIds::PLAYWAVE, ActionIds::PLAYPICS, ActionIds::PRELOADWAVE})
        records.push_back(SubscribeCallbackToActionStart(NoteStart, type, 0, nullptr));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_Starts.clear();
        const DWORD start = timeGetTime();
        ASSERT_TRUE(sound->Invoke());
        Run(100);
        ASSERT_TRUE(c.next->Invoke());
        // 1400 ms covers the one-second tone and whatever follows it.
        Run(1400);
        // Each case replays the same sound, so there are two starts: the sound's, then the
        // follower's.
        ASSERT_EQ(g_Starts.size(), 2u);
        EXPECT_LT(g_Starts[0] - start, 20u);
        if (c.waits)
            EXPECT_GE(g_Starts[1] - start, 1000u) << "not before the sound has played";
        else
            EXPECT_LT(g_Starts[1] - start, 200u) << "at once, beside the sound";
        // Nothing is left waiting in the queue once the follower has run.
        EXPECT_EQ(m_Title->CountPendingActions(), 0);
    }
    for (VZCSubscription* record : records)
        UnsubscribeRecord(record);
}

TEST_F(MediaActionsTest, ASoundInAFormatTheDevicePlaysNotIsLoggedAndFinishesAtOnce) {
    std::string odd = titlekit::MuLawWave(titlekit::Tone(8000, 1.0, {440.0}, 8000), 8000);
    odd[20] = 0x55; // the format's tag
    m_Setup->Program().Write("art/odd.wav", odd);
    const uint16_t tone = Name("tone"), oddName = Name("odd");
    OpenTitle();
    // A sound in a format the device plays logs no [1058].
    Read<VZCPlayWaveAction>(titlekit::PlayWaveAction(tone));
    EXPECT_EQ(Log().find("[1058]"), std::string::npos) << Log();
    auto* play = Read<VZCPlayWaveAction>(titlekit::PlayWaveAction(oddName));
    // The odd sound is still read, and its read logs [1058].
    ASSERT_TRUE(m_ReadResult) << "the sound is read";
    EXPECT_NE(Log().find("[1058]"), std::string::npos) << Log();
    ASSERT_TRUE(play->Invoke());
    Run(50);
    // The action finishes at once, so nothing is left waiting behind it.
    EXPECT_EQ(m_Title->CountPendingActions(), 0) << "what follows it does not wait";
    EXPECT_FALSE(play->GetMediaClip()->IsPlaying());
}

TEST_F(MediaActionsTest, AnAnimationWhoseSoundTheDevicePlaysNotShowsItsFramesAtTheSoundsPace) {
    std::string odd = titlekit::PicsFile(picstesting::Frames(3, 1));
    odd[14] = 0x55; // the sound format's tag
    m_Setup->Program().Write("art/odd.ani", odd);
    const uint16_t oddName = Name("odd");
    OpenTitle();
    auto* play = Read<VZCPlayPicsAction>(titlekit::PlayPicsAction(oddName, 24, 24, 0, 0));
    ASSERT_TRUE(m_ReadResult);
    EXPECT_NE(Log().find("[1058]"), std::string::npos) << Log();
    VZCMediaClipBase* clip = play->GetMediaClip();
    ASSERT_TRUE(clip->IsLoaded());
    ASSERT_TRUE(play->Invoke());
    Run(20);
    EXPECT_TRUE(clip->IsPlaying());
    // The first frame shows within 20 ms.
    EXPECT_EQ(clip->GetPosition(), 1);
    // A frame with each slice's time, as with the sound.
    Run(picstesting::kSliceMs);
    EXPECT_EQ(clip->GetPosition(), 2);
    Run(picstesting::kSliceMs);
    EXPECT_EQ(clip->GetPosition(), 3);
    // Past the third frame the clip stops and nothing is left queued.
    Run(2 * picstesting::kSliceMs);
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_EQ(m_Title->CountPendingActions(), 0);
}

TEST_F(MediaActionsTest, StopWavePausesOnlyAPlayingSound) {
    const uint16_t tone = Name("tone");
    OpenTitle();
    auto* stop = Read<VZCStopWaveAction>(titlekit::StopWaveAction(tone));
    ASSERT_TRUE(m_ReadResult);
    Clone(stop);
    auto* wave = dynamic_cast<VZCWaveSound*>(stop->GetMediaClip());
    ASSERT_NE(wave, nullptr);
    // Stopping a sound that is not playing returns false and does not pause it.
    EXPECT_FALSE(stop->Perform()) << "not playing: 0, and the sound is left alone";
    EXPECT_FALSE(wave->IsPaused());
    auto* play = Read<VZCPlayWaveAction>(titlekit::PlayWaveAction(tone));
    ASSERT_TRUE(play->Perform());
    Run(100);
    EXPECT_TRUE(stop->Perform());
    // Stopping a sound that is playing pauses it rather than rewinding it.
    EXPECT_TRUE(wave->IsPaused());
}

TEST_F(MediaActionsTest, TheSecondStopWaveStopsAndRewindsAndWithoutANameDoesNothing) {
    OpenTitle();
    // Empty parameters are read as no name: the action has no clip, yet Perform succeeds.
    auto* fromPage = Read<VZCStopWave2Action>({static_cast<int16_t>(ActionIds::STOPWAVE_2.Value()), {}});
    EXPECT_TRUE(m_ReadResult);
    EXPECT_EQ(fromPage->GetMediaClip(), nullptr);
    EXPECT_TRUE(fromPage->Perform());
    auto* stop = Keep(new VZCStopWave2Action);
    ASSERT_TRUE(stop->Setup(VZCString("tone"), 0, m_Owner));
    Clone(stop);
    VZCMediaClipBase* wave = stop->GetMediaClip();
    auto* play = Read<VZCPlayWaveAction>(titlekit::PlayWaveAction(Name("tone")));
    ASSERT_TRUE(play->Perform());
    Run(100);
    EXPECT_TRUE(stop->Perform());
    EXPECT_FALSE(wave->IsPlaying());
    // The second stop-wave stops the sound and rewinds it to the start.
    EXPECT_TRUE(wave->IsAtStart());
}

TEST_F(MediaActionsTest, PreloadWaveDoesNothing) {
    OpenTitle();
    auto* preload = Read<VZCPreloadWaveAction>(titlekit::PreloadWaveAction());
    EXPECT_TRUE(m_ReadResult);
    Keep(CloneAction(*preload));
    // Counts the media players before the preload, so the check below can show it loads nothing.
    const int32_t players = GetMediaPlayerList().Count();
    EXPECT_TRUE(preload->Perform());
    EXPECT_EQ(GetMediaPlayerList().Count(), players) << "nothing is loaded ahead";
}

TEST_F(MediaActionsTest, AmbientSoundChoosesAndLetsGoOfTheAmbientSound) {
    const uint16_t tone = Name("tone");
    OpenTitle();
    auto* choose = Read<VZCAmbientSoundAction>(titlekit::AmbientSoundAction(1, tone));
    ASSERT_TRUE(m_ReadResult);
    Clone(choose);
    // The first parameter decides between choosing the sound (1) and letting it go (0), and it
    // makes the two actions unequal.
    auto* release = Read<VZCAmbientSoundAction>(titlekit::AmbientSoundAction(0, tone));
    EXPECT_FALSE(release->IsEqual(*choose));
    VZCAmbientSoundController* ambient = GetAmbientSoundController();
    const int32_t depth = ambient->StackDepth();
    EXPECT_TRUE(choose->Perform());
    // Choosing pushes one entry onto the ambient sound stack, and letting go pops it.
    EXPECT_EQ(ambient->StackDepth(), depth + 1);
    EXPECT_TRUE(release->Perform());
    EXPECT_EQ(ambient->StackDepth(), depth);
}

// The options page's buttons flip a toggle, then run its option: switching
// the sound or the ambient sound on switches the other off.
TEST_F(MediaActionsTest, SoundAndAmbientSoundSwitchEachOtherOff) {
    m_Writer.UserState().toggles = {{91, 1, 9}, {92, 0, 13}};
    OpenTitle();
    VZCToggleHolder& toggles = GetTitle()->GetUserState()->GetToggles();
    VZCAmbientSoundController* ambient = GetAmbientSoundController();
    // Ambient sound starts disabled, so the option's enabling it can be seen.
    ambient->SetEnabled(0);

    // The button's sequence is to flip the toggle first and then run the option numbered after it.
    toggles.FlipByNumber(13);
    EXPECT_TRUE(RunOptionAction(13));
    EXPECT_TRUE(ambient->IsEnabled());
    EXPECT_EQ(toggles.GetValueByNumber(9), 0) << "the sound goes off";
    EXPECT_TRUE(GetTitle()->IsZoomed());

    toggles.FlipByNumber(9);
    EXPECT_TRUE(RunOptionAction(9));
    EXPECT_FALSE(GetTitle()->IsZoomed());
    EXPECT_EQ(toggles.GetValueByNumber(13), 0) << "the ambient sound goes off";
    EXPECT_FALSE(ambient->IsEnabled());
}

TEST_F(MediaActionsTest, PlayQtVideoLoadsClonesComparesAndRuns) {
    OpenTitle();
    titlekit::MovieRecord record;
    record.start = 60;
    record.end = 240;
    record.targetObject = kScreen;
    record.targetPanel = 1;
    record.x = 3;
    auto* play = Read<VZCPlayQTVideoAction>(titlekit::PlayQtVideoAction("quiet", record));
    ASSERT_TRUE(m_ReadResult);
    EXPECT_EQ(play->m_Start, 60);
    EXPECT_EQ(play->m_End, 240);
    EXPECT_EQ(play->m_TargetObjectId, kScreen);
    EXPECT_EQ(play->m_TargetPanelId, 1);
    VZCPlayQTVideoAction* copy = Clone(play);
    // A changed m_ValueD makes the copy unequal, so IsEqual compares that field.
    copy->m_ValueD = 7;
    EXPECT_FALSE(copy->IsEqual(*play));
    ASSERT_TRUE(play->Perform());
    Run(30);
    EXPECT_TRUE(play->IsRunning());
    EXPECT_FALSE(play->IsAtEnd());
    // 400 ms more carries the movie past its end at 240, where it finishes at its end.
    Run(400);
    EXPECT_TRUE(play->IsFinished());
    EXPECT_TRUE(play->IsAtEnd());
}

TEST_F(MediaActionsTest, PlayQtVideoSetupLocatesItsTarget) {
    OpenTitle();
    auto* play = Keep(new VZCPlayQTVideoAction);
    ASSERT_TRUE(play->Setup(VZCString("quiet"), -1, -1, 1, 0, 0, m_Owner, 1, kScreen, 1, 1));
    EXPECT_EQ(play->m_LoopCount, 1);
    // A target of the screen object on panel 1 places the movie at (20, 20).
    EXPECT_EQ(play->m_Position, VZCPoint(20, 20));
    EXPECT_NE(play->GetMediaClip(), nullptr);
    auto* lost = Keep(new VZCPlayQTVideoAction);
    // Target object 99 does not exist, so the position is left at (-1, -1) and no clip is bound.
    ASSERT_TRUE(lost->Setup(VZCString("quiet"), -1, -1, 0, 3, 0, m_Owner, 1, 99, 0, 0));
    EXPECT_EQ(lost->m_Position, VZCPoint(-1, -1));
    EXPECT_EQ(lost->GetMediaClip(), nullptr) << "not bound at load";
}

TEST_F(MediaActionsTest, PlayQueueQtVideoQueuesItselfForItsTarget) {
    OpenTitle();
    titlekit::MovieRecord record;
    record.targetObject = 99;
    record.targetPanel = 1;
    auto* nowhere = Read<VZCPlayQueueQtVideoAction>(titlekit::PlayQtVideoAction("quiet", record, 23));
    ASSERT_TRUE(m_ReadResult);
    // Invoke fails for an unknown target and queues nothing.
    EXPECT_FALSE(nowhere->Invoke()) << "no object of that id on any open page";
    EXPECT_EQ(m_Title->CountPendingActions(), 0);

    record.targetObject = kScreen;
    auto* queued = Read<VZCPlayQueueQtVideoAction>(titlekit::PlayQtVideoAction("quiet", record, 23));
    Clone(queued);
    m_Title->BeginPageChange();
    ASSERT_TRUE(queued->Invoke());
    EXPECT_EQ(queued->m_Target, m_Owner);
    EXPECT_EQ(m_Title->CountPendingActions(), 1);
    // A second Invoke while the action is already queued returns false and does not add it again.
    EXPECT_FALSE(queued->Invoke()) << "it stands in the queue once";
    EXPECT_EQ(m_Title->CountPendingActions(), 1);
    m_Title->RunActionQueue();
    Run(30);
    EXPECT_TRUE(queued->IsRunning());
    EXPECT_FALSE(m_Title->IsPageChanging()) << "out of the page change while it plays";
    // One of the two timer slots must target the screen object.
    EXPECT_NE(m_Title->GetTimerTarget(0) == m_Owner || m_Title->GetTimerTarget(1) == m_Owner, false)
        << "the target listens to the movie";
    Run(1000);
    EXPECT_TRUE(queued->IsFinished());
    // The page change was suspended while the movie played and resumes when it finishes. The test
    // ends it itself.
    EXPECT_TRUE(m_Title->IsPageChanging()) << "the page change is back";
    m_Title->EndPageChange();
}

TEST_F(MediaActionsTest, StopQtVideoStopsTheMovieAndTheAmbientSoundPlaysAgain) {
    OpenTitle();
    auto* stop = Read<VZCStopQTVideoAction>(titlekit::StopQtVideoAction("quiet"));
    ASSERT_TRUE(m_ReadResult);
    Clone(stop);
    titlekit::MovieRecord record;
    auto* play = Read<VZCPlayQTVideoAction>(titlekit::PlayQtVideoAction("quiet", record));
    ASSERT_TRUE(play->Perform());
    Run(30);
    // A playing movie turns the ambient sound off, and stopping the movie turns it back on.
    EXPECT_FALSE(GetAmbientSoundController()->IsEnabled());
    EXPECT_TRUE(stop->Perform());
    EXPECT_FALSE(stop->GetMediaClip()->IsPlaying());
    EXPECT_TRUE(GetAmbientSoundController()->IsEnabled());
    auto* none = Read<VZCStopQTVideoAction>(titlekit::StopQtVideoAction("missing"));
    // The action is kept even though its read failed, and performing it fails.
    EXPECT_FALSE(m_ReadResult) << "the clip cannot be had";
    EXPECT_FALSE(none->Perform());
}

TEST_F(MediaActionsTest, SeekQtVideoGoesBackToItsFrame) {
    OpenTitle();
    auto* fromPage = Read<VZCSeekQTVideoAction>({static_cast<int16_t>(ActionIds::SEEKQTVIDEO.Value()), {}});
    // Empty page data gives no name, so there is no movie to seek.
    EXPECT_FALSE(fromPage->Perform()) << "no name, no movie";
    auto* seek = Keep(new VZCSeekQTVideoAction);
    ASSERT_TRUE(seek->Setup(VZCString("quiet"), 2, m_Owner));
    Clone(seek);
    titlekit::MovieRecord record;
    auto* play = Read<VZCPlayQTVideoAction>(titlekit::PlayQtVideoAction("quiet", record));
    ASSERT_TRUE(play->Perform());
    Run(250);
    EXPECT_TRUE(m_Title->IsVideoPlaying());
    EXPECT_TRUE(seek->Perform());
    auto* player = dynamic_cast<VZCQtMoviePlayer*>(seek->GetMediaClip());
    ASSERT_NE(player, nullptr);
    // With value 2 the movie goes to time 120 and stops, and the title no longer reports a video
    // playing.
    EXPECT_EQ(player->GetMovie().GetTime(), 120);
    EXPECT_NEAR(player->GetRecordedTime(), 150, 12);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(m_Title->IsVideoPlaying());
    // A negative value brings the movie to time 0.
    seek->m_Value = -4;
    EXPECT_TRUE(seek->Perform());
    EXPECT_EQ(player->GetMovie().GetTime(), 0);
}

} // namespace
