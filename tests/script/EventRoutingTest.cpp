/*
 * Checks the order in which a fired event reaches its listeners: first-stage subscribers, then the
 * handler tables of the object, window, page, template and title, then second-stage subscribers.
 * NotingAction writes its name into g_Order when a table invokes it, and Listener writes one line
 * per stage, so each test can compare a single list of names. SetUp points g_Order at the
 * fixture's vector and binds one noting action to each of the five tables. Other tests cover
 * missing script services, suppressed events, disabled action types, subscription filters, changes
 * to the list during delivery, and a window closed from its own click handler.
 */
#include "script/EventRouting.h"

#include "foundation/ScriptServices.h"
#include "script/VZCActionList.h"
#include "script/VZCEventHandler.h"
#include "script/VZCSubscription.h"
#include "tests/pages/PageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Actions and listeners have no link to the fixture, so they write through this pointer;
// NotingAction checks it for null but Listener does not, so listeners may only be notified while a
// test has set it.
std::vector<std::string>* g_Order = nullptr;

// An action that notes where it was invoked from instead of queueing.
class NotingAction : public VZCAction {
public:
    // The type defaults to OPENPAGE, the one that the disabling test turns off.
    explicit NotingAction(std::string name, VZCActionTypeId type = ActionIds::OPENPAGE) : m_Name(std::move(name)) {
        SetTypeId(type);
    }
    VZCBool Perform() override { return 1; }
    // Invoke is overridden rather than Perform, so the name is written at the moment a table runs
    // the action, which gives the routing order directly.
    VZCBool Invoke() override {
        if (g_Order != nullptr)
            g_Order->push_back(m_Name);
        return 1;
    }
    std::string m_Name;
};

// Adds an entry for the event with one noting action to the table.
void Bind(VZCObjectList& table, VZCEventId event, const std::string& name,
          VZCActionTypeId type = ActionIds::OPENPAGE) {
    // Each entry holds exactly one action, so each table adds one name per event.
    auto* entry = new VZCEventHandler;
    entry->m_EventId = event;
    entry->m_Actions = new VZCActionList;
    entry->m_Actions->Append(new NotingAction(name, type));
    table.Append(entry);
}

class Listener : public VZCEntity {
public:
    explicit Listener(std::string name) : m_Name(std::move(name)) {}
    // OnNotify answers records made by SubscribeToEvent1 and OnNotifyLate answers
    // SubscribeToEvent2 records; the tests show the first before the tables and the second after
    // them.
    void OnNotify(VZCSubscription*, intptr_t) override { g_Order->push_back(m_Name + " first"); }
    void OnNotifyLate(VZCSubscription*, intptr_t) override { g_Order->push_back(m_Name + " second"); }
    std::string m_Name;
};

// A display object that raises on_click when the button goes up over it.
class ClickingObject : public pagetesting::NotingObject {
public:
    using NotingObject::NotingObject;
    VZCBool OnMouseUp(const VZCPoint& p, VZCBool keep) override {
        // The event carries the object's type id as its filter value, which typed subscriptions
        // compare against.
        FireEvent(EventIds::on_click, m_TypeId.Value());
        return NotingObject::OnMouseUp(p, keep);
    }
};

class EventRoutingTest : public pagetesting::PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        g_Order = &m_Order;
        m_Object = new ClickingObject(nullptr, "object", VZCRect(0, 0, 50, 50));
        m_Panel->AddObject(m_Object);
        // With one entry on each of the five tables, a full route writes exactly five names, from
        // the object's table to the title's.
        Bind(m_Object->Children(), EventIds::on_click, "object");
        Bind(m_Window->Children(), EventIds::on_click, "window");
        Bind(m_Page->Children(), EventIds::on_click, "page");
        Bind(*Set().TemplateEvents(3), EventIds::on_click, "template");
        Bind(*Set().TitleEvents(), EventIds::on_click, "title");
    }
    // Clearing g_Order keeps later code from writing into the vector once the fixture is gone.
    void TearDown() override { g_Order = nullptr; }

    std::vector<std::string> m_Order;
    ClickingObject* m_Object = nullptr;
};

TEST_F(EventRoutingTest, AClickGoesThroughEveryTableInItsOrder) {
    Listener early("early"), late("late");
    ASSERT_NE(SubscribeToEvent1(&early, EventIds::on_click, 0, nullptr), nullptr);
    ASSERT_NE(SubscribeToEvent2(&late, EventIds::on_click, 0, nullptr), nullptr);
    // The click is raised on the button-up over the object, so both halves of the press are
    // needed.
    m_Panel->OnMouseDown(At(5, 5));
    m_Panel->OnMouseUp(At(5, 5));
    EXPECT_EQ(m_Order, (std::vector<std::string>{"early first", "object", "window", "page", "template", "title",
                                                 "late second"}));
    // The listeners live on the stack and must be removed before they go out of scope.
    RemoveSubscriber(&early);
    RemoveSubscriber(&late);
}

