/*
 * Tests the ambient sound controller over the sound fixture. It keeps a stack of named sounds
 * whose top loops from its start. It falls quiet while another sound completes buffers and returns
 * once the idle pass finds two seconds without a completion. It is dropped when the application
 * deactivates and restarts on reactivation. The fixture registers the controller as an idle
 * client, so RunFor's idle pass drives its resume. Playing() reads the current clip's name only
 * while that clip plays.
 */
#include "media/VZCAmbientSoundController.h"

#include "media/VZCWavePlayback.h"
#include "media/VZCWaveSound.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "tests/media/SoundFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VZCAmbientSoundControllerTest : public soundtesting::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        m_Ambient = GetAmbientSoundController();
        // Without this, RunFor's OnIdle would never reach the controller, and a paused ambient
        // sound would never come back.
        m_Title->AddIdleClient(m_Ambient);
    }
    void TearDown() override {
        m_Title->RemoveIdleClient(m_Ambient);
        SoundFixture::TearDown();
    }
    std::string Playing() {
        VZCWaveSound* clip = m_Ambient->CurrentClip();
        // An empty string stands for no clip as well as for a clip that is paused or stopped.
        return clip != nullptr && clip->IsPlaying() ? std::string(clip->GetName().Text()) : std::string();
    }
    VZCAmbientSoundController* m_Ambient = nullptr;
};

TEST_F(VZCAmbientSoundControllerTest, TheTopSoundLoopsFromItsStart) {
    WriteSound("rain", Pcm(0.5));
    EXPECT_TRUE(m_Ambient->IsEnabled());
    EXPECT_FALSE(m_Ambient->IsPaused());
    ASSERT_TRUE(m_Ambient->SetSound("&rain"));
    ASSERT_NE(m_Ambient->CurrentClip(), nullptr);
    EXPECT_NE(m_Ambient->CurrentClip()->Playback(), nullptr);
    EXPECT_EQ(Playing(), "&rain");
    // The sound lasts 0.5 s, so 1300 ms spans two of its ends and it must still be playing.
    RunFor(1300);
    EXPECT_EQ(Playing(), "&rain") << "it started again at its end";
    EXPECT_TRUE(m_Ambient->IsPlayingSound());
    // An unknown name releases nothing and answers false.
    EXPECT_FALSE(m_Ambient->ReleaseSound("&other"));
    EXPECT_TRUE(m_Ambient->ReleaseSound("&RAIN")) << "names compare without case";
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(m_Ambient->StackDepth(), 0);
}

TEST_F(VZCAmbientSoundControllerTest, ItGivesWayToAnotherSoundAndComesBackTwoSecondsAfter) {
    WriteSound("rain", Pcm(3.0));
    WriteSound("bell", Pcm(0.8));
    ASSERT_TRUE(m_Ambient->SetSound("&rain"));
    auto* bell = new VZCPlayWaveAction;
    ASSERT_TRUE(bell->Setup("&bell", -1, -1, 1, 1, 0, nullptr));
    ASSERT_TRUE(bell->Invoke());
    RunFor(100);
    EXPECT_TRUE(bell->GetMediaClip()->IsPlaying());
    EXPECT_TRUE(m_Ambient->IsPaused()) << "quiet while the other sound plays";
    EXPECT_EQ(Playing(), "");
    // The bell ends at 800 ms and its controller lets the ambient sound come
    // back; each completion of another sound quiets it again.
    RunFor(900);
    EXPECT_FALSE(bell->GetMediaClip()->IsPlaying());
    EXPECT_EQ(Playing(), "&rain");
    // It restarts from position 0 rather than where it was quieted.
    EXPECT_EQ(m_Ambient->CurrentClip()->GetPosition(), 0) << "from its start";
    delete bell;
}

TEST_F(VZCAmbientSoundControllerTest, AnotherSoundsCompletionsPauseItUntilTheIdlePassResumesIt) {
    WriteSound("rain", Pcm(3.0));
    WriteSound("bell", Pcm(0.8));
    ASSERT_TRUE(m_Ambient->SetSound("&rain"));
    // A bare wave sound has no action controller to let the ambient sound back, so only the idle
    // pass's two-second rule can resume it.
    auto* bell = new VZCWaveSound;
    bell->Init("&bell", 0);
    bell->Load(nullptr);
    ASSERT_TRUE(bell->Play(nullptr));
    // Pcm buffers hold 400 ms, so the bell's first completion comes at about 400 ms and the second
    // at about 800 ms.
    RunFor(450); // one completion of the bell
    EXPECT_TRUE(m_Ambient->IsPaused());
    // At about 1950 ms only about 1150 ms have passed since the bell's last completion at 800 ms.
    RunFor(1500);
    EXPECT_TRUE(m_Ambient->IsPaused()) << "not yet two seconds since the last completion";
    // At about 2950 ms about 2150 ms have passed, past the two seconds, so the idle pass resumes
    // the rain.
    RunFor(1000);
    EXPECT_EQ(Playing(), "&rain");
    delete bell;
}

TEST_F(VZCAmbientSoundControllerTest, TheStackKeepsItsOrderAndSilenceIsAnEntry) {
    WriteSound("rain", Pcm(3.0));
    WriteSound("wind", Pcm(3.0));
    ASSERT_TRUE(m_Ambient->SetSound("&rain"));
    ASSERT_TRUE(m_Ambient->SetSound("&wind"));
    EXPECT_EQ(Playing(), "&wind") << "the top plays, after the fade of the one before";
    ASSERT_TRUE(m_Ambient->SetSound("&rain"));
    EXPECT_EQ(Playing(), "&wind") << "a sound already on the stack keeps its place";
    EXPECT_EQ(m_Ambient->StackDepth(), 2);
    // An empty name pushes an entry of silence, which hides the sounds below it until it is
    // released.
    ASSERT_TRUE(m_Ambient->SetSound(""));
    EXPECT_EQ(Playing(), "") << "silence on top";
    EXPECT_TRUE(m_Ambient->ReleaseSound(""));
    EXPECT_EQ(Playing(), "&wind");
    EXPECT_TRUE(m_Ambient->ReleaseSound("&wind"));
    EXPECT_EQ(Playing(), "&rain");
    EXPECT_FALSE(m_Ambient->ReleaseSound("&rain")) << "pushed twice: one use is left";
    EXPECT_TRUE(m_Ambient->ReleaseSound("&rain"));
}

TEST_F(VZCAmbientSoundControllerTest, DeactivatingStopsItAndReactivatingRestartsTheTop) {
    WriteSound("rain", Pcm(3.0));
    ASSERT_TRUE(m_Ambient->SetSound("&rain"));
    RunFor(500);
    // SendMessage delivers synchronously; wParam 0 is deactivation, so the effect can be checked
    // at once.
    SendMessageA(GetMainWindow(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(m_Ambient->CurrentClip(), nullptr) << "switched off, it is forgotten";
    RunFor(2500);
    EXPECT_EQ(Playing(), "") << "the idle pass does not bring it back";
    SendMessageA(GetMainWindow(), WM_ACTIVATEAPP, 1, 0);
    // Reactivation (wParam 1) starts the top of the stack again from position 0.
    EXPECT_EQ(Playing(), "&rain");
    EXPECT_EQ(m_Ambient->CurrentClip()->GetPosition(), 0);
}

} // namespace
