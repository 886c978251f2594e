#include "platform/Screen.h"
#include "tests/platform/WindowTesting.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace windowtesting;

class WindowPosTest : public WindowFixture {};

RECT Rect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

uint8_t PixelAt(int x, int y) { return platform::screen::Pixels()[y * platform::screen::Stride() + x]; }

TEST_F(WindowPosTest, WindowFromPointFollowsTheZOrder) {
    HWND a = Popup(0, 0, 100, 100);
    HWND b = Popup(50, 50, 100, 100);
    HWND child = Child(b, 7, 10, 10, 20, 20);
    HWND disabledChild = Child(b, 8, 40, 10, 20, 20, WS_DISABLED);
    HWND hidden = Popup(0, 0, 40, 40);
    ShowWindow(hidden, SW_HIDE);
    ASSERT_TRUE(a && b && child && disabledChild && hidden);
    const struct {
        const char* why;
        POINT pt;
        HWND expected;
    } cases[] = {
        {"only a", {10, 10}, a},
        {"overlap: b was made last", {55, 55}, b},
        {"a child", {65, 65}, child},
        {"a disabled child lets the point through", {95, 65}, b},
        {"only b", {140, 140}, b},
        {"nothing", {300, 300}, nullptr},
        {"right and bottom edges are outside", {100, 20}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(WindowFromPoint(c.pt), c.expected);
    }
    // Raised, a comes over b; sent to the bottom, it goes under again.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint(POINT{55, 55}), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowFromPoint(POINT{55, 55}), b);
}

TEST_F(WindowPosTest, TopmostWindowsStayAboveAndOwnedWindowsAboveTheirOwner) {
    HWND owner = Popup(0, 0, 200, 200);
    HWND owned = Popup(10, 10, 50, 50, 0, owner);
    HWND other = Popup(100, 100, 200, 200);
    HWND topmost = CreateWindowExA(WS_EX_TOPMOST, "Logged", "", WS_POPUP | WS_VISIBLE, 150, 150, 50, 50, nullptr,
                                   nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner && owned && other && topmost);
    BringWindowToTop(owner);
    // The owner came up, its owned window with it and above it; the topmost window stays first.
    EXPECT_EQ(GetWindow(owner, GW_HWNDFIRST), topmost);
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), owned);
    EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
    EXPECT_EQ(WindowFromPoint(POINT{160, 160}), topmost);
    EXPECT_EQ(WindowFromPoint(POINT{120, 120}), owner);
    SetWindowPos(topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLongA(topmost, GWL_EXSTYLE) & WS_EX_TOPMOST);
    BringWindowToTop(other);
    EXPECT_EQ(WindowFromPoint(POINT{160, 160}), other);
}

