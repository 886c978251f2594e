/*
 * Checks the headless message queue: the order in which posted messages, paint and timers come
 * out, filtering by window and range, WM_QUIT, synchronous sends, timers and waits in virtual time
 * moved by the backend clock, and mouse and key input turned into messages. The fixture registers
 * a class whose procedure records every message at or above WM_USER into g_Seen and recurses on
 * WM_USER + 10. With that class it makes two popups: A, which is visible, and B, which is hidden.
 * SetUp points g_Seen at the fixture's vector and TearDown clears it again, so the procedure
 * records nothing outside a test.
 */
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

std::vector<UINT>* g_Seen = nullptr;
// g_Depth counts the WM_USER + 10 calls now nested, and g_MaxDepth the deepest nesting seen.
int g_Depth = 0;
int g_MaxDepth = 0;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_Seen && msg >= WM_USER)
        g_Seen->push_back(msg);
    if (msg == WM_USER + 10) {
        // Sending re-enters the procedure synchronously.
        ++g_Depth;
        g_MaxDepth = std::max(g_MaxDepth, g_Depth);
        // Each level sends wParam - 1 to itself and adds one to the reply. For example, wParam 5
        // nests six calls (5 down to 0); the innermost returns 0, so the outermost returns 5.
        LRESULT r = wParam > 0 ? SendMessageA(hwnd, WM_USER + 10, wParam - 1, 0) + 1 : 0;
        --g_Depth;
        return r;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Backend = &platform::ResetForTesting();
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = RecordingProc;
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.lpszClassName = "QueueTest";
        ASSERT_TRUE(RegisterClassA(&wc));
        m_A = CreateWindowExA(0, "QueueTest", "a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
        m_B = CreateWindowExA(0, "QueueTest", "b", WS_POPUP, 200, 0, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
        ASSERT_TRUE(m_A && m_B);
        // Clearing A's pending paint lets each test start without a WM_PAINT; B is not visible, so
        // it has none.
        ValidateRect(m_A, nullptr);
        g_Seen = &m_Seen;
    }
    void TearDown() override { g_Seen = nullptr; }

    platform::HeadlessBackend* m_Backend = nullptr;
    HWND m_A = nullptr;
    HWND m_B = nullptr;
    std::vector<UINT> m_Seen;
};

// The timer falls due at 10 and the clock stands at 20, with paint pending and two messages
// posted. The posted messages come first in post order, then the paint, then the timer. Validating
// on WM_PAINT stops it from coming again, and the loop stops after four messages.
TEST_F(MessageQueueTest, PostedComeBeforePaintAndPaintBeforeTimers) {
    SetTimer(m_A, 1, 10, nullptr);
    m_Backend->Advance(20);
    InvalidateRect(m_A, nullptr, FALSE);
    PostMessageA(m_A, WM_USER + 1, 0, 0);
    PostMessageA(m_B, WM_USER + 2, 0, 0);
    MSG msg;
    std::vector<UINT> order;
    for (int i = 0; i < 4 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        order.push_back(msg.message);
        if (msg.message == WM_PAINT)
            ValidateRect(msg.hwnd, nullptr);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageQueueTest, PeekFiltersByWindowAndRangeAndCanLeaveTheMessage) {
    PostMessageA(m_A, WM_USER + 1, 0, 0);
    PostMessageA(m_B, MM_WOM_DONE, 5, 6);
    MSG msg;
    // The one-message range skips A's earlier message, and PM_NOREMOVE leaves B's message in place
    // for the next peek.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, MM_WOM_DONE, MM_WOM_DONE, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, m_B);
    EXPECT_EQ(msg.wParam, 5u);
    ASSERT_TRUE(PeekMessageA(&msg, m_B, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(MM_WOM_DONE));
    EXPECT_FALSE(PeekMessageA(&msg, m_B, 0, 0, PM_REMOVE));
    // No mouse messages are queued, so this peek finds nothing and A's message is still left for
    // the unfiltered peek.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
}

// WM_QUIT comes even when the range excludes it, and once taken it does not come again.
TEST_F(MessageQueueTest, QuitComesWhateverTheFilterAndOnlyOnce) {
    PostQuitMessage(4);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, MM_WOM_DONE, MM_WOM_DONE, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 4u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// GetMessage returns nonzero for the posted message first, then zero for WM_QUIT, with the exit
// code in wParam.
TEST_F(MessageQueueTest, GetMessageAnswersZeroForQuitAfterPostedMessages) {
    PostMessageA(m_A, WM_USER + 1, 0, 0);
    PostQuitMessage(9);
    MSG msg;
    EXPECT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 9u);
}

TEST_F(MessageQueueTest, SendIsSynchronousAndReentrant) {
    EXPECT_EQ(SendMessageA(m_A, WM_USER + 10, 5, 0), 5);
    EXPECT_EQ(g_MaxDepth, 6);
    // Sending to a handle that is no window returns 0.
    EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x12345), WM_USER, 0, 0), 0);
}

