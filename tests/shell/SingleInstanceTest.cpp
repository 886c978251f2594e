#include "media/VZCAmbientSoundController.h"
#include "media/VZCWaveSound.h"
#include "objects/VZCSprite.h"
#include "pages/VZCTimedPanel.h"
#include "platform/kernel/Instance.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/RunLoop.h"
#include "shell/VZCApp.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/titlekit/DemoFixture.h"
#include "tools/titlekit/DemoSprites.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Must never start: the second instance ends before its application's Init.
class NeverStarts : public VZCApp {
public:
    NeverStarts() : VZCApp(1000) {}
    VZCBool Init(const VZCStartupArgs&) override { _exit(99); }
};

// The program starts again in a process of its own (none of this one's
// windows), which finds this one running, asks it to come forward and ends
// with 0.
void StartAgain() {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::ResetForTesting();
        ResetRunLoopForTesting();
        NeverStarts app;
        ExchangeAppForTesting(&app);
        char cmd[] = "";
        _exit(WinMain(nullptr, nullptr, cmd, 1));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SingleInstanceTest, ASecondProcessRaisesTheFirstAndEndsWithZero) {
    platform::HeadlessBackend& backend = platform::ResetForTesting();
    ResetRunLoopForTesting();
    char dir[] = "/tmp/orvik-instance-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    setenv("ORVIK_RUNTIME_DIR", dir, 1);

    ASSERT_EQ(CheckSingleInstance(), 0); // this process is the first
    StartAgain();

    // The first instance comes forward on its next look at the queue.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(backend.RaiseCount(), 1);

    unsetenv("ORVIK_RUNTIME_DIR");
    const std::string cmd = std::string("rm -rf '") + dir + "'";
    (void)!system(cmd.c_str());
}

// The demo running as the first instance; a second start of the program
// while it runs.
class SecondStartTest : public demotesting::DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        ResetRunLoopForTesting();
        setenv("ORVIK_RUNTIME_DIR", m_Runtime.Path().c_str(), 1);
        ASSERT_EQ(CheckSingleInstance(), 0); // this process is the first
    }
    void TearDown() override {
        ResetRunLoopForTesting(); // lets go of the lock
        unsetenv("ORVIK_RUNTIME_DIR");
        DemoFixture::TearDown();
    }
    // What a person sees of the program's life (the ambient sound playing,
    // the balls moving) holds while it runs, stops when the second start's
    // window takes the desktop's focus, and is back once the second start
    // has told it to come forward: it does not wait for the desktop to hand
    // back the keyboard focus.
    void ExpectLivelyAfterASecondStart(const std::function<bool()>& lively) {
        EXPECT_TRUE(lively()) << "before";
        Backend().QueueInput(platform::InputEvent{platform::InputEvent::Kind::FocusLost});
        Settle(200);
        ASSERT_EQ(GetActiveWindow(), nullptr);
        EXPECT_FALSE(lively()) << "while another window has the focus";

        StartAgain();
        Settle(200);
        EXPECT_EQ(Backend().RaiseCount(), 1);
        EXPECT_EQ(GetActiveWindow(), GetMainWindow());
        EXPECT_EQ(GetFocus(), GetMainWindow());
        EXPECT_TRUE(lively()) << "come forward";
        // The focus coming back later changes nothing.
        Backend().QueueInput(platform::InputEvent{platform::InputEvent::Kind::FocusGained});
        EXPECT_TRUE(lively()) << "with the focus back";
        EXPECT_EQ(GetActiveWindow(), GetMainWindow());
    }

    TempFolder m_Runtime;
};

TEST_F(SecondStartTest, TheCoversAmbientSoundPlaysOn) {
    Settle(1000); // the cover's sound starts once the start-up has been quiet a while
    ExpectLivelyAfterASecondStart([] {
        VZCAmbientSoundController* ambient = GetAmbientSoundController();
        return ambient->IsEnabled() && ambient->CurrentClip() != nullptr && ambient->CurrentClip()->IsPlaying();
    });
}

TEST_F(SecondStartTest, TheSpritesMoveOn) {
    Click(titlekit::SpriteDemo::SpritesButton());
    ExpectShown(titlekit::DemoPages::Sprites, 0);
    // Whether the first ball moves in half a second of running.
    ExpectLivelyAfterASecondStart([this] {
        auto* panel = dynamic_cast<VZCTimedPanel*>(GetTitle()->GetFirstWindow()->FindPanel(1));
        auto* ball = panel != nullptr ? dynamic_cast<VZCSprite*>(panel->FindObject(titlekit::SpriteDemo::FirstBall))
                                      : nullptr;
        if (ball == nullptr)
            return false;
        const int32_t x = ball->PositionX(), y = ball->PositionY();
        Settle(500);
        return ball->PositionX() != x || ball->PositionY() != y;
    });
}

} // namespace
