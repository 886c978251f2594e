/*
 * Checks the caption window that shows pop-up and menu pages. It covers the caption box width,
 * placement centred below the caption and painting of the caption, page and shadow strips. It also
 * covers hit codes, caption dragging that takes following windows along, following the main
 * window's moves, the first paint, resizing, painting of windows below, placement flags and
 * closing child windows. The fixture builds titles with AddPopup, which adds a template and a page
 * record of the same id. OpenPopup opens a page, pumps messages and forces a paint, so pixel
 * checks see the window drawn. PixelOf reads palette indices straight from the screen buffer.
 */
#include "pages/windows/VZCCaptionWindow.h"

#include "pages/VZCPanel.h"

#include "script/actions/VZCClosePageAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using namespace pagewindowtesting;

class VZCCaptionWindowTest : public PageWindowFixture {
protected:
    // The one-page title with a pop-up page 2: a white page of 200 x 100, centred, with
    // a caption of the given height.
    static titlekit::TitleWriter PopupTitle(int16_t captionHeight, int16_t pageType = 1) {
        titlekit::TitleWriter title = titlekit::OnePageTitle();
        // Page 2 has no shadow, no placement flags and no position, so it is centred.
        AddPopup(title, 2, 0, 0, std::nullopt, captionHeight, pageType);
        return title;
    }
    // A pop-up page of the given template (page type 1 POPUP_PAGE, 8
    // MENU_PAGE): white, 200 x 100, with the caption height and the shadow
    // width; placed at the position when one is given, else centred.
    static titlekit::TemplateDefinition& AddPopup(titlekit::TitleWriter& title, int16_t id, int16_t shadow,
                                                   int16_t placement,
                                                   std::optional<std::pair<int16_t, int16_t>> position = std::nullopt,
                                                   int16_t captionHeight = 20, int16_t pageType = 1) {
        titlekit::TemplateDefinition popup;
        popup.pageType = pageType;
        popup.templateId = id;
        // A pop-up is centred only when no position is given.
        popup.centred = position ? 0 : 1;
        popup.position = position;
        popup.pageWidth = 200;
        popup.pageHeight = 100;
        popup.captionHeight = captionHeight;
        popup.shadowWidth = shadow;
        popup.placementFlags = placement;
        titlekit::PanelDefinition panel;
        panel.width = 200;
        panel.height = 100;
        popup.panels.push_back(panel);
        // The added template is returned by reference so a caller can adjust it, as the placement
        // test does right after adding.
        titlekit::TemplateDefinition& added = title.AddTemplate(popup);
        titlekit::PageRecord page;
        page.pageType = pageType;
        page.templateId = id;
        title.SetRecord(id, titlekit::PageRecordBytes(page));
        return added;
    }
    // A title whose base page (template 1) has a second panel, 2, at (100, 50)
    // of 300 x 200, and pop-up page 10 at (300, 200) of the main window.
    static titlekit::TitleWriter HostTitle() {
        titlekit::TitleWriter title = HostPanelTitle(100, 50, 300, 200);
        AddPopup(title, 10, 0, 0, std::pair<int16_t, int16_t>{300, 200});
        return title;
    }
    // The client area of the window below its caption, on the screen.
    static RECT AreaOf(VZCWindowObject* window) {
        // The area starts GetCaptionHeight rows below the client origin and keeps the client
        // area's right and bottom edges, in screen coordinates.
        RECT client = ClientOf(window->GetHwnd());
        POINT origin{0, 0};
        ClientToScreen(window->GetHwnd(), &origin);
        const int caption = window->GetCaptionHeight();
        return RECT{origin.x, origin.y + caption, origin.x + client.right, origin.y + client.bottom};
    }
    VZCCaptionWindow* OpenPopup(int32_t pageId) {
        if (!m_Title->OpenPage(pageId, 0, 1))
            return nullptr;
        Pump();
        auto* popup = dynamic_cast<VZCCaptionWindow*>(m_Title->FindWindowByPageId(pageId));
        // A synchronous paint of the whole window, so the pixels read next are the popup's own
        // drawing.
        if (popup != nullptr && popup->GetHwnd() != nullptr) {
            InvalidateRect(popup->GetHwnd(), nullptr, FALSE);
            UpdateWindow(popup->GetHwnd());
        }
        return popup;
    }
    static RECT ClientOf(HWND hwnd) {
        RECT client{};
        GetClientRect(hwnd, &client);
        return client;
    }
    static RECT ScreenRectOf(HWND hwnd) {
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        return rect;
    }
    // The index a screen pixel shows in the shadow: the grey of three
    // quarters of its colour's luminance, no lighter than 170.
    static uint8_t Dimmed(uint8_t index) {
        PALETTEENTRY entry{};
        HDC screen = GetDC(nullptr);
        GetSystemPaletteEntries(screen, index, 1, &entry);
        ReleaseDC(nullptr, screen);
        // The luminance weights are 30, 59 and 11 percent, e.g. white gives (30 + 59 + 11) x 255 /
        // 100 = 255.
        const int luminance = (30 * entry.peRed + 59 * entry.peGreen + 11 * entry.peBlue) / 100;
        // Three quarters of 255 is 191 in integer division, capped to 170, so white dims to grey
        // 170.
        const int level = std::min(luminance * 3 / 4, 170);
        return IndexOf(static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level));
    }
    static void Pump() {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    // The screen's palette index at a client point of a window.
    static uint8_t PixelOf(HWND hwnd, int x, int y) {
        platform::screen::PresentIfDirty();
        POINT point{x, y};
        ClientToScreen(hwnd, &point);
        // The buffer has one byte per pixel and rows Stride bytes apart, e.g. with a stride of 640
        // the point (10, 2) is byte 1290.
        return platform::screen::Pixels()[point.y * platform::screen::Stride() + point.x];
    }
};

