/*
 * Checks how a caption window gets a new native window in the same screen rectangle when it moves
 * under another parent. This happens when its parent window closes, when it was set aside before
 * the next caption window opens, and when another window changes its page. The fixture opens
 * PopupsTitle before each test. OpenPopup opens a page and pumps messages before looking the
 * window up. List marks a window as listed and appends it to the title's open list, and
 * ExpectReplaced checks the new window against the old handle, rectangle and owner.
 */
#include "pages/VZCPage.h"
#include "pages/windows/VZCCaptionWindow.h"
#include "script/actions/VZCChangePageAction.h"
#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace pagewindowtesting;

// The one-page title (page 1) with a second base page (page 4) and two pop-up pages:
// page 2 (200 x 100) and page 3 (100 x 50), each centred.
titlekit::TitleWriter PopupsTitle() {
    // Page 1 is the base page that opens in the main window.
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    for (int16_t id : {2, 3}) {
        titlekit::TemplateDefinition popup;
        // Page type 1 makes both added templates pop-up pages.
        popup.pageType = 1; // POPUP_PAGE
        popup.templateId = id;
        popup.centred = 1;
        // Page 2 is 200 x 100 and page 3 is 100 x 50.
        popup.pageWidth = static_cast<int16_t>(id == 2 ? 200 : 100);
        popup.pageHeight = static_cast<int16_t>(id == 2 ? 100 : 50);
        titlekit::PanelDefinition panel;
        // The single panel has the page's size, so it fills the page.
        panel.width = popup.pageWidth;
        panel.height = popup.pageHeight;
        popup.panels.push_back(panel);
        title.AddTemplate(popup);
        titlekit::PageRecord page;
        page.pageType = 1;
        page.templateId = id;
        // Each page record uses the template with its own id, so page ids and template ids
        // coincide here.
        title.SetRecord(id, titlekit::PageRecordBytes(page));
    }
    titlekit::PageRecord other;
    // Page 4 uses template 1 like page 1, so a change to it keeps a base page in the base window.
    other.templateId = 1;
    other.name = title.AddString("Other");
    titlekit::PanelStream panel;
    other.panels.push_back({2, titlekit::PanelStreamBytes(panel)});
    title.SetRecord(4, titlekit::PageRecordBytes(other));
    return title;
}

class VZCCaptionWindowReplaceTest : public PageWindowFixture {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        // Every test starts with the title open and its base window found.
        ASSERT_TRUE(Open(PopupsTitle()));
        m_Base = m_Title->GetFirstWindow();
        ASSERT_NE(m_Base, nullptr);
    }
    VZCCaptionWindow* OpenPopup(int32_t pageId) {
        if (!m_Title->OpenPage(pageId, 0, 1))
            return nullptr;
        // Messages posted while the page opens run before the lookup; the cast gives null if the
        // page's window is not a caption window.
        Pump();
        return dynamic_cast<VZCCaptionWindow*>(m_Title->FindWindowByPageId(pageId));
    }
    // The window's rectangle on the screen.
    static RECT RectOf(HWND hwnd) {
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        return rect;
    }
    // For a top-level window, GWL_HWNDPARENT reads its owner window.
    static HWND OwnerOf(HWND hwnd) { return reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, GWL_HWNDPARENT)); }
    // Puts the window in the title's list of open page windows.
    void List(VZCWindowObject* window) {
        // Two steps are taken, the flag on the window and its entry in the open list, and the
        // tests below need both.
        window->SetListed(1);
        m_Title->GetOpenList().Append(window);
    }
    // The window has a new window over the old one's place, shown, owned by
    // the owner's window; the old window is gone.
    static void ExpectReplaced(VZCWindowObject* window, HWND old, const RECT& rect, HWND owner) {
        HWND now = window->GetHwnd();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, old);
        // The old handle was destroyed rather than reused.
        EXPECT_FALSE(IsWindow(old));
        EXPECT_TRUE(IsWindowVisible(now));
        EXPECT_EQ(OwnerOf(now), owner);
        const RECT at = RectOf(now);
        EXPECT_EQ(at.left, rect.left);
        EXPECT_EQ(at.top, rect.top);
        EXPECT_EQ(at.right, rect.right);
        EXPECT_EQ(at.bottom, rect.bottom);
    }

    VZCWindowObject* m_Base = nullptr;
};

