// The object-message, scroll and view actions: each read from page data,
// cloned and compared, and run in a title with a big scrolled panel and its
// overview map: SHOUTAT's text to a registered object, PRESCROLL's centring,
// VISIT's page set, UpdateSysView, and the page-opening actions that place
// the next page.
#include "script/actions/VZCPreScrollAction.h"
#include "script/actions/VZCSendScopeMessageAction.h"
#include "script/actions/VZCShoutAtAction.h"
#include "script/actions/VZCUpdateSysViewAction.h"
#include "script/actions/VZCVisitAction.h"

#include "foundation/ObjectRegistry.h"
#include "objects/VZCSysViewContext.h"
#include "pages/Factories.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCOpenPageAction.h"
#include "shell/VZCOwnedArray.h"
#include "tests/objects/OverviewFixture.h"
#include "tests/script/actions/ActionFixture.h"
#include "tools/titlekit/QuizRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace objecttesting {
namespace {

using actiontesting::Read;

// An object that notes the texts shouted at it.
class Listener : public VZCDisplayObject {
public:
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override {
        if (message != nullptr && message->m_Text != nullptr)
            m_Heard.push_back(message->m_Text);
        return 1;
    }
    VZCBool ReceiveValue(int32_t value) override {
        m_Values.push_back(value);
        return 1;
    }
    std::vector<std::string> m_Heard;
    std::vector<int32_t> m_Values;
};

class ObjectMessageActionsTest : public actiontesting::ActionFixture<OverviewFixture> {
protected:
    void SetUp() override {
        OverviewFixture::SetUp();
        ObjectRegistry::ResetForTesting();
    }
};

TEST_F(ObjectMessageActionsTest, EachActionReadsItsParametersClonesAndCompares) {
    ASSERT_TRUE(OpenOverview());
    Listener owner;
    const std::vector<actiontesting::ActionCase> cases = {
        {"SHOUTAT", titlekit::ShoutAtAction(40, "Heart"), titlekit::ShoutAtAction(40, "Lungs")},
        {"SendScopeMessage", titlekit::SendScopeMessageAction(40, 7), titlekit::SendScopeMessageAction(40, 8)},
        {"UpdateSysView", titlekit::UpdateSysViewAction(), titlekit::UpdateSysViewAction()},
        {"PRESCROLL", {3, {}}, {3, {}}},
        {"VISIT", {22, {}}, {22, {}}},
        {"OpenNonTilePage", titlekit::OpenPageAction(2, 0, 28), titlekit::OpenPageAction(3, 0, 28)},
        {"OpenBigVideoPage", titlekit::OpenBigVideoPageAction(2), titlekit::OpenBigVideoPageAction(3)},
    };
    const auto check = [&](VZCAction* action, VZCAction* clone, VZCAction* other) {
        if (auto* shout = dynamic_cast<VZCShoutAtAction*>(action)) {
            EXPECT_EQ(shout->m_TargetId, 40);
            EXPECT_EQ(shout->m_Message, "Heart");
            EXPECT_TRUE(shout->Equals(*static_cast<VZCShoutAtAction*>(clone)));
            EXPECT_FALSE(shout->Equals(*static_cast<VZCShoutAtAction*>(other)));
            // The message compares without regard to case; the owner counts.
            std::unique_ptr<VZCAction> upper = Read(titlekit::ShoutAtAction(40, "HEART"), &owner);
            EXPECT_TRUE(shout->Equals(*static_cast<VZCShoutAtAction*>(upper.get())));
            std::unique_ptr<VZCAction> unowned = Read(titlekit::ShoutAtAction(40, "Heart"));
            EXPECT_FALSE(shout->Equals(*static_cast<VZCShoutAtAction*>(unowned.get())));
        } else if (auto* send = dynamic_cast<VZCSendScopeMessageAction*>(action)) {
            EXPECT_TRUE(send->Equals(*static_cast<VZCSendScopeMessageAction*>(clone)));
            EXPECT_FALSE(send->Equals(*static_cast<VZCSendScopeMessageAction*>(other)));
        } else if (auto* scroll = dynamic_cast<VZCPreScrollAction*>(action)) {
            scroll->SetTarget(12);
            std::unique_ptr<VZCAction> copy(CloneAction(*scroll));
            EXPECT_TRUE(scroll->Equals(*static_cast<VZCPreScrollAction*>(copy.get())));
            EXPECT_FALSE(scroll->Equals(*static_cast<VZCPreScrollAction*>(clone)));
        } else if (auto* open = dynamic_cast<VZCOpenPageAction*>(action)) {
            EXPECT_EQ(open->m_PageId, 2);
            EXPECT_EQ(static_cast<VZCOpenPageAction*>(clone)->m_PageId, 2);
        }
    };
    actiontesting::ExpectEachReadsClonesAndCompares(cases, &owner, check);
}

TEST_F(ObjectMessageActionsTest, ShoutAtHandsItsTextToTheRegisteredObjectFromAnUnownedClone) {
    ASSERT_TRUE(OpenOverview());
    Listener target;
    target.m_Id = 40;
    ASSERT_TRUE(ObjectRegistry::Add(&target, &target.m_Id));
    Listener owner;
    std::unique_ptr<VZCAction> shout = Read(titlekit::ShoutAtAction(40, "Heart"), &owner);
    ASSERT_NE(shout, nullptr);
    static const VZCComponent* s_QueuedOwner = &owner;
    VZCSubscription* started = SubscribeCallbackToActionStart(
        [](VZCSubscription*, intptr_t sender) { s_QueuedOwner = reinterpret_cast<VZCAction*>(sender)->GetOwner(); },
        ActionIds::SHOUTAT, 0, nullptr);
    ASSERT_TRUE(shout->Invoke());
    RunQueue();
    EXPECT_EQ(target.m_Heard, std::vector<std::string>{"Heart"});
    EXPECT_EQ(s_QueuedOwner, nullptr);
    UnsubscribeRecord(started);
    // Nothing registered under the id: nothing happens, and the answer is 1.
    std::unique_ptr<VZCAction> astray = Read(titlekit::ShoutAtAction(41, "Heart"));
    EXPECT_TRUE(astray->Perform());
    ObjectRegistry::Remove(&target);
}

TEST_F(ObjectMessageActionsTest, SendScopeMessageInTheDefaultModeHandsOverTheSecondValue) {
    ASSERT_TRUE(OpenOverview());
    VZCSendScopeMessageAction send;
    send.m_Arguments[0] = 20; // the map
    send.m_SecondValue = 3;
    EXPECT_EQ(send.m_Mode, 8);
    EXPECT_TRUE(send.Perform());
    send.m_Arguments[0] = 99;
    EXPECT_TRUE(send.Perform());
    EXPECT_NE(Log().find("SendScopeMessage has some problems"), std::string::npos);
}

TEST_F(ObjectMessageActionsTest, PreScrollCentresTheObjectAsFarAsTheContentAllows) {
    m_ContentMore = {titlekit::BitmapObject(11, {100, 100, 0, 0}, m_Body), // 900 x 600 from (100, 100)
                     titlekit::BitmapObject(12, {850, 560, 0, 0}, PictureFile("dot", 20, 20, imagewriters::Bytes(400, 3)))};
    ASSERT_TRUE(OpenOverview()) << Log();
    m_Title->GetUserState()->SetScrollPanelId(1);
    const struct {
        int32_t target;
        VZCBool answer;
        VZCPoint origin;
    } cases[] = {
        {10, 1, VZCPoint(300, 200)}, // the body's middle
        {12, 1, VZCPoint(700, 470)}, // near the right edge: no further than the content
        {99, 0, VZCPoint(700, 470)}, // no such object
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        VZCPreScrollAction scroll;
        scroll.SetTarget(c.target);
        EXPECT_EQ(scroll.Perform(), c.answer);
        EXPECT_EQ(m_Scrolled->GetOrigin(), c.origin);
    }
    EXPECT_EQ(MainPixel(0, 0), BodyPixel(600, 370));
    m_Title->GetUserState()->SetScrollPanelId(7);
    VZCPreScrollAction scroll;
    scroll.SetTarget(10);
    EXPECT_FALSE(scroll.Perform());
}

// Content smaller than its panel: the centre is taken back to the far edge
// (which lies before the origin) and then to the origin, never past it.
TEST_F(ObjectMessageActionsTest, PreScrollOnContentSmallerThanItsPanelStaysAtTheOrigin) {
    ASSERT_TRUE(OpenOverview());
    // The map's panel (300 x 400) holds only the map (150 x 100 at (10, 10)).
    m_Title->GetUserState()->SetScrollPanelId(2);
    ASSERT_LT(m_Panel->GetExtent().m_X, 300);
    m_Panel->SetScroll(VZCPoint(5, 5));
    VZCPreScrollAction scroll;
    scroll.SetTarget(20);
    EXPECT_TRUE(scroll.Perform());
    EXPECT_EQ(m_Panel->GetOrigin(), VZCPoint(0, 0));
}

// The list box's entry may go before the VISIT queued for it runs: the
// queued one holds a copy of the entry's pages.
TEST_F(ObjectMessageActionsTest, VisitQueuedForAnEntryRunsAfterTheEntryWent) {
    m_WithNavigation = true;
    ASSERT_TRUE(OpenOverview()) << Log();
    VZCVisitAction visit;
    {
        titlekit::ByteWriter out;
        out.U16(0).S16(0).S16(0).S32(2).U16(0); // no name, two values, page 2 and no more
        const std::string bytes = out.Take();
        VZCBinaryStream stream(bytes.data(), bytes.size());
        auto entry = std::make_unique<VZCNavigationRecord>();
        ASSERT_TRUE(entry->Read(stream));
        visit.SetTarget(entry.get());
        ASSERT_TRUE(visit.Invoke());
    }
    RunQueue();
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 2);
    // An entry without pages leaves nothing to visit.
    VZCNavigationRecord empty;
    visit.SetTarget(&empty);
    EXPECT_FALSE(visit.GetTarget().m_Valid);
    EXPECT_TRUE(visit.Perform());
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 2);
}

