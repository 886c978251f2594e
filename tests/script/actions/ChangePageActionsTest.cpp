/*
 * Tests the page-change actions against a five-page title built in code. A change swaps the base
 * window's page, keeps template panels that match, rebuilds the others and draws only what is new.
 * Whether it succeeds or fails, it leaves the title neither busy nor changing page. Drawing goes
 * through NotingRunner, which records each render in the shared g_Renders and copies the picture
 * at once. The fixture writes the config and rereads the settings before opening the title, so
 * failures reach error.log. Tests that install the runner depend on TearDown removing it. A second
 * fixture checks a one-panel title.
 */
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCErrorList.h"
#include "foundation/VZCString.h"
#include "graphics/VZCCanvas.h"
#include "graphics/SlateTransition.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/windows/VZCBasePageWnd.h"
#include "pages/windows/VZCChildPageWnd.h"
#include "script/VZCActionList.h"
#include "script/actions/VZCChangePageAction.h"
#include "script/actions/VZCChangeScrollPageAction.h"
#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace pagewindowtesting;

// Two base-page templates over the 640 x 480 page: template 1 has a blue top
// (panel 1, 640 x 240) and a green bottom (panel 2, 640 x 220 at y 240);
// template 4 has the same top and a red bottom. Pages 1 and 3 are of
// template 1, each with its own record of panel 2; page 4 is of template 4
// and carries no panel of its own, nor does page 5 of template 1; page 2 is
// a child page.
titlekit::PanelDefinition Panel(int16_t id, titlekit::Color color, int16_t y, int16_t height) {
    // Every panel has the full page width of 640; x is never set. Only id, colour, y and height
    // vary, so panels tile the page from top to bottom.
    titlekit::PanelDefinition panel;
    panel.panelId = id;
    panel.color = color;
    panel.width = 640;
    panel.height = height;
    panel.y = y;
    return panel;
}

// Each id in ownPanels becomes a panel stream of the record itself. An empty list gives a page
// that shows only its template's panels. The name goes into the writer's string table, so the page
// must be built with the title it will be stored in.
titlekit::PageRecord Page(titlekit::TitleWriter& title, int16_t templateId, const char* name,
                          std::vector<int16_t> ownPanels) {
    titlekit::PageRecord page;
    page.templateId = templateId;
    page.name = title.AddString(name);
    for (int16_t id : ownPanels) {
        titlekit::PanelStream stream;
        stream.panelId = id;
        page.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
    }
    return page;
}

// Templates 1 and 4 share an identical panel 1, so a change between them can keep that panel
// object. Template 2 is the child template with a 100 x 50 page, which the base window cannot
// show.
titlekit::TitleWriter ChangeTitle() {
    titlekit::TitleWriter title;
    titlekit::TemplateSetHeader& header = title.Header();
    header.firstTitle = title.AddString("Change");
    header.color = {192, 192, 192};

    titlekit::TemplateDefinition& first = title.AddTemplate();
    first.templateId = 1;
    first.panels = {Panel(1, {0, 64, 128}, 0, 240), Panel(2, {0, 128, 0}, 240, 220)};
    titlekit::TemplateDefinition& other = title.AddTemplate();
    other.templateId = 4;
    other.panels = {Panel(1, {0, 64, 128}, 0, 240), Panel(2, {255, 0, 0}, 240, 220)};
    titlekit::TemplateDefinition& child = title.AddTemplate();
    child.pageType = 5; // CHILD_PAGE
    child.templateId = 2;
    child.pageWidth = 100;
    child.pageHeight = 50;
    child.panels = {Panel(1, {255, 255, 255}, 0, 50)};

    // Page 1 is what the base window opens with. Tests that expect page id 1 after a change that
    // did not happen depend on this.
    title.AddStartPage(1);
    title.SetRecord(1, titlekit::PageRecordBytes(Page(title, 1, "One", {2})));
    title.SetRecord(2, titlekit::PageRecordBytes(Page(title, 2, "Child", {})));
    title.SetRecord(3, titlekit::PageRecordBytes(Page(title, 1, "Three", {2})));
    title.SetRecord(4, titlekit::PageRecordBytes(Page(title, 4, "Four", {})));
    title.SetRecord(5, titlekit::PageRecordBytes(Page(title, 1, "Five", {})));
    return title;
}