TEST_F(VZCCaptionWindowTest, TheCaptionBoxIsAtLeastTwelvePixelsWide) {
    const struct {
        int16_t height;
        int32_t box;
        int16_t pageType;
    } cases[] = {{5, 12, 1}, {20, 20, 1}, {20, 20, 8}};
    // A height of 5 gives a box of 12, the minimum, and a height of 20 gives a box of 20 for both
    // pop-up (1) and menu (8) pages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // The title is written to the program's host file and opened through m_Title directly,
        // since each pass uses a title object made anew.
        ASSERT_TRUE(PopupTitle(c.height, c.pageType).WriteFile(m_Setup->Program().HostPath("vesk2.png")));
        ASSERT_TRUE(m_Title->Open());
        ASSERT_TRUE(m_Title->OpenPage(2, 0, 1));
        auto* popup = dynamic_cast<VZCCaptionWindow*>(m_Title->FindWindowByPageId(2));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->HasCaption());
        EXPECT_EQ(popup->GetBoxWidth(), c.box);
        // GetCaptionHeight reports one less than the template's caption height, e.g. 19 for 20.
        EXPECT_EQ(popup->GetCaptionHeight(), c.height - 1);
        // Closed and opened again with the next title.
        DestroySplashWindow();
        // The title and the main window are destroyed and a new title is set up with pooled
        // strings and a user state, so the next case opens from scratch.
        delete m_Title;
        m_Title = new VZCTitle;
        SetTitle(m_Title);
        m_Title->SetPooledStrings(1);
        m_Title->SetUserState(new VZCUserState);
        if (GetMainWindow() != nullptr && IsWindow(GetMainWindow()))
            DestroyWindow(GetMainWindow());
        SetMainWindow(nullptr);
    }
}

