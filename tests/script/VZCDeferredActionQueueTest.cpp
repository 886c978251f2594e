/*
 * Tests of the deferred action queue. Appended actions form groups, and each Run starts what may
 * start. A blocking action holds back later ones until it finishes, non-blocking ones may start
 * beside it, and a conflicting action waits; finished actions leave the queue. The tests also
 * cover Flush, dropping actions whose type is disabled, actions deleted while queued, and the
 * completion records shared between the queue and its actions. A last test checks that Post leaves
 * one WM_USER message for the main window. StepAction logs its name when performed and, when long,
 * keeps running until Complete.
 */
#include "script/VZCDeferredActionQueue.h"

#include "script/VZCAction.h"
#include "script/VZCSubscription.h"
#include "shell/VZCTitle.h"
#include "tests/script/ScriptFixture.h"
#include "tests/shell/ShellWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// An action that notes its start and, when long, runs until Complete.
class StepAction : public VZCAction {
public:
    StepAction(std::vector<std::string>* log, std::string name, bool blocking, bool longRunning,
               VZCActionTypeId type = ActionIds::OPENPAGE) :
        m_Log(log), m_Name(std::move(name)), m_Long(longRunning) {
        SetTypeId(type);
        if (blocking)
            MakeBlocking();
        else
            MakeNonBlocking();
        // Marked queue owned, so the queue deletes it once done with it; m_Deleted lets a test see
        // that.
        SetQueueOwned(1);
    }
    ~StepAction() override {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }
    VZCBool Perform() override {
        m_Log->push_back(m_Name);
        // A long action stays busy after Perform returns, until Complete.
        m_Busy = m_Long;
        // Lets a test act from inside the queue's own run, such as flushing the queue.
        if (m_OnPerform)
            m_OnPerform();
        return 1;
    }
    VZCBool IsRunning() override { return m_Busy ? 1 : VZCAction::IsRunning(); }
    // Conflicts only with the one type in m_ConflictsWith; the default of -1 matches none.
    VZCBool ConflictsWith(VZCActionTypeId type, VZCPlayerKindId) override { return m_ConflictsWith == type; }
    void Complete() {
        m_Busy = false;
        // Finishing is what tells the queue, through its completion record, that the action is
        // done.
        SetFinished(1);
    }

    std::vector<std::string>* m_Log;
    std::string m_Name;
    bool m_Long;
    bool m_Busy = false;
    bool* m_Deleted = nullptr;
    VZCActionTypeId m_ConflictsWith{-1};
    std::function<void()> m_OnPerform;
};

class VZCDeferredActionQueueTest : public ScriptFixture {
protected:
    StepAction* Add(const std::string& name, bool blocking, bool longRunning,
                    VZCActionTypeId type = ActionIds::OPENPAGE) {
        // The queue owns the returned action; tests use the pointer only while it is still queued.
        auto* action = new StepAction(&m_Log, name, blocking, longRunning, type);
        EXPECT_TRUE(m_Queue.Append(action));
        return action;
    }
    std::vector<std::string> m_Log;
    VZCDeferredActionQueue m_Queue;
};

TEST_F(VZCDeferredActionQueueTest, BlockingActionsRunOneAfterTheOther) {
    StepAction* first = Add("first", true, true);
    Add("second", true, true);
    m_Queue.Run();
    EXPECT_EQ(m_Log, std::vector<std::string>{"first"});
    // Both actions are pending and only the second waits to start.
    EXPECT_EQ(m_Queue.CountPending(), 2);
    EXPECT_EQ(m_Queue.CountWaiting(), 1);
    m_Queue.Run();
    EXPECT_EQ(m_Log, std::vector<std::string>{"first"}) << "the second waits for the first";
    first->Complete();
    m_Queue.Run();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(VZCDeferredActionQueueTest, ANonBlockingSoundAndABlockingChangeStartTogether) {
    Add("sound", false, true, ActionIds::PLAYWAVE);
    Add("change", true, false);
    // The non-blocking sound does not hold back the blocking change, which is short and finishes
    // at once, leaving only the sound pending.
    m_Queue.Run();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"sound", "change"}));
    EXPECT_EQ(m_Queue.CountPending(), 1) << "the sound still plays";
}

TEST_F(VZCDeferredActionQueueTest, WhatIsQueuedWhileABlockingActionRunsGoesFirst) {
    StepAction* blocking = Add("blocking", true, true);
    Add("older", true, false);
    m_Queue.Run();
    // The running blocking action split the queue into two groups.
    EXPECT_EQ(m_Queue.GroupCount(), 2);
    Add("newer", true, false);
    blocking->Complete();
    m_Queue.Run();
    // The action added after the split starts before the older one.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"blocking", "newer", "older"}));
    EXPECT_EQ(m_Queue.CountPending(), 0);
    EXPECT_EQ(m_Queue.GroupCount(), 1) << "the last group always stays";
}

TEST_F(VZCDeferredActionQueueTest, AConflictingActionWaitsForTheRunningOne) {
    StepAction* sound = Add("sound", false, true, ActionIds::PLAYWAVE);
    StepAction* other = Add("other sound", false, false, ActionIds::PLAYWAVE);
    other->m_ConflictsWith = ActionIds::PLAYWAVE;
    // The second sound conflicts with the one still playing, so it waits until that one completes.
    m_Queue.Run();
    EXPECT_EQ(m_Log, std::vector<std::string>{"sound"});
    sound->Complete();
    m_Queue.Run();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"sound", "other sound"}));
}

