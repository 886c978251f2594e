/*
 * Tests the shell's input routing with a fixture that builds a main window and one page window.
 * Each test either sends window messages straight to the page's handle or queues host input events
 * on the test backend and pumps them. Keys are checked in each window object's m_Keys records, and
 * mouse traffic in its m_Events strings, which Count tallies. Between steps the tests set the
 * title's state: the capture object, the busy ticks, the busy level and the window list. TearDown
 * clears the lead-byte test that one case installs, so it cannot carry into the next test.
 */
#include "tests/shell/ShellWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace shelltesting;
using K = platform::InputEvent::Kind;

// Each test starts with the main window and a 240 by 180 page at (100, 100). SetUp asserts that
// both exist, so a test body never runs without them.
class InputRoutingTest : public ShellWindowFixture {
protected:
    void SetUp() override {
        ShellWindowFixture::SetUp();
        m_Main = MakeMain();
        m_Page = MakePage(100, 100, 240, 180);
        ASSERT_TRUE(m_Main && m_Page);
    }
    void TearDown() override {
        // Cleared before the base teardown, so the lead-byte test installed by
        // TwoByteCharactersArriveAsOneRecord does not change how a later test's characters are
        // paired.
        SetLeadByteTestForTesting(nullptr);
        ShellWindowFixture::TearDown();
    }

    static int Count(const std::vector<std::string>& events, const char* what) {
        // Counts the records equal to what by content, so each repeated move or click adds one.
        return static_cast<int>(std::count(events.begin(), events.end(), what));
    }
    // Queues a host event at a virtual time.
    void QueueAt(uint32_t when, K kind, int x = 0, int y = 0) {
        platform::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        Backend().QueueInputAt(when, e);
    }

    RecordingWindow* m_Main = nullptr;
    RecordingWindow* m_Page = nullptr;
};

TEST_F(InputRoutingTest, FunctionKeysAreNumberedAndGoToTheCaptureObjectWithoutTheirCode) {
    RecordingWindow* capture = MakePage(400, 100, 100, 100);
    ASSERT_NE(capture, nullptr);
    // VK_F1 through VK_F24 are consecutive codes, so n = 5 sends VK_F1 + 4 and expects function
    // key number 5.
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        const WPARAM vk = VK_F1 + n - 1;
        m_Page->m_Keys.clear();
        capture->m_Keys.clear();
        // Each round starts with no capture object, so the first press shows the page's own
        // record: the key's code is kept and its number is set.
        m_Title->SetCaptureObject(nullptr);
        SendMessageA(m_Page->GetHwnd(), WM_KEYDOWN, vk, 0);
        ASSERT_EQ(m_Page->m_Keys.size(), 1u);
        EXPECT_EQ(m_Page->m_Keys[0].m_Code, vk);
        EXPECT_EQ(m_Page->m_Keys[0].m_FunctionKey, n);
        EXPECT_EQ(m_Page->m_Keys[0].m_KeyDown, 1);

        // With a capture object set, the same press goes only to it, with code 0 and the number
        // alone; the page keeps just the one record from above.
        m_Title->SetCaptureObject(capture);
        SendMessageA(m_Page->GetHwnd(), WM_KEYDOWN, vk, 0);
        ASSERT_EQ(capture->m_Keys.size(), 1u);
        EXPECT_EQ(capture->m_Keys[0].m_Code, 0);
        EXPECT_EQ(capture->m_Keys[0].m_FunctionKey, n);
        EXPECT_EQ(m_Page->m_Keys.size(), 1u);
    }
    // Letters and digits go to the window object with their code even then.
    m_Page->m_Keys.clear();
    // '7' lies outside VK_F1 to VK_F24, so its function-key number is 0, and it goes to the page
    // although the capture object is still set from the last round.
    SendMessageA(m_Page->GetHwnd(), WM_KEYDOWN, '7', 0);
    ASSERT_EQ(m_Page->m_Keys.size(), 1u);
    EXPECT_EQ(m_Page->m_Keys[0].m_Code, '7');
    EXPECT_EQ(m_Page->m_Keys[0].m_FunctionKey, 0);
}