TEST_F(VZCCaptionWindowTest, APopupOpensCentredBelowItsCaptionHoldsItsOwnerAndClosesThroughTheActions) {
    ASSERT_TRUE(Open(PopupTitle(20)));
    VZCWindowObject* base = m_Title->GetFirstWindow();

    VZCOpenPageAction open;
    open.SetPage(2, 0);
    EXPECT_TRUE(open.Perform());
    Pump();
    EXPECT_FALSE(m_Title->IsBusy());
    auto* popup = dynamic_cast<VZCCaptionWindow*>(m_Title->FindWindowByPageId(2));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetHwnd(), nullptr);
    EXPECT_EQ(m_Title->GetActiveWindow(), popup);
    EXPECT_EQ(m_Title->GetFocusWindow(), popup);
    EXPECT_EQ(popup->GetParent(), base);
    // The open pop-up keeps one hold on its owner, the base window.
    EXPECT_EQ(base->GetHolds(), 1);

    RECT rect{};
    GetWindowRect(popup->GetHwnd(), &rect);
    POINT origin{rect.left, rect.top};
    ScreenToClient(GetMainWindow(), &origin);
    // Centred across the 640-wide client area: (640 - 200) / 2 = 220.
    EXPECT_EQ(origin.x, (640 - 200) / 2);
    // Centred down the 460-high client area with the caption counted: (460 - 100 - 20) / 2 = 170.
    EXPECT_EQ(origin.y, (460 - 100 - 20) / 2);
    EXPECT_EQ(rect.right - rect.left, 200);
    // The window is 100 rows of page plus 20 of caption.
    EXPECT_EQ(rect.bottom - rect.top, 120);

    // The caption strip right of the box, the box's face, the page below.
    InvalidateRect(popup->GetHwnd(), nullptr, FALSE);
    UpdateWindow(popup->GetHwnd());
    const uint8_t caption = IndexOf(GetRValue(GetSysColor(COLOR_ACTIVECAPTION)),
                                    GetGValue(GetSysColor(COLOR_ACTIVECAPTION)),
                                    GetBValue(GetSysColor(COLOR_ACTIVECAPTION)));
    // At (100, 5) the caption right of the box shows the active caption system colour.
    EXPECT_EQ(PixelOf(popup->GetHwnd(), 100, 5), caption);
    // At (2, 2) the close box face is the grey C0 C0 C0.
    EXPECT_EQ(PixelOf(popup->GetHwnd(), 2, 2), IndexOf(0xC0, 0xC0, 0xC0));
    // Row 60 is below the 20-row caption, inside the white page.
    EXPECT_EQ(PixelOf(popup->GetHwnd(), 100, 60), IndexOf(255, 255, 255));

    // Hit codes: the box closes, the rest of the caption drags, below is client.
    const struct {
        int x, y;
        LRESULT code;
    } hits[] = {{5, 5, 3}, {100, 5, 2}, {100, 19, 2}, {100, 20, 1}};
    // The codes are the Win32 hit values HTSYSMENU 3, HTCAPTION 2 and HTCLIENT 1: x 5 is within
    // the box, and rows 0 to 19 are caption.
    for (const auto& h : hits) {
        SCOPED_TRACE(h.x * 1000 + h.y);
        // HitTestFrame takes a screen point, so each offset is added to the window's top-left.
        EXPECT_EQ(popup->HitTestFrame(VZCPoint(static_cast<int16_t>(rect.left + h.x),
                                               static_cast<int16_t>(rect.top + h.y))),
                  h.code);
    }

    HWND hwnd = popup->GetHwnd();
    VZCClosePageAction close;
    close.SetPage(2);
    // Closing the page destroys its native window, releases its hold on the base window, and hands
    // the active and focus roles back to the base window.
    EXPECT_TRUE(close.Perform());
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(base->GetHolds(), 0);
    EXPECT_EQ(m_Title->GetActiveWindow(), base);
    EXPECT_EQ(m_Title->GetFocusWindow(), base);
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(VZCCaptionWindowTest, TheShadowStripsDimWhatLiesBeneathAndCloseTheWindowWhenClicked) {
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    AddPopup(title, 2, 6, 0);
    ASSERT_TRUE(Open(title));
    const uint8_t beneath = MainPixel(320, 230);
    VZCCaptionWindow* popup = OpenPopup(2);
    ASSERT_NE(popup, nullptr);
    HWND hwnd = popup->GetHwnd();
    const RECT client = ClientOf(hwnd);
    // A shadow of 6 widens the client area to 200 + 6 and heightens it to 100 + 20 + 6.
    EXPECT_EQ(client.right, 206);
    EXPECT_EQ(client.bottom, 126);

    // The shadow table maps a palette index to its dimmed index, and it must agree with Dimmed for
    // the colour beneath.
    ASSERT_NE(m_Title->GetShadowTable(), nullptr);
    EXPECT_EQ(m_Title->GetShadowTable()[beneath], Dimmed(beneath));
    // If dimming changed nothing, the strip checks below could not tell shadow from the page
    // beneath.
    EXPECT_NE(Dimmed(beneath), beneath);
    const struct {
        int x, y;
        bool shadow;
    } pixels[] = {
        {client.right - 1, 60, true},                   // the right strip
        {client.right - 6, client.bottom - 1, true},    // their corner
        {0, client.bottom - 1, true},                   // the bottom strip
        {100, client.bottom - 6, true},
        {100, client.bottom - 8, false},                // the page
        {client.right - 7, 60, false},
    };
    // With a 206 x 126 client area, the right strip is x 200 to 205 and the bottom strip is rows
    // 120 to 125. So (199, 60) and (100, 118) are page and (100, 120) is shadow.
    for (const auto& p : pixels) {
        SCOPED_TRACE(p.x * 1000 + p.y);
        EXPECT_EQ(PixelOf(hwnd, p.x, p.y), p.shadow ? Dimmed(beneath) : IndexOf(255, 255, 255));
    }

    // A click on a strip closes the window; one that may not close takes it
    // as a click on its page.
    const RECT rect = ScreenRectOf(hwnd);
    const struct {
        int x, y;
        int16_t keep;
        LRESULT code;
    } hits[] = {{205, 60, 0, 3}, {200, 60, 0, 3}, {199, 60, 0, 1}, {100, 125, 0, 3},
                {100, 119, 0, 1}, {205, 60, 1, 1}, {100, 125, 1, 1}, {205, 5, 1, 2}};
    // With keep 0, the strips give the close code 3. With keep 1 they give 1, as the page does,
    // and beside the caption, at (205, 5), the strip gives 2, as the caption does.
    for (const auto& h : hits) {
        SCOPED_TRACE(h.x * 1000 + h.y * 10 + h.keep);
        // Each case sets its own keep value, since HitTestFrame reads it on every call.
        popup->SetKeepOnClose(h.keep);
        EXPECT_EQ(popup->HitTestFrame(VZCPoint(static_cast<int16_t>(rect.left + h.x),
                                               static_cast<int16_t>(rect.top + h.y))),
                  h.code);
    }
    // Keep goes back to 0, as the window had on opening.
    popup->SetKeepOnClose(0);
}