TEST_F(VZCDeferredActionQueueTest, AnActionDisabledWhileQueuedIsDropped) {
    bool deleted = false;
    Add("sound", true, false, ActionIds::PLAYWAVE)->m_Deleted = &deleted;
    Add("next", true, false);
    DisableActionType(ActionIds::PLAYWAVE);
    // The type is disabled when Run reaches the action, so it is dropped and deleted without
    // Perform while the next one runs.
    m_Queue.Run();
    EnableActionType(ActionIds::PLAYWAVE);
    EXPECT_EQ(m_Log, std::vector<std::string>{"next"});
    EXPECT_TRUE(deleted);
    EXPECT_EQ(m_Queue.CountPending(), 0);
}

TEST_F(VZCDeferredActionQueueTest, FlushFinishesEveryGroupKeepingTheRunningAction) {
    // A single group is flushed too.
    bool deleted = false;
    Add("waiting", true, false)->m_Deleted = &deleted;
    m_Queue.Flush(0);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(m_Queue.CountPending(), 0);

    // Inside a run: the action being run stays, the others finish.
    StepAction* stopper = Add("stopper", true, true);
    Add("a", true, false);
    Add("b", false, false);
    // Flushing from inside stopper's Perform drops a and b unrun but keeps stopper pending until
    // it completes.
    stopper->m_OnPerform = [this] { m_Queue.Flush(0); };
    m_Queue.Run();
    EXPECT_EQ(m_Log, std::vector<std::string>{"stopper"});
    EXPECT_EQ(m_Queue.GroupCount(), 1);
    EXPECT_EQ(m_Queue.CountPending(), 1);
    stopper->Complete();
    m_Queue.Run();
    EXPECT_EQ(m_Queue.CountPending(), 0);
}

// Deletes another action of the queue when it hears a completion.
class Deleter : public VZCEntity {
public:
    void OnNotifyLate(VZCSubscription*, intptr_t) override {
        // The victim is cleared before deletion, so a later notice deletes nothing; deletion needs
        // a title with a queue.
        if (VZCAction* victim = m_Victim) {
            m_Victim = nullptr;
            if (GetTitle() != nullptr && GetTitle()->GetActionQueue() != nullptr)
                delete victim;
        }
    }
    VZCAction* m_Victim = nullptr;
};

TEST_F(VZCDeferredActionQueueTest, ActionsDeletedWhileQueuedLeaveTheQueue) {
    VZCTitle title;
    SetTitle(&title);
    ASSERT_TRUE(title.MakeActionQueue());
    VZCDeferredActionQueue& queue = *title.GetActionQueue();
    auto* first = new StepAction(&m_Log, "first", true, false);
    auto* second = new StepAction(&m_Log, "second", true, false);
    // Not queue owned, so the Deleter's delete is its only deletion, and the queue must drop its
    // entry.
    second->SetQueueOwned(0);
    Deleter deleter;
    deleter.m_Victim = second;
    first->AddCompletionListener(&deleter);
    queue.Append(first);
    queue.Append(second);
    // Finishing the first (in the flush) deletes the second, still queued.
    queue.Flush(0);
    EXPECT_EQ(queue.CountPending(), 0);
    // Deleted by its owner while queued, an action is not run.
    auto* third = new StepAction(&m_Log, "third", true, false);
    third->SetQueueOwned(0);
    queue.Append(third);
    // Deleted before the run, third is never performed, so the log stays empty.
    delete third;
    queue.Run();
    EXPECT_TRUE(m_Log.empty());
    // Removes the queue and the global title before the title on the stack goes out of scope.
    title.DeleteActionQueue();
    SetTitle(nullptr);
}

TEST_F(VZCDeferredActionQueueTest, TheQueueAndItsActionsDoNotBothFreeTheRecords) {
    auto* queue = new VZCDeferredActionQueue;
    // An action the queue does not own outlives it, with the queue among its listeners.
    StepAction outliving(&m_Log, "outliving", true, true);
    outliving.SetQueueOwned(0);
    queue->Append(&outliving);
    queue->Append(new StepAction(&m_Log, "owned", true, true));
    queue->Run();
    // The queue holds one completion record on the action it does not own.
    EXPECT_EQ(outliving.CompletionListenerCount(), 1);
    delete queue;
    // Deleting the queue removed that record and the owned action's records, emptying the OPENPAGE
    // completion row.
    EXPECT_EQ(outliving.CompletionListenerCount(), 0);
    EXPECT_TRUE(ActionSubscriptions(1, ActionIds::OPENPAGE)->IsEmpty());
    outliving.Complete(); // nobody left to hear it
}

} // namespace

namespace {

class VZCDeferredActionQueuePostTest : public shelltesting::ShellWindowFixture {};

TEST_F(VZCDeferredActionQueuePostTest, TwoPostsBeforeTheRunLeaveOneMessage) {
    VZCDeferredActionQueue queue;
    // Post fails without a main window and leaves nothing posted.
    EXPECT_FALSE(queue.Post()) << "no main window";
    EXPECT_FALSE(queue.IsPosted());
    ASSERT_NE(MakeMain(), nullptr);
    EXPECT_TRUE(queue.Post());
    EXPECT_TRUE(queue.Post());
    EXPECT_TRUE(queue.IsPosted());
    int messages = 0;
    MSG msg;
    // Removes the queued user messages; each carries the queue's address, and dispatching one runs
    // the queue and clears the posted flag.
    while (PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE)) {
        EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(&queue));
        ++messages;
        DispatchMessageA(&msg); // the main window runs the queue
    }
    EXPECT_EQ(messages, 1);
    EXPECT_FALSE(queue.IsPosted());
}

} // namespace