TEST_F(ObjectMessageActionsTest, VisitShowsACopyOfItsPageSetAndSyncsTheMap) {
    m_WithNavigation = true;
    ASSERT_TRUE(OpenOverview()) << Log();
    VZCVisitAction visit;
    {
        VZCPageSet pages;
        pages.m_Valid = 1;
        pages.m_BasePageId = 2;
        visit.SetTarget(pages);
    }
    std::unique_ptr<VZCAction> clone(CloneAction(visit));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(static_cast<VZCVisitAction*>(clone.get())->GetTarget().m_BasePageId, 2);
    ASSERT_TRUE(visit.Invoke());
    RunQueue();
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 2);
    // Without a page set nothing happens.
    VZCVisitAction empty;
    EXPECT_TRUE(empty.Perform());
}

TEST_F(ObjectMessageActionsTest, UpdateSysViewRefreshesTheCurrentView) {
    ASSERT_TRUE(OpenOverview());
    VZCUpdateSysViewAction update;
    EXPECT_TRUE(update.Perform()); // no view: nothing to do
    auto view = std::make_unique<VZCSysViewContext>();
    Listener button;
    button.m_Visible = 0;
    view->Bind(VZCSysViewContext::kButtonE, &button);
    EXPECT_TRUE(update.Perform());
    EXPECT_EQ(button.m_Visible, 1); // mode 0 shows it
}

TEST_F(ObjectMessageActionsTest, PageOpeningActionsPlaceTheNextPageWhenMade) {
    ASSERT_TRUE(OpenOverview());
    m_Title->SetPagePosition(VZCPoint(30, 40));
    std::unique_ptr<VZCAction> nonTile(NewActionById(ActionIds::OpenNonTilePage));
    EXPECT_EQ(m_Title->GetPagePosition(), VZCPoint(0, 0));
    m_Title->SetPagePosition(VZCPoint(30, 40));
    std::unique_ptr<VZCAction> bigVideo(NewActionById(ActionIds::OpenBigVideoPage));
    EXPECT_EQ(m_Title->GetPagePosition(), VZCPoint(0, static_cast<int16_t>(-m_Title->GetCaptionHeight())));
    m_Title->SetPagePosition(VZCPoint(30, 40));
    std::unique_ptr<VZCAction> clone(CloneAction(*nonTile));
    EXPECT_EQ(m_Title->GetPagePosition(), VZCPoint(0, 0));
}

} // namespace
} // namespace objecttesting