TEST_F(InputRoutingTest, KeysTypedAtTheKeyboardReachTheFocusedWindowObject) {
    // The page is made active and focused so that the queued keyboard events target it; Pump then
    // delivers both events through the message loop.
    SetActiveWindow(m_Page->GetHwnd());
    SetFocus(m_Page->GetHwnd());
    m_Page->m_Keys.clear();
    platform::InputEvent down;
    down.kind = K::KeyDown;
    down.vk = VK_F1 + 4;
    Backend().QueueInput(down);
    platform::InputEvent text;
    text.kind = K::Text;
    text.ch = 0xE1; // a Greek letter: one byte
    Backend().QueueInput(text);
    Pump();
    ASSERT_GE(m_Page->m_Keys.size(), 2u);
    // F5 was queued first, so the first record is its key-down with number 5; ASSERT_GE allows
    // extra records between it and the character.
    EXPECT_EQ(m_Page->m_Keys[0].m_FunctionKey, 5);
    const VZCKeyMessage& last = m_Page->m_Keys.back();
    EXPECT_EQ(last.m_Message, static_cast<uint32_t>(WM_CHAR));
    EXPECT_EQ(last.m_Code, 0xE1);
}

TEST_F(InputRoutingTest, TwoByteCharactersArriveAsOneRecord) {
    // Only bytes 0x81 to 0x9F count as lead bytes here, and TearDown removes this test again.
    SetLeadByteTestForTesting([](const char* c) -> VZCBool {
        const uint8_t byte = static_cast<uint8_t>(*c);
        return byte >= 0x81 && byte <= 0x9F ? 1 : 0;
    });
    const HWND page = m_Page->GetHwnd();
    // A lead byte alone makes no record; it is held until its trail byte arrives.
    SendMessageA(page, WM_CHAR, 0x82, 0);
    EXPECT_TRUE(m_Page->m_Keys.empty());
    // Trail byte 0x40 completes the pair: 0x82 | 0x40 << 8 = 0x4082, stored as one record.
    SendMessageA(page, WM_CHAR, 0x40, 0);
    SendMessageA(page, WM_CHAR, 0xE1, 0); // no lead byte: a character of its own
    // The WM_INTERIM character and the WM_CHAR after it make records 2 and 3: the first is marked
    // as a key-down, and the one after it as following an interim character.
    SendMessageA(page, WM_INTERIM, 0x41, 0);
    SendMessageA(page, WM_CHAR, 0x42, 0);
    ASSERT_EQ(m_Page->m_Keys.size(), 4u);
    EXPECT_EQ(m_Page->m_Keys[0].m_Code, 0x4082); // lead byte low, trail byte high
    EXPECT_EQ(m_Page->m_Keys[1].m_Code, 0xE1);
    EXPECT_EQ(m_Page->m_Keys[2].m_KeyDown, 1);
    EXPECT_EQ(m_Page->m_Keys[2].m_AfterInterim, 0);
    EXPECT_EQ(m_Page->m_Keys[3].m_AfterInterim, 1);
    EXPECT_EQ(m_Page->m_Keys[3].m_KeyDown, 0);
}

TEST_F(InputRoutingTest, AltF4InAPageWindowClosesTheMainWindow) {
    const HWND main = m_Main->GetHwnd();
    // Bit 29 of a key message's lParam is the Alt flag, so the sends below with lParam 0 are F4
    // alone.
    const LPARAM alt = 1 << 29;
    // Refused by the main window: the latch is cleared, so the next Alt+F4 works.
    m_Main->SetKeepOpen(1);
    EXPECT_EQ(SendMessageA(m_Page->GetHwnd(), WM_SYSKEYDOWN, VK_F4, alt), 0);
    EXPECT_TRUE(IsWindow(main));
    EXPECT_FALSE(QuitWaits());
    // F4 without Alt does not close.
    SendMessageA(m_Page->GetHwnd(), WM_SYSKEYDOWN, VK_F4, 0);
    EXPECT_TRUE(IsWindow(main));
    // The second Alt+F4 closes the main window from the page and leaves a quit message waiting.
    EXPECT_EQ(SendMessageA(m_Page->GetHwnd(), WM_SYSKEYDOWN, VK_F4, alt), 0);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_TRUE(QuitWaits());
}

TEST_F(InputRoutingTest, AltF4FromTheKeyboardIsLatchedUntilTheKeyComesUp) {
    // A window the title does not know refuses to close; the latch must not
    // swallow the Alt keys that follow.
    m_Main->SetOwnsWindow(0);
    m_Title->GetWindowList().Remove(m_Main);
    const HWND main = GetMainWindow();
    ASSERT_TRUE(IsWindow(main));
    platform::InputEvent f4;
    f4.kind = K::KeyDown;
    f4.vk = VK_F4;
    f4.alt = true;
    SetActiveWindow(m_Page->GetHwnd());
    Backend().QueueInput(f4);
    Pump();
    EXPECT_TRUE(IsWindow(main));
    // A new page is made the main window, and a second Alt+F4, with no key-up queued in between,
    // must still close it.
    m_Main = MakePage(0, 0, 50, 50);
    ASSERT_NE(m_Main, nullptr);
    SetMainWindow(m_Main->GetHwnd());
    Backend().QueueInput(f4);
    Pump();
    EXPECT_FALSE(IsWindow(GetMainWindow()));
    // The first main window is still alive, so it is destroyed by hand.
    DestroyWindow(main);
}