TEST_F(EventRoutingTest, TheWindowsTablesRunOnlyWhileTheActiveWindowIsListed) {
    // With no subscribers, all five tables run.
    m_Object->FireEvent(EventIds::on_click, 0);
    EXPECT_EQ(m_Order.size(), 5u);

    // Out of the list (not deleted): the window's, page's and template's tables are skipped.
    m_Title->GetWindowList().SetOwnsElements(0);
    m_Title->GetWindowList().VZCListOf<VZCWindowObject>::Remove(m_Window);
    m_Title->GetWindowList().SetOwnsElements(1);
    m_Order.clear();
    m_Object->FireEvent(EventIds::on_click, 0);
    EXPECT_EQ(m_Order, (std::vector<std::string>{"object", "title"}));
    m_Title->GetWindowList().Append(m_Window);

    // With no active window, the window, page and template tables are skipped in the same way, so
    // both a listed window and an active one are needed.
    m_Title->SetActiveWindow(nullptr);
    m_Order.clear();
    m_Object->FireEvent(EventIds::on_click, 0);
    EXPECT_EQ(m_Order, (std::vector<std::string>{"object", "title"}));
}

// The component base raises its events through the script runtime's
// services: without them an event reaches neither subscribers nor tables,
// and the same component's event is routed again once they are back.
TEST_F(EventRoutingTest, WithoutTheScriptServicesAnEventReachesNoOne) {
    Listener both("both");
    SubscribeToEvent1(&both, EventIds::on_click, 0, nullptr);
    SubscribeToEvent2(&both, EventIds::on_click, 0, nullptr);
    ScriptServices* installed = GetScriptServices();
    // Services are put back before the expectation, so a failed check cannot leave them unset for
    // later tests.
    SetScriptServices(nullptr);
    m_Object->FireEvent(EventIds::on_click, 0);
    SetScriptServices(installed);
    EXPECT_TRUE(m_Order.empty());
    m_Object->FireEvent(EventIds::on_click, 0);
    EXPECT_EQ(m_Order, (std::vector<std::string>{"both first", "object", "window", "page", "template", "title",
                                                 "both second"}));
    RemoveSubscriber(&both);
}

TEST_F(EventRoutingTest, SuppressedEventsAndDisabledTypesRunNoTableButReachSubscribers) {
    Listener both("both");
    SubscribeToEvent1(&both, EventIds::on_click, 0, nullptr);
    SubscribeToEvent2(&both, EventIds::on_click, 0, nullptr);
    // Suppression stops every table but leaves both subscriber stages, and it is undone before the
    // next step.
    SuppressEvent(EventIds::on_click);
    m_Object->FireEvent(EventIds::on_click, 0);
    EXPECT_EQ(m_Order, (std::vector<std::string>{"both first", "both second"}));
    UnsuppressEvent(EventIds::on_click);
    // Every NotingAction here is of type OPENPAGE, so disabling that type silences all five tables
    // just as suppression did.
    DisableActionType(ActionIds::OPENPAGE);
    m_Order.clear();
    m_Object->FireEvent(EventIds::on_click, 0);
    EXPECT_EQ(m_Order, (std::vector<std::string>{"both first", "both second"}));
    EnableActionType(ActionIds::OPENPAGE);
    RemoveSubscriber(&both);
}

TEST_F(EventRoutingTest, FiltersChooseWhichRaisersAreHeard) {
    Listener any("any"), typed("typed"), fromOther("other");
    int other = 0;
    SubscribeToEvent1(&any, EventIds::on_click, 0, nullptr);
    // typed hears only events fired with 7, and fromOther filters on the address of other, which
    // the object never is, so it hears nothing.
    SubscribeToEvent1(&typed, EventIds::on_click, 7, nullptr);
    SubscribeToEvent1(&fromOther, EventIds::on_click, 0, &other);
    m_Object->FireEvent(EventIds::on_click, 3);
    m_Object->FireEvent(EventIds::on_click, 7);
    int callbacks = 0;
    // The lambda captures nothing, so the counter reaches it through a static pointer.
    static int* s_Count = nullptr;
    s_Count = &callbacks;
    SubscribeCallbackToEvent2([](VZCSubscription*, intptr_t) { ++*s_Count; }, EventIds::on_click, 0, &other);
    m_Object->FireEvent(EventIds::on_click, 7);
    // Tracing the fires: 3 reaches any; 7 reaches any and typed; the last 7 reaches any and typed
    // again, which gives the heard list below.
    EXPECT_EQ(callbacks, 1) << "a callback record hears every sender";
    std::vector<std::string> heard;
    for (const std::string& s : m_Order)
        if (s.find(" first") != std::string::npos)
            heard.push_back(s);
    EXPECT_EQ(heard, (std::vector<std::string>{"any first", "any first", "typed first", "any first", "typed first"}));
    for (VZCEntity* e : std::initializer_list<VZCEntity*>{&any, &typed, &fromOther})
        RemoveSubscriber(e);
    // The callback record belongs to no entity, so it is cleared by event rather than by
    // RemoveSubscriber; index 1 is the second stage's list.
    ClearEventSubscribers2(EventIds::on_click);
    EXPECT_TRUE(EventSubscriptions(1, EventIds::on_click)->IsEmpty());
}