TEST_F(VZCCaptionWindowTest, AStripThatLeavesTheMainWindowIsAPlainShadow) {
    // At x 436 the window's 206 pixels reach 2 past the main window's 640.
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    AddPopup(title, 2, 6, 0, std::make_pair<int16_t, int16_t>(436, 100));
    ASSERT_TRUE(Open(title));
    const uint8_t beneath = MainPixel(320, 230);
    VZCCaptionWindow* popup = OpenPopup(2);
    ASSERT_NE(popup, nullptr);
    HWND hwnd = popup->GetHwnd();
    const RECT client = ClientOf(hwnd);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    ScreenToClient(GetMainWindow(), &origin);
    // The window opened where its position put it rather than being moved back inside the main
    // window.
    ASSERT_EQ(origin.x, 436);

    // Beyond the main window there is nothing of the title to dim, and the strip shows the button
    // shadow system colour instead.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const uint8_t plain = IndexOf(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow));
    ASSERT_NE(plain, Dimmed(beneath));
    // x 202 lies at main-window x 638, still inside, yet it is plain, so the whole right strip is
    // drawn plain once it leaves the main window.
    EXPECT_EQ(PixelOf(hwnd, client.right - 4, 60), plain);
    // The top of the right strip is plain as well.
    EXPECT_EQ(PixelOf(hwnd, client.right - 6, 2), plain);
    // The bottom strip lies within the main window.
    EXPECT_EQ(PixelOf(hwnd, 100, client.bottom - 2), Dimmed(beneath));
}

