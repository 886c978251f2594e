/*
 * Tests of the base action. They cover its default flags and how Execute runs Perform and tells
 * its start and completion listeners. They check that listener records sit in per-type tables,
 * with start records in table 0 and completion records in table 1, and leave when a listener is
 * removed or the action is destroyed. The rest covers cloning, header copies, equality, disabling
 * action types and the keyword and id factories. CountingAction stands in for a concrete action,
 * and Listener records the sender of each notice it hears.
 */
#include "script/VZCAction.h"

#include "foundation/VZCList.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCDisableAction.h"
#include "tests/script/ScriptFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An action whose work is a count; it may go on after Perform or fail.
class CountingAction : public VZCAction {
public:
    // The type id chooses which row of the shared tables holds this action's listener records.
    explicit CountingAction(VZCActionTypeId id) { SetTypeId(id); }
    VZCBool Perform() override {
        ++m_Performed;
        // Reads the base class's state from inside Perform, so a test can check that Execute marks
        // the action running before it calls Perform.
        m_RunningDuringPerform = VZCAction::IsRunning();
        return m_Succeeds;
    }
    // With m_GoesOn set, the action still reports running after Perform returns, so Execute leaves
    // it unfinished until Finish is called; otherwise the base class decides.
    VZCBool IsRunning() override { return m_GoesOn ? 1 : VZCAction::IsRunning(); }

    int m_Performed = 0;
    VZCBool m_RunningDuringPerform = 0;
    // Zero makes Perform fail, and Execute turns that into a failed action that is already
    // finished.
    VZCBool m_Succeeds = 1;
    bool m_GoesOn = false;
};

// Hears starts through its first hook and completions through its second.
class Listener : public VZCEntity {
public:
    // Start notices arrive here and completion notices in OnNotifyLate; the sender is the action's
    // address as an integer.
    void OnNotify(VZCSubscription*, intptr_t sender) override { m_Started.push_back(sender); }
    void OnNotifyLate(VZCSubscription*, intptr_t sender) override { m_Finished.push_back(sender); }

    std::vector<intptr_t> m_Started;
    std::vector<intptr_t> m_Finished;
};

// Turns an action's address into the sender value listeners receive, so a test can compare it with
// the vectors a Listener recorded.
intptr_t Sender(const VZCAction& action) { return reinterpret_cast<intptr_t>(&action); }

// Counts the records of one action type in table 0 (start) or table 1 (completion); every action
// of that type shares the row.
int32_t SlotCount(int32_t table, VZCActionTypeId id) { return ActionSubscriptions(table, id)->Count(); }

using VZCActionTest = ScriptFixture;

TEST_F(VZCActionTest, ANewActionIsBlockingAndRelativeToItsOwner) {
    CountingAction action(ActionIds::HELP);
    EXPECT_TRUE(action.IsBlocking());
    EXPECT_TRUE(action.IsRelativeToOwner());
    EXPECT_FALSE(action.IsFinished());
    EXPECT_FALSE(action.IsQueueOwned());
    EXPECT_EQ(action.GetPlayerKind(), PlayerKinds::PLAYER_NONE);
    // MakeNonBlocking clears only the blocking flag, which every new action starts with.
    action.MakeNonBlocking();
    EXPECT_FALSE(action.IsBlocking());
}

TEST_F(VZCActionTest, ExecuteTellsTheStartRunsAndFinishes) {
    CountingAction action(ActionIds::HELP);
    Listener listener;
    ASSERT_TRUE(action.AddStartListener(&listener));
    ASSERT_TRUE(action.AddCompletionListener(&listener));

    // Here Perform runs once, the running state is set during it and cleared after it, the
    // finished flag is set, and each listener hears the action's address once on each side.
    EXPECT_TRUE(action.Execute());
    EXPECT_EQ(action.m_Performed, 1);
    EXPECT_TRUE(action.m_RunningDuringPerform);
    EXPECT_FALSE(action.IsRunning());
    EXPECT_TRUE(action.IsFinished());
    EXPECT_EQ(listener.m_Started, std::vector<intptr_t>{Sender(action)});
    EXPECT_EQ(listener.m_Finished, std::vector<intptr_t>{Sender(action)});
}

