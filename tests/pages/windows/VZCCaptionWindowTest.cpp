#include "pages/windows/VZCCaptionWindow.h"

#include "script/actions/VZCClosePageAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace pagewindowtesting;

class VZCCaptionWindowTest : public PageWindowFixture {
protected:
    // The demo with a pop-up page 2: a white page of 200 x 100, centred, with
    // a caption of the given height.
    static titlekit::TitleWriter PopupTitle(int16_t captionHeight, int16_t pageType = 1) {
        titlekit::TitleWriter title = titlekit::DemoTitle();
        titlekit::TemplateDefinition popup;
        popup.pageType = pageType; // 1 POPUP_PAGE, 8 MENU_PAGE
        popup.templateId = 2;
        popup.centred = 1;
        popup.pageWidth = 200;
        popup.pageHeight = 100;
        popup.captionHeight = captionHeight;
        titlekit::PanelDefinition panel;
        panel.width = 200;
        panel.height = 100;
        popup.panels.push_back(panel);
        title.AddTemplate(popup);
        titlekit::PageRecord page;
        page.pageType = pageType;
        page.templateId = 2;
        title.SetRecord(2, titlekit::PageRecordBytes(page));
        return title;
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
        return platform::screen::Pixels()[point.y * platform::screen::Stride() + point.x];
    }
};

TEST_F(VZCCaptionWindowTest, TheCaptionBoxIsAtLeastTwelvePixelsWide) {
    const struct {
        int16_t height;
        int32_t box;
        int16_t pageType;
    } cases[] = {{5, 12, 1}, {20, 20, 1}, {20, 20, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        ASSERT_TRUE(PopupTitle(c.height, c.pageType).WriteFile(m_Setup->Program().HostPath("vesk2.png")));
        ASSERT_TRUE(m_Title->Open());
        ASSERT_TRUE(m_Title->OpenPage(2, 0, 1));
        auto* popup = dynamic_cast<VZCCaptionWindow*>(m_Title->FindWindowByPageId(2));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->HasCaption());
        EXPECT_EQ(popup->GetBoxWidth(), c.box);
        EXPECT_EQ(popup->GetCaptionHeight(), c.height - 1);
        // Closed and opened again with the next title.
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
    EXPECT_EQ(base->GetHolds(), 1);

    RECT rect{};
    GetWindowRect(popup->GetHwnd(), &rect);
    POINT origin{rect.left, rect.top};
    ScreenToClient(GetMainWindow(), &origin);
    EXPECT_EQ(origin.x, (640 - 200) / 2);
    EXPECT_EQ(origin.y, (460 - 100 - 20) / 2);
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(rect.bottom - rect.top, 120);

    // The caption strip right of the box, the box's face, the page below.
    InvalidateRect(popup->GetHwnd(), nullptr, FALSE);
    UpdateWindow(popup->GetHwnd());
    const uint8_t caption = IndexOf(GetRValue(GetSysColor(COLOR_ACTIVECAPTION)),
                                    GetGValue(GetSysColor(COLOR_ACTIVECAPTION)),
                                    GetBValue(GetSysColor(COLOR_ACTIVECAPTION)));
    EXPECT_EQ(PixelOf(popup->GetHwnd(), 100, 5), caption);
    EXPECT_EQ(PixelOf(popup->GetHwnd(), 2, 2), IndexOf(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(PixelOf(popup->GetHwnd(), 100, 60), IndexOf(255, 255, 255));

    // Hit codes: the box closes, the rest of the caption drags, below is client.
    const struct {
        int x, y;
        LRESULT code;
    } hits[] = {{5, 5, 3}, {100, 5, 2}, {100, 19, 2}, {100, 20, 1}};
    for (const auto& h : hits) {
        SCOPED_TRACE(h.x * 1000 + h.y);
        EXPECT_EQ(popup->HitTestFrame(VZCPoint(static_cast<int16_t>(rect.left + h.x),
                                               static_cast<int16_t>(rect.top + h.y))),
                  h.code);
    }

    HWND hwnd = popup->GetHwnd();
    VZCClosePageAction close;
    close.SetPage(2);
    EXPECT_TRUE(close.Perform());
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(base->GetHolds(), 0);
    EXPECT_EQ(m_Title->GetActiveWindow(), base);
    EXPECT_EQ(m_Title->GetFocusWindow(), base);
    EXPECT_TRUE(m_Boxes.empty());
}

} // namespace
