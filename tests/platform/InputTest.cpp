/*
 * Drives the window layer through the headless backend's input queue and checks the messages that
 * windows receive. Mouse events become client or non-client messages with hit codes, and capture
 * redirects the mouse until it is released. Double-clicks depend on time, distance, button, window
 * class and caption. Keys become key or system-key messages with the usual lParam bits, and typed
 * text arrives as characters in the code page. WindowFixture supplies the windows, the message
 * log, the pump and the Queue, Key and Click helpers; tests clear the log before pumping so only
 * the step under test is compared.
 */
#include "tests/platform/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace windowtesting;
using K = platform::InputEvent::Kind;

class InputTest : public WindowFixture {
protected:
    // The input messages a window got, in order, while pumping what is queued.
    std::vector<UINT> InputMessages(HWND h) {
        // Pumps what is queued, then keeps only the mouse, non-client mouse and keyboard messages
        // of one window, in order.
        Pump();
        std::vector<UINT> out;
        for (const Logged& l : Log())
            if (l.hwnd == h && ((l.msg >= WM_MOUSEFIRST && l.msg <= WM_MOUSELAST) ||
                                (l.msg >= WM_NCMOUSEMOVE && l.msg <= WM_NCMBUTTONDBLCLK) ||
                                (l.msg >= WM_KEYFIRST && l.msg <= WM_KEYLAST)))
                out.push_back(l.msg);
        return out;
    }
};