TEST_F(VZCActionTest, AFailedPerformFinishesAtOnceAndOneThatGoesOnDoesNot) {
    CountingAction failing(ActionIds::HELP);
    failing.m_Succeeds = 0;
    Listener listener;
    failing.AddCompletionListener(&listener);
    // A failed Perform makes Execute return false but still finishes the action, so its listener
    // hears one completion.
    EXPECT_FALSE(failing.Execute());
    EXPECT_TRUE(failing.HasFailed());
    EXPECT_TRUE(failing.IsFinished());
    EXPECT_EQ(listener.m_Finished.size(), 1u);

    CountingAction playing(ActionIds::HELP);
    playing.m_GoesOn = true;
    playing.AddCompletionListener(&listener);
    // IsRunning still answers true, so Execute succeeds without finishing, and the listener's
    // count stays at the 1 left by the failing action.
    EXPECT_TRUE(playing.Execute());
    EXPECT_FALSE(playing.IsFinished());
    EXPECT_EQ(listener.m_Finished.size(), 1u);
    EXPECT_TRUE(playing.Finish());
    EXPECT_EQ(listener.m_Finished.back(), Sender(playing));
}

TEST_F(VZCActionTest, CompletionIsToldOnceUntilTheFlagIsCleared) {
    CountingAction action(ActionIds::HELP);
    Listener listener;
    action.AddCompletionListener(&listener);
    // The second SetFinished(1) on an action already finished sends nothing; clearing the flag
    // re-arms it, so the counts read 1, 1 and then 2.
    action.SetFinished(1);
    action.SetFinished(1);
    EXPECT_EQ(listener.m_Finished.size(), 1u);
    action.SetFinished(0);
    EXPECT_FALSE(action.IsFinished());
    EXPECT_EQ(listener.m_Finished.size(), 1u);
    action.SetFinished(1);
    EXPECT_EQ(listener.m_Finished.size(), 2u);
}

TEST_F(VZCActionTest, ListenersHearOnlyTheirOwnAction) {
    CountingAction first(ActionIds::HELP), second(ActionIds::HELP);
    Listener listener;
    ASSERT_TRUE(first.AddCompletionListener(&listener));
    EXPECT_TRUE(first.AddCompletionListener(&listener)); // the same listener again: no second record
    EXPECT_EQ(first.CompletionListenerCount(), 1);
    EXPECT_EQ(SlotCount(1, ActionIds::HELP), 1);
    // A null listener is refused, and no record is added for it.
    EXPECT_FALSE(first.AddCompletionListener(nullptr));

    // second has the same type and so the same table row, yet its Finish reaches no one: delivery
    // matches records by action as well as by type.
    second.Finish();
    EXPECT_TRUE(listener.m_Finished.empty());
    first.Finish();
    EXPECT_EQ(listener.m_Finished.size(), 1u);

    // The listener was added only for completion, so removing it as a start listener fails;
    // removing it twice fails the second time, and the row is then empty.
    EXPECT_FALSE(first.RemoveStartListener(&listener));
    EXPECT_TRUE(first.RemoveCompletionListener(&listener));
    EXPECT_FALSE(first.RemoveCompletionListener(&listener));
    EXPECT_EQ(SlotCount(1, ActionIds::HELP), 0);
}

TEST_F(VZCActionTest, AnActionTakesItsRecordsOutOfTheTablesWhenItGoes) {
    Listener listener;
    {
        CountingAction action(ActionIds::STOPWAVE);
        action.AddStartListener(&listener);
        action.AddCompletionListener(&listener);
        EXPECT_EQ(SlotCount(0, ActionIds::STOPWAVE), 1);
        EXPECT_EQ(SlotCount(1, ActionIds::STOPWAVE), 1);
    }
    // The action was destroyed at the end of the block, and its destructor took both of its
    // records out of the rows.
    EXPECT_EQ(SlotCount(0, ActionIds::STOPWAVE), 0);
    EXPECT_EQ(SlotCount(1, ActionIds::STOPWAVE), 0);
}

TEST_F(VZCActionTest, AnActionThatOutlivesTheTablesGoesWithoutTouchingThem) {
    Listener listener;
    auto* action = new CountingAction(ActionIds::HELP);
    action->AddCompletionListener(&listener);
    FreeTypeTables(); // deletes the record the action still lists
    delete action;    // the sanitizer build sees a use after free here
    NumberTypeIds();
}

// During a's delivery, Leaving removes its own record and quiet's record on b. The test checks
// that the delivery ends with one notice, the row empties and b's later Finish reaches no one.
TEST_F(VZCActionTest, AListenerMayLeaveWhileBeingTold) {
    // The listener removes itself and the other action's record during delivery.
    struct Leaving : Listener {
        CountingAction* self = nullptr;
        CountingAction* other = nullptr;
        Listener* otherListener = nullptr;
        void OnNotifyLate(VZCSubscription* record, intptr_t sender) override {
            Listener::OnNotifyLate(record, sender);
            // Removes the very record whose notice is being delivered, from inside the delivery.
            self->RemoveCompletionListener(this);
            other->RemoveCompletionListener(otherListener);
        }
    };
    CountingAction a(ActionIds::HELP), b(ActionIds::HELP);
    Leaving leaving;
    Listener quiet;
    leaving.self = &a;
    leaving.other = &b;
    leaving.otherListener = &quiet;
    a.AddCompletionListener(&leaving);
    b.AddCompletionListener(&quiet);
    a.Finish();
    EXPECT_EQ(leaving.m_Finished.size(), 1u);
    EXPECT_EQ(SlotCount(1, ActionIds::HELP), 0);
    b.Finish();
    EXPECT_TRUE(quiet.m_Finished.empty());
}

