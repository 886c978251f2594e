/*
 * Checks how the current application is chosen by priority, and how the run loop and WinMain drive
 * it. AppScope keeps the program's own application aside, so an application built in a test body
 * becomes current. RunLoopTest adds a fresh headless backend, a reset run loop and one plain
 * window to post messages and set timers on. The idle handlers record the counts they are given,
 * showing when the count climbs, holds or restarts. WinMainTest checks the exit code, and that
 * Exit runs whether or not Init succeeded.
 */
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/RunLoop.h"
#include "shell/VZCApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Keeps the program's current application aside while a test makes its own.
class AppScope {
public:
    // Passing nullptr leaves no application current, so the next one constructed becomes current
    // whatever its priority, as the 0-priority one shows below.
    AppScope() : m_Saved(ExchangeAppForTesting(nullptr)) {}
    ~AppScope() { ExchangeAppForTesting(m_Saved); }

private:
    VZCApp* m_Saved;
};

TEST(VZCAppTest, TheTitleApplicationIsCurrentInTheProgram) {
    ASSERT_NE(GetApp(), nullptr);
    EXPECT_EQ(GetApp()->Priority(), 100);
    EXPECT_NE(dynamic_cast<VZCTitleApp*>(GetApp()), nullptr);
}

TEST(VZCAppTest, HighestPriorityWinsAndTiesKeepTheFirst) {
    AppScope scope;
    // Each application made here offers itself. It replaces the current one only with a strictly
    // higher priority: 100 beats 0, but a second 100 or a 50 does not beat 100.
    VZCApp low(0);
    EXPECT_EQ(GetApp(), &low);
    VZCApp high(100);
    EXPECT_EQ(GetApp(), &high);
    VZCApp tie(100);
    EXPECT_EQ(GetApp(), &high);
    VZCApp lower(50);
    EXPECT_EQ(GetApp(), &high);
    VZCApp higher(101);
    EXPECT_EQ(GetApp(), &higher);
}

// Records the idle calls; asks for more until the limit.
class IdleRecorder : public VZCApp {
public:
    explicit IdleRecorder(int limit) : VZCApp(1000), m_Limit(limit) {}
    VZCBool Idle(int32_t count) override {
        m_Counts.push_back(count);
        // Answers 1 (call again) until limit calls are recorded. With a limit of 4 the handler
        // sees 0, 1, 2, 3 and answers 0 on the fourth.
        return static_cast<int>(m_Counts.size()) < m_Limit ? 1 : 0;
    }
    std::vector<int32_t> m_Counts;
    int m_Limit;
};

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Backend = &platform::ResetForTesting();
        ResetRunLoopForTesting();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "RunLoopTest";
        ASSERT_TRUE(RegisterClassA(&wc));
        m_Window = CreateWindowExA(0, "RunLoopTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_Window, nullptr);
    }
    void TearDown() override { ResetRunLoopForTesting(); }

    // Declared first, so it is destroyed last: the saved application comes back only after the
    // fixture's other members are gone.
    AppScope m_Scope;
    platform::HeadlessBackend* m_Backend = nullptr;
    HWND m_Window = nullptr;
};

// Records the idle calls and can post a message from inside one.
class ScriptedIdle : public VZCApp {
public:
    ScriptedIdle() : VZCApp(1000) {}
    VZCBool Idle(int32_t count) override {
        m_Counts.push_back(count);
        // The size counts from 1 after the push, so m_PostAt = 2 posts during the call given count
        // 1. The default of -1 never posts.
        if (static_cast<int>(m_Counts.size()) == m_PostAt)
            PostMessageA(m_Target, m_PostMessage, 0, 0);
        return static_cast<int>(m_Counts.size()) < m_Limit ? 1 : 0;
    }
    std::vector<int32_t> m_Counts;
    int m_Limit = 1000;
    int m_PostAt = -1;
    UINT m_PostMessage = 0;
    HWND m_Target = nullptr;
};