// Unsubscribes a record of another listener (and its own) while it is heard.
class Unsubscriber : public VZCEntity {
public:
    void OnNotify(VZCSubscription* record, intptr_t) override {
        g_Order->push_back("unsubscriber");
        // The other listener's record is removed before delivery reaches it, then this record is
        // removed, and then a fresh one is added during the same pass.
        UnsubscribeRecord(m_Other);
        UnsubscribeRecord(record);
        m_Added = SubscribeToEvent1(this, EventIds::on_click, 0, nullptr);
    }
    VZCSubscription* m_Other = nullptr;
    VZCSubscription* m_Added = nullptr;
};

TEST_F(EventRoutingTest, SubscribersMayChangeTheListWhileItIsDelivered) {
    Unsubscriber changer;
    Listener other("other");
    ASSERT_NE(SubscribeToEvent1(&changer, EventIds::on_click, 0, nullptr), nullptr);
    changer.m_Other = SubscribeToEvent1(&other, EventIds::on_click, 0, nullptr);
    // Delivery goes straight to the first-stage list, with the fixture as the sender.
    DeliverToEventSubscribers1(EventIds::on_click, 0, this);
    EXPECT_EQ(m_Order, std::vector<std::string>{"unsubscriber"}) << "removed records are not heard; added ones wait";
    // Only the record added during delivery is left.
    EXPECT_EQ(EventSubscriptions(0, EventIds::on_click)->Count(), 1);
    RemoveSubscriber(&changer);
    EXPECT_TRUE(EventSubscriptions(0, EventIds::on_click)->IsEmpty());
}

TEST_F(EventRoutingTest, RemovingASubscriberTakesItOutOfTheActionsLists) {
    Listener listener("l");
    auto* action = new NotingAction("a");
    // RemoveSubscriber must also take the entity out of an action's completion and start lists,
    // not only out of the event subscriptions.
    ASSERT_TRUE(action->AddCompletionListener(&listener));
    ASSERT_TRUE(action->AddStartListener(&listener));
    RemoveSubscriber(&listener);
    EXPECT_EQ(action->CompletionListenerCount(), 0);
    EXPECT_EQ(action->StartListenerCount(), 0);
    delete action; // would free the records a second time if they were still listed
}

TEST_F(EventRoutingTest, APageClosedFromItsOwnClickHandlerGoesAfterTheHandler) {
    // The callback lambda captures nothing, so it reaches the window and the result through
    // statics.
    static VZCWindowObject* s_Window = nullptr;
    static bool s_StillThere = false;
    s_Window = m_Window;
    VZCSubscription* closer = SubscribeCallbackToEvent1(
        [](VZCSubscription*, intptr_t) {
            GetTitle()->GetWindowList().Remove(s_Window);
            // Inside the handler, the removed window is still marked as waiting for deletion
            // instead of being freed at once.
            s_StillThere = IsAwaitingDeletion(s_Window);
        },
        EventIds::on_click, 0, nullptr);
    ASSERT_NE(closer, nullptr);
    m_Window->OnButtonDown(At(5, 5));
    m_Window->OnButtonUp(At(5, 5));
    EXPECT_TRUE(s_StillThere) << "the window waited for the handler";
    EXPECT_FALSE(m_Title->HasWindow(m_Window));
    EXPECT_FALSE(IsAwaitingDeletion(m_Window)) << "and went when the message ended";
    // The object's own table still ran; the closed window's did not.
    EXPECT_EQ(m_Order, (std::vector<std::string>{"object", "title"}));
    UnsubscribeRecord(closer);
    // The window has been deleted, so the fixture's pointer is cleared.
    m_Window = nullptr;
}

} // namespace