// What the panels copied to the screen, and with which effect.
std::vector<std::pair<int32_t, int32_t>> g_Renders;

// Records the panel id (-1 when there is none) and the effect type, then copies the slate to the
// same area with no effect. The screen therefore ends as if the transition had finished, and tests
// can read pixels right after a change.
VZCBool NotingRunner(VZCPanel* panel, VZCCanvas* window, const VZCRect& area, VZCCanvas* slate, int32_t type) {
    g_Renders.emplace_back(panel != nullptr ? panel->PanelId() : -1, type);
    return window->Blit(slate, &area, &area, 0);
}

class ChangePageActionsTest : public PageWindowFixture {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        // Failures go to the error log.
        m_Setup->Config().Write("vesk2.ini", "[Directory]\r\nLogErrors=1\r\nDeveloper=1\r\n");
        ResetSettingsForTesting();
        ReadSettings();
        ASSERT_TRUE(Open(ChangeTitle()));
        // Dispatches the messages that opening posted, so the first window exists before it is
        // fetched.
        Pump();
        m_Base = m_Title->GetFirstWindow();
        ASSERT_NE(m_Base, nullptr);
        // g_Renders is global and opening the title may render, so each test starts with no
        // renders recorded.
        g_Renders.clear();
    }
    void TearDown() override {
        // Puts back the default transitions, so the next test or fixture does not record into
        // g_Renders.
        SetSlateTransitionRunner(nullptr);
        PageWindowFixture::TearDown();
    }
    // Performs the action directly rather than through the deferred queue. The transition is an
    // index into the transition table, not a code: index 3 gives kTransitionWipeRight.
    VZCBool Change(int32_t pageId, int32_t transition = 0) {
        VZCChangePageAction action;
        action.SetTypeId(ActionIds::CHANGEPAGE);
        action.SetPage(pageId, transition);
        return action.Perform();
    }
    std::string Log() const { return m_Setup->Program().Read("error.log"); }
    // Checked after every change, successful or not: both the busy state and the page change must
    // be over.
    void ExpectIdle() {
        EXPECT_FALSE(m_Title->IsBusy());
        EXPECT_FALSE(m_Title->IsPageChanging());
    }

    VZCWindowObject* m_Base = nullptr;
};

TEST_F(ChangePageActionsTest, PagesOfOneTemplateShareTheirTemplatePanels) {
    SetSlateTransitionRunner(&NotingRunner);
    VZCPanel* top = m_Base->FindPanel(1);
    VZCPanel* bottom = m_Base->FindPanel(2);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);

    RunActions({titlekit::ChangePageAction(3)});
    ExpectIdle();
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    EXPECT_EQ(m_Title->GetFirstWindow(), m_Base);
    ASSERT_NE(m_Base->GetPage(), nullptr);
    EXPECT_EQ(m_Base->GetPageId(), 3);
    EXPECT_EQ(m_Base->GetPage()->m_PageName, VZCString("Three"));
    // Two panels: panel 1 from template 1 and panel 2 from page 3's own record.
    EXPECT_EQ(m_Base->GetPage()->m_Panels.Count(), 2);
    // The template's panel is the same object; the record's panel is new and
    // the only one drawn, with no effect.
    EXPECT_EQ(m_Base->FindPanel(1), top);
    VZCPanel* newBottom = m_Base->FindPanel(2);
    ASSERT_NE(newBottom, nullptr);
    EXPECT_NE(newBottom, bottom);
    EXPECT_EQ(newBottom->OwnerWindow(), m_Base);
    EXPECT_EQ(newBottom->OwnerPage(), m_Base->GetPage());
    EXPECT_EQ(top->OwnerPage(), m_Base->GetPage());
    // Only panel 2 is drawn, because panel 1 is kept. Type 0 means no effect when the change asked
    // for none.
    EXPECT_EQ(g_Renders, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}}));
    // (5, 5) lies in the blue top (rows 0 to 239) and (5, 300) in the green bottom (rows 240 to
    // 459).
    EXPECT_EQ(MainPixel(5, 5), IndexOf(0, 64, 128));
    EXPECT_EQ(MainPixel(5, 300), IndexOf(0, 128, 0));
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(ChangePageActionsTest, AnotherTemplateKeepsEqualPanelsAndRebuildsTheOthers) {
    SetSlateTransitionRunner(&NotingRunner);
    VZCPanel* top = m_Base->FindPanel(1);
    // Marks that tell the panel objects apart (a new one may take the place
    // of a deleted one in memory).
    top->m_Scroll = VZCPoint(0, 1);
    m_Base->FindPanel(2)->m_Scroll = VZCPoint(0, 2);

    // Index 3 selects the wipe-right code, as the table test below confirms.
    EXPECT_TRUE(Change(4, 3));
    ExpectIdle();
    EXPECT_EQ(m_Base->GetPageId(), 4);
    EXPECT_EQ(m_Base->GetPage()->m_TemplateId, 4);
    EXPECT_EQ(m_Base->FindPanel(1), top);
    // The mark is still there, so panel 1 is the very object from before and not a new one at the
    // same address.
    EXPECT_EQ(top->m_Scroll.m_Y, 1);
    ASSERT_NE(m_Base->FindPanel(2), nullptr);
    // Page 4 has no record panel, so panel 2 is built fresh from template 4 and its scroll starts
    // at 0.
    EXPECT_EQ(m_Base->FindPanel(2)->m_Scroll.m_Y, 0);
    // "wiperight" renders with its code.
    EXPECT_EQ(g_Renders, (std::vector<std::pair<int32_t, int32_t>>{{2, kTransitionWipeRight}}));
    EXPECT_EQ(MainPixel(5, 5), IndexOf(0, 64, 128));
    EXPECT_EQ(MainPixel(5, 300), IndexOf(255, 0, 0));
    EXPECT_EQ(m_Base->GetPage()->m_Panels.Count(), 2);

    // And back: the record's panel replaces the red one.
    g_Renders.clear();
    // No transition index: the record's green panel 2 is drawn with type 0.
    EXPECT_TRUE(Change(1));
    EXPECT_EQ(m_Base->FindPanel(1), top);
    EXPECT_EQ(g_Renders, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}}));
    EXPECT_EQ(MainPixel(5, 300), IndexOf(0, 128, 0));
    ExpectIdle();
}

