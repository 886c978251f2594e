// The menu, help and context actions: each read from page data, cloned and
// compared, and run in an open title: POPUPMENU's pop-up menu, OPENMENU's
// menu page beside its object, HELP without a help viewer, DoContext on the
// system view, and GoToQuestionHelp from a quiz question to its help pages.
#include "script/actions/VZCDoContextAction.h"
#include "script/actions/VZCGoToQuestionHelpAction.h"
#include "script/actions/VZCHelpAction.h"
#include "script/actions/VZCOpenMenuAction.h"
#include "script/actions/VZCPopupMenuAction.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCErrorList.h"
#include "objects/VZCDisplayObject.h"
#include "objects/VZCScrollingDude.h"
#include "objects/VZCSysViewContext.h"
#include "pages/Factories.h"
#include "platform/testing.h"
#include "quiz/VZCQuizRecord.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCChangeSysViewAction.h"
#include "tests/pages/NavigationFixture.h"
#include "tests/pages/windows/PageWindowFixture.h"
#include "tests/script/actions/ActionFixture.h"
#include "tools/titlekit/MenuRecords.h"
#include "tools/titlekit/OverviewRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pagewindowtesting;
using actiontesting::Read;

// Page 1 is the base page, page 2 a menu page of 100 x 50, pages 3 to 7
// child pages of 40 x 30 at (300, 300). The first list of page sets holds
// the set 1 > 4 and the set 1 > 5 > 6.
titlekit::TitleWriter MenuTitle() {
    // Starts from the one-page title and adds one menu template and one child template, then page
    // records 2 to 7 that use them.
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    titlekit::PanelDefinition panel;
    panel.panelId = 1;
    panel.color = {255, 255, 255};
    titlekit::TemplateDefinition menu;
    menu.pageType = 8; // MENU_PAGE
    menu.templateId = 2;
    // The chained assignment sizes both the template and the shared panel. push_back copies the
    // panel, so reusing it for the child template at 40 x 30 leaves the menu's copy at 100 x 50.
    menu.pageWidth = panel.width = 100;
    menu.pageHeight = panel.height = 50;
    menu.panels.push_back(panel);
    title.AddTemplate(menu);
    titlekit::TemplateDefinition child;
    child.pageType = 5; // CHILD_PAGE
    child.templateId = 3;
    child.position = std::pair<int16_t, int16_t>{300, 300};
    child.pageWidth = panel.width = 40;
    child.pageHeight = panel.height = 30;
    child.panels.push_back(panel);
    title.AddTemplate(child);
    // Page 2 gets page type 8 and template 2. Pages 3 to 7 get type 5 and template 3. All share
    // one name string.
    for (int32_t id = 2; id <= 7; ++id) {
        titlekit::PageRecord page;
        page.pageType = id == 2 ? 8 : 5;
        page.templateId = id == 2 ? 2 : 3;
        page.name = title.AddString("Page");
        title.SetRecord(id, titlekit::PageRecordBytes(page));
    }
    // Each record takes a name string, two zeros, the base page 1 and the pages that follow it:
    // {4} here, {5, 6} in the next record.
    titlekit::NavigationRecord short_{title.AddString("Short"), 0, 0, 1, {4}};
    titlekit::NavigationRecord long_{title.AddString("Long"), 0, 0, 1, {5, 6}};
    title.UserState().navigationLists[0] = {short_, long_};
    return title;
}

// A display object standing for the object whose event ran an action.
class Clicked : public VZCDisplayObject {
public:
    // Keeps the rect in the inherited m_Rect. OPENMENU places its page from this rect, and
    // DoContext binds the object itself.
    explicit Clicked(VZCRect rect = VZCRect()) { m_Rect = rect; }
};

class MenuActionsTest : public actiontesting::ActionFixture<PageWindowFixture> {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        ASSERT_TRUE(Open(MenuTitle()));
    }
    void TearDown() override {
        // A newly built VZCSysViewContext becomes the title's system view. So the view is released
        // before the fixture tears the title down.
        m_View.reset();
        PageWindowFixture::TearDown();
    }
    // A page counts as open when the title has a window showing it.
    bool IsOpen(int32_t page) { return m_Title->FindWindowByPageId(page) != nullptr; }

    std::unique_ptr<VZCSysViewContext> m_View;
};