TEST_F(VZCActionTest, AClonesRecordsAreItsOwn) {
    std::unique_ptr<VZCAction> source(NewActionById(ActionIds::DISABLE));
    ASSERT_NE(source, nullptr);
    Listener listener;
    source->AddCompletionListener(&listener);
    source->AddStartListener(&listener);

    // CloneAction copies the type but neither the listener records nor the queue-owned flag.
    std::unique_ptr<VZCAction> clone(CloneAction(*source));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTypeId(), ActionIds::DISABLE);
    EXPECT_EQ(clone->CompletionListenerCount(), 0);
    EXPECT_FALSE(clone->IsQueueOwned());
    // CopyListeners adds new records owned by the clone and marks it queue owned, so the
    // completion row holds 2 records: the source's and the clone's.
    clone->CopyListeners(*source);
    EXPECT_TRUE(clone->IsQueueOwned());
    EXPECT_EQ(clone->CompletionListenerCount(), 1);
    EXPECT_EQ(clone->StartListenerCount(), 1);
    EXPECT_EQ(SlotCount(1, ActionIds::DISABLE), 2);

    // Destroying the source removes only its own records, leaving one completion and one start
    // record, both the clone's; Execute then reports the clone's address.
    source.reset();
    EXPECT_EQ(SlotCount(1, ActionIds::DISABLE), 1);
    EXPECT_EQ(SlotCount(0, ActionIds::DISABLE), 1);
    clone->Execute();
    EXPECT_EQ(listener.m_Started, std::vector<intptr_t>{Sender(*clone)});
    EXPECT_EQ(listener.m_Finished, std::vector<intptr_t>{Sender(*clone)});
}

TEST_F(VZCActionTest, TheHeaderCopyTakesItsFieldsOnly) {
    VZCDisableAction source;
    source.SetTypeId(ActionIds::DISABLE);
    source.m_ActionType = ActionIds::HELP;
    source.m_Second = 7;
    source.SetRelativeToOwner(0);
    source.MakeNonBlocking();
    source.SetFinished(1);
    source.SetQueueOwned(1);
    source.SetWatcher(new VZCObject);

    // The copy takes the action type, m_Second, the relative, blocking and finished flags, but not
    // queue ownership or the watcher.
    std::unique_ptr<VZCAction> clone(CreateActionCopy(ActionIds::DISABLE, source));
    ASSERT_NE(clone, nullptr);
    auto* copy = dynamic_cast<VZCDisableAction*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_ActionType, ActionIds::HELP);
    EXPECT_EQ(copy->m_Second, 7);
    EXPECT_FALSE(copy->IsRelativeToOwner());
    EXPECT_FALSE(copy->IsBlocking());
    EXPECT_TRUE(copy->IsFinished());
    EXPECT_FALSE(copy->IsQueueOwned());
    EXPECT_EQ(copy->GetWatcher(), nullptr);

    // A source of another class gives no copy.
    CountingAction other(ActionIds::DISABLE);
    // CreateActionCopy gives null when the source is not of the class made for the id, whether
    // that is an unrelated action or the base VZCDisableTypeAction.
    EXPECT_EQ(CreateActionCopy(ActionIds::DISABLE, other), nullptr);
    VZCDisableTypeAction base;
    EXPECT_EQ(CreateActionCopy(ActionIds::DISABLE, base), nullptr);
}

