/*
 * Tests how the main window procedure handles system messages, sent straight to window handles
 * made by the fixture. The messages cover size limits and 4-pixel snapping on moves, deferred
 * callbacks through WM_USER, the busy reset through WM_USER + 1, memory compacting, display-mode
 * changes, closing, activation and timer ticks. Outcomes are read back from the window, from the
 * title's state and from the test backend's record of message boxes. Further tests cover the
 * window-class registry, whose process-wide entries must be restored, instance checks on class
 * registration, and HasFewColours.
 */
#include "shell/VZCDeferredCallback.h"
#include "tests/shell/ShellWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace shelltesting;

// Adds nothing to ShellWindowFixture; each test makes the windows it needs.
class MainWndProcTest : public ShellWindowFixture {};

TEST_F(MainWndProcTest, WindowsAreNoLargerThanTheTitleAndReportItsTrackingSize) {
    RecordingWindow* main = MakeMain();
    // The page asks for 900 by 700 and is cut down to the same size as the main window.
    RecordingWindow* page = MakePage(100, 100, 900, 700, WS_CAPTION | WS_SYSMENU);
    ASSERT_TRUE(main && page);
    for (HWND hwnd : {main->GetHwnd(), page->GetHwnd()}) {
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        EXPECT_EQ(rect.right - rect.left, 644);
        EXPECT_EQ(rect.bottom - rect.top, 484);
        MINMAXINFO info{};
        info.ptMaxSize = {1000, 1000};
        // The handler fills the tracking size and the maximised position but leaves ptMaxSize as
        // the caller set it.
        SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMaxTrackSize.x, 644);
        EXPECT_EQ(info.ptMaxTrackSize.y, 484);
        EXPECT_EQ(info.ptMaxPosition.x, 644);
        EXPECT_EQ(info.ptMaxPosition.y, 484);
        EXPECT_EQ(info.ptMaxSize.x, 1000); // the system's value stays
    }
    const LONG_PTR style = GetWindowLongPtrA(main->GetHwnd(), GWL_STYLE);
    // The main window has no sizing border and no maximise box.
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
}

