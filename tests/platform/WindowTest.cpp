/*
 * Tests window classes, creation, destruction, showing and ownership in the platform layer, plus
 * string resources. Each fixture test resets the layer and registers "VZOrvik" with one LONG_PTR
 * of extra window bytes and Proc as its procedure. Proc logs every message it gets into g_Messages
 * and keeps WM_CREATE's creation parameter in g_CreateParam, and the tests read those globals
 * after the calls under test. FailingProc writes to the same log and refuses whichever message
 * g_FailOn names.
 */
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<UINT> g_Messages;
void* g_CreateParam = nullptr;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_Messages.push_back(msg);
    if (msg == WM_CREATE)
        g_CreateParam = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting first drops the classes and windows of the previous test, so registering the
        // same class name in every test succeeds.
        platform::ResetForTesting();
        g_Messages.clear();
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.lpszClassName = "VZOrvik";
        ASSERT_TRUE(RegisterClassA(&wc));
    }
};

// Class names match without regard to case: "vzorvik" counts as a duplicate of "VZOrvik",
// "VZORVIK" unregisters it, and the second unregister fails because the class is gone.
TEST_F(WindowTest, ClassesRegisterOnceAndIgnoreCase) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "vzorvik";
    EXPECT_FALSE(RegisterClassA(&wc));
    EXPECT_TRUE(UnregisterClassA("VZORVIK", nullptr));
    EXPECT_FALSE(UnregisterClassA("VZOrvik", nullptr));
}

TEST_F(WindowTest, CreationSendsCreateWithItsParameterAndKeepsExtraBytes) {
    int token = 0;
    // The address of token travels as the creation parameter; the test expects the outer 644 by
    // 484 size to leave a 640 by 460 client area.
    HWND w = CreateWindowExA(0, "VZOrvik", "Title", 0x02CA0000, 0, 0, 644, 484, nullptr, nullptr, nullptr, &token);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(g_CreateParam, &token);
    // WM_GETMINMAXINFO comes before WM_NCCREATE, so it is the first message logged.
    EXPECT_EQ(g_Messages.front(), static_cast<UINT>(WM_GETMINMAXINFO));
    EXPECT_EQ(GetWindowLongA(w, 0), 0);
    SetWindowLongA(w, 0, reinterpret_cast<LONG_PTR>(&token));
    EXPECT_EQ(GetWindowLongA(w, 0), reinterpret_cast<LONG_PTR>(&token));
    EXPECT_EQ(GetWindowLongA(w, 8), 0); // past the extra bytes
    EXPECT_EQ(FindWindowA("vzorvik", nullptr), w);
    char text[16];
    // The answer is the number of characters copied, 5 for "Title", not counting the terminator.
    EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 5);
    RECT r;
    GetClientRect(w, &r);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 460);
}

TEST_F(WindowTest, DestroyingAParentDestroysItsChildrenAndHandlesAreNotReused) {
    HWND parent = CreateWindowExA(0, "VZOrvik", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child =
        CreateWindowExA(0, "VZOrvik", "", WS_CHILD, 10, 10, 20, 20, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent && child);
    RECT r;
    // The parent sits at screen 0,0, so the child's screen rectangle starts at its given 10.
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    // A new window must not receive either freed handle, so stale handles keep failing IsWindow.
    HWND again = CreateWindowExA(0, "VZOrvik", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(again, parent);
    EXPECT_NE(again, child);
}

TEST_F(WindowTest, ShowingAndMinimising) {
    HWND w = CreateWindowExA(0, "VZOrvik", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(IsWindowVisible(w));
    // ShowWindow answers whether the window was visible before the call, so a window created
    // hidden gives FALSE.
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(w));
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsIconic(w));
}

TEST_F(WindowTest, CreationSendsItsMessagesInOrderAndShowingActivates) {
    g_Messages.clear();
    HWND w = CreateWindowExA(0, "VZOrvik", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(w, nullptr);
    const std::vector<UINT> expected{WM_GETMINMAXINFO, WM_NCCREATE,    WM_CREATE,   WM_SIZE,
                                     WM_MOVE,          WM_SHOWWINDOW,  WM_ACTIVATEAPP, WM_NCACTIVATE,
                                     WM_ACTIVATE,      WM_SETFOCUS};
    std::vector<UINT> got;
    // Position-change messages are dropped from the comparison, so the expected order does not
    // depend on how many of them creation sends.
    for (UINT m : g_Messages)
        if (m != WM_WINDOWPOSCHANGING && m != WM_WINDOWPOSCHANGED)
            got.push_back(m);
    EXPECT_EQ(got, expected);
}

UINT g_FailOn = 0;
LRESULT CALLBACK FailingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_Messages.push_back(msg);
    // Returning -1 from WM_CREATE or FALSE from WM_NCCREATE refuses creation; every other message
    // goes to the default procedure.
    if (msg == g_FailOn)
        return msg == WM_CREATE ? -1 : FALSE;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(WindowTest, CreationFailsCleanly) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = FailingProc;
    wc.lpszClassName = "Failing";
    ASSERT_TRUE(RegisterClassA(&wc));
    // Each refusal must still send WM_NCDESTROY as the last message and leave no window of the
    // class to find.
    for (UINT failOn : {static_cast<UINT>(WM_NCCREATE), static_cast<UINT>(WM_CREATE)}) {
        SCOPED_TRACE(failOn);
        g_FailOn = failOn;
        g_Messages.clear();
        EXPECT_EQ(CreateWindowExA(0, "Failing", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr),
                  nullptr);
        EXPECT_EQ(g_Messages.back(), static_cast<UINT>(WM_NCDESTROY)); // it went the whole way down
        EXPECT_EQ(FindWindowA("Failing", nullptr), nullptr);
    }
    // Creation also fails for an unregistered class, for a WS_CHILD window with no parent, and for
    // a parent handle that names no window.
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateWindowExA(0, "VZOrvik", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateWindowExA(0, "VZOrvik", "", WS_CHILD, 0, 0, 10, 10, reinterpret_cast<HWND>(0x999), nullptr,
                              nullptr, nullptr),
              nullptr);
}

TEST_F(WindowTest, OwnedWindowsAreOwnedByTheTopLevelWindow) {
    HWND top = CreateWindowExA(0, "VZOrvik", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "VZOrvik", "", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    // The pop-up is given the child as its owner, but ownership passes up to the top-level window,
    // which GetParent also reports for an owned pop-up.
    HWND popup = CreateWindowExA(0, "VZOrvik", "", WS_POPUP, 0, 0, 10, 10, child, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
    EXPECT_EQ(GetParent(popup), top);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetAncestor(child, GA_ROOT), top);
    EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), top);
    EXPECT_TRUE(IsChild(top, child));
    EXPECT_FALSE(IsChild(top, popup));
    // Owned windows go first when the owner goes.
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(popup));
}

TEST(StringResourceTest, LoadsAndTruncates) {
    char buffer[8];
    // An 8-byte buffer holds at most 7 characters and the terminator, so the string is cut to 7;
    // an unknown id answers 0 and leaves an empty string.
    const int n = LoadStringA(nullptr, 1200, buffer, sizeof buffer);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(buffer[7], 0);
    EXPECT_EQ(LoadStringA(nullptr, 999999, buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], 0);
}

} // namespace