TEST_F(VZCCaptionWindowTest, DraggingByTheCaptionTakesTheOwnedWindowsThatFollowAlong) {
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    AddPopup(title, 2, 4, 0, std::make_pair<int16_t, int16_t>(100, 100));
    // Placement flag 0x1000 makes this window follow its owner as the owner moves.
    AddPopup(title, 3, 4, 0x1000, std::make_pair<int16_t, int16_t>(150, 150)); // follows its owner
    AddPopup(title, 4, 4, 0, std::make_pair<int16_t, int16_t>(200, 200));      // stays
    ASSERT_TRUE(Open(title));
    VZCCaptionWindow* owner = OpenPopup(2);
    ASSERT_NE(owner, nullptr);
    VZCCaptionWindow* follower = OpenPopup(3);
    ASSERT_NE(follower, nullptr);
    // The owner is made active again, since the follower became active on opening, so the third
    // pop-up opens under the owner too.
    m_Title->SetActiveWindow(owner);
    VZCCaptionWindow* stayer = OpenPopup(4);
    ASSERT_NE(stayer, nullptr);
    ASSERT_EQ(follower->GetParent(), owner);
    ASSERT_EQ(stayer->GetParent(), owner);
    // A click on the owner's caption would close owned windows that may close.
    follower->SetKeepOnClose(1);
    stayer->SetKeepOnClose(1);
    m_Title->SetFocusWindow(owner);
    const RECT ownerBefore = ScreenRectOf(owner->GetHwnd());
    const RECT followerBefore = ScreenRectOf(follower->GetHwnd());
    const RECT stayerBefore = ScreenRectOf(stayer->GetHwnd());

    // Pressed on the caption, moved, let go 30 right and 20 down.
    HWND hwnd = owner->GetHwnd();
    // (100, 5) is in the caption, right of the box, so the press drags.
    POINT start{100, 5};
    ClientToScreen(hwnd, &start);
    ASSERT_EQ(owner->HitTestFrame(VZCPoint(static_cast<int16_t>(start.x), static_cast<int16_t>(start.y))), 2);
    // Move and release are posted before the press is sent, so they wait in the queue for the drag
    // that the caption press starts. A release at client (130, 25) after a press at (100, 5) gives
    // the 30 right and 20 down.
    PostMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(115, 15));
    PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(130, 25));
    SendMessageA(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(start.x, start.y));
    Pump();

    const RECT ownerAfter = ScreenRectOf(owner->GetHwnd());
    const RECT followerAfter = ScreenRectOf(follower->GetHwnd());
    const RECT stayerAfter = ScreenRectOf(stayer->GetHwnd());
    EXPECT_EQ(ownerAfter.left - ownerBefore.left, 30);
    EXPECT_EQ(ownerAfter.top - ownerBefore.top, 20);
    EXPECT_EQ(followerAfter.left - followerBefore.left, 30);
    EXPECT_EQ(followerAfter.top - followerBefore.top, 20);
    EXPECT_EQ(stayerAfter.left, stayerBefore.left);
    EXPECT_EQ(stayerAfter.top, stayerBefore.top);
    // After the drag, keyboard focus is on the owner's window.
    EXPECT_EQ(GetFocus(), owner->GetHwnd());

    // A second move follows from where the owner is now, not from where it opened.
    SetWindowPos(hwnd, nullptr, ownerAfter.left - 10, ownerAfter.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The owner is moved 10 back to the left, so the follower stands 30 - 10 = 20 right of where
    // it opened.
    EXPECT_EQ(ScreenRectOf(follower->GetHwnd()).left - followerBefore.left, 20);
}