TEST_F(InputRoutingTest, ClicksMadeWhileTheTitleWasBusyAreDropped) {
    const HWND page = m_Page->GetHwnd();
    POINT origin{0, 0};
    ClientToScreen(page, &origin);
    const int x = origin.x + 20, y = origin.y + 20;
    SetActiveWindow(page);
    // The busy period runs from the start tick to the end tick, and end 0 means the period has not
    // ended. busyNow pushes a busy level for that case.
    const struct {
        const char* why;
        uint32_t start, end; // the last busy period
        uint32_t clickAt, readAt;
        bool busyNow;
        bool served;
    } cases[] = {
        {"made inside the busy period", 1000, 2000, 1500, 2500, false, false},
        {"made after the busy period", 1000, 2000, 2100, 2500, false, true},
        {"made before the busy period", 1000, 2000, 900, 2500, false, true},
        {"made while still busy", 1000, 0, 1500, 1600, true, false},
    };
    uint32_t base = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case moves 10000 ticks on, so no case overlaps the previous case's period; the
        // first case's period runs from 11000 to 12000.
        base += 10000;
        m_Page->m_Events.clear();
        // Only the still-busy case pushes a busy level, and it pops it at the end of the loop body
        // so the next case starts idle.
        if (c.busyNow)
            m_Title->PushBusy();
        m_Title->SetBusyStartTick(base + c.start);
        m_Title->SetBusyEndTick(c.end != 0 ? base + c.end : 0);
        // The click reaches the queue when it is made, and is read later.
        Backend().SetNow(base + c.clickAt);
        QueueAt(base + c.clickAt, K::MouseDown, x, y);
        QueueAt(base + c.clickAt, K::MouseUp, x, y);
        MSG peeked{};
        // Peeks for timer messages at the click time, leaving the queue unchanged, before the
        // clock jumps to the read time.
        PeekMessageA(&peeked, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE);
        Backend().SetNow(base + c.readAt);
        Pump();
        // Down and up are served or dropped together. In the first case the click at 11500 falls
        // inside 11000 to 12000 and is dropped; clicks at 12100 and 10900 fall outside and are
        // served.
        EXPECT_EQ(Count(m_Page->m_Events, "down"), c.served ? 1 : 0);
        EXPECT_EQ(Count(m_Page->m_Events, "up"), c.served ? 1 : 0);
        if (c.busyNow)
            m_Title->PopBusy();
    }
}