// Indices 1 to 3 map to named codes. Index 0 and anything outside 1 to 3, including negatives and
// -32768, give code 0. The change still draws in every case.
TEST_F(ChangePageActionsTest, TransitionIndicesOutsideTheTableShowWithoutAnEffect) {
    SetSlateTransitionRunner(&NotingRunner);
    const struct {
        int32_t index;
        int32_t code;
    } cases[] = {{0, 0}, {1, kTransitionZoom}, {2, kTransitionWipeLeft}, {3, kTransitionWipeRight},
                 {4, 0},  {-1, 0},             {100, 0},                {-32768, 0}};
    int32_t page = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        g_Renders.clear();
        // Alternates 3, 1, 3, … so each change really swaps panel 2. A change to the page already
        // shown draws nothing, as the next test shows.
        page = page == 3 ? 1 : 3;
        EXPECT_TRUE(Change(page, c.index));
        ASSERT_EQ(g_Renders.size(), 1u);
        EXPECT_EQ(g_Renders[0].second, c.code);
        EXPECT_EQ(VZCChangePageAction::TransitionCodeOf(c.index), c.code);
    }
}

TEST_F(ChangePageActionsTest, TheShownPageOnlyEndsTheBusyState) {
    SetSlateTransitionRunner(&NotingRunner);
    VZCPage* page = m_Base->GetPage();
    VZCPanel* top = m_Base->FindPanel(1);
    VZCPanel* bottom = m_Base->FindPanel(2);
    // Page 1 is already shown: the page object and both panels stay the same, nothing renders, and
    // yet the busy state ends.
    RunActions({titlekit::ChangePageAction(1, 2)});
    ExpectIdle();
    EXPECT_EQ(m_Base->GetPage(), page);
    EXPECT_EQ(m_Base->FindPanel(1), top);
    EXPECT_EQ(m_Base->FindPanel(2), bottom);
    EXPECT_TRUE(g_Renders.empty());
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
}

