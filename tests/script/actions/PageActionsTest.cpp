/*
 * Tests page actions on a two-page title through the page-window fixture: OPENPAGE and CLOSEPAGE
 * of a child page, checked by window count, parent and child links and painted pixels, then the
 * non-tile open, pages that are not there, and the parameter block as read, described, cloned and
 * cut. SetUp opens the title anew for each test, so each one starts with the base window alone.
 */
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCErrorList.h"
#include "foundation/VZCString.h"
#include "pages/KeywordRegistry.h"
#include "pages/windows/VZCBasePageWnd.h"
#include "pages/windows/VZCChildPageWnd.h"
#include "script/VZCActionList.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCClosePageAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pagewindowtesting;

// The one-page title's base page (page 1) and a child page (page 2, template 2: a
// white page of 200 x 100 at the template position (30, 40)).
titlekit::TitleWriter TwoPageTitle() {
    // Builds on the one-page title, so page 1 stays its base page and page 2 is added as a record
    // naming template 2.
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    titlekit::TemplateDefinition child;
    child.pageType = 5; // CHILD_PAGE
    child.templateId = 2;
    child.position = std::pair<int16_t, int16_t>{30, 40};
    child.pageWidth = 200;
    child.pageHeight = 100;
    titlekit::PanelDefinition panel;
    panel.panelId = 1;
    panel.color = {255, 255, 255};
    panel.width = 200;
    panel.height = 100;
    child.panels.push_back(panel);
    title.AddTemplate(child);
    titlekit::PageRecord page;
    page.templateId = 2;
    page.name = title.AddString("Child");
    // The record goes under page id 2, the id the open and close actions below name.
    title.SetRecord(2, titlekit::PageRecordBytes(page));
    return title;
}

class PageActionsTest : public PageWindowFixture {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        ASSERT_TRUE(Open(TwoPageTitle()));
    }
};

TEST_F(PageActionsTest, OpenPageShowsAChildPageOnceAndClosePageTakesItAway) {
    VZCWindowObject* base = m_Title->GetFirstWindow();
    const uint8_t blue = IndexOf(0, 64, 128);
    const uint8_t white = IndexOf(255, 255, 255);
    // Before the child opens, (35, 45) shows the base page's colour; once it opens, the same point
    // lies inside the child's area.
    EXPECT_EQ(MainPixel(35, 45), blue);

    RunActions({titlekit::OpenPageAction(2)});
    EXPECT_FALSE(m_Title->IsBusy());
    ASSERT_EQ(m_Title->GetWindowCount(), 2);
    auto* child = dynamic_cast<VZCChildPageWnd*>(m_Title->FindWindowByPageId(2));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), base);
    EXPECT_TRUE(base->HasChild(child));
    EXPECT_EQ(::GetParent(child->GetHwnd()), GetMainWindow());
    ASSERT_NE(child->FindPanel(1), nullptr);
    EXPECT_EQ(child->FindPanel(1)->OwnerWindow(), child);
    UpdateWindow(child->GetHwnd());
    // The child covers columns 30 to 229 and rows 40 to 139, since 30 + 200 = 230 and 40 + 100 =
    // 140, so (30, 40) and (228, 138) lie inside it and (29, 40) and (231, 141) outside, where the
    // base still shows.
    EXPECT_EQ(MainPixel(30, 40), white);
    EXPECT_EQ(MainPixel(228, 138), white);
    EXPECT_EQ(MainPixel(29, 40), blue);
    EXPECT_EQ(MainPixel(231, 141), blue);

    // Already open: nothing new.
    RunActions({titlekit::OpenPageAction(2)});
    EXPECT_EQ(m_Title->GetWindowCount(), 2);

    // The first window stays; then the child page goes and the base is active.
    RunActions({titlekit::ClosePageAction(1)});
    EXPECT_EQ(m_Title->GetWindowCount(), 2);
    RunActions({titlekit::ClosePageAction(2)});
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    EXPECT_EQ(m_Title->FindWindowByPageId(2), nullptr);
    EXPECT_EQ(m_Title->GetActiveWindow(), base);
    EXPECT_FALSE(base->HasChild(child));
    // Repainting the main window brings back the base colour where the child was.
    UpdateWindow(GetMainWindow());
    EXPECT_EQ(MainPixel(35, 45), blue);
    EXPECT_TRUE(m_Boxes.empty());
}

// At file scope so that the capture-less callbacks can record the sender of each action start they
// see.
std::vector<const void*> g_OpenPageStarts;
std::vector<const void*> g_NonTileStarts;