TEST_F(VZCCaptionWindowReplaceTest, AListedWindowFollowsToTheParentOfTheWindowThatCloses) {
    VZCCaptionWindow* first = OpenPopup(2);
    ASSERT_NE(first, nullptr);
    VZCCaptionWindow* second = OpenPopup(3);
    ASSERT_NE(second, nullptr);
    // The second pop-up opened while the first was the active window, so the second became the
    // first's child.
    ASSERT_EQ(second->GetParent(), first);
    List(second);
    // The first window's one hold comes from the second window over it.
    EXPECT_EQ(first->GetHolds(), 1);
    const HWND old = second->GetHwnd();
    const RECT rect = RectOf(old);

    // Removing the first window from the window list closes it, and the listed second window
    // survives.
    EXPECT_TRUE(m_Title->GetWindowList().Remove(first));
    Pump();
    ASSERT_TRUE(m_Title->HasWindow(second));
    EXPECT_EQ(second->GetParent(), m_Base);
    EXPECT_TRUE(m_Base->HasChild(second));
    // The owner is the main window because the base window's handle is the main window.
    ExpectReplaced(second, old, rect, GetMainWindow());
    // It follows the base window from where that is now.
    EXPECT_EQ(second->Rect(), GetMainClientScreenRect());
    // The hold the second window kept on the first is the base window's now.
    EXPECT_EQ(m_Base->GetHolds(), 1);
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(VZCCaptionWindowReplaceTest, AWindowSetAsideComesUnderTheNextCaptionWindow) {
    VZCCaptionWindow* first = OpenPopup(2);
    ASSERT_NE(first, nullptr);
    const HWND old = first->GetHwnd();
    const RECT rect = RectOf(old);
    // The window is set aside by hand: it is taken from the base window's children and put in the
    // closed list, and the base window is made active.
    m_Base->RemoveChild(first);
    m_Title->GetClosedWindowList().Append(first);
    m_Title->SetActiveWindow(m_Base);

    VZCCaptionWindow* second = OpenPopup(3);
    ASSERT_NE(second, nullptr);
    // Opening the next caption window empties the closed list and adopts the window set aside.
    EXPECT_TRUE(m_Title->GetClosedWindowList().IsEmpty());
    EXPECT_EQ(first->GetParent(), second);
    EXPECT_TRUE(second->HasChild(first));
    // The new owner is the second pop-up's own handle, not the main window.
    ExpectReplaced(first, old, rect, second->GetHwnd());
}

TEST_F(VZCCaptionWindowReplaceTest, ListedWindowsFollowAPageChangeOfAnotherWindow) {
    VZCCaptionWindow* popup = OpenPopup(2);
    ASSERT_NE(popup, nullptr);
    List(popup);
    // Not among the base window's children, which close when its panels go.
    m_Base->RemoveChild(popup);
    const HWND old = popup->GetHwnd();
    const RECT rect = RectOf(old);

    VZCChangePageAction change;
    change.SetTypeId(ActionIds::CHANGEPAGE);
    change.SetPage(4, 0);
    // The base window is made the focus window before the change is performed, and the test
    // expects its page to become 4.
    m_Title->SetFocusWindow(m_Base);
    EXPECT_TRUE(change.Perform());
    Pump();
    EXPECT_EQ(m_Base->GetPageId(), 4);
    ASSERT_TRUE(m_Title->HasWindow(popup));
    EXPECT_EQ(popup->GetParent(), m_Base);
    EXPECT_TRUE(m_Base->HasChild(popup));
    ExpectReplaced(popup, old, rect, GetMainWindow());
    // Both the busy state and the page change state end once the change and its messages are done.
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_FALSE(m_Title->IsPageChanging());
}

TEST_F(VZCCaptionWindowReplaceTest, NoWindowNothingToReplace) {
    VZCCaptionWindow window;
    // A default-constructed window has no native window, so there is nothing to replace and the
    // call reports false.
    EXPECT_FALSE(window.ReplaceWindow(m_Base));
}

} // namespace