TEST_F(MenuActionsTest, EachActionReadsItsParametersClonesAndCompares) {
    Clicked owner;
    // Each case gives a name, the bytes the action is read from, and bytes that differ in one
    // parameter so that Equals must fail against them.
    const std::vector<actiontesting::ActionCase> cases = {
        {"POPUPMENU", titlekit::PopupMenuAction(10, -20), titlekit::PopupMenuAction(10, 20)},
        {"HELP", titlekit::HelpAction(), titlekit::HelpAction()},
        {"OPENMENU", titlekit::OpenMenuAction(0x10002, 3), titlekit::OpenMenuAction(0x10002, 4)},
        {"DoContext", titlekit::DoContextAction(114), titlekit::DoContextAction(214)},
        {"GoToQuestionHelp", titlekit::GoToQuestionHelpAction(77), titlekit::GoToQuestionHelpAction(78)},
    };
    // Runs for each case with the read action, its clone and the action read from the differing
    // bytes. Only actions whose parameters need a closer look get a branch. HELP has no
    // parameters, so it matches no branch.
    const auto check = [&](VZCAction* action, VZCAction* clone, VZCAction* other) {
        if (auto* popup = dynamic_cast<VZCPopupMenuAction*>(action)) {
            // The negative y, -20, is kept as read.
            EXPECT_EQ(popup->m_Point, VZCPoint(10, -20));
            EXPECT_TRUE(popup->Equals(*static_cast<VZCPopupMenuAction*>(clone)));
            EXPECT_FALSE(popup->Equals(*static_cast<VZCPopupMenuAction*>(other)));
        } else if (auto* open = dynamic_cast<VZCOpenMenuAction*>(action)) {
            EXPECT_EQ(open->m_PageId, 0x10002);
            EXPECT_EQ(open->m_Mode, 3);
            // OPENMENU and DoContext keep the owner they were read with. POPUPMENU is not checked
            // for it.
            EXPECT_EQ(open->GetOwner(), &owner);
            EXPECT_EQ(static_cast<VZCOpenMenuAction*>(clone)->m_Mode, 3);
            EXPECT_TRUE(open->Equals(*static_cast<VZCOpenMenuAction*>(clone)));
            EXPECT_FALSE(open->Equals(*static_cast<VZCOpenMenuAction*>(other)));
        } else if (auto* context = dynamic_cast<VZCDoContextAction*>(action)) {
            EXPECT_EQ(context->m_Code, 114);
            EXPECT_EQ(context->GetOwner(), &owner);
            EXPECT_TRUE(context->Equals(*static_cast<VZCDoContextAction*>(clone)));
            EXPECT_FALSE(context->Equals(*static_cast<VZCDoContextAction*>(other)));
        } else if (auto* help = dynamic_cast<VZCGoToQuestionHelpAction*>(action)) {
            // GoToQuestionHelp is checked only for its page id, in both the action and its clone.
            EXPECT_EQ(help->m_PageId, 77);
            EXPECT_EQ(static_cast<VZCGoToQuestionHelpAction*>(clone)->m_PageId, 77);
        }
    };
    actiontesting::ExpectEachReadsClonesAndCompares(cases, &owner, check);
}