TEST_F(PageActionsTest, OpenNonTilePageQueuesAnActionOfItsOwnKind) {
    g_OpenPageStarts.clear();
    g_NonTileStarts.clear();
    VZCSubscription* open = SubscribeCallbackToActionStart(
        [](VZCSubscription*, intptr_t sender) { g_OpenPageStarts.push_back(reinterpret_cast<const void*>(sender)); },
        ActionIds::OPENPAGE, 0, nullptr);
    VZCSubscription* nonTile = SubscribeCallbackToActionStart(
        [](VZCSubscription*, intptr_t sender) { g_NonTileStarts.push_back(reinterpret_cast<const void*>(sender)); },
        ActionIds::OpenNonTilePage, 0, nullptr);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(nonTile, nullptr);
    // With 28 as its third argument the action is read as an OpenNonTilePage action: only that
    // kind's start is seen and OPENPAGE's never, yet page 2 still opens.
    RunActions({titlekit::OpenPageAction(2, 0, 28)});
    EXPECT_TRUE(g_OpenPageStarts.empty());
    EXPECT_EQ(g_NonTileStarts.size(), 1u);
    EXPECT_NE(m_Title->FindWindowByPageId(2), nullptr);
    UnsubscribeRecord(open);
    UnsubscribeRecord(nonTile);
}

TEST_F(PageActionsTest, PagesThatAreNotThereAnswerAsTheQueueNeeds) {
    // An unknown page reports, empties the error list and still succeeds.
    VZCOpenPageAction open;
    // The type id is set by hand because this action is made directly rather than read from page
    // data.
    open.SetTypeId(ActionIds::OPENPAGE);
    open.SetPage(99, 0);
    EXPECT_TRUE(open.Perform());
    EXPECT_EQ(GetErrorList().Count(), 0);
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_EQ(m_Title->GetWindowCount(), 1);

    // Closing a page that is not open fails.
    VZCClosePageAction close;
    close.SetTypeId(ActionIds::CLOSEPAGE);
    close.SetPage(2);
    // Page 2 was never opened in this test, so closing it fails; closing page 1 succeeds, yet the
    // count stays at one.
    EXPECT_FALSE(close.Perform());
    close.SetPage(1);
    EXPECT_TRUE(close.Perform());
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
}

TEST_F(PageActionsTest, TheParametersAsTheyAreReadDescribedAndCopied) {
    titlekit::ByteWriter out;
    // Three actions in this order: page 7 with zoom -1 and the 28 that selects the non-tile kind,
    // page 8 with zoom 1, and a close of page 9.
    titlekit::WriteActionList(out, {titlekit::OpenPageAction(7, -1, 28), titlekit::OpenPageAction(8, 1),
                                    titlekit::ClosePageAction(9)});
    const std::string bytes = out.Take();
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCActionList list;
    ASSERT_TRUE(list.Read(stream, nullptr));
    ASSERT_EQ(list.Count(), 3);
    auto* nonTile = dynamic_cast<VZCOpenNonTilePageAction*>(list.GetAt(0));
    auto* open = dynamic_cast<VZCOpenPageAction*>(list.GetAt(1));
    auto* close = dynamic_cast<VZCClosePageAction*>(list.GetAt(2));
    ASSERT_NE(nonTile, nullptr);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(nonTile->GetTypeId(), ActionIds::OpenNonTilePage);
    EXPECT_EQ(nonTile->m_PageId, 7);
    EXPECT_EQ(nonTile->m_Zoom, -1); // sign-extended
    EXPECT_EQ(close->GetPageId(), 9);

    // Each kind describes its parameters by a fixed text of its own: the non-tile open says none
    // where the plain open says zoom.
    const struct {
        VZCAction* action;
        const char* text;
    } described[] = {{open, "m_PageName, zoom"}, {nonTile, "m_PageName, none"}, {close, "m_PageName"}};
    for (const auto& d : described) {
        VZCString text;
        EXPECT_TRUE(d.action->DescribeParams(text));
        EXPECT_STREQ(text.Text(), d.text);
        // For this text, every kind returns 5.
        EXPECT_EQ(d.action->SetParamsFromText("x"), 5);
    }

    // CloneAction gives a new action of the same dynamic type that carries page 8 and zoom 1; the
    // test owns it and deletes it.
    VZCAction* copy = CloneAction(*open);
    auto* openCopy = dynamic_cast<VZCOpenPageAction*>(copy);
    ASSERT_NE(openCopy, nullptr);
    EXPECT_EQ(openCopy->m_PageId, 8);
    EXPECT_EQ(openCopy->m_Zoom, 1);
    delete copy;

    // A truncated parameter block fails to read.
    const std::string cut = bytes.substr(0, 6);
    // Six bytes are too few for the three actions, and Read returns false.
    VZCBinaryStream cutStream(cut.data(), cut.size());
    VZCActionList cutList;
    EXPECT_FALSE(cutList.Read(cutStream, nullptr));
}

} // namespace