// Destroying B drops its posted message and its timer. Afterwards posting and KillTimer both fail,
// and 50 ms later the queue is still empty.
TEST_F(MessageQueueTest, ADestroyedWindowLosesItsMessagesAndTimers) {
    PostMessageA(m_B, WM_USER + 1, 0, 0);
    SetTimer(m_B, 3, 10, nullptr);
    ASSERT_TRUE(DestroyWindow(m_B));
    EXPECT_FALSE(IsWindow(m_B));
    EXPECT_FALSE(PostMessageA(m_B, WM_USER + 1, 0, 0));
    EXPECT_FALSE(KillTimer(m_B, 3));
    m_Backend->Advance(50);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// With nothing queued, GetMessage moves the virtual clock to the tick at 100, and GetMessageTime
// reports that time. After 1000 more ms only one WM_TIMER is pending, and the timer can be killed
// only once.
TEST_F(MessageQueueTest, TimersTickAtTheirPeriodWithOnePending) {
    EXPECT_NE(SetTimer(m_A, 0, 100, nullptr), 0u); // id 0 answers nonzero too
    MSG msg;
    // GetMessage waits in virtual time for the tick.
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(m_Backend->Now(), 100u);
    EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), 100u);
    // Many periods late still gives one tick.
    m_Backend->Advance(1000);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_TRUE(KillTimer(m_A, 0));
    EXPECT_FALSE(KillTimer(m_A, 0));
}

TEST_F(MessageQueueTest, PostFromAnotherThreadWakesTheWait) {
    // The thread is joined before GetMessage, so the message posted there is already queued for
    // this thread to take.
    std::thread poster([this] { PostMessageA(m_A, MM_WOM_DONE, 1, 2); });
    poster.join();
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(MM_WOM_DONE));
}