TEST_F(MainWndProcTest, MovedWindowsSnapSoThatTheClientOriginIsAMultipleOfFour) {
    ASSERT_NE(MakeMain(), nullptr);
    RecordingWindow* frameless = MakePage(0, 0, 100, 100, WS_POPUP);
    ASSERT_NE(frameless, nullptr);
    // Each x rounds to the nearest multiple of 4, with halves going down: 2 gives 0, 3 gives 4, 6
    // gives 4, 7 gives 8 and 101 gives 100. WS_POPUP has no frame, so the window and client
    // origins agree.
    const struct {
        int x, expected;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 8}, {101, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        SetWindowPos(frameless->GetHwnd(), nullptr, c.x, c.x, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        RECT rect{};
        GetWindowRect(frameless->GetHwnd(), &rect);
        EXPECT_EQ(rect.left, c.expected);
        EXPECT_EQ(rect.top, c.expected);
    }
    // A framed window: the client area lands on the grid, not the frame.
    RecordingWindow* framed = MakePage(0, 0, 200, 150, WS_POPUP | WS_BORDER);
    ASSERT_NE(framed, nullptr);
    for (int x = 9; x < 17; ++x) {
        SCOPED_TRACE(x);
        // y is x + 2, so the two axes start off the grid by different amounts; only x is checked.
        MoveWindow(framed->GetHwnd(), x, x + 2, 200, 150, FALSE);
        POINT origin{0, 0};
        ClientToScreen(framed->GetHwnd(), &origin);
        EXPECT_EQ(origin.x % 4, 0);
    }
}

TEST_F(MainWndProcTest, AWindowThatIsNotMovedIsNotSnapped) {
    ASSERT_NE(MakeMain(), nullptr);
    RecordingWindow* page = MakePage(0, 0, 100, 100, WS_POPUP);
    ASSERT_NE(page, nullptr);
    // With SWP_NOMOVE the position 3, 3 is ignored and no snapping happens.
    SetWindowPos(page->GetHwnd(), nullptr, 3, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOMOVE);
    RECT rect{};
    GetWindowRect(page->GetHwnd(), &rect);
    EXPECT_EQ(rect.left, 0); // SWP_NOMOVE: nothing moves
}

// A callback object that counts its runs.
class CountingCallback : public VZCDeferredCallback {
public:
    // Returns 1 after counting; the tests check only m_Runs.
    VZCBool Run() override {
        ++m_Runs;
        return 1;
    }
    int m_Runs = 0;
};

TEST_F(MainWndProcTest, WmUserCallsBackOnlyALiveCallbackObject) {
    RecordingWindow* main = MakeMain();
    ASSERT_NE(main, nullptr);
    CountingCallback callback;
    // The callback's address travels as lParam, and after Pump the callback has run exactly once.
    PostMessageA(main->GetHwnd(), WM_USER, 0, reinterpret_cast<LPARAM>(&callback));
    Pump();
    EXPECT_EQ(callback.m_Runs, 1);

    // A value that is no callback object, and one that has gone, are ignored.
    int notAnObject = 0;
    PostMessageA(main->GetHwnd(), WM_USER, 0, reinterpret_cast<LPARAM>(&notAnObject));
    // A deleted object's address, kept only as a number, must not be called back.
    auto* gone = new CountingCallback();
    const LPARAM goneValue = reinterpret_cast<LPARAM>(gone);
    delete gone;
    PostMessageA(main->GetHwnd(), WM_USER, 0, goneValue);
    // lParam 0 is ignored as well, and all three posts leave m_Runs at 1.
    PostMessageA(main->GetHwnd(), WM_USER, 0, 0);
    Pump();
    EXPECT_EQ(callback.m_Runs, 1);
}

TEST_F(MainWndProcTest, WmUserPlusOneDropsWaitingClicksEndsTheBusyStateAndQueriesTheWindow) {
    RecordingWindow* main = MakeMain();
    ASSERT_NE(main, nullptr);
    // The title is made busy and then a button-down is posted, so the click waits in the queue.
    m_Title->BeginBusy();
    PostMessageA(main->GetHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
    // This is sent, so it runs before Pump: it ends the busy state and removes the waiting click,
    // and Pump then delivers no "down".
    SendMessageA(main->GetHwnd(), WM_USER + 1, 0, reinterpret_cast<LPARAM>(main));
    EXPECT_FALSE(m_Title->IsBusy());
    Pump();
    EXPECT_EQ(std::count(main->m_Events.begin(), main->m_Events.end(), "down"), 0);
    // A window object that is not in the title's list is not touched.
    SendMessageA(main->GetHwnd(), WM_USER + 1, 0, 12345);
}

TEST_F(MainWndProcTest, CompactingFreesMemoryAtMostOnceEveryThirtySeconds) {
    RecordingWindow* main = MakeMain();
    ASSERT_NE(main, nullptr);
    // The first report comes at 1000. After that a report needs more than 30000 ticks since the
    // last one: 31000 is exactly 30000 later and stays quiet, 31001 reports, and 61002 is 30001
    // after that.
    const struct {
        uint32_t now;
        bool reported;
    } cases[] = {{1000, true}, {1500, false}, {31000, false}, {31001, true}, {45000, false}, {61002, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        Backend().SetNow(c.now);
        const size_t before = Backend().ShownBoxes().size();
        // An answer is queued only for a case that should show a box, so each box shown is
        // answered.
        if (c.reported)
            Backend().QueueMessageBoxAnswer(IDOK);
        SendMessageA(main->GetHwnd(), WM_COMPACTING, 0, 0);
        EXPECT_EQ(Backend().ShownBoxes().size() - before, c.reported ? 1u : 0u);
    }
}

TEST_F(MainWndProcTest, AChangedDisplayModeEndsTheProgramWithMessage2004) {
    RecordingWindow* main = MakeMain();
    ASSERT_NE(main, nullptr);
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    const int width = GetDeviceCaps(screen, HORZRES);
    const int height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);

    // The recorded mode announced again changes nothing.
    SendMessageA(main->GetHwnd(), WM_DISPLAYCHANGE, bits, MAKELPARAM(width, height));
    EXPECT_TRUE(IsWindow(main->GetHwnd()));
    EXPECT_TRUE(Backend().ShownBoxes().empty());

    HWND hwnd = main->GetHwnd();
    Backend().QueueMessageBoxAnswer(IDOK);
    // A mode 160 wider and 120 taller shows one box, destroys the main window, empties the title's
    // list and leaves a quit waiting.
    SendMessageA(hwnd, WM_DISPLAYCHANGE, bits, MAKELPARAM(width + 160, height + 120));
    ASSERT_EQ(Backend().ShownBoxes().size(), 1u);
    char text[512] = {};
    // String resource 2004 is loaded only to check that it holds a line break; its text is not
    // compared with the box.
    LoadStringA(GetModuleHandleA(nullptr), 2004, text, sizeof text);
    EXPECT_NE(std::string(text).find("\n"), std::string::npos);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(m_Title->GetWindowCount(), 0);
    EXPECT_TRUE(QuitWaits());
}

TEST_F(MainWndProcTest, ClosingTheMainWindowWithItsKeepOpenMarkLeavesItOpenOnce) {
    RecordingWindow* main = MakeMain();
    ASSERT_NE(main, nullptr);
    HWND hwnd = main->GetHwnd();
    // One WM_CLOSE uses up the mark: GetKeepOpen reads 0 after it, and the second close destroys
    // the window.
    main->SetKeepOpen(1);
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(main->GetKeepOpen(), 0);
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(QuitWaits());
}

TEST_F(MainWndProcTest, ActivationReadsTheStateFromTheLowWordAndIgnoresMinimisedWindows) {
    RecordingWindow* main = MakeMain();
    RecordingWindow* page = MakePage(40, 40, 200, 150);
    ASSERT_TRUE(main && page);
    m_Title->SetActiveWindow(main);
    // Minimised (high word of wParam): nothing.
    SendMessageA(page->GetHwnd(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0);
    EXPECT_EQ(m_Title->GetActiveWindow(), main);
    // The other window's handle in lParam may have any high half.
    SendMessageA(page->GetHwnd(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0),
                 static_cast<LPARAM>(0x7FFF0000) | reinterpret_cast<LPARAM>(main->GetHwnd()));
    EXPECT_EQ(m_Title->GetActiveWindow(), page);
    EXPECT_EQ(m_Title->GetPreviousActiveWindow(), main);
    EXPECT_EQ(m_Title->GetFocusWindow(), page);
}

TEST_F(MainWndProcTest, TimerTicksReachTheirTargetThroughTheMainWindow) {
    RecordingWindow* main = MakeMain();
    ASSERT_NE(main, nullptr);
    struct Ticks : VZCEntity {
        void HandleMessage(VZCMessageRecord*) override { ++m_Count; }
        int m_Count = 0;
    } ticks;
    int32_t id = -1;
    // The first free slot is 0, and that id is also the WM_TIMER wParam that reaches the target.
    ASSERT_TRUE(m_Title->StartTimer(&ticks, &id, 50));
    EXPECT_EQ(id, 0);
    SendMessageA(main->GetHwnd(), WM_TIMER, static_cast<WPARAM>(id), 0);
    // Slot 14 holds no timer and 99 lies outside the slots, so neither adds a tick and the count
    // stays 1.
    SendMessageA(main->GetHwnd(), WM_TIMER, 14, 0); // a free slot
    SendMessageA(main->GetHwnd(), WM_TIMER, 99, 0); // no slot at all
    EXPECT_EQ(ticks.m_Count, 1);
    // After StopTimer with -1, the old id delivers nothing.
    EXPECT_TRUE(m_Title->StopTimer(&ticks, -1));
    SendMessageA(main->GetHwnd(), WM_TIMER, static_cast<WPARAM>(id), 0);
    EXPECT_EQ(ticks.m_Count, 1);
}

TEST(WindowClassRegistryTest, AClassOfTheSameNameStaysUnlessTheNewOneTakesPrecedence) {
    VZCWindowClass original;
    // The registry is static, so every test in the process shares its entries.
    ASSERT_TRUE(VZCWindowClassRegistry::Find("VZOrvik", &original));
    EXPECT_EQ(original.m_IconId, 1900);
    EXPECT_EQ(original.m_DoubleClicks, 1);
    EXPECT_FALSE(VZCWindowClassRegistry::Find("NoSuchClass", nullptr));

    VZCWindowClass same = original;
    same.m_IconId = 7;
    // Precedence 0 does not replace the class already present, so the icon stays 1900; precedence
    // 1 does replace it and the icon becomes 7.
    VZCWindowClassRegistry::Add(same, 0); // equal precedence: the present one stays
    VZCWindowClass found;
    ASSERT_TRUE(VZCWindowClassRegistry::Find("VZOrvik", &found));
    EXPECT_EQ(found.m_IconId, 1900);
    VZCWindowClassRegistry::Add(same, 1);
    ASSERT_TRUE(VZCWindowClassRegistry::Find("VZOrvik", &found));
    EXPECT_EQ(found.m_IconId, 7);
    // Restored with precedence 2, above the 1 just used.
    VZCWindowClassRegistry::Add(original, 2); // put back for the other tests
}

TEST(WindowClassesTest, AnotherInstanceRegistersNothing) {
    // Resets the platform state first, so classes registered by earlier tests are gone before the
    // check.
    platform::ResetForTesting();
    // A non-null previous instance marks this as another instance; registration still reports
    // success but adds no class.
    VZCStartupArgs second{GetModuleHandleA(nullptr), reinterpret_cast<HINSTANCE>(1), nullptr};
    EXPECT_TRUE(RegisterWindowClasses(second));
    WNDCLASSA wc{};
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "VZOrvik", &wc));
}

TEST(WindowClassesTest, FewerThan256ColoursAreTestedWithoutShiftingPastTheWidth) {
    // Planes times bits gives 2 or 4 in every warned case, and 1, 8 or more in every case that is
    // not warned, up to 2 planes of 32 bits (64).
    const struct {
        int planes, bits;
        bool warned;
    } cases[] = {{1, 1, false}, {1, 2, true}, {1, 4, true}, {4, 1, true}, {1, 8, false},
                 {1, 16, false}, {1, 24, false}, {1, 32, false}, {2, 32, false}};
    for (const auto& c : cases) {
        // The trace shows planes*100 + bits, so 4 planes of 1 bit appear as 401.
        SCOPED_TRACE(c.planes * 100 + c.bits);
        EXPECT_EQ(HasFewColours(c.planes, c.bits) != 0, c.warned);
    }
}

} // namespace