TEST_F(VZCCaptionWindowTest, OnlyAWindowThatKeepsItsPlaceFollowsTheMainWindow) {
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    // Placement flag 0x2000 keeps the window's place relative to the main window; page 3 has no
    // flags.
    AddPopup(title, 2, 4, 0x2000, std::make_pair<int16_t, int16_t>(100, 100));
    AddPopup(title, 3, 4, 0, std::make_pair<int16_t, int16_t>(300, 100));
    ASSERT_TRUE(Open(title));
    VZCWindowObject* base = m_Title->GetFirstWindow();
    VZCCaptionWindow* keeper = OpenPopup(2);
    ASSERT_NE(keeper, nullptr);
    m_Title->SetActiveWindow(base);
    VZCCaptionWindow* other = OpenPopup(3);
    ASSERT_NE(other, nullptr);
    const RECT keeperBefore = ScreenRectOf(keeper->GetHwnd());
    const RECT otherBefore = ScreenRectOf(other->GetHwnd());

    const RECT main = ScreenRectOf(GetMainWindow());
    // The main window moves 16 left and 8 up with its size unchanged.
    MoveWindow(GetMainWindow(), main.left - 16, main.top - 8, main.right - main.left, main.bottom - main.top, TRUE);
    ASSERT_EQ(ScreenRectOf(GetMainWindow()).left, main.left - 16);
    EXPECT_EQ(ScreenRectOf(keeper->GetHwnd()).left, keeperBefore.left - 16);
    EXPECT_EQ(ScreenRectOf(keeper->GetHwnd()).top, keeperBefore.top - 8);
    // A window without 0x2000 stays where it was on the screen.
    EXPECT_EQ(ScreenRectOf(other->GetHwnd()).left, otherBefore.left);
    EXPECT_EQ(ScreenRectOf(other->GetHwnd()).top, otherBefore.top);

    // Back again: the same place relative to the main window as at the start.
    MoveWindow(GetMainWindow(), main.left, main.top, main.right - main.left, main.bottom - main.top, TRUE);
    // Moving the main window back returns the keeper to its first screen place.
    EXPECT_EQ(ScreenRectOf(keeper->GetHwnd()).left, keeperBefore.left);
    EXPECT_EQ(ScreenRectOf(keeper->GetHwnd()).top, keeperBefore.top);
}

TEST_F(VZCCaptionWindowTest, ThePopupsFirstPaintCarriesOutItsWaitingRefresh) {
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    AddPopup(title, 2, 4, 0);
    ASSERT_TRUE(Open(title));
    Pump();
    m_Title->BeginBusy(); // as the opening action does
    // Opening while busy leaves the pop-up with a repaint pending and the title still busy.
    ASSERT_TRUE(m_Title->OpenPage(2, 0, 1));
    auto* popup = dynamic_cast<VZCCaptionWindow*>(m_Title->FindWindowByPageId(2));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsRepaintPending());
    EXPECT_TRUE(m_Title->IsBusy());
    InvalidateRect(popup->GetHwnd(), nullptr, FALSE);
    UpdateWindow(popup->GetHwnd());
    // The first paint carries out the waiting refresh: the flag clears and the busy state ends.
    EXPECT_FALSE(popup->IsRepaintPending());
    EXPECT_FALSE(m_Title->IsBusy());
    MSG msg{};
    // No WM_USER + 1 refresh is left queued for the main window afterwards.
    EXPECT_FALSE(PeekMessageA(&msg, GetMainWindow(), WM_USER + 1, WM_USER + 1, PM_NOREMOVE));
}