TEST_F(MenuActionsTest, EveryPopUpMenuActionDestroysOnlyTheMenuItLoaded) {
    std::unique_ptr<VZCAction> action = Read(titlekit::PopupMenuAction(1, 2));
    ASSERT_NE(action, nullptr);
    std::unique_ptr<VZCAction> clone(CloneAction(*action));
    // Each read loads a menu of its own, and cloning loads another rather than sharing the handle.
    // That is why the two handles differ and each dies only with its own action.
    HMENU mine = static_cast<VZCPopupMenuAction*>(action.get())->m_Menu;
    HMENU its = static_cast<VZCPopupMenuAction*>(clone.get())->m_Menu;
    ASSERT_TRUE(IsMenu(mine));
    ASSERT_TRUE(IsMenu(its));
    EXPECT_NE(mine, its);
    action.reset();
    EXPECT_FALSE(IsMenu(mine));
    EXPECT_TRUE(IsMenu(its));
    clone.reset();
    EXPECT_FALSE(IsMenu(its));

    // Without its menu the read fails.
    platform::HideResourceMenuForTesting(VZCPopupMenuAction::kMenuResource);
    // With the menu resource hidden, loading fails and Read gives nullptr instead of an action
    // without a menu.
    EXPECT_EQ(Read(titlekit::PopupMenuAction(1, 2)), nullptr);
}

