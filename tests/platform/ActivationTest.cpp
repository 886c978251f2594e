/*
 * Drives popup and child windows through showing, clicks, queued host events, focus calls,
 * disabling and destruction. It then checks which activation and focus messages each window got,
 * in what order and with what parameters, and which window ends up active or focused. The fixture
 * logs messages per window, and Sequence, Last and Count read that log. Log().clear() resets it,
 * so each expectation covers only what followed the last clear. Queue hands host events over that
 * only Pump delivers, and Hook lets a case answer a message itself.
 */
#include "tests/platform/WindowTesting.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace windowtesting;
using K = platform::InputEvent::Kind;
using Step = std::pair<HWND, UINT>;

class ActivationTest : public WindowFixture {
protected:
    // The logged steps that are one of these six messages, in the order they arrived, each as a
    // window and message pair.
    static std::vector<Step> Activation() {
        return Sequence({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_QUERYNEWPALETTE});
    }
};

TEST_F(ActivationTest, ShowingWindowsActivatesThemInTheSystemsOrder) {
    HWND a = Popup(0, 0, 100, 100);
    ASSERT_NE(a, nullptr);
    // The first window gets no WM_KILLFOCUS, because nothing held the focus before it.
    EXPECT_EQ(Activation(), (std::vector<Step>{{a, WM_ACTIVATEAPP}, {a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {a, WM_SETFOCUS}}));
    const Logged* act = Last(a, WM_ACTIVATE);
    EXPECT_EQ(act->wParam, static_cast<WPARAM>(WA_ACTIVE)); // state low, not minimised high
    // An lParam of 0 means no window of this program was the other side of the switch.
    EXPECT_EQ(act->lParam, 0);
    EXPECT_EQ(Last(a, WM_ACTIVATEAPP)->wParam, static_cast<WPARAM>(TRUE));

    Log().clear();
    HWND b = Popup(50, 50, 100, 100);
    // The program stays active, so no WM_ACTIVATEAPP is sent. The old window is deactivated before
    // the new one is activated, and the focus moves only after both.
    EXPECT_EQ(Activation(), (std::vector<Step>{{a, WM_NCACTIVATE},
                                               {a, WM_ACTIVATE},
                                               {b, WM_NCACTIVATE},
                                               {b, WM_ACTIVATE},
                                               {a, WM_KILLFOCUS},
                                               {b, WM_SETFOCUS}}));
    EXPECT_EQ(Last(a, WM_NCACTIVATE)->wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(Last(a, WM_ACTIVATE)->wParam, static_cast<WPARAM>(WA_INACTIVE));
    // Each side of the switch names the other window: the one being deactivated names the one
    // taking over, and the reverse.
    EXPECT_EQ(Last(a, WM_ACTIVATE)->lParam, reinterpret_cast<LPARAM>(b));
    EXPECT_EQ(Last(b, WM_ACTIVATE)->lParam, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(Last(a, WM_KILLFOCUS)->wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(Last(b, WM_SETFOCUS)->wParam, reinterpret_cast<WPARAM>(a));
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b);
    // Showing without activating leaves it all as it was.
    Log().clear();
    // Created without WS_VISIBLE and shown with SW_SHOWNA, so no activation message should follow.
    HWND c = CreateWindowExA(0, "Logged", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(c, SW_SHOWNA);
    EXPECT_TRUE(Activation().empty());
    EXPECT_EQ(GetActiveWindow(), b);
}

TEST_F(ActivationTest, AClickActivatesWithClickActiveBeforeTheButtonArrives) {
    HWND a = Popup(0, 0, 100, 100);
    HWND b = Popup(200, 0, 100, 100);
    ASSERT_TRUE(a && b);
    Log().clear();
    // The point (10, 10) lies over a, while b, created last, is the active window.
    Click(10, 10);
    Pump();
    // WM_MOUSEACTIVATE reaches a before any activation. A WM_SETCURSOR precedes each button
    // message.
    const auto seq = Sequence({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_EQ(seq, (std::vector<Step>{{a, WM_MOUSEACTIVATE},
                                      {b, WM_ACTIVATE},
                                      {a, WM_ACTIVATE},
                                      {a, WM_SETCURSOR},
                                      {a, WM_LBUTTONDOWN},
                                      {a, WM_SETCURSOR},
                                      {a, WM_LBUTTONUP}}));
    EXPECT_EQ(LOWORD(Last(a, WM_ACTIVATE)->wParam), WA_CLICKACTIVE);
    EXPECT_EQ(GetActiveWindow(), a);
    // A click in the active window activates nothing.
    Log().clear();
    Click(20, 20);
    Pump();
    // The second click lands in the already active window, so no WM_MOUSEACTIVATE is sent and the
    // button message comes through once.
    EXPECT_EQ(Count(a, WM_MOUSEACTIVATE), 0);
    EXPECT_EQ(Count(a, WM_LBUTTONDOWN), 1);
}

TEST_F(ActivationTest, MouseActivateAnswersDecideActivationAndTheClick) {
    const struct {
        LRESULT answer;
        bool activates;
        bool clickArrives;
    } cases[] = {
        {MA_ACTIVATE, true, true},
        {MA_ACTIVATEANDEAT, true, false},
        {MA_NOACTIVATE, false, true},
        {MA_NOACTIVATEANDEAT, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case starts with fresh windows, hook and log, and is torn down before the next.
        SetUp();
        HWND a = Popup(0, 0, 100, 100);
        HWND b = Popup(200, 0, 100, 100);
        const LRESULT answer = c.answer;
        Hook() = [answer](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_MOUSEACTIVATE)
                return answer;
            return std::nullopt;
        };
        Log().clear();
        Queue(K::MouseDown, 10, 10);
        Pump();
        // With MA_NOACTIVATE answers, b, created last, stays active. The EAT variants swallow the
        // button message.
        EXPECT_EQ(GetActiveWindow(), c.activates ? a : b);
        EXPECT_EQ(Count(a, WM_LBUTTONDOWN), c.clickArrives ? 1 : 0);
        TearDown();
    }
}

TEST_F(ActivationTest, TheHostsFocusActivatesAndDeactivatesTheProgram) {
    HWND a = Popup(0, 0, 100, 100);
    HWND hidden = CreateWindowExA(0, "Logged", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(a && hidden);
    Log().clear();
    // A hidden window that was never shown still gets WM_ACTIVATEAPP, together with the visible
    // one.
    Queue(K::FocusLost);
    Pump();
    EXPECT_EQ(Activation(), (std::vector<Step>{{a, WM_NCACTIVATE},
                                               {a, WM_ACTIVATE},
                                               {hidden, WM_ACTIVATEAPP},
                                               {a, WM_ACTIVATEAPP},
                                               {a, WM_KILLFOCUS}}));
    // lParam is 0 because no window of this program takes over the activation.
    EXPECT_EQ(Last(a, WM_ACTIVATE)->lParam, 0);
    EXPECT_EQ(Last(a, WM_ACTIVATEAPP)->wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);

    Log().clear();
    Queue(K::FocusGained);
    Pump();
    // It came to the top first: it hears WM_ACTIVATEAPP first too.
    EXPECT_EQ(Activation(), (std::vector<Step>{{a, WM_ACTIVATEAPP},
                                               {hidden, WM_ACTIVATEAPP},
                                               {a, WM_NCACTIVATE},
                                               {a, WM_ACTIVATE},
                                               {a, WM_SETFOCUS},
                                               {a, WM_QUERYNEWPALETTE}}));
    EXPECT_EQ(GetForegroundWindow(), a);
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(ActivationTest, WmActivateTellsWhetherTheWindowIsMinimised) {
    // The window is created visible with its own style bits. It is minimised, then loses focus, in
    // queue order.
    HWND main = CreateWindowExA(0, "Logged", "", 0x02CA0000 | WS_VISIBLE, 0, 0, 644, 484, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(main, nullptr);
    Queue(K::Minimized);
    Queue(K::FocusLost);
    Log().clear();
    Pump();
    const Logged* act = Last(main, WM_ACTIVATE);
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(LOWORD(act->wParam), WA_INACTIVE);
    // A nonzero high word of wParam marks the window as minimised.
    EXPECT_EQ(HIWORD(act->wParam), 1);
    // Coming back while still minimised: activated, minimised, and no focus given.
    Log().clear();
    Queue(K::FocusGained);
    Pump();
    act = Last(main, WM_ACTIVATE);
    ASSERT_NE(act, nullptr);
    // It is reactivated while still minimised, so the high word stays 1. The focus is held back
    // until the window is restored.
    EXPECT_EQ(act->wParam, MAKEWPARAM(WA_ACTIVE, 1));
    EXPECT_EQ(GetFocus(), nullptr);
    Queue(K::Restored);
    Pump();
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(GetFocus(), main);
}

TEST_F(ActivationTest, SetFocusSendsBothMessagesBeforeItReturns) {
    HWND a = Popup(0, 0, 100, 100);
    HWND child = Child(a, 1, 0, 0, 10, 10);
    HWND other = Popup(200, 0, 100, 100);
    ASSERT_TRUE(a && child && other);
    // other, created last, holds the focus at the start.
    EXPECT_EQ(GetFocus(), other);
    Log().clear();
    // The child's top-level window is activated first; the focus goes on to the child.
    EXPECT_EQ(SetFocus(child), a);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), child);
    const auto focus = Sequence({WM_KILLFOCUS, WM_SETFOCUS});
    ASSERT_GE(focus.size(), 2u);
    EXPECT_EQ(focus.back(), Step(child, WM_SETFOCUS));
    // The last two focus messages show a losing the focus and then the child gaining it.
    EXPECT_EQ(focus[focus.size() - 2], Step(a, WM_KILLFOCUS));
    Log().clear();
    EXPECT_EQ(SetFocus(nullptr), child);
    EXPECT_EQ(Sequence({WM_KILLFOCUS, WM_SETFOCUS}), (std::vector<Step>{{child, WM_KILLFOCUS}}));
    // wParam is 0 because no window receives the focus.
    EXPECT_EQ(Last(child, WM_KILLFOCUS)->wParam, 0u);
    // Setting the focus to a handle that names no created window returns null and leaves no focus.
    EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x12345)), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(ActivationTest, DisabledWindowsTakeNoInputAndAClickBringsTheirDialogForward) {
    HWND owner = Popup(0, 0, 300, 300);
    HWND child = Child(owner, 1, 0, 0, 50, 50);
    SetFocus(child);
    SetCapture(child);
    Log().clear();
    EXPECT_FALSE(EnableWindow(owner, FALSE)); // it was enabled
    EXPECT_EQ(Last(owner, WM_ENABLE)->wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(GetFocus(), nullptr);  // the focus and
    EXPECT_EQ(GetCapture(), nullptr); // the mouse leave it
    // The popup is owned by the disabled window. elsewhere, created last, is the active window.
    HWND popup = Popup(100, 100, 50, 50, 0, owner);
    HWND elsewhere = Popup(400, 0, 50, 50);
    ASSERT_TRUE(popup && elsewhere);
    EXPECT_EQ(GetActiveWindow(), elsewhere);
    Log().clear();
    Click(10, 10);
    Key('A', true);
    Pump();
    // Neither the click nor the key reaches the disabled owner or its child.
    EXPECT_EQ(Count(child, WM_LBUTTONDOWN) + Count(owner, WM_LBUTTONDOWN), 0);
    const Logged* cursor = Last(child, WM_SETCURSOR);
    ASSERT_NE(cursor, nullptr);
    // The child is still asked for a cursor, with HTERROR as the hit-test code.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(cursor->lParam)), HTERROR);
    // Clicking the disabled owner activates its owned popup instead.
    EXPECT_EQ(GetActiveWindow(), popup);
    EXPECT_TRUE(EnableWindow(owner, TRUE)); // it was disabled
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ActivationTest, WhenTheActiveWindowGoesItsOwnerTakesOver) {
    HWND owner = Popup(0, 0, 300, 300);
    HWND unrelated = Popup(400, 0, 50, 50);
    HWND popup = Popup(10, 10, 50, 50, 0, owner);
    // The popup was created last, so it is the active window.
    ASSERT_EQ(GetActiveWindow(), popup);
    ShowWindow(popup, SW_HIDE);
    // Hiding the popup passes activation to its owner, not to unrelated, even though unrelated was
    // created later.
    EXPECT_EQ(GetActiveWindow(), owner);
    ShowWindow(popup, SW_SHOW);
    // Destroying the popup after showing it again also hands activation to its owner.
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), owner);
    // Without an owner, the next window in the Z order.
    DestroyWindow(owner);
    EXPECT_EQ(GetActiveWindow(), unrelated);
    Log().clear();
    DestroyWindow(unrelated);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

} // namespace

namespace {

using namespace windowtesting;

// Uses the same fixture and checks that the active window's thread and process are the current
// ones.
TEST_F(ActivationTest, TheActiveWindowBelongsToThisThread) {
    HWND a = Popup(0, 0, 10, 10);
    DWORD process = 0;
    EXPECT_EQ(GetWindowThreadProcessId(GetActiveWindow(), &process), GetCurrentThreadId());
    EXPECT_EQ(process, GetCurrentProcessId());
    EXPECT_NE(GetCurrentThreadId(), 0u);
    DWORD other = 0;
    // A separate thread gets a different thread id.
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, GetCurrentThreadId());
    // A handle that names no window gives a thread id of 0.
    EXPECT_EQ(GetWindowThreadProcessId(reinterpret_cast<HWND>(0x999), nullptr), 0u);
    (void)a;
}

} // namespace