TEST_F(WindowPosTest, WindowPosChangingComesFirstAndMaySnapThePosition) {
    // A handler that puts the left edge on a multiple of 4, as the title's windows do.
    Hook() = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_WINDOWPOSCHANGING) {
            auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
            if (!(wp->flags & SWP_NOMOVE))
                wp->x = (wp->x + 2) & ~3;
            return 0;
        }
        return std::nullopt;
    };
    HWND w = Popup(0, 0, 100, 50);
    Log().clear();
    ASSERT_TRUE(MoveWindow(w, 5, 7, 100, 50, TRUE));
    EXPECT_EQ(Rect(w).left, 4);
    EXPECT_EQ(Rect(w).top, 7);
    const auto seq = Sequence({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
    ASSERT_EQ(seq.size(), 3u); // no WM_SIZE: the size did not change
    EXPECT_EQ(seq[0].second, static_cast<UINT>(WM_WINDOWPOSCHANGING));
    EXPECT_EQ(seq[1].second, static_cast<UINT>(WM_WINDOWPOSCHANGED));
    EXPECT_EQ(seq[2].second, static_cast<UINT>(WM_MOVE));
    const Logged* move = Last(w, WM_MOVE);
    EXPECT_EQ(GET_X_LPARAM(move->lParam), 4);
    EXPECT_EQ(GET_Y_LPARAM(move->lParam), 7);

    const struct {
        const char* why;
        int x, y, cx, cy;
        UINT flags;
        RECT expected;
        int moves, sizes; // WM_MOVE and WM_SIZE that follow
    } cases[] = {
        {"size only", 50, 50, 30, 20, SWP_NOMOVE | SWP_NOZORDER, {4, 7, 34, 27}, 0, 1},
        {"move only, snapped", 9, 9, 1, 1, SWP_NOSIZE | SWP_NOZORDER, {8, 9, 38, 29}, 1, 0},
        {"neither", 100, 100, 1, 1, SWP_NOSIZE | SWP_NOMOVE, {8, 9, 38, 29}, 0, 0},
        {"both", 0, 0, 10, 10, SWP_NOZORDER, {0, 0, 10, 10}, 1, 1},
        {"to where it is", 0, 0, 10, 10, SWP_NOZORDER, {0, 0, 10, 10}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Log().clear();
        ASSERT_TRUE(SetWindowPos(w, nullptr, c.x, c.y, c.cx, c.cy, c.flags));
        EXPECT_TRUE(Same(Rect(w), c.expected));
        EXPECT_EQ(Count(w, WM_MOVE), c.moves);
        EXPECT_EQ(Count(w, WM_SIZE), c.sizes);
    }
}

TEST_F(WindowPosTest, ChildPositionsAreInTheParentsClientArea) {
    HWND parent = CreateWindowExA(0, "Logged", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 50, 200, 150, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND child = Child(parent, 1, 10, 20, 30, 40);
    HWND grandchild = Child(child, 2, 5, 5, 10, 10);
    ASSERT_TRUE(parent && child && grandchild);
    // The caption and its frame put the client area at (102, 72).
    EXPECT_TRUE(Same(Rect(child), RECT{112, 92, 142, 132}));
    POINT p{1, 2};
    ClientToScreen(grandchild, &p);
    EXPECT_EQ(p.x, 118);
    EXPECT_EQ(p.y, 99);
    ScreenToClient(parent, &p);
    EXPECT_EQ(p.x, 16);
    EXPECT_EQ(p.y, 27);
    POINT q{0, 0};
    MapWindowPoints(grandchild, parent, &q, 1);
    EXPECT_EQ(q.x, 15);
    EXPECT_EQ(q.y, 25);
    // Moving the parent takes its children along; a child moves in client coordinates.
    MoveWindow(parent, 0, 0, 200, 150, TRUE);
    EXPECT_TRUE(Same(Rect(grandchild), RECT{17, 47, 27, 57}));
    MoveWindow(child, 0, 0, 30, 40, TRUE);
    EXPECT_TRUE(Same(Rect(child), RECT{2, 22, 32, 62}));
    const Logged* move = Last(child, WM_MOVE);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(GET_X_LPARAM(move->lParam), 0);
    EXPECT_EQ(GET_Y_LPARAM(move->lParam), 0);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(child, &wp));
    EXPECT_TRUE(Same(wp.rcNormalPosition, RECT{0, 0, 30, 40}));
}

TEST_F(WindowPosTest, ClientAreasFollowTheFrameOfTheStyle) {
    const struct {
        const char* why;
        DWORD style;
        DWORD exStyle;
        RECT client; // on the screen, for a window at (10, 10) of 100 by 80
    } cases[] = {
        {"bare popup", WS_POPUP, 0, {10, 10, 110, 90}},
        {"border", WS_POPUP | WS_BORDER, 0, {11, 11, 109, 89}},
        {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, {12, 12, 108, 88}},
        {"caption", WS_POPUP | WS_CAPTION, 0, {12, 32, 108, 88}},
        {"modal frame", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {12, 32, 108, 88}},
        {"overlapped gets a caption", 0, 0, {12, 32, 108, 88}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        HWND w = CreateWindowExA(c.exStyle, "Logged", "", c.style, 10, 10, 100, 80, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        POINT o{0, 0};
        ClientToScreen(w, &o);
        RECT r;
        GetClientRect(w, &r);
        EXPECT_TRUE(Same(RECT{o.x, o.y, o.x + r.right, o.y + r.bottom}, c.client));
        DestroyWindow(w);
    }
}

TEST_F(WindowPosTest, UncoveringInvalidatesWhatWasCovered) {
    HWND below = Popup(0, 0, 200, 200);
    HWND above = Popup(50, 50, 40, 30);
    ASSERT_TRUE(below && above);
    ValidateAll();
    RECT u{};

    // Moving the window above uncovers its old place, except where it still lies.
    MoveWindow(above, 70, 50, 40, 30, TRUE);
    ASSERT_TRUE(GetUpdateRect(below, &u, FALSE));
    EXPECT_TRUE(Same(u, RECT{50, 50, 70, 80}));
    EXPECT_FALSE(GetUpdateRect(above, &u, FALSE)); // its pixels went with it
    ValidateAll();

    // Hiding uncovers all of it (and hands the activation, and the top, to the other).
    ShowWindow(above, SW_HIDE);
    ASSERT_TRUE(GetUpdateRect(below, &u, FALSE));
    EXPECT_TRUE(Same(u, RECT{70, 50, 110, 80}));
    ValidateAll();

    // Shown again and activated, it comes to the top and is invalid whole; nothing below is.
    ShowWindow(above, SW_SHOW);
    ASSERT_TRUE(GetUpdateRect(above, &u, FALSE));
    EXPECT_TRUE(Same(u, RECT{0, 0, 40, 30}));
    EXPECT_FALSE(GetUpdateRect(below, &u, FALSE));
    ValidateAll();

    // Raising the lower one invalidates the part it had under the other.
    SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(GetUpdateRect(below, &u, FALSE));
    EXPECT_TRUE(Same(u, RECT{70, 50, 110, 80}));
    EXPECT_FALSE(GetUpdateRect(above, &u, FALSE));
    ValidateAll();

    // Destroying the one on top uncovers the other.
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ValidateAll();
    DestroyWindow(above);
    ASSERT_TRUE(GetUpdateRect(below, &u, FALSE));
    EXPECT_TRUE(Same(u, RECT{70, 50, 110, 80}));
}

TEST_F(WindowPosTest, NoRedrawLeavesTheOldPixels) {
    HWND below = Popup(0, 0, 200, 200);
    HWND above = Popup(50, 50, 40, 30);
    ValidateAll();
    platform::screen::FillRect(RECT{50, 50, 90, 80}, 9); // what the window on top shows
    ASSERT_TRUE(SetWindowPos(above, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW));
    RECT u{};
    EXPECT_FALSE(GetUpdateRect(below, &u, FALSE));
    EXPECT_FALSE(GetUpdateRect(above, &u, FALSE));
    EXPECT_EQ(PixelAt(60, 60), 9);   // the old place keeps the old picture
    EXPECT_NE(PixelAt(110, 110), 9); // and nothing was copied to the new one
    EXPECT_TRUE(Same(Rect(above), RECT{100, 100, 140, 130}));

    // A move that redraws takes the pixels along and turns the bare screen black.
    HWND lone = Popup(300, 300, 20, 20);
    ValidateAll();
    platform::screen::FillRect(RECT{300, 300, 320, 320}, 9);
    MoveWindow(lone, 310, 300, 20, 20, TRUE);
    EXPECT_EQ(PixelAt(305, 305), 0);
    EXPECT_EQ(PixelAt(325, 305), 9);
    EXPECT_FALSE(GetUpdateRect(lone, &u, FALSE));
}

TEST_F(WindowPosTest, EnumerationToleratesWindowsDestroyedOnTheWay) {
    HWND a = Popup(0, 0, 10, 10);
    HWND b = Popup(0, 0, 10, 10);
    HWND c = Popup(0, 0, 10, 10);
    HWND kids[3] = {Child(c, 1, 0, 0, 5, 5), Child(c, 2, 0, 0, 5, 5), Child(c, 3, 0, 0, 5, 5)};
    HWND grandchild = Child(kids[1], 4, 0, 0, 2, 2);
    ASSERT_TRUE(a && b && c && grandchild);
    // Every visit destroys the window after it in the Z order.
    static std::vector<HWND> seen;
    seen.clear();
    auto destroyNext = [](HWND h, LPARAM) -> BOOL {
        seen.push_back(h);
        DestroyWindow(GetWindow(h, GW_HWNDNEXT));
        return TRUE;
    };
    EnumChildWindows(c, destroyNext, 0);
    // Visited kids[2] first (top of the Z order), which destroyed kids[1] and its
    // child; kids[0] came next.
    EXPECT_EQ(seen, (std::vector<HWND>{kids[2], kids[0]}));
    EXPECT_FALSE(IsWindow(grandchild));
    seen.clear();
    EnumWindows(destroyNext, 0);
    EXPECT_EQ(seen, (std::vector<HWND>{c, a}));
    EXPECT_TRUE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
    // A callback may end the walk.
    int visits = 0;
    EnumWindows([](HWND, LPARAM p) -> BOOL { return ++*reinterpret_cast<int*>(p) < 1; }, reinterpret_cast<LPARAM>(&visits));
    EXPECT_EQ(visits, 1);
}

TEST_F(WindowPosTest, PlacementSaysMinimisedOnlyWhileTheHostIs) {
    HWND main = CreateWindowExA(0, "Logged", "", 0x02CA0000 | WS_VISIBLE, 0, 0, 644, 484, nullptr, nullptr, nullptr,
                                nullptr);
    WINDOWPLACEMENT wp{};
    EXPECT_FALSE(GetWindowPlacement(main, &wp)); // the length must be set
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(main, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    Queue(platform::InputEvent::Kind::Minimized);
    Pump();
    ASSERT_TRUE(GetWindowPlacement(main, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    EXPECT_TRUE(IsIconic(main));
    Queue(platform::InputEvent::Kind::Restored);
    Pump();
    ASSERT_TRUE(GetWindowPlacement(main, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_TRUE(Same(wp.rcNormalPosition, RECT{0, 0, 644, 484}));
}

TEST_F(WindowPosTest, OverlappedWindowsAreCreatedWithinTheirTrackingSize) {
    Hook() = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_GETMINMAXINFO) {
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = POINT{644, 484};
            return 0;
        }
        return std::nullopt;
    };
    HWND main = CreateWindowExA(0, "Logged", "", 0x02CA0000, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                GetSystemMetrics(SM_CYSCREEN) + GetSystemMetrics(SM_CYCAPTION) + 20, nullptr, nullptr,
                                nullptr, nullptr);
    EXPECT_TRUE(Same(Rect(main), RECT{0, 0, 644, 484}));
    // Centred the way the title centres it, the main window fills the screen.
    const int y = (GetSystemMetrics(SM_CYSCREEN) + GetSystemMetrics(SM_CYCAPTION) - 484) / 2;
    EXPECT_EQ(y, 0);
}

} // namespace

namespace {

using namespace windowtesting;

TEST_F(WindowPosTest, ExtremePositionsAndSizesAreHeldInRange) {
    HWND w = Popup(0, 0, 10, 10);
    HWND child = Child(w, 1, 0, 0, 5, 5);
    ASSERT_TRUE(SetWindowPos(w, nullptr, INT_MAX, INT_MIN, INT_MAX, -5, SWP_NOZORDER));
    RECT r = Rect(w);
    EXPECT_EQ(r.left, 32767);
    EXPECT_EQ(r.top, -32768);
    EXPECT_EQ(r.right - r.left, 32767);
    EXPECT_EQ(r.bottom - r.top, 0);
    // A handler's wild answer is held in range too.
    Hook() = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(lParam)->x = INT_MIN;
        return std::nullopt;
    };
    ASSERT_TRUE(MoveWindow(child, 0, 0, 5, 5, TRUE));
    EXPECT_GE(Rect(child).left, -32768);
    HWND huge = CreateWindowExA(0, "Logged", "", WS_POPUP, INT_MIN + 1, INT_MAX, INT_MAX, INT_MAX, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(Rect(huge).left, -32768);
    RECT d{INT_MAX, INT_MIN, 1, 1};
    MapDialogRect(nullptr, &d);
    EXPECT_EQ(d.left, 32767);
}

} // namespace