TEST_F(ChangePageActionsTest, FailedChangesEndTheBusyStateAndThePageChange) {
    VZCPage* page = m_Base->GetPage();
    // Puts the title in the page-changing state that invoking a queued change sets, so ExpectIdle
    // proves that the failure path ends it.
    m_Title->BeginPageChange();
    // An unknown page is reported by the page load.
    EXPECT_FALSE(Change(99));
    ExpectIdle();
    // The failure reaches error.log through the settings written in SetUp.
    EXPECT_NE(Log().find("1039"), std::string::npos);
    EXPECT_EQ(m_Base->GetPage(), page);

    // A child page has no window of its type; the base window has the focus.
    ClearErrorList();
    m_Title->BeginPageChange();
    // Page 2 uses the child template, so the base window cannot take it.
    EXPECT_FALSE(Change(2));
    ExpectIdle();
    EXPECT_NE(Log().find("1013"), std::string::npos);
    EXPECT_EQ(m_Base->GetPage(), page);
    EXPECT_EQ(m_Title->GetWindowCount(), 1);

    // Without a focus window nothing is said; the loaded page goes too.
    m_Title->SetFocusWindow(nullptr);
    const std::string before = Log();
    m_Title->BeginPageChange();
    EXPECT_FALSE(Change(2));
    ExpectIdle();
    EXPECT_EQ(Log(), before);
    EXPECT_EQ(m_Base->GetPage(), page);

    // CHANGESCROLLPAGE alike.
    VZCChangeScrollPageAction scroll;
    scroll.SetTypeId(ActionIds::CHANGESCROLLPAGE);
    // An unknown page id 99 fails for the scroll change as it does for the plain one. Page 2 fails
    // next, because it is a child page.
    scroll.SetPage(99, 2, 0);
    m_Title->BeginPageChange();
    EXPECT_FALSE(scroll.Perform());
    ExpectIdle();
    scroll.SetPage(2, 1, 0);
    m_Title->BeginPageChange();
    EXPECT_FALSE(scroll.Perform());
    ExpectIdle();
    EXPECT_EQ(m_Base->GetPage(), page);
}

TEST_F(ChangePageActionsTest, AChangeThatNeverRunsEndsThePageChange) {
    VZCChangePageAction action;
    action.SetTypeId(ActionIds::CHANGEPAGE);
    action.SetPage(3, 0);
    // Invoke only queues the change and starts the page change. The page is still 1 until the
    // queue runs.
    ASSERT_TRUE(action.Invoke());
    EXPECT_TRUE(m_Title->IsPageChanging());
    // Dropping the queued change without running it must still end the page change. The Pump after
    // it shows that nothing runs later either.
    m_Title->FlushActionQueue();
    EXPECT_FALSE(m_Title->IsPageChanging());
    EXPECT_EQ(m_Base->GetPageId(), 1);
    Pump();
    EXPECT_EQ(m_Base->GetPageId(), 1);
}