// The cases show equality only for the same action under an id with a factory row. NULL_ACT and
// LAST_ACT fail even for one action, two DISABLE actions differ, and null pointers fail. The ids
// need not match the actions' class, as OPENPAGE shows.
TEST_F(VZCActionTest, ActionsAreEqualOnlyToThemselves) {
    std::unique_ptr<VZCAction> a(NewActionById(ActionIds::DISABLE)), b(NewActionById(ActionIds::DISABLE));
    const struct {
        VZCActionTypeId id;
        const VZCAction* first;
        const VZCAction* second;
        bool equal;
    } cases[] = {
        {ActionIds::OPENPAGE, a.get(), a.get(), true},   {ActionIds::DISABLE, a.get(), a.get(), true},
        {ActionIds::DISABLE, a.get(), b.get(), false},   {ActionIds::NULL_ACT, a.get(), a.get(), false},
        {ActionIds::LAST_ACT, a.get(), a.get(), false},  {ActionIds::AmbientSound, nullptr, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActionsEqual(c.id, c.first, c.second) != 0, c.equal) << ActionKeyword(c.id);
}

TEST_F(VZCActionTest, ADisabledTypeAnswersTrueWithoutBeingQueued) {
    CountingAction action(ActionIds::PLAYWAVE);
    Listener listener;
    action.AddStartListener(&listener);
    action.AddCompletionListener(&listener);
    // With PLAYWAVE disabled, Invoke and InvokeSelf both answer true, but neither calls Perform or
    // tells any listener.
    DisableActionType(ActionIds::PLAYWAVE);
    EXPECT_TRUE(action.Invoke());
    EXPECT_TRUE(action.InvokeSelf(0));
    EXPECT_EQ(action.m_Performed, 0);
    EXPECT_TRUE(listener.m_Started.empty());
    EXPECT_TRUE(listener.m_Finished.empty());

    // Switched on again, the action is cloned for the queue: a class without
    // a row gives no clone, and no title takes one either.
    EnableActionType(ActionIds::PLAYWAVE);
    EXPECT_FALSE(action.Invoke());
    std::unique_ptr<VZCAction> disable(NewActionById(ActionIds::DISABLE));
    // Calls the base versions directly, past any overrides in the disable action's class.
    EXPECT_FALSE(disable->VZCAction::Invoke());
    EXPECT_FALSE(disable->VZCAction::InvokeSelf(0));
}

TEST_F(VZCActionTest, DisableSwitchesTypesAndOpeningBindingsOff) {
    VZCDisableTypeAction typeOff;
    typeOff.m_ActionType = ActionIds::CHANGEPAGE;
    // VZCDisableTypeAction switches off the type named in m_ActionType.
    EXPECT_TRUE(typeOff.Invoke());
    EXPECT_TRUE(IsActionTypeDisabled(ActionIds::CHANGEPAGE));

    VZCDisableAction other;
    other.m_ActionType = ActionIds::HELP;
    // A VZCDisableAction naming HELP disables no type and suppresses no event.
    EXPECT_TRUE(other.Invoke());
    EXPECT_FALSE(IsActionTypeDisabled(ActionIds::HELP));
    EXPECT_FALSE(IsEventSuppressed(EventIds::on_open));

    VZCDisableAction sounds;
    sounds.m_ActionType = ActionIds::PLAYWAVE;
    // Naming PLAYWAVE suppresses the on_open event instead and leaves the type enabled;
    // UnsuppressEvent turns the suppression off again.
    EXPECT_TRUE(sounds.Invoke());
    EXPECT_TRUE(IsEventSuppressed(EventIds::on_open));
    EXPECT_FALSE(IsActionTypeDisabled(ActionIds::PLAYWAVE));
    UnsuppressEvent(EventIds::on_open);
    EXPECT_FALSE(IsEventSuppressed(EventIds::on_open));
}

TEST_F(VZCActionTest, ActionsAreMadeByKeyword) {
    // Keywords match as written here: "disable" gives DISABLE and "NetLink" gives NetLink; an
    // unknown name or a null one gives null.
    std::unique_ptr<VZCAction> made(CreateActionByName("disable"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeId(), ActionIds::DISABLE);
    EXPECT_EQ(CreateActionByName("nosuch"), nullptr);
    std::unique_ptr<VZCAction> link(CreateActionByName("NetLink"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetTypeId(), ActionIds::NetLink);
    EXPECT_EQ(CreateActionByName(nullptr), nullptr);
    // One of the refused names writes this line to the log that Log() returns.
    EXPECT_NE(Log().find("[1126]: Attempt to create an invalid action"), std::string::npos);
}

// Ids that mark the ends of a range, and the none player kind, have no factory row, so each
// factory answers null; the lookup of LAST_OBJ by name also writes its error to the log.
TEST_F(VZCActionTest, FactoriesWithoutARowAnswerNull) {
    EXPECT_EQ(CreatePanel(PanelTypeIds::NULL_PANEL), nullptr);
    EXPECT_EQ(CreatePanel(PanelTypeIds::LAST_PANEL), nullptr);
    EXPECT_EQ(CreatePage(PageTypeIds::LAST_PAGE), nullptr);
    EXPECT_EQ(CreateMediaPlayer(PlayerKinds::PLAYER_NONE), nullptr);
    EXPECT_EQ(CreateAction(ActionIds::NULL_ACT), nullptr);
    EXPECT_EQ(CreateAction(ActionIds::LAST_ACT), nullptr);
    EXPECT_EQ(CreateDisplayObject(ObjectTypeIds::LAST_OBJ), nullptr);
    EXPECT_EQ(CreateDisplayObjectByName("LAST_OBJ"), nullptr);
    EXPECT_NE(Log().find("[1046]: Display Object LAST_OBJ does not exist"), std::string::npos);
}

} // namespace