TEST_F(VZCCaptionWindowTest, WindowsBelowArePaintedAndWindowsResizeFromTheirCorner) {
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    AddPopup(title, 2, 4, 0, std::make_pair<int16_t, int16_t>(100, 100));
    ASSERT_TRUE(Open(title));
    VZCCaptionWindow* popup = OpenPopup(2);
    ASSERT_NE(popup, nullptr);
    HWND hwnd = popup->GetHwnd();
    const RECT before = ScreenRectOf(hwnd);

    // A change of 0 in width and -30 in height keeps the top-left corner where it was and shrinks
    // only the bottom edge.
    EXPECT_TRUE(VZCCaptionWindow::ResizeWindowBy(hwnd, 0, -30, 1));
    RECT after = ScreenRectOf(hwnd);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top - 30);
    const struct {
        int dw, dh;
    } refused[] = {{0, -(after.bottom - after.top)}, {-(after.right - after.left) - 5, 0}};
    // One case would make the height zero and the other would make the width -5. Both are refused
    // and the window keeps its size.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.dw * 1000 + r.dh);
        EXPECT_FALSE(VZCCaptionWindow::ResizeWindowBy(hwnd, r.dw, r.dh, 1));
        const RECT unchanged = ScreenRectOf(hwnd);
        EXPECT_EQ(unchanged.right, after.right);
        EXPECT_EQ(unchanged.bottom, after.bottom);
    }

    // The main window below is painted when the rectangle meets it, its edge included.
    const RECT main = ScreenRectOf(GetMainWindow());
    // A rectangle starting on the main window's right edge counts as meeting it, while one
    // starting a pixel further right does not.
    const struct {
        VZCRect rect;
        bool painted;
    } cases[] = {
        {VZCRect(static_cast<int16_t>(main.right), 0, static_cast<int16_t>(main.right + 10), 10), true},
        {VZCRect(static_cast<int16_t>(main.right + 1), 0, static_cast<int16_t>(main.right + 10), 10), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.painted);
        // The main window is invalidated first, so an empty update region afterwards shows that
        // UpdateWindowsBelow painted it.
        InvalidateRect(GetMainWindow(), nullptr, FALSE);
        VZCCaptionWindow::UpdateWindowsBelow(hwnd, c.rect);
        EXPECT_EQ(GetUpdateRect(GetMainWindow(), nullptr, FALSE) == 0, c.painted);
        // The main window is validated between cases, so the next case starts from nothing
        // painted.
        ValidateRect(GetMainWindow(), nullptr);
    }
}

TEST_F(VZCCaptionWindowTest, TheMainWindowRepaintsAroundAPopupAboveIt) {
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    AddPopup(title, 2, 0, 0);
    ASSERT_TRUE(Open(title));
    const uint8_t beneath = MainPixel(10, 10);
    VZCCaptionWindow* popup = OpenPopup(2);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(PixelOf(popup->GetHwnd(), 100, 60), IndexOf(255, 255, 255));

    // Repainting the whole main window must not draw over the pop-up above it or change the main
    // window's own pixels.
    InvalidateRect(GetMainWindow(), nullptr, FALSE);
    UpdateWindow(GetMainWindow());
    EXPECT_EQ(PixelOf(popup->GetHwnd(), 100, 60), IndexOf(255, 255, 255));
    EXPECT_EQ(MainPixel(10, 10), beneath);
    // The panel's own pass over the main window keeps off the pop-up as well.
    VZCPanel* panel = m_Title->GetFirstWindow()->FindPanel(1);
    ASSERT_NE(panel, nullptr);
    // The panel is rendered directly, outside a paint message, and must still keep off the pop-up.
    panel->Render(nullptr, nullptr, 1);
    EXPECT_EQ(PixelOf(popup->GetHwnd(), 100, 60), IndexOf(255, 255, 255));
    EXPECT_EQ(MainPixel(10, 10), beneath);
}