TEST_F(MenuActionsTest, PopUpMenuShowsThePagesMenuAtItsPointAndTheChoiceGoesToTheMainWindow) {
    std::unique_ptr<VZCAction> action = Read(titlekit::PopupMenuAction(30, 40));
    ASSERT_NE(action, nullptr);
    RECT frame{};
    const uint32_t now = Backend().Now();
    // Perform keeps running until the menu closes. So the menu's frame is captured by a call
    // queued to run 50 ms in, while the menu window, found by the system pop-up menu class, is up.
    // The keys queued at 100 ms then move down twice and choose the entry.
    Backend().QueueCallAt(now + 50, [&frame] { GetWindowRect(FindWindowA("#32768", nullptr), &frame); });
    platform::InputEvent key;
    key.kind = platform::InputEvent::Kind::KeyDown;
    for (int vk : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        key.vk = vk;
        Backend().QueueInputAt(now + 100, key);
    }
    EXPECT_TRUE(action->Perform());
    RECT window{};
    GetWindowRect(GetMainWindow(), &window);
    // The point (30, 40) is taken from the main window's outer corner. It lands 1 pixel right and
    // one caption height down, e.g. left = window.left + 31.
    EXPECT_EQ(frame.left, window.left + 30 + 1);
    EXPECT_EQ(frame.top, window.top + 40 + GetSystemMetrics(SM_CYCAPTION));
    MSG msg{};
    // The chosen entry reaches the main window as a posted WM_COMMAND, and PM_REMOVE takes it off
    // the queue. The command id is in the low word of wParam.
    ASSERT_TRUE(PeekMessageA(&msg, GetMainWindow(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), 1903) << "the second entry: copy the page";

    // Without a main window there is nothing to show it over.
    HWND main = GetMainWindow();
    // The main window is put back right after, so the rest of the fixture keeps it.
    SetMainWindow(nullptr);
    EXPECT_FALSE(action->Perform());
    SetMainWindow(main);
}

TEST_F(MenuActionsTest, OpenMenuOpensItsPageBesideTheObjectThatWasClicked) {
    Clicked item(VZCRect(40, 50, 140, 80));
    VZCOpenMenuAction open;
    open.SetTypeId(ActionIds::OPENMENU);
    // Set refuses a null object because the page's position comes from that object.
    EXPECT_FALSE(open.Set(nullptr, 2)) << "a menu opens beside an object";
    ASSERT_TRUE(open.Set(&item, 2));
    // Invoke only queues the opening. The page appears after RunQueue.
    ASSERT_TRUE(open.Invoke());
    EXPECT_FALSE(IsOpen(2)) << "queued";
    RunQueue();
    VZCWindowObject* menu = m_Title->FindWindowByPageId(2);
    ASSERT_NE(menu, nullptr);
    RECT frame{};
    GetWindowRect(menu->GetHwnd(), &frame);
    // Worked position: the rect's 140 plus 23 gives x = 163, and its 50 minus 10 gives y = 40.
    // Both are in the main window's client coordinates and are converted to screen coordinates
    // before comparing.
    POINT expected{140 + 23, 50 - 10};
    ClientToScreen(GetMainWindow(), &expected);
    EXPECT_EQ(frame.left, expected.x);
    EXPECT_EQ(frame.top, expected.y);
    EXPECT_EQ(m_Title->GetPagePosition(), VZCPoint()) << "the title's position is put back";

    // A page that does not open: the errors are dropped and it counts as done.
    GetErrorList().Append(new VZCErrorRecord(1, "earlier"));
    ASSERT_TRUE(open.Set(&item, 99));
    EXPECT_TRUE(open.Perform());
    EXPECT_TRUE(GetErrorList().IsEmpty());
    // Drops whatever boxes the failed open of page 99 recorded.
    m_Boxes.clear();
}

TEST_F(MenuActionsTest, HelpSaysItsFileCannotBeOpenedAndTheMainWindowsEndClosesNothing) {
    std::unique_ptr<VZCAction> help = Read(titlekit::HelpAction());
    ASSERT_NE(help, nullptr);
    // The help file cannot be opened here, so Perform answers false after exactly one box that
    // names the file.
    EXPECT_FALSE(help->Perform());
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_NE(m_Boxes[0].find(VZCHelpAction::HelpFile()), std::string::npos);
    m_Boxes.clear();
    // HELP_QUIT for the main window must succeed and must not raise another box.
    EXPECT_TRUE(WinHelpA(GetMainWindow(), VZCHelpAction::HelpFile(), HELP_QUIT, 0));
    EXPECT_TRUE(m_Boxes.empty());
}

// Some of the codes that bind the object whose event ran DoContext: the
// first and last, and those between the ranges of the others.
const struct {
    // The DoContext code read from the action.
    int16_t code;
    // The view slot that code binds the owner to.
    VZCSysViewContext::Binding slot;
} kBindings[] = {
    {1, VZCSysViewContext::kButtonA},     {7, VZCSysViewContext::kButtonE},
    {12, VZCSysViewContext::kTurnButtonA}, {19, VZCSysViewContext::kAltButtonB},
    {25, VZCSysViewContext::kSideButtonA}, {26, VZCSysViewContext::kSideButtonB},
};

TEST_F(MenuActionsTest, DoContextBindsTheObjectsThatRanItAndAnObjectThatGoesIsUnbound) {
    m_View = std::make_unique<VZCSysViewContext>();
    // Constructing the view is enough to make it the title's system view.
    ASSERT_EQ(m_Title->GetUserState()->GetSystemView(), m_View.get());
    std::vector<std::unique_ptr<Clicked>> objects;
    for (const auto& b : kBindings) {
        SCOPED_TRACE(b.code);
        objects.push_back(std::make_unique<Clicked>());
        // The owner passed to Read is the object DoContext binds.
        std::unique_ptr<VZCAction> action = Read(titlekit::DoContextAction(b.code), objects.back().get());
        ASSERT_NE(action, nullptr);
        // Binding happens in Invoke itself, with no RunQueue.
        EXPECT_TRUE(action->Invoke()) << "at once";
        EXPECT_EQ(m_View->Bound(b.slot), objects.back().get());
    }
    // Without an owner, and for codes without a meaning, nothing changes.
    for (int16_t code : {int16_t{1}, int16_t{8}, int16_t{9}, int16_t{115}, int16_t{999}}) {
        // Code 1 with a null owner must not clear the ButtonA binding. Codes 8, 9, 115 and 999
        // must leave both bindings and mode alone.
        std::unique_ptr<VZCAction> action = Read(titlekit::DoContextAction(code), nullptr);
        EXPECT_TRUE(action->Invoke());
    }
    EXPECT_EQ(m_View->Bound(VZCSysViewContext::kButtonA), objects.front().get());
    EXPECT_EQ(m_View->GetMode(), 0);
    // Destroying a bound object unbinds it, so the slot reads nullptr afterwards, not a dangling
    // pointer.
    objects.front().reset();
    EXPECT_EQ(m_View->Bound(VZCSysViewContext::kButtonA), nullptr);
}

TEST_F(MenuActionsTest, DoContextDrivesTheViewsModeLayerAndItem) {
    m_View = std::make_unique<VZCSysViewContext>();
    VZCSysViewContext& view = *m_View;
    // Only index 3 of the layer kinds and sub-modes and index 6 of the redirects are set. Those
    // are the entries the codes below reach.
    view.m_LayerKinds = {0, 0, 0, 2};
    view.m_SubModes = {0, 0, 0, 1};
    view.m_Redirects = {0, 0, 0, 0, 0, 0, 3};
    Clicked e;
    // Binding E lets the test watch the mode's effect on visibility: hidden in mode 1, shown again
    // in mode 0.
    view.Bind(VZCSysViewContext::kButtonE, &e);
    const auto run = [](int16_t code) {
        std::unique_ptr<VZCAction> action = Read(titlekit::DoContextAction(code));
        ASSERT_NE(action, nullptr);
        // Perform runs the action directly, so each change is visible at once.
        EXPECT_TRUE(action->Perform());
    };

    run(10);
    EXPECT_EQ(view.GetMode(), 1);
    EXPECT_EQ(e.m_Visible, 0) << "mode 1 hides the E button";
    run(11);
    EXPECT_EQ(view.GetMode(), 1) << "no next item: mode 2 falls back to 1";
    // 100 + n: the layer, its kind and sub-mode; back to mode 0 unless a page change waits.
    run(103);
    // Code 103 picks layer 3. Its kind, 2, and sub-mode, 1, are read from index 3 of the lists set
    // above.
    EXPECT_EQ(view.GetLayer(), 3);
    EXPECT_EQ(view.GetLayerKind(), 2);
    EXPECT_EQ(view.GetSubMode(), 1);
    EXPECT_EQ(view.GetMode(), 0);
    EXPECT_EQ(e.m_Visible, 1);
    // 303 leaves the view in mode 3. The next code shows whether that mode survives a layer
    // change.
    run(303);
    EXPECT_EQ(view.GetMode(), 3);
    view.SetWaiting(1);
    run(101);
    EXPECT_EQ(view.GetMode(), 3) << "a page change waits: the mode stays";
    EXPECT_EQ(view.GetLayer(), 1);
    view.SetWaiting(0);
    // 200 + n: the item, leaving mode 2 when the item has no next.
    view.SetMode(2);
    // Starting in mode 2, item 6 has no next item, so the mode drops to 1.
    run(206);
    EXPECT_EQ(view.GetItem(), 6);
    EXPECT_EQ(view.GetMode(), 1);
    // Code 30 maps the current item 6 through m_Redirects: m_Redirects[6] is 3.
    run(30);
    EXPECT_EQ(view.GetItem(), 3) << "the item it stands for";
    // The view outlives this test body, so e is unbound before it goes out of scope.
    view.Unbind(&e);
}

TEST_F(MenuActionsTest, DoContextGoesToThePagesOfTheViewAndBack) {
    m_View = std::make_unique<VZCSysViewContext>();
    // The item value 3 and the layer values 0 and 4 are page ids that codes 20 and 40 open. The
    // layer and node lists hold page ids that codes 21, 23 and 24 hand to ChangeSysView.
    m_View->m_ItemValues = {3};
    m_View->m_LayerValues = {0, 4};
    m_View->m_LayerPages = {51, 52};
    m_View->m_NodePages = {61, 62};
    std::vector<int32_t> shown;
    // The callback must be a capture-free lambda, so it reaches the local vector through a static
    // pointer set just before.
    static std::vector<int32_t>* s_Shown = nullptr;
    s_Shown = &shown;
    VZCSubscription* listener = SubscribeCallbackToActionStart(
        [](VZCSubscription*, intptr_t sender) {
            // The sender is the ChangeSysView action about to run. Its page id is recorded before
            // the page change fails.
            s_Shown->push_back(reinterpret_cast<VZCChangeSysViewAction*>(sender)->m_PageId);
        },
        ActionIds::ChangeSysView, 0, nullptr);
    const auto run = [this](int16_t code) {
        std::unique_ptr<VZCAction> action = Read(titlekit::DoContextAction(code));
        ASSERT_NE(action, nullptr);
        // These codes queue their work, so the queue is run after each Invoke.
        EXPECT_TRUE(action->Invoke());
        RunQueue();
    };
    run(20);
    // The current item's value is 3, so page 3 opens.
    EXPECT_TRUE(IsOpen(3)) << "the current item's page";
    m_View->SetLayer(1);
    run(40);
    EXPECT_TRUE(IsOpen(4)) << "the current layer's value";
    // Layer 1's entry in m_LayerPages is 52.
    run(21);
    EXPECT_EQ(shown, std::vector<int32_t>{52});
    run(23);
    run(24);
    // Codes 23 and 24 both show 61, the first of m_NodePages.
    EXPECT_EQ(shown, (std::vector<int32_t>{52, 61, 61}));
    // Unsubscribed before shown, which the static pointer refers to, leaves scope.
    UnsubscribeRecord(listener);
    // The view's pages are not in this title: each that did not open said so.
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"[1039]: No data is available for change page 52",
                                                 "[1039]: No data is available for change page 61",
                                                 "[1039]: No data is available for change page 61"}));
    m_Boxes.clear();

    // 1000 remembers the page shown; 1001 goes back to it.
    VZCDoContextAction::ForgetRememberedPageForTesting();
    run(1001);
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 1) << "nothing remembered: nowhere to go";
    EXPECT_TRUE(m_Boxes.empty());
    run(1000);
    // The base page 1 is what was showing when 1000 ran.
    EXPECT_EQ(VZCDoContextAction::RememberedPage(), 1);

    // Without a view nothing happens.
    m_View.reset();
    // With no view, both a layer code and a page code must still run and answer true.
    run(103);
    run(20);
}

