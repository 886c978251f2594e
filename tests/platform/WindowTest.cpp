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
        platform::ResetForTesting();
        g_Messages.clear();
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.lpszClassName = "VZOrvik";
        ASSERT_TRUE(RegisterClassA(&wc));
    }
};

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
    HWND w = CreateWindowExA(0, "VZOrvik", "Title", 0x02CA0000, 0, 0, 644, 484, nullptr, nullptr, nullptr, &token);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(g_CreateParam, &token);
    EXPECT_EQ(g_Messages.front(), static_cast<UINT>(WM_GETMINMAXINFO));
    EXPECT_EQ(GetWindowLongA(w, 0), 0);
    SetWindowLongA(w, 0, reinterpret_cast<LONG_PTR>(&token));
    EXPECT_EQ(GetWindowLongA(w, 0), reinterpret_cast<LONG_PTR>(&token));
    EXPECT_EQ(GetWindowLongA(w, 8), 0); // past the extra bytes
    EXPECT_EQ(FindWindowA("vzorvik", nullptr), w);
    char text[16];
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
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    HWND again = CreateWindowExA(0, "VZOrvik", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(again, parent);
    EXPECT_NE(again, child);
}

TEST_F(WindowTest, ShowingAndMinimising) {
    HWND w = CreateWindowExA(0, "VZOrvik", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(w));
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsIconic(w));
}

TEST(StringResourceTest, LoadsAndTruncates) {
    char buffer[8];
    const int n = LoadStringA(nullptr, 1200, buffer, sizeof buffer);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(buffer[7], 0);
    EXPECT_EQ(LoadStringA(nullptr, 999999, buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], 0);
}

} // namespace