TEST_F(InputRoutingTest, TheButtonUpEndingADoubleClickIsNotDelivered) {
    const HWND page = m_Page->GetHwnd();
    SendMessageA(page, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageA(page, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    // This button-up ends the double click and yields no record; the later pair at (6, 6) is
    // served as a new click.
    SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageA(page, WM_LBUTTONDOWN, 0, MAKELPARAM(6, 6));
    SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
    EXPECT_EQ(m_Page->m_Events, (std::vector<std::string>{"down", "up", "double", "down", "up"}));
}

TEST_F(InputRoutingTest, TheClickThatBringsTheProgramBackIsDropped) {
    const HWND page = m_Page->GetHwnd();
    // Deactivating and then reactivating the program arms the dropping of the next click.
    SendMessageA(m_Main->GetHwnd(), WM_ACTIVATEAPP, FALSE, 0);
    SendMessageA(m_Main->GetHwnd(), WM_ACTIVATEAPP, TRUE, 0);
    SendMessageA(page, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Both the down and the up of the first click are dropped, and the second pair comes through.
    EXPECT_TRUE(m_Page->m_Events.empty());
    SendMessageA(page, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(m_Page->m_Events, (std::vector<std::string>{"down", "up"}));

    // Back by the keyboard: the next click is served at once.
    m_Page->m_Events.clear();
    SendMessageA(m_Main->GetHwnd(), WM_ACTIVATEAPP, FALSE, 0);
    SendMessageA(m_Main->GetHwnd(), WM_ACTIVATEAPP, TRUE, 0);
    // The page's own WM_ACTIVATE after the program is reactivated disarms the drop, so the very
    // next click is served.
    SendMessageA(page, WM_ACTIVATE, WA_ACTIVE, 0);
    SendMessageA(page, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(m_Page->m_Events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(InputRoutingTest, CaptureFollowsTheButtonDownAndItsRelease) {
    const HWND page = m_Page->GetHwnd();
    // The panel covers client 10 to 70 on both axes, so the press at (20, 20) lands in it.
    CapturingPanel* panel = GivePanel(m_Page, 10, 10, 60, 60);
    SetActiveWindow(page);
    POINT origin{0, 0};
    ClientToScreen(page, &origin);
    Backend().SetNow(5000);
    QueueAt(5000, K::MouseMove, origin.x + 20, origin.y + 20);
    QueueAt(5000, K::MouseDown, origin.x + 20, origin.y + 20);
    Pump();
    // The press sets capture at three levels: the system's capture on the page's handle, the
    // title's capture object and the page's capture panel.
    EXPECT_EQ(GetCapture(), page);
    EXPECT_EQ(m_Title->GetCaptureObject(), m_Page);
    EXPECT_EQ(m_Page->GetCapturePanel(), panel);

    // Far outside the panel, and outside the window, the panel still gets the moves.
    panel->m_Events.clear();
    QueueAt(5000, K::MouseMove, origin.x + 200, origin.y + 150);
    QueueAt(5000, K::MouseMove, 620, 460);
    Pump();
    EXPECT_EQ(Count(panel->m_Events, "move"), 2);
    QueueAt(5000, K::MouseUp, 620, 460);
    Pump();
    EXPECT_EQ(Count(panel->m_Events, "up"), 1);
    // Releasing the button clears all three captures set above.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
    EXPECT_EQ(m_Page->GetCapturePanel(), nullptr);
}

TEST_F(InputRoutingTest, MovingToAnotherWindowGivesOneLeaveAndOneEnter) {
    RecordingWindow* other = MakePage(400, 100, 100, 100);
    ASSERT_NE(other, nullptr);
    // Two moves make the page the window under the mouse before its record is cleared.
    SendMessageA(m_Page->GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageA(m_Page->GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    m_Page->m_Events.clear();
    SendMessageA(other->GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageA(other->GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(7, 7));
    // The page hears only that the mouse left. The other window gets one enter and then both
    // moves, not an enter for each move.
    EXPECT_EQ(m_Page->m_Events, (std::vector<std::string>{"leave"}));
    EXPECT_EQ(other->m_Events, (std::vector<std::string>{"enter", "move", "move"}));
}

TEST_F(InputRoutingTest, TheCloseBoxClosesThePageWhenTheButtonComesUpOnIt) {
    const HWND page = m_Page->GetHwnd();
    // The page reports the system-menu box as the frame part under the mouse.
    m_Page->m_FramePart = HTSYSMENU;
    // These are posted, not sent, so the move and the button-up wait in the queue for the loop
    // that WM_NCLBUTTONDOWN runs; y -5 lies above the client area.
    PostMessageA(page, WM_MOUSEMOVE, 0, MAKELPARAM(3, -5));
    PostMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(3, -5));
    SendMessageA(page, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(105, 110));
    // The button-up on the box destroyed the page, left only the main window in the title's list
    // and released capture.
    EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputRoutingTest, TheCloseBoxLoopEndsOnLossOfCaptureAndOnQuit) {
    const HWND page = m_Page->GetHwnd();
    m_Page->m_FramePart = HTSYSMENU;
    // The capture is taken away: the loop ends and the window stays.
    Backend().SetNow(1000);
    // At tick 1200, 200 ticks after the press, capture is released from outside the loop.
    Backend().QueueCallAt(1200, [] { ReleaseCapture(); });
    SendMessageA(page, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(105, 110));
    EXPECT_TRUE(IsWindow(page));
    // The loop stops on the lost capture rather than running on to tick 5000.
    EXPECT_LT(GetTickCount(), 5000u);

    // A quit message ends the loop and is put back for the run loop.
    PostQuitMessage(3);
    SendMessageA(page, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(105, 110));
    EXPECT_TRUE(IsWindow(page));
    MSG msg{};
    // The loop left the quit in the queue with its exit code 3.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputRoutingTest, ABusyTitleIgnoresCaptionButtons) {
    const HWND page = m_Page->GetHwnd();
    m_Page->m_FramePart = HTSYSMENU;
    // While the title is busy, both caption-button messages return 1 and the page stays.
    m_Title->BeginBusy();
    EXPECT_EQ(SendMessageA(page, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(105, 110)), 1);
    EXPECT_EQ(SendMessageA(page, WM_NCLBUTTONUP, HTSYSMENU, MAKELPARAM(105, 110)), 1);
    EXPECT_TRUE(IsWindow(page));
    m_Title->EndBusy();
    // After EndBusy, the button-up alone returns 0 and closes the page, with no button-down before
    // it.
    EXPECT_EQ(SendMessageA(page, WM_NCLBUTTONUP, HTSYSMENU, MAKELPARAM(105, 110)), 0);
    EXPECT_FALSE(IsWindow(page));
}

} // namespace