// Code 900 opens the home page of the overview map that lives now; only the
// x-ray map has one.
struct HomePageCase {
    // Test name suffix.
    const char* why;
    // Whether the current map is built as an x-ray map with home page 3.
    bool xRay;
    // Whether page 3 is expected to open.
    bool opens;
};

class DoContextHomePageTest : public MenuActionsTest, public ::testing::WithParamInterface<HomePageCase> {};

TEST_P(DoContextHomePageTest, OpensTheMapsHomePage) {
    const HomePageCase& c = GetParam();
    VZCPanel* panel = m_Title->GetFirstWindow()->GetPage()->m_Panels.First();
    std::unique_ptr<VZCScrollingDude> map;
    if (c.xRay) {
        titlekit::XScrollingDudeFields fields;
        fields.picture = "map";
        // Page 3 exists in the menu title as a child page, so opening it can succeed.
        fields.homePageId = 3;
        const std::string bytes = titlekit::PanelObjectRecordBytes(titlekit::KindObject(
            titlekit::kXScrollingDudeTypeId, 20, {10, 10, 0, 0}, titlekit::XScrollingDudeBytes(fields)));
        map = std::make_unique<VZCXScrollingDude>();
        VZCBinaryStream in(bytes.data(), bytes.size());
        // The x-ray map is loaded from panel-object bytes into the base page's first panel.
        ASSERT_TRUE(map->LoadFromDefinition(in, panel, ObjectTypeIds::XScrollingDude));
    } else {
        map = std::make_unique<VZCScrollingDude>();
    }
    // Creating the map makes it the current map, whichever kind it is.
    ASSERT_EQ(GetCurrentMap(), map.get());
    std::unique_ptr<VZCAction> action = Read(titlekit::DoContextAction(900));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->Invoke());
    RunQueue();
    EXPECT_EQ(IsOpen(3), c.opens);
    // The map goes before the test ends, so it is no longer current for later tests. Any boxes the
    // run recorded are dropped.
    map.reset();
    m_Boxes.clear();
}