// With nothing to wait for, the wait times out after moving the clock by exactly 10. A message
// posted afterwards ends the next wait at once.
TEST_F(MessageQueueTest, WaitWithTimeoutAdvancesTheClock) {
    const uint32_t start = m_Backend->Now();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(m_Backend->Now() - start, 10u);
    PostMessageA(m_A, WM_USER, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
}

TEST_F(MessageQueueTest, AResetQueueHoldsNothingNewForTheNextWait) {
    // A message posted and never looked at, then the platform reset: the
    // next wait has nothing to end for.
    PostMessageA(m_A, WM_USER, 0, 0);
    // The reset returns the backend, and the clock start is read from it again.
    m_Backend = &platform::ResetForTesting();
    const uint32_t start = m_Backend->Now();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(m_Backend->Now() - start, 10u);
}

TEST_F(MessageQueueTest, AWaitEndsOnlyForWhatCameSinceTheQueueWasLookedAt) {
    // A loop that takes only some messages (a drag takes the mouse's) and
    // waits between them: what it leaves in the queue must not end every
    // wait at once, or the loop spins with the clock standing still.
    using K = platform::InputEvent::Kind;
    // before runs ahead of the peek filtered to A, and after runs behind it. answer and waited are
    // the expected wait result and the virtual milliseconds it took. For example, a timer of 20
    // set after the peek ends the 50 ms wait at 20.
    const struct {
        const char* what;
        std::function<void(platform::HeadlessBackend&, HWND, HWND)> before; // before the filtered look
        std::function<void(platform::HeadlessBackend&, HWND, HWND)> after;  // after it
        DWORD answer;
        uint32_t waited;
    } cases[] = {
        {"a message for another window, left",
         [](auto&, HWND, HWND b) { PostMessageA(b, WM_USER + 3, 0, 0); }, nullptr, WAIT_TIMEOUT, 50},
        {"a timer due already, left",
         [](auto& backend, HWND, HWND b) {
             SetTimer(b, 7, 10, nullptr);
             backend.Advance(10);
         },
         nullptr, WAIT_TIMEOUT, 50},
        {"a timer falling due meanwhile", nullptr, [](auto&, HWND, HWND b) { SetTimer(b, 7, 20, nullptr); },
         WAIT_OBJECT_0, 20},
        {"a message posted since", nullptr, [](auto&, HWND, HWND b) { PostMessageA(b, WM_USER + 3, 0, 0); },
         WAIT_OBJECT_0, 0},
        {"a click coming meanwhile", nullptr,
         [](auto& backend, HWND, HWND) { backend.QueueInputAt(backend.Now() + 30, {K::MouseDown, 250, 20, 0}); },
         WAIT_OBJECT_0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh platform and fresh windows from SetUp, and TearDown clears g_Seen
        // at the end.
        SetUp();
        // B is shown so that the click at 250,20 lands in it. Validating B keeps its first paint
        // from ending the wait.
        ShowWindow(m_B, SW_SHOW);
        ValidateRect(m_B, nullptr);
        if (c.before)
            c.before(*m_Backend, m_A, m_B);
        MSG msg;
        // This filtered peek finds nothing for A, but it marks the queue as looked at, so only
        // what comes after it may end the wait.
        EXPECT_FALSE(PeekMessageA(&msg, m_A, 0, 0, PM_REMOVE));
        if (c.after)
            c.after(*m_Backend, m_A, m_B);
        const uint32_t start = m_Backend->Now();
        EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT), c.answer);
        EXPECT_EQ(m_Backend->Now() - start, c.waited);
        TearDown();
    }
}

TEST_F(MessageQueueTest, ClicksReachTheWindowUnderThePointerAndFollowCapture) {
    using K = platform::InputEvent::Kind;
    // A lies at the screen origin, so the screen point 10,20 is also its client point.
    m_Backend->QueueInput({K::MouseDown, 10, 20, 0});
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, m_A);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(msg.lParam), 20);

    // With the capture set, a release outside the window still comes to it,
    // in its client coordinates.
    SetCapture(m_A);
    // 150,5 lies outside A, which is 100 wide, yet with the capture set the release still goes to
    // A. Because A's client origin is 0, x stays 150.
    m_Backend->QueueInput({K::MouseUp, 150, 5, 0});
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, m_A);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 150);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MessageQueueTest, ASecondQuickClickIsADoubleClick) {
    using K = platform::InputEvent::Kind;
    m_Backend->QueueInput({K::MouseDown, 10, 10, 0});
    m_Backend->QueueInput({K::MouseUp, 10, 10, 0});
    // Both times are taken when queued. The down 100 ms later near the same point becomes
    // WM_LBUTTONDBLCLK, while the one at 2000 is a plain down.
    m_Backend->QueueInputAt(m_Backend->Now() + 100, {K::MouseDown, 11, 10, 0});
    m_Backend->QueueInputAt(m_Backend->Now() + 2000, {K::MouseDown, 11, 10, 0});
    std::vector<UINT> seen;
    MSG msg;
    while (seen.size() < 4 && GetMessageA(&msg, nullptr, 0, 0))
        seen.push_back(msg.message);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(MessageQueueTest, AltF4ClosesTheWindowThroughTheDefaultProcedure) {
    SetForegroundWindow(m_A);
    m_Backend->QueueInput({platform::InputEvent::Kind::KeyDown, 0, 0, 0, VK_F4, true});
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSKEYDOWN));
    // Dispatched to the default procedure, this WM_SYSKEYDOWN for F4 destroys the window.
    DispatchMessageA(&msg);
    EXPECT_FALSE(IsWindow(m_A));
}

TEST_F(MessageQueueTest, NothingLeftToWaitForQuits) {
    MSG msg;
    // With nothing queued and nothing scheduled, GetMessage returns zero and fills in WM_QUIT
    // rather than blocking.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

} // namespace