// No runner is installed, so the real wipe runs on the title's virtual clock.
TEST_F(ChangePageActionsTest, WipeLeftRunsInVirtualTimeToTheNewPicture) {
    const uint8_t green = IndexOf(0, 128, 0), red = IndexOf(255, 0, 0), blue = IndexOf(0, 64, 128);
    ASSERT_NE(green, red);
    EXPECT_EQ(MainPixel(0, 240), green);
    const DWORD start = timeGetTime();
    RunActions({titlekit::ChangePageAction(4, 2)});
    // 64 strips of 10 pixels, a millisecond apart.
    EXPECT_GE(timeGetTime() - start, 64u);
    ExpectIdle();
    // Points inside the panel, off its outermost column and row.
    const int right = 638, bottom = 458;
    for (int y : {240, 350, bottom})
        for (int x : {0, 9, 10, 320, right})
            EXPECT_EQ(MainPixel(x, y), red) << x << "," << y;
    // Row 238 lies in the blue top panel, which the wipe must not touch.
    for (int x : {0, right})
        EXPECT_EQ(MainPixel(x, 238), blue);
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(ChangePageActionsTest, ChildWindowsOfThePageCloseWithTheChange) {
    // Opens child page 2 in its own window beside the base, giving two windows.
    RunActions({titlekit::OpenPageAction(2)});
    ASSERT_EQ(m_Title->GetWindowCount(), 2);
    VZCWindowObject* child = m_Title->FindWindowByPageId(2);
    ASSERT_NE(child, nullptr);
    RunActions({titlekit::ChangePageAction(3)});
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    EXPECT_EQ(m_Title->FindWindowByPageId(2), nullptr);
    EXPECT_EQ(m_Base->ChildWindows().Count(), 0);
    EXPECT_EQ(m_Base->GetPageId(), 3);
    // With the child gone, the base window becomes active again.
    EXPECT_EQ(m_Title->GetActiveWindow(), m_Base);
    ExpectIdle();
}

TEST_F(ChangePageActionsTest, ScrollPageKeepsThePageObjectAndTheScrollPosition) {
    SetSlateTransitionRunner(&NotingRunner);
    VZCPage* page = m_Base->GetPage();
    VZCPanel* top = m_Base->FindPanel(1);
    m_Base->FindPanel(2)->m_Scroll = VZCPoint(0, 7);
    RunActions({titlekit::ChangeScrollPageAction(3, 2, 12)});
    ExpectIdle();
    // A scroll change keeps the page object and rewrites its id, its second value and its name
    // from page 3.
    EXPECT_EQ(m_Base->GetPage(), page);
    EXPECT_EQ(page->m_PageId, 3);
    EXPECT_EQ(page->m_SecondValue, 12);
    EXPECT_EQ(page->m_PageName, VZCString("Three"));
    EXPECT_EQ(m_Base->FindPanel(1), top);
    ASSERT_NE(m_Base->FindPanel(2), nullptr);
    // Scroll panel id 2 names panel 2, so that panel keeps its scroll of 7 across the change.
    EXPECT_EQ(m_Base->FindPanel(2)->m_Scroll.m_Y, 7);
    EXPECT_EQ(g_Renders, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}}));

    // Another scroll panel id: the new panel starts at the top.
    RunActions({titlekit::ChangeScrollPageAction(1, 5, 0)});
    // The same page object again, now with id 1.
    EXPECT_EQ(page->m_PageId, 1);
    ASSERT_NE(m_Base->FindPanel(2), nullptr);
    EXPECT_EQ(m_Base->FindPanel(2)->m_Scroll.m_Y, 0);
    ExpectIdle();
}

// Even when no panel goes, the windows within the scrolling window close.
TEST_F(ChangePageActionsTest, ScrollPageClosesTheWindowsWithinItsWindow) {
    RunActions({titlekit::OpenPageAction(2)});
    ASSERT_EQ(m_Title->GetWindowCount(), 2);
    VZCPanel* bottom = m_Base->FindPanel(2);
    // Scroll panel id 0. Page 5 has no record panel of its own, yet panel 2 stays the same object.
    RunActions({titlekit::ChangeScrollPageAction(5, 0, 0)});
    EXPECT_EQ(m_Base->GetPageId(), 5);
    EXPECT_EQ(m_Base->FindPanel(2), bottom);
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    EXPECT_EQ(m_Title->FindWindowByPageId(2), nullptr);
    EXPECT_TRUE(m_Base->ChildWindows().IsEmpty());
    ExpectIdle();
}