TEST_F(RunLoopTest, IdleCountsUpWhileTheQueueIsEmpty) {
    IdleRecorder app(4);
    PostMessageA(m_Window, WM_USER, 0, 0);
    // A message is waiting: no idle call, and the message is dispatched.
    ASSERT_TRUE(PumpOneMessage());
    EXPECT_TRUE(app.m_Counts.empty());
    EXPECT_EQ(GetRunMessage().message, static_cast<UINT>(WM_USER));

    // Nothing waits: 0, 1, 2, 3 until the handler answers 0; then the pump
    // waits for the timer.
    SetTimer(m_Window, 1, 100, nullptr);
    ASSERT_TRUE(PumpOneMessage());
    EXPECT_EQ(app.m_Counts, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(GetRunMessage().message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(GetIdleCount(), 0);
}

TEST_F(RunLoopTest, AWaveCompletionKeepsTheCountAndOtherMessagesResetIt) {
    ScriptedIdle app;
    app.m_Target = m_Window;
    // The wave completion posted at the second call ends the first pump, but the count stays at 2.
    // The second pump therefore goes on with 2 and 3, and the WM_USER posted at the fourth call
    // resets the count to 0.
    app.m_PostAt = 2;
    app.m_PostMessage = MM_WOM_DONE;
    ASSERT_TRUE(PumpOneMessage());
    EXPECT_EQ(app.m_Counts, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(GetRunMessage().message, static_cast<UINT>(MM_WOM_DONE));
    EXPECT_EQ(GetIdleCount(), 2);

    app.m_PostAt = 4;
    app.m_PostMessage = WM_USER;
    ASSERT_TRUE(PumpOneMessage());
    EXPECT_EQ(app.m_Counts, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(GetRunMessage().message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(GetIdleCount(), 0);
}

TEST_F(RunLoopTest, WithTheIdleFlagClearedTheIdleHandlerIsNotCalled) {
    IdleRecorder app(100);
    SetIdleFlag(0);
    SetTimer(m_Window, 1, 100, nullptr);
    const uint32_t start = m_Backend->Now();
    ASSERT_TRUE(PumpOneMessage());
    EXPECT_TRUE(app.m_Counts.empty());
    EXPECT_EQ(GetRunMessage().message, static_cast<UINT>(WM_TIMER));
    // With idle calls off, the pump blocks for the whole timer interval on the virtual clock.
    EXPECT_EQ(m_Backend->Now() - start, 100u);
}

TEST_F(RunLoopTest, AnIdleClientThatAlwaysAsksWaitsBetweenPasses) {
    // 1 << 30 is never reached, so the handler always asks again, and only the run loop's waiting
    // limits the passes.
    IdleRecorder app(1 << 30);
    SetTimer(m_Window, 1, 100, nullptr);
    ASSERT_TRUE(PumpOneMessage());
    // One pass every 10 ms of the virtual clock until the timer is due.
    EXPECT_GE(app.m_Counts.size(), 9u);
    EXPECT_LE(app.m_Counts.size(), 11u);
}

// An application whose start-up posts the quit message with a code.
class QuittingApp : public VZCApp {
public:
    QuittingApp(bool initOk, int code) : VZCApp(1000), m_InitOk(initOk), m_Code(code) {}
    VZCBool Init(const VZCStartupArgs&) override {
        ++m_Inits;
        if (m_InitOk)
            PostQuitMessage(m_Code);
        return m_InitOk ? 1 : 0;
    }
    void Exit() override { ++m_Exits; }
    bool m_InitOk;
    int m_Code;
    int m_Inits = 0;
    int m_Exits = 0;
};

class WinMainTest : public RunLoopTest {
protected:
    void SetUp() override {
        RunLoopTest::SetUp();
        char dir[] = "/tmp/orvik-test-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_Dir = dir;
        // Each test gets its own runtime folder, which TearDown removes.
        setenv("ORVIK_RUNTIME_DIR", dir, 1);
    }
    void TearDown() override {
        unsetenv("ORVIK_RUNTIME_DIR");
        std::string cmd = "rm -rf '" + m_Dir + "'";
        (void)!system(cmd.c_str());
        RunLoopTest::TearDown();
    }
    std::string m_Dir;
};

TEST_F(WinMainTest, TheExitCodeIsTheQuitMessagesCode) {
    QuittingApp app(true, 7);
    char cmd[] = "";
    EXPECT_EQ(WinMain(nullptr, nullptr, cmd, 1), 7);
    EXPECT_EQ(app.m_Inits, 1);
    EXPECT_EQ(app.m_Exits, 1);
    EXPECT_TRUE(HasMainStarted());
}

TEST_F(WinMainTest, AFailedStartExitsWithItsOwnStatus) {
    QuittingApp app(false, 7);
    char cmd[] = "";
    // The status must differ from 0, so that a failed start cannot be taken for a quit with code
    // 0. Exit still runs once.
    EXPECT_EQ(WinMain(nullptr, nullptr, cmd, 1), kStartFailedStatus);
    EXPECT_NE(kStartFailedStatus, 0);
    EXPECT_EQ(app.m_Exits, 1);
}

} // namespace