INSTANTIATE_TEST_SUITE_P(Maps, DoContextHomePageTest,
                         ::testing::Values(HomePageCase{"XRayMap", true, true},
                                           HomePageCase{"PlainMap", false, false}),
                         [](const ::testing::TestParamInfo<HomePageCase>& info) {
                             // Names each instance after its case, e.g.
                             // Maps/DoContextHomePageTest.OpensTheMapsHomePage/XRayMap.
                             return std::string(info.param.why);
                         });

// Over the navigation title's base page 1: the first list of page sets holds
// the set 1 > 4 and the set 1 > 5 > 6; the help page is pop-up page 7 and the
// question pop-up page 3.
class GoToQuestionHelpTest : public navigationtesting::NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        OpenTitle();
        // The bytes hold a set count of 2. Each set has three 16-bit zeros, base page 1 as a
        // 32-bit value, a 16-bit page count and then its pages: 4 in the first set, and 5 and 6 in
        // the second.
        titlekit::ByteWriter sets;
        sets.S16(2);
        sets.S16(0).S16(0).S16(0).S32(1).S16(1).S32(4);
        sets.S16(0).S16(0).S16(0).S32(1).S16(2).S32(5).S32(6);
        const std::string bytes = sets.Take();
        VZCBinaryStream stream(bytes.data(), bytes.size());
        // Replaces navigation list 1 with these two sets.
        ASSERT_TRUE(m_Title->GetUserState()->GetNavigationList(1)->Read(stream));
        m_Quiz = m_Title->GetUserState()->GetQuizRecord();
        ASSERT_NE(m_Quiz, nullptr);
        // Every test shares one action that targets help page 7.
        m_Help = Read(titlekit::GoToQuestionHelpAction(7));
        ASSERT_NE(m_Help, nullptr);
    }
    void TearDown() override {
        // Clears the quiz record's pointer to the question this fixture owns before that question
        // is destroyed.
        m_Quiz->m_CurrentItem = nullptr;
        m_Help.reset();
        NavigationFixture::TearDown();
    }
    // The question's page is open; the action runs, then the queue.
    VZCBool AskFromQuestion(int32_t helpReference) {
        // The question's page is 3, the question pop-up. The second value is the help reference
        // that is looked up among the page sets.
        m_Question = std::make_unique<VZCQuizItem>(3, helpReference);
        m_Quiz->m_CurrentItem = m_Question.get();
        if (!IsOpen(3))
            OpenPopup(3);
        // The answer is taken before the queued page changes run. The queue and message pump then
        // let the pages open.
        const VZCBool answer = m_Help->Perform();
        m_Title->RunActionQueue();
        Pump();
        return answer;
    }
    std::vector<int32_t> OpenPopups() {
        std::vector<int32_t> open;
        // Pages 2 to 8 cover every pop-up the tests can open.
        for (int32_t id = 2; id <= 8; ++id)
            if (IsOpen(id))
                open.push_back(id);
        return open;
    }

    VZCQuizRecord* m_Quiz = nullptr;
    std::unique_ptr<VZCQuizItem> m_Question;
    std::unique_ptr<VZCAction> m_Help;
};