// Where a pop-up goes by its placement flags: into the client area of the
// first window, of its parent, or of a window showing its host template, and
// with 0x100 into the host panel there; centred in it, below its caption.
TEST_F(VZCCaptionWindowTest, ThePlacementFlagsChooseTheAreaAPopupIsCentredIn) {
    // The area a pop-up is expected in is the base window's area (First), the parent pop-up's
    // area, or panel 2 within the base window (HostPanel).
    enum class Area { First, Parent, HostPanel };
    const struct {
        const char* why;
        int16_t flags;
        std::optional<std::pair<int16_t, int16_t>> host;
        Area area;
    } cases[] = {
        {"no flag: the first window", 0x0, std::nullopt, Area::First},
        {"0x2: the parent", 0x2, std::nullopt, Area::Parent},
        {"0x1: the window of the host template", 0x1, std::pair<int16_t, int16_t>{10, 0}, Area::Parent},
        {"0x1 without such a window: the parent", 0x1, std::pair<int16_t, int16_t>{99, 0}, Area::Parent},
        {"0x3: the window of the host template before the parent", 0x3, std::pair<int16_t, int16_t>{1, 0}, Area::First},
        {"0x101: the host panel of the host template's window", 0x101, std::pair<int16_t, int16_t>{1, 2},
         Area::HostPanel},
    };
    titlekit::TitleWriter title = HostTitle();
    // Each case gets its own template and page, from 11 upward, and the second loop counts ids the
    // same way.
    int16_t id = 11;
    for (const auto& c : cases) {
        // Each template is changed right after it is added: the host, the page size and the panel
        // size, 60 x 30.
        titlekit::TemplateDefinition& popup = AddPopup(title, id++, 0, c.flags);
        // The host pair names a template and a panel: {10, 0} is the parent pop-up's template, {1,
        // 2} is panel 2 of template 1, and template 99 does not exist.
        popup.host = c.host;
        popup.pageWidth = 60;
        popup.pageHeight = 30;
        popup.panels[0].width = 60;
        popup.panels[0].height = 30;
    }
    ASSERT_TRUE(Open(title));
    VZCWindowObject* base = m_Title->GetFirstWindow();
    id = 11;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case opens pop-up 10 anew as the parent and the tested pop-up over it.
        VZCCaptionWindow* parent = OpenPopup(10);
        ASSERT_NE(parent, nullptr);
        VZCCaptionWindow* popup = OpenPopup(id);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetParent(), parent);
        RECT area = AreaOf(c.area == Area::Parent ? parent : base);
        // For the host panel, the area is the base window's area shifted to panel 2, from (100,
        // 50) to (400, 250).
        if (c.area == Area::HostPanel)
            area = RECT{area.left + 100, area.top + 50, area.left + 400, area.top + 250};
        const RECT rect = ScreenRectOf(popup->GetHwnd());
        // The pop-up is centred across the area, e.g. 300 wide for the host panel gives an offset
        // of (300 - 60) / 2 = 120.
        EXPECT_EQ(rect.left, area.left + (area.right - area.left - 60) / 2);
        // The caption's 20 rows are counted in the height, e.g. 200 high for the host panel gives
        // (200 - 30 - 20) / 2 = 75.
        EXPECT_EQ(rect.top, area.top + (area.bottom - area.top - 30 - 20) / 2);
        // The parent takes the pop-up along when it goes.
        m_Title->GetWindowList().Remove(parent);
        EXPECT_EQ(m_Title->GetWindowCount(), 1);
        ++id;
    }
}

// A pop-up that closes closes the pop-ups over it and the windows its first
// panel holds, a child page among them; its owner is left as it was.
TEST_F(VZCCaptionWindowTest, APopupThatClosesTakesItsChildWindowsAlong) {
    titlekit::TitleWriter title = HostTitle();
    AddPopup(title, 11, 0, 0);
    // Page 20 is a child page (type 5) of 20 x 10.
    AddSizedPage(title, 20, 5, 20, 10); // CHILD_PAGE
    ASSERT_TRUE(Open(title));
    VZCWindowObject* base = m_Title->GetFirstWindow();

    VZCCaptionWindow* parent = OpenPopup(10);
    ASSERT_NE(parent, nullptr);
    // The child page opens while pop-up 10 is active, which makes it that pop-up's child.
    ASSERT_TRUE(m_Title->OpenPage(20, 0, 1));
    Pump();
    VZCWindowObject* childPage = m_Title->FindWindowByPageId(20);
    VZCCaptionWindow* over = OpenPopup(11);
    ASSERT_NE(childPage, nullptr);
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(parent->HasChild(childPage));
    ASSERT_TRUE(parent->HasChild(over));
    // The parent holds only one hold although it has two children.
    EXPECT_EQ(parent->GetHolds(), 1);
    const HWND windows[] = {parent->GetHwnd(), childPage->GetHwnd(), over->GetHwnd()};

    // Removing the parent closes all three native windows, its own and those of both windows over
    // it.
    m_Title->GetWindowList().Remove(parent);
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    for (HWND hwnd : windows)
        EXPECT_FALSE(IsWindow(hwnd));
    // The parent's hold on the base window is released as it closes.
    EXPECT_EQ(base->GetHolds(), 0);
    EXPECT_EQ(m_Title->GetActiveWindow(), base);
    EXPECT_TRUE(m_Boxes.empty());
}

} // namespace