TEST_F(ChangePageActionsTest, TheParametersAsTheyAreReadDescribedAndCopied) {
    titlekit::ByteWriter out;
    // All three actions go into one list, so list.Read must find each parameter block in turn.
    titlekit::WriteActionList(out, {titlekit::ChangePageAction(7, 2), titlekit::ChangePageAction(8, -1),
                                    titlekit::ChangeScrollPageAction(9, -2, -300)});
    const std::string bytes = out.Take();
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCActionList list;
    ASSERT_TRUE(list.Read(stream, nullptr));
    ASSERT_EQ(list.Count(), 3);
    auto* change = dynamic_cast<VZCChangePageAction*>(list.GetAt(0));
    auto* odd = dynamic_cast<VZCChangePageAction*>(list.GetAt(1));
    auto* scroll = dynamic_cast<VZCChangeScrollPageAction*>(list.GetAt(2));
    ASSERT_NE(change, nullptr);
    ASSERT_NE(odd, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(change->GetPageId(), 7);
    EXPECT_EQ(change->m_Transition, 2);
    EXPECT_EQ(odd->m_Transition, -1); // sign-extended
    EXPECT_EQ(scroll->m_PageId, 9);
    EXPECT_EQ(scroll->m_ScrollPanelId, -2);
    EXPECT_EQ(scroll->m_ScrollValue, -300);

    for (const auto& [action, text] :
         {std::pair<VZCChangePageAction*, const char*>{change, "m_PageName, wipeleft"}, {odd, "m_PageName, none"}}) {
        VZCString described;
        EXPECT_TRUE(action->DescribeParams(described));
        EXPECT_STREQ(described.Text(), text);
        EXPECT_EQ(action->SetParamsFromText("x"), 5);
    }

    // CloneAction returns a new object owned by the caller, which is deleted here by hand.
    VZCAction* copy = CloneAction(*change);
    auto* changeCopy = dynamic_cast<VZCChangePageAction*>(copy);
    ASSERT_NE(changeCopy, nullptr);
    EXPECT_EQ(changeCopy->GetPageId(), 7);
    EXPECT_EQ(changeCopy->m_Transition, 2);
    delete copy;
    copy = CloneAction(*scroll);
    auto* scrollCopy = dynamic_cast<VZCChangeScrollPageAction*>(copy);
    ASSERT_NE(scrollCopy, nullptr);
    EXPECT_EQ(scrollCopy->m_PageId, 9);
    EXPECT_EQ(scrollCopy->m_ScrollPanelId, -2);
    EXPECT_EQ(scrollCopy->m_ScrollValue, -300);
    delete copy;

    // Codes: a named code gives its index, any other -1.
    VZCChangePageAction byCode;
    // SetPageByCode maps a code back to its index, the reverse of TransitionCodeOf: wipe right
    // gives 3. A code not in the table, such as dissolve, gives -1, and the page is set either
    // way.
    EXPECT_TRUE(byCode.SetPageByCode(5, kTransitionWipeRight));
    EXPECT_EQ(byCode.m_Transition, 3);
    EXPECT_TRUE(byCode.SetPageByCode(5, kTransitionDissolve));
    EXPECT_EQ(byCode.m_Transition, -1);
    EXPECT_EQ(byCode.GetPageId(), 5);

    // A truncated parameter block fails to read.
    const std::string cut = bytes.substr(0, 6);
    VZCBinaryStream cutStream(cut.data(), cut.size());
    VZCActionList cutList;
    EXPECT_FALSE(cutList.Read(cutStream, nullptr));
}

} // namespace
namespace {

// The one-page title's template with two pages, each with its own record of the one
// panel (640 x 460, blue, no objects).
titlekit::TitleWriter TwoPageDemo() {
    // Pages 1 and 2 both use template 1 and each has its own record of panel 1. Every change
    // between them therefore builds and draws a new panel.
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    for (int32_t pageId : {1, 2})
        title.SetRecord(pageId, titlekit::PageRecordBytes(Page(title, 1, pageId == 1 ? "Start" : "Second", {1})));
    return title;
}

// There is no SetUp beyond the base's, so each test opens its own title. TearDown removes the
// runner a test may have installed.
class DemoChangeTest : public PageWindowFixture {
protected:
    void TearDown() override {
        SetSlateTransitionRunner(nullptr);
        PageWindowFixture::TearDown();
    }
};

// The base page fills the main window: a page of one panel without objects
// keeps the panel's size, and each change draws the new panel.
TEST_F(DemoChangeTest, APageOfOnePanelKeepsItsSize) {
    ASSERT_TRUE(Open(TwoPageDemo()));
    SetSlateTransitionRunner(&NotingRunner);
    g_Renders.clear();
    VZCWindowObject* base = m_Title->GetFirstWindow();
    // The sequence 2, 1, 2 changes the page each time, so each step is a real change that draws
    // once. This gives three renders in all.
    for (int32_t pageId : {2, 1, 2}) {
        SCOPED_TRACE(pageId);
        VZCChangePageAction action;
        action.SetTypeId(ActionIds::CHANGEPAGE);
        action.SetPage(pageId, 0);
        EXPECT_TRUE(action.Perform());
        // Dispatches what the change posted before the page and the panel size are checked.
        Pump();
        EXPECT_EQ(base->GetPageId(), pageId);
        ASSERT_NE(base->FindPanel(1), nullptr);
        // The panel keeps its own 640 x 460 size instead of being resized to the window.
        EXPECT_EQ(base->FindPanel(1)->GetRect(), VZCRect(0, 0, 640, 460));
    }
    EXPECT_EQ(g_Renders.size(), 3u);
    EXPECT_EQ(MainPixel(320, 400), IndexOf(0, 64, 128));
}

} // namespace
