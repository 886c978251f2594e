// The demo title's sounds, started as the program starts it: the ambient
// sound of the cover, the chord that Enter waits for before the contents
// page, the clips that the navigation panel and the user state set up, and
// the zoom sound of a pop-up page.
#include "tools/titlekit/Demo.h"

#include "media/VZCAmbientSoundController.h"
#include "media/VZCMediaClip.h"
#include "media/VZCWavePlayback.h"
#include "media/VZCWaveSound.h"
#include "pages/KeywordRegistry.h"
#include "platform/headless/InputScript.h"
#include "platform/win.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "shell/WindowClasses.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/ProgramRun.h"
#include "tools/titlekit/DemoSounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace Pages = titlekit::DemoPages;
namespace Layout = titlekit::DemoLayout;

std::vector<std::string> g_Started;
void NoteStart(VZCSubscription*, intptr_t sender) {
    if (auto* sound = dynamic_cast<VZCPlayWaveAction*>(reinterpret_cast<VZCAction*>(sender)))
        g_Started.emplace_back(sound->m_WaveName.Text());
}

class DemoSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Engine = std::make_unique<EngineSetup>("", false);
        ResetVersionInfoForTesting();
        ResetWindowProcStateForTesting();
        ASSERT_TRUE(m_Engine->InstallDemo(ORVIK_GFXLIB));
        char commandLine[] = "";
        const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, commandLine};
        ASSERT_EQ(GetApp()->Init(args), 1);
        g_Started.clear();
        m_Listener = SubscribeCallbackToActionStart(NoteStart, ActionIds::PLAYWAVE, 0, nullptr);
        Run(500);
    }
    void TearDown() override {
        UnsubscribeRecord(m_Listener);
        GetApp()->Exit();
    }
    // Runs the program for a while of virtual time.
    void Run(uint32_t milliseconds) { ASSERT_TRUE(RunProgramFor(m_Engine->Backend(), milliseconds)) << "the program ended"; }
    void Click(const titlekit::DemoRect& r, uint32_t then) {
        POINT point{(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
        ClientToScreen(GetMainWindow(), &point);
        std::string error;
        ASSERT_TRUE(platform::LoadInputScript(
            m_Engine->Backend(), "click " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n", error));
        Run(then);
    }
    static int32_t PageShown() { return GetTitle()->GetFirstWindow()->GetPageId(); }
    static VZCMediaClip* Cached(const char* name) {
        for (VZCMediaClip* clip = GetMediaPlayerList().First(); clip != nullptr; clip = GetMediaPlayerList().Next(clip))
            if (StringsEqual(clip->GetName(), name))
                return clip;
        return nullptr;
    }
    std::unique_ptr<EngineSetup> m_Engine;
    VZCSubscription* m_Listener = nullptr;
};

TEST_F(DemoSoundTest, TheCoverPlaysItsAmbientSoundAndEnterWaitsForItsChord) {
    // The cover's sound is asked for before the title has a window to play
    // it towards: it starts with the idle pass's resume.
    Run(2000);
    VZCWaveSound* ambient = GetAmbientSoundController()->CurrentClip();
    ASSERT_NE(ambient, nullptr);
    EXPECT_STREQ(ambient->GetName().Text(), titlekit::DemoSounds::Ambient);
    EXPECT_TRUE(ambient->IsPlaying());
    ASSERT_NE(ambient->Playback(), nullptr);
    EXPECT_EQ(ambient->Playback()->Format().wFormatTag, WAVE_FORMAT_ADPCM);

    Click(Layout::EnterButton(), 150);
    EXPECT_EQ(g_Started, std::vector<std::string>{titlekit::DemoSounds::Enter});
    EXPECT_EQ(PageShown(), Pages::Cover) << "the page waits for the chord";
    EXPECT_FALSE(ambient->IsPlaying()) << "the ambient sound gives way to the chord";
    Run(2000);
    EXPECT_EQ(PageShown(), Pages::Contents);
    EXPECT_TRUE(GetAmbientSoundController()->IsPlayingSound()) << "and comes back after it";
}

TEST_F(DemoSoundTest, TheNavigationAndZoomSoundsAreTheTitlesOwn) {
    // The cover stands before the navigation panel; the contents page has it.
    Click(Layout::EnterButton(), 2500);
    const struct {
        const char* name;
        uint16_t tag;
    } clicks[] = {{"nav\\navb", WAVE_FORMAT_PCM},
                  {"nav\\navc", WAVE_FORMAT_MULAW},
                  {"nav\\navd", WAVE_FORMAT_DVI_ADPCM},
                  {"nav\\trns1", WAVE_FORMAT_PCM}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        auto* wave = dynamic_cast<VZCWaveSound*>(Cached(click.name));
        ASSERT_NE(wave, nullptr);
        ASSERT_NE(wave->Playback(), nullptr);
        EXPECT_EQ(wave->Playback()->Format().wFormatTag, click.tag);
        EXPECT_TRUE(CanPlayWaveFormat(wave->Playback()->Format()));
    }
    Click(Layout::TopicButton(0), 2500);
    ASSERT_EQ(PageShown(), Pages::Topic(0));
    g_Started.clear();
    Click(Layout::DetailsButton(), 2500);
    EXPECT_EQ(g_Started, std::vector<std::string>{"nav\\zm"});
    // The back button clicks, and the pop-up page it closes on the way back
    // to the contents page shrinks with its sound.
    titlekit::DemoRect back = Layout::NavigationBackButton();
    back[1] = static_cast<int16_t>(back[1] + Layout::NavigationTop);
    back[3] = static_cast<int16_t>(back[3] + Layout::NavigationTop);
    Click(back, 2500);
    EXPECT_EQ(g_Started, (std::vector<std::string>{"nav\\zm", titlekit::DemoSounds::Click, "nav\\rzm"}));
    EXPECT_EQ(PageShown(), Pages::Contents);
}

} // namespace