TEST_F(GoToQuestionHelpTest, WithoutAQuestionOnlyTheHelpPageOpens) {
    // With no current question the answer is false, though the help page still opens.
    EXPECT_FALSE(m_Help->Perform());
    m_Title->RunActionQueue();
    Pump();
    EXPECT_EQ(OpenPopups(), std::vector<int32_t>{7});
}

TEST_F(GoToQuestionHelpTest, TheQuestionClosesForTheSetThatEndsAtItsHelp) {
    EXPECT_TRUE(AskFromQuestion(6));
    // Help reference 6 ends the set 1 > 5 > 6. Its pages open beside the help page, and the
    // question page 3 closes.
    EXPECT_EQ(OpenPopups(), (std::vector<int32_t>{5, 6, 7}));
}

TEST_F(GoToQuestionHelpTest, AHelpInsideASetOpensTheSetUpToIt) {
    EXPECT_TRUE(AskFromQuestion(5));
    // Help reference 5 lies inside that set, so only the part up to 5 opens.
    EXPECT_EQ(OpenPopups(), (std::vector<int32_t>{5, 7}));
}

TEST_F(GoToQuestionHelpTest, AHelpInNoSetOpensTheHelpPageAlone) {
    EXPECT_TRUE(AskFromQuestion(42));
    // No set holds 42, so only help page 7 opens and the question page closes.
    EXPECT_EQ(OpenPopups(), std::vector<int32_t>{7});
}

} // namespace