TEST_F(InputTest, MouseMessagesCarryClientPointsOrHitCodesAndScreenPoints) {
    HWND w = CreateWindowExA(0, "Logged", "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 200, 150,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    // Shift is pressed first, so the mouse messages that follow carry MK_SHIFT.
    Key(VK_SHIFT, true);
    Queue(K::MouseMove, 150, 160);
    Queue(K::MouseDown, 150, 160);
    Queue(K::MouseMove, 151, 161);
    Queue(K::MouseDown, 150, 110, 1); // right button on the caption
    Log().clear();
    EXPECT_EQ(InputMessages(w), (std::vector<UINT>{WM_KEYDOWN, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE,
                                                   WM_NCRBUTTONDOWN}));
    const Logged* move = Last(w, WM_MOUSEMOVE);
    // Screen x 151 minus client x 102 is 49, and screen y 161 minus client y 122 is 39.
    EXPECT_EQ(GET_X_LPARAM(move->lParam), 49); // client origin (102, 122)
    EXPECT_EQ(GET_Y_LPARAM(move->lParam), 39);
    // The left button is still down from the earlier press, so MK_LBUTTON is set along with
    // MK_SHIFT.
    EXPECT_EQ(move->wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    const Logged* nc = Last(w, WM_NCRBUTTONDOWN);
    // Non-client messages carry the hit-test code in wParam and screen coordinates, not client
    // ones, in lParam.
    EXPECT_EQ(nc->wParam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_EQ(GET_X_LPARAM(nc->lParam), 150);
    EXPECT_EQ(GET_Y_LPARAM(nc->lParam), 110);
    // The pointer stays on the screen.
    Queue(K::MouseMove, -40, 9000);
    Pump();
    POINT p{};
    GetCursorPos(&p);
    // Points outside the screen are clamped to its edges, so x -40 becomes 0.
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 483);
}

TEST_F(InputTest, CaptureTakenOnButtonDownHoldsTheMouseUntilReleased) {
    HWND w = Popup(100, 100, 50, 50);
    HWND other = Popup(300, 300, 50, 50);
    ASSERT_TRUE(w && other);
    SetActiveWindow(w);
    // The hook takes capture on a left press and releases it on the left release, the way a drag
    // would.
    Hook() = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_LBUTTONDOWN)
            SetCapture(hwnd);
        if (msg == WM_LBUTTONUP)
            ReleaseCapture();
        return std::nullopt;
    };
    // Queued together: each is routed after the one before was handled.
    Queue(K::MouseDown, 110, 110);
    // This point lies outside both popups, yet the move goes to w because w holds the capture.
    Queue(K::MouseMove, 20, 30);
    Queue(K::MouseUp, 310, 310);
    Queue(K::MouseMove, 310, 310);
    Log().clear();
    EXPECT_EQ(InputMessages(w), (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
    const Logged* move = Last(w, WM_MOUSEMOVE);
    // The popup's client origin is (100, 100), so 20 - 100 = -80 and 30 - 100 = -70. The button-up
    // below follows the same rule: 310 - 100 = 210.
    EXPECT_EQ(GET_X_LPARAM(move->lParam), -80); // the capture's client coordinates, negative
    EXPECT_EQ(GET_Y_LPARAM(move->lParam), -70);
    EXPECT_EQ(GET_X_LPARAM(Last(w, WM_LBUTTONUP)->lParam), 210);
    EXPECT_EQ(Count(w, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    // The last move comes after the release, so it reaches the window under the pointer.
    EXPECT_EQ(Count(other, WM_MOUSEMOVE), 1); // free again
    // Taking the capture from a window tells it.
    SetCapture(w);
    SetCapture(other);
    // The lParam of WM_CAPTURECHANGED names the window that takes the capture.
    EXPECT_EQ(Last(w, WM_CAPTURECHANGED)->lParam, reinterpret_cast<LPARAM>(other));
    DestroyWindow(other);
    // Destroying the window that holds the capture leaves no capture at all.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, DoubleClicks) {
    const struct {
        const char* why;
        const char* cls;
        int dx;      // the second click's distance from the first
        uint32_t dt; // and its delay
        int button;
        bool onCaption;
        std::vector<UINT> expected;
    } cases[] = {
        {"quick and near", "Logged", 1, 100, 0, false, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"right button", "Logged", 0, 100, 1, false, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP}},
        {"at the time limit", "Logged", 0, 500, 0, false, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"too slow", "Logged", 0, 501, 0, false, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"too far", "Logged", 3, 100, 0, false, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"a class without double-clicks", "Plain", 0, 100, 0, false,
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"the caption always has them", "Plain", 0, 100, 0, true,
         {WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONUP}},
    };
    // Each case gets a fresh fixture through SetUp and TearDown, so the first click of one case
    // cannot pair with the last click of the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        HWND w = CreateWindowExA(0, c.cls, "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        // On this captioned 200x200 popup, y 10 is on the caption and y 100 is in the client area.
        const int y = c.onCaption ? 10 : 100;
        // The first click gives the first down and up of each expected list; the second pair is
        // queued dt later and dx further right. The "at the time limit" and "too slow" cases show
        // that a delay of 500 still counts as a double-click and 501 does not.
        Click(50, y, c.button);
        const uint32_t t = m_Backend->Now() + c.dt;
        platform::InputEvent e;
        e.kind = K::MouseDown;
        e.x = 50 + c.dx;
        e.y = y;
        e.button = c.button;
        m_Backend->QueueInputAt(t, e);
        e.kind = K::MouseUp;
        m_Backend->QueueInputAt(t, e);
        Log().clear();
        std::vector<UINT> got;
        MSG msg;
        // GetMessageA waits until the second pair is due. Only button messages are recorded, moves
        // are skipped, and the loop stops after four.
        while (got.size() < 4 && GetMessageA(&msg, nullptr, 0, 0)) {
            const bool button = (msg.message > WM_MOUSEMOVE && msg.message <= WM_MOUSELAST) ||
                                (msg.message > WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK);
            if (button)
                got.push_back(msg.message);
            DispatchMessageA(&msg);
        }
        EXPECT_EQ(got, c.expected);
        (void)w;
        TearDown();
    }
    // A third quick click starts over.
    SetUp();
    Popup(0, 0, 200, 200);
    // Three quick clicks in one place: the press after a double-click starts a new sequence, so
    // the third press is an ordinary down.
    for (int i = 0; i < 3; ++i)
        Click(10, 10);
    std::vector<UINT> downs;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK)
            downs.push_back(msg.message);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(downs, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(InputTest, KeysBecomeKeyOrSystemKeyMessages) {
    HWND w = Popup(0, 0, 100, 100);
    ASSERT_EQ(GetFocus(), w);
    const struct {
        const char* why;
        std::vector<std::pair<int, bool>> keys; // before the key looked at
        int vk;
        bool down;
        bool altFlag; // the backend says Alt is held
        UINT msg;
        DWORD flags; // lParam above the repeat count
    } cases[] = {
        {"a letter", {}, 'A', true, false, WM_KEYDOWN, 0},
        {"a letter comes up", {}, 'A', false, false, WM_KEYUP, 0xC0000000u},
        {"with Alt", {}, 'A', true, true, WM_SYSKEYDOWN, 1u << 29},
        {"with Alt held down", {{VK_MENU, true}}, 'X', true, false, WM_SYSKEYDOWN, 1u << 29},
        {"up with Alt", {{VK_MENU, true}}, 'X', false, false, WM_SYSKEYUP, 0xE0000000u},
        {"Ctrl and Alt are not system keys", {{VK_CONTROL, true}, {VK_MENU, true}}, 'X', true, false, WM_KEYDOWN, 0},
        {"F10", {}, VK_F10, true, false, WM_SYSKEYDOWN, 0},
        {"F4 with Alt", {}, VK_F4, true, true, WM_SYSKEYDOWN, 1u << 29},
        {"F24", {}, VK_F24, true, false, WM_KEYDOWN, 0},
        {"an extended key", {}, VK_LEFT, true, false, WM_KEYDOWN, 1u << 24},
        {"Alt alone", {}, VK_MENU, true, false, WM_SYSKEYDOWN, 1u << 29},
        {"Alt alone comes up", {{VK_MENU, true}}, VK_MENU, false, false, WM_SYSKEYUP, 0xC0000000u},
        {"Alt up after a key", {{VK_MENU, true}, {'X', true}}, VK_MENU, false, false, WM_KEYUP, 0xC0000000u},
        {"a held key repeats", {{'B', true}}, 'B', true, false, WM_KEYDOWN, 1u << 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const auto& [vk, down] : c.keys)
            Key(vk, down);
        Key(c.vk, c.down, c.altFlag);
        MSG msg{};
        // Each key pressed beforehand yields one message, so keys.size() + 1 messages are removed
        // and the last one is the message checked.
        for (size_t i = 0; i <= c.keys.size(); ++i)
            ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
        EXPECT_EQ(msg.hwnd, w);
        EXPECT_EQ(msg.message, c.msg);
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>(c.vk));
        // The repeat count is always 1. For example, "up with Alt" expects 0xE0000000 | 1, which
        // sets the context bit 29, the previous-state bit 30 and the transition bit 31.
        EXPECT_EQ(static_cast<DWORD>(msg.lParam), c.flags | 1u);
        // Everything up again for the next case.
        for (int vk : {VK_MENU, VK_CONTROL, int('X'), int('B')})
            Key(vk, false);
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
}

TEST_F(InputTest, WithoutAFocusWindowTheActiveWindowGetsSystemKeys) {
    HWND w = Popup(0, 0, 100, 100);
    // With no focus window, key presses go to the active window as system keys, but without
    // context bit 29 because Alt is not held.
    SetFocus(nullptr);
    Key('A', true);
    platform::InputEvent text;
    text.kind = K::Text;
    text.ch = 'a';
    m_Backend->QueueInput(text);
    Log().clear();
    EXPECT_EQ(InputMessages(w), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCHAR}));
    EXPECT_EQ(Last(w, WM_SYSKEYDOWN)->lParam & (1 << 29), 0);
}

TEST_F(InputTest, CharactersComeInTheCodePage) {
    HWND w = Popup(0, 0, 100, 100);
    platform::InputEvent text;
    text.kind = K::Text;
    text.ch = 0xE1; // Greek small alpha
    m_Backend->QueueInput(text);
    Key(VK_RETURN, true);
    Key(VK_CONTROL, true);
    Key('C', true);
    Key(VK_CONTROL, false);
    // Return gives 13, Ctrl+C gives 3, and Space with the backend's Alt flag gives WM_SYSCHAR.
    Key(VK_SPACE, true, true);
    Log().clear();
    Pump(); // translates and dispatches
    std::vector<std::pair<UINT, WPARAM>> chars;
    for (const Logged& l : Log())
        if (l.hwnd == w && (l.msg == WM_CHAR || l.msg == WM_SYSCHAR))
            chars.emplace_back(l.msg, l.wParam);
    EXPECT_EQ(chars, (std::vector<std::pair<UINT, WPARAM>>{
                         {WM_CHAR, 0xE1}, {WM_CHAR, 13}, {WM_CHAR, 3}, {WM_SYSCHAR, ' '}}));
}

TEST_F(InputTest, TypedTextArrivesInTheCodePageAndWhatItLacksBeeps) {
    HWND w = Popup(0, 0, 100, 100);
    SetFocus(w);
    const int beeps = platform::BeepCountForTesting();
    // Typed as a Greek layout's dead key and letters send it: one letter with
    // its tonos, one as letter and combining mark, and a letter of another script.
    for (const platform::InputEvent& e : platform::TypedTextEvents("ά\u03B9\u0301жb"))
        m_Backend->QueueInput(e);
    Log().clear();
    Pump();
    std::vector<WPARAM> chars;
    for (const Logged& l : Log())
        if (l.hwnd == w && l.msg == WM_CHAR)
            chars.push_back(l.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{0xDC, 0xDF, 'b'}));
    EXPECT_EQ(platform::BeepCountForTesting(), beeps + 1);
}

TEST_F(InputTest, KeyStatesAndMessageTimes) {
    Popup(0, 0, 100, 100);
    m_Backend->SetNow(1000);
    // Events queued for later times are delivered once GetMessageA reaches them, and each message
    // carries the time of its event, not the time of the call.
    m_Backend->QueueInputAt(1234, platform::InputEvent{K::KeyDown, 0, 0, 0, VK_SHIFT});
    m_Backend->QueueInputAt(1300, platform::InputEvent{K::KeyDown, 0, 0, 0, 'A'});
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST));
    EXPECT_EQ(msg.time, 1234u);
    // Right after the first message, the tick count equals its time of 1234, so the clock has
    // moved to the event's time.
    EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), GetTickCount());
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
    ASSERT_TRUE(GetMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST));
    EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), 1300u);
    // The host losing the focus lets every key go.
    m_Backend->QueueInput(platform::InputEvent{K::FocusLost});
    Pump();
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
}

} // namespace
