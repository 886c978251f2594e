#include "shell/VZCModalPopup.h"

#include "ShellWindowFixture.h"
#include "media/VZCMediaClip.h"
#include "script/VZCAction.h"
#include "tests/platform/gdi/GdiFixtures.h"

#include <gtest/gtest.h>

namespace {

// An animation that ends after a number of wave-out completions.
class FakeClip : public VZCMediaClip {
public:
    FakeClip() : VZCMediaClip(kKindPics) {}
    VZCBool Load(VZCAction*) override { return 1; }
    VZCBool OnWaveDone(VZCMessageRecord*, VZCAction*) override { return 1; }
    VZCBool IsAtEnd() override { return m_Left <= 0; }
    int32_t GetLength() override { return m_Length; }

    int m_Left = 3;
    int32_t m_Length = 500;
};

class FakePicsAction : public VZCAction {
public:
    VZCBool Perform() override {
        ++m_Performed;
        return m_Starts;
    }
    VZCMediaClip* GetMediaClip() override { return m_HasClip ? &m_Clip : nullptr; }
    void HandleMessage(VZCMessageRecord*) override {
        ++m_WaveDones;
        --m_Clip.m_Left;
    }

    FakeClip m_Clip;
    bool m_HasClip = true;
    VZCBool m_Starts = 1;
    int m_Performed = 0;
    int m_WaveDones = 0;
};

class VZCModalPopupTest : public shelltesting::ShellWindowFixture {
protected:
    void SetUp() override {
        ShellWindowFixture::SetUp();
        m_Main = MakeMain();
        ASSERT_NE(m_Main, nullptr);
        m_Action = new FakePicsAction();
        m_Popup.SetAction(m_Action);
    }
    void TearDown() override {
        SetPicsActionMaker(nullptr);
        ShellWindowFixture::TearDown();
    }
    void PostWaveDone() { PostMessageA(GetMainWindow(), MM_WOM_DONE, 0, 0); }
    // Whether a wave-out completion still reaches the popup.
    bool StillNotified() {
        const int before = m_Action->m_WaveDones;
        PostWaveDone();
        Pump();
        return m_Action->m_WaveDones != before;
    }

    shelltesting::RecordingWindow* m_Main = nullptr;
    VZCModalPopup m_Popup;
    FakePicsAction* m_Action = nullptr;
};

// Clicks, keys and timer ticks made meanwhile are gone; the deferred queue's
// and the refresh's messages wait for the end; the busy state, the capture
// and the wave notification end with it.
TEST_F(VZCModalPopupTest, PlaysToTheEndOnWaveCompletions) {
    PostWaveDone();
    PostMessageA(GetMainWindow(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    PostMessageA(GetMainWindow(), WM_KEYDOWN, 'A', 0);
    PostMessageA(GetMainWindow(), WM_TIMER, 1, 0);
    PostMessageA(GetMainWindow(), WM_USER + 1, 0, 0);
    PostWaveDone();
    // A click just before the last completion, which the main window would
    // serve with it.
    PostMessageA(GetMainWindow(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostWaveDone();
    const DWORD start = timeGetTime();
    EXPECT_EQ(m_Popup.RunModal(), 1);
    EXPECT_EQ(timeGetTime() - start, 0u);
    EXPECT_EQ(m_Action->m_Performed, 1);
    EXPECT_EQ(m_Action->m_WaveDones, 3);
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_EQ(GetCapture(), nullptr);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    // (Giving the capture back may move the pointer; no click arrives.)
    for (const std::string& event : m_Main->m_Events)
        EXPECT_EQ(event, "move");
    EXPECT_TRUE(m_Main->m_Keys.empty());
    EXPECT_FALSE(StillNotified());
}

TEST_F(VZCModalPopupTest, NothingToPlayTouchesNothing) {
    const struct {
        const char* why;
        bool action, clip;
        VZCBool starts;
    } cases[] = {{"no action", false, true, 1}, {"no animation", true, false, 1}, {"does not start", true, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCModalPopup popup;
        auto* action = new FakePicsAction();
        action->m_HasClip = c.clip;
        action->m_Starts = c.starts;
        if (c.action)
            popup.SetAction(action);
        else
            delete action;
        SetCapture(m_Main->GetHwnd());
        PostMessageA(GetMainWindow(), WM_LBUTTONDOWN, 0, 0);
        EXPECT_EQ(popup.RunModal(), 0);
        EXPECT_FALSE(m_Title->IsBusy());
        EXPECT_EQ(GetCapture(), m_Main->GetHwnd());
        MSG msg;
        EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
        ReleaseCapture();
    }
}

TEST_F(VZCModalPopupTest, ABusyTitleStaysBusyAndTheCaptureGoesBack) {
    HWND holder = gditest::MakeWindow("PopupCapture", 0, 0, 5, 5);
    SetCapture(holder);
    m_Title->BeginBusy();
    PostWaveDone();
    m_Action->m_Clip.m_Left = 1;
    EXPECT_EQ(m_Popup.RunModal(), 1);
    EXPECT_TRUE(m_Title->IsBusy());
    EXPECT_EQ(GetCapture(), holder);
    m_Title->EndBusy();
    DestroyWindow(holder);
}

// Without sound no completion comes: the loop ends after the animation's
// length and a grace period, in virtual time.
TEST_F(VZCModalPopupTest, EndsWhenNoCompletionComes) {
    m_Action->m_Clip.m_Length = 700;
    const DWORD start = timeGetTime();
    EXPECT_EQ(m_Popup.RunModal(), 1);
    EXPECT_EQ(timeGetTime() - start, 700u + VZCModalPopup::kGraceMilliseconds);
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(StillNotified());
}

TEST_F(VZCModalPopupTest, AQuitMessageEndsTheLoopAndStays) {
    m_Setup->Backend().QueueCallAt(timeGetTime() + 100, [] { PostQuitMessage(3); });
    EXPECT_EQ(m_Popup.RunModal(), 1);
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_FALSE(StillNotified());
    EXPECT_TRUE(QuitWaits());
}

// An animation already at its end is started and the loop does not wait.
TEST_F(VZCModalPopupTest, AnAnimationAtItsEndDoesNotWait) {
    m_Action->m_Clip.m_Left = 0;
    const DWORD start = timeGetTime();
    EXPECT_EQ(m_Popup.RunModal(), 1);
    EXPECT_EQ(timeGetTime() - start, 0u);
    EXPECT_FALSE(StillNotified());
}

VZCAction* MakeFake(const char* name, VZCComponent*) {
    return name != nullptr && name[0] != 0 ? new FakePicsAction() : nullptr;
}

TEST_F(VZCModalPopupTest, SetupMakesTheAction) {
    VZCModalPopup popup;
    EXPECT_EQ(popup.Setup("anim", m_Main), 0); // nobody makes PICS actions yet
    SetPicsActionMaker(MakeFake);
    EXPECT_EQ(popup.Setup("", m_Main), 0);
    EXPECT_EQ(popup.GetAction(), nullptr);
    EXPECT_EQ(popup.Setup("anim", m_Main), 1);
    EXPECT_NE(popup.GetAction(), nullptr);
}

} // namespace
