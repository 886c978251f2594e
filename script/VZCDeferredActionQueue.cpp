/*
 * Runs script actions later, from the main window's WM_USER, instead of inside the event that
 * invoked them. Post sends WM_USER with the queue's own pointer, only once until Run clears
 * m_Posted. Run prunes finished actions through SelectGroup, then starts at most one waiting
 * action per pass, moving it either to the bottom group or into a fresh top group. Each started
 * action gets the queue as completion listener, so its finish comes back through OnNotifyLate,
 * which posts again. Forget and Flush keep m_CurrentItem, m_CurrentGroup and m_Flushing pointing
 * only at actions still held.
 */
#include "script/VZCDeferredActionQueue.h"

#include "foundation/TitleGlobals.h"
#include "pages/KeywordRegistry.h"
#include "platform/win.h"
#include "script/VZCAction.h"
#include "script/VZCSubscription.h"

#include <new>
#include <vector>

namespace {

// The list holds VZCObject pointers, so the element is cast through VZCObject to reach the derived
// type.
VZCAction* ActionOf(const VZCListNode* node) { return static_cast<VZCAction*>(static_cast<VZCObject*>(node->m_Element)); }

VZCActionGroup* GroupOf(const VZCListNode* node) {
    return static_cast<VZCActionGroup*>(static_cast<VZCObject*>(node->m_Element));
}

} // namespace

// ---- VZCActionGroup ----

VZCActionGroup::~VZCActionGroup() {
    // Always removes the current head, so the loop ends once every action has left; queue-owned
    // ones are deleted on the way.
    while (VZCListNode* node = m_Actions.Head())
        Drop(ActionOf(node));
}

VZCAction* VZCActionGroup::First() const {
    VZCListNode* node = m_Actions.Head();
    return node != nullptr ? ActionOf(node) : nullptr;
}

VZCAction* VZCActionGroup::Next(VZCAction* action) const {
    // The node is found by a linear search, so a walk with First and Next costs quadratic time; an
    // action not in the group yields null.
    VZCListNode* node = m_Actions.FindNode(static_cast<VZCObject*>(action));
    return node != nullptr && node->m_Next != nullptr ? ActionOf(node->m_Next) : nullptr;
}

void VZCActionGroup::Drop(VZCAction* action) {
    // Only an action this group actually held is deleted; one already detached is left alone.
    if (!m_Actions.Remove(static_cast<VZCObject*>(action)))
        return;
    if (action->IsQueueOwned())
        delete action;
}

int32_t VZCActionGroup::DropFinished() {
    VZCListNode* node = m_Actions.Head();
    while (node != nullptr) {
        // The successor is saved first because Drop frees the current node.
        VZCListNode* next = node->m_Next;
        VZCAction* action = ActionOf(node);
        if (action->IsFinished())
            Drop(action);
        node = next;
    }
    return m_Actions.Count();
}

int32_t VZCActionGroup::CountUnfinished() {
    // The count is also kept in m_Unfinished, so CountPending leaves each group's figure behind.
    m_Unfinished = 0;
    for (VZCListNode* node = m_Actions.Head(); node != nullptr; node = node->m_Next)
        if (!ActionOf(node)->IsFinished())
            ++m_Unfinished;
    return m_Unfinished;
}

// ---- VZCDeferredActionQueue ----

VZCDeferredActionQueue::VZCDeferredActionQueue() { PushGroup(); }

VZCDeferredActionQueue::~VZCDeferredActionQueue() {
    // Cleared first so that nothing reached while the groups go away points at a freed action or
    // group.
    m_CurrentItem = nullptr;
    m_CurrentGroup = nullptr;
    // Deleting a queue-owned action takes its own records out of the tables;
    // what is left naming the queue (records of actions that outlive it) is
    // taken out of those actions' lists as well, so nothing is freed twice.
    m_Groups.RemoveAll();
    RemoveSubscriber(this);
}

void VZCDeferredActionQueue::DropGroup(VZCActionGroup* group) {
    // Clearing m_CurrentGroup first keeps Run and FirstOfCurrent from reaching a removed group.
    if (group == m_CurrentGroup)
        m_CurrentGroup = nullptr;
    m_Groups.Remove(group);
}

VZCAction* VZCDeferredActionQueue::FirstOfCurrent() const {
    return m_CurrentGroup != nullptr ? m_CurrentGroup->First() : nullptr;
}

VZCBool VZCDeferredActionQueue::PushGroup() {
    // With nothrow new, a failed allocation answers 0 and leaves the stack as it was.
    auto* group = new (std::nothrow) VZCActionGroup;
    if (group == nullptr)
        return 0;
    if (!m_Groups.Append(group)) {
        delete group;
        return 0;
    }
    return 1;
}

VZCBool VZCDeferredActionQueue::SelectGroup() {
    for (;;) {
        // Works from the top of the stack down: an emptied top group is removed and the one under
        // it is tried, but the last remaining group is never removed. Example: a bottom group with
        // two waiting actions sits under a top group whose only action finished; the top group is
        // dropped, the bottom becomes current and the answer is 1.
        m_CurrentGroup = LastGroup();
        if (m_CurrentGroup == nullptr)
            return 0;
        if (m_CurrentGroup->DropFinished() > 0 || m_Groups.Count() == 1)
            break;
        DropGroup(m_CurrentGroup);
    }
    // The bottom group receives the non-blocking actions Run moves there, so it is pruned even
    // when it is not current.
    if (VZCActionGroup* first = FirstGroup())
        first->DropFinished();
    return m_CurrentGroup != nullptr && !m_CurrentGroup->IsEmpty();
}

VZCBool VZCDeferredActionQueue::HasConflict(VZCAction* candidate) {
    // Only asks: the order of the walk does not change the answer.
    for (VZCListNode* g = m_Groups.Head(); g != nullptr; g = g->m_Next) {
        // Every group is searched, so a running action anywhere in the stack holds the candidate
        // back.
        VZCActionGroup* group = GroupOf(g);
        for (VZCAction* a = group->First(); a != nullptr; a = group->Next(a))
            if (a->IsRunning() && candidate->ConflictsWith(a->GetTypeId(), a->GetPlayerKind()))
                return 1;
    }
    return 0;
}

VZCBool VZCDeferredActionQueue::RunAction(VZCAction* action) {
    if (IsActionTypeDisabled(action->GetTypeId()))
        return 0;
    // The listener is added before Execute so that a finish raised during Execute already reaches
    // OnNotifyLate.
    action->AddCompletionListener(this);
    return action->Execute();
}

VZCBool VZCDeferredActionQueue::Holds(VZCAction* action) const {
    for (VZCListNode* g = m_Groups.Head(); g != nullptr; g = g->m_Next)
        if (GroupOf(g)->Contains(action))
            return 1;
    return 0;
}

// An action that queues itself (not a clone) stands in the queue once.
VZCBool VZCDeferredActionQueue::Append(VZCAction* action) {
    // Both Append and Push put the action in the top group (the last one pushed), not in
    // m_CurrentGroup; the finished flag is cleared so the next pruning does not throw a re-queued
    // action away.
    if (action == nullptr || LastGroup() == nullptr || Holds(action))
        return 0;
    action->SetFinished(0);
    return LastGroup()->Append(action);
}

VZCBool VZCDeferredActionQueue::Push(VZCAction* action) {
    if (action == nullptr || LastGroup() == nullptr || Holds(action))
        return 0;
    action->SetFinished(0);
    return LastGroup()->Prepend(action);
}

VZCBool VZCDeferredActionQueue::Post() {
    if (m_Posted)
        return 1;
    HWND main = GetMainWindow();
    if (main == nullptr || !IsWindow(main))
        return 0;
    // lParam carries the queue pointer to the window procedure that calls Run.
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    if (!PostMessageA(main, WM_USER, 0, self)) {
        // The message queue is full: let what waits through, then try again.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // A WM_QUIT taken off by this pump is posted again so the main loop still sees it
                // and ends.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // A second failure answers 0 with m_Posted still clear, so a later Post tries again.
        if (!PostMessageA(main, WM_USER, 0, self))
            return 0;
    }
    m_Posted = 1;
    return 1;
}

VZCBool VZCDeferredActionQueue::Run() {
    // A call made while an action is being started (m_CurrentItem set) returns at once instead of
    // reentering the walk.
    if (m_CurrentItem != nullptr)
        return 1;
    bool stop = false;
    while (!stop && SelectGroup()) {
        m_CurrentItem = FirstOfCurrent();
        while (m_CurrentItem != nullptr) {
            VZCAction* item = m_CurrentItem;
            if (item->IsFinished()) {
                m_CurrentGroup->Drop(item);
                m_CurrentItem = FirstOfCurrent();
                continue;
            }
            // A started action that is not blocking is stepped over; a blocking one holds back
            // everything after it, and reaching the end of the group also ends the run.
            if (item->IsRunning() || item->IsPaused()) {
                if (item->IsBlocking()) {
                    stop = true;
                    break;
                }
                m_CurrentItem = m_CurrentGroup->Next(item);
                if (m_CurrentItem == nullptr)
                    stop = true;
                continue;
            }
            if (IsActionTypeDisabled(item->GetTypeId())) {
                // Switched off while it waited: it would be picked again and
                // again, so it counts as done.
                item->SetFinished(1);
                if (m_CurrentGroup != nullptr && m_CurrentGroup->Contains(item))
                    m_CurrentGroup->Drop(item);
                m_CurrentItem = FirstOfCurrent();
                continue;
            }
            // A conflict with any running action stops the whole run, not only this action; the
            // next WM_USER tries again.
            if (HasConflict(item)) {
                stop = true;
                break;
            }
            // A non-blocking action moves to the end of the bottom group. A blocking one gets a
            // new top group, so actions appended while it runs land behind it; if PushGroup fails
            // the action runs where it stands.
            if (!item->IsBlocking()) {
                m_CurrentGroup->Detach(item);
                FirstGroup()->Append(item);
            } else if (PushGroup()) {
                VZCActionGroup* old = m_CurrentGroup;
                old->Detach(item);
                LastGroup()->Prepend(item);
                // The group it came from is removed once nothing is left in it after pruning.
                if (old->DropFinished() == 0)
                    DropGroup(old);
            }
            RunAction(item);
            // One action starts per pass; the outer loop selects the group again because starting
            // it may have changed the stack.
            break;
        }
        m_CurrentItem = nullptr;
    }
    m_CurrentItem = nullptr;
    // Cleared last, so the next Post sends a new WM_USER.
    m_Posted = 0;
    return 1;
}

void VZCDeferredActionQueue::Flush(int16_t) {
    // Everything moves to a local list first: finishing an action tells its
    // listeners (the queue among them), who may change the groups meanwhile.
    std::vector<VZCAction*> flushed;
    // The action being started stays queued and goes back into the one group left, so Run's
    // pointer to it stays held.
    bool keptCurrent = false;
    for (VZCListNode* g = m_Groups.Head(); g != nullptr; g = g->m_Next) {
        VZCActionGroup* group = GroupOf(g);
        while (VZCAction* action = group->First()) {
            group->Detach(action);
            if (action == m_CurrentItem)
                keptCurrent = true;
            else
                flushed.push_back(action);
        }
    }
    // The bottom group survives, so Append and Push still have a group to use.
    while (m_Groups.Count() > 1)
        DropGroup(LastGroup());
    m_CurrentGroup = LastGroup();
    if (keptCurrent && m_CurrentGroup != nullptr)
        m_CurrentGroup->Append(m_CurrentItem);
    // Saved and restored so a Flush started by a listener of this one leaves m_Flushing pointing
    // at this vector again afterwards.
    std::vector<VZCAction*>* outer = m_Flushing;
    m_Flushing = &flushed;
    for (VZCAction*& action : flushed) {
        // Copied because a listener told by SetFinished may call Forget, which nulls the slot that
        // action refers to.
        VZCAction* finishing = action;
        if (finishing == nullptr)
            continue; // deleted by a listener of one finished before it
        finishing->SetFinished(1);
        // A slot nulled during SetFinished means Forget was called for this action, so it is not
        // deleted here; the vector is never resized during the walk, so the reference stays valid.
        if (action != nullptr && finishing->IsQueueOwned()) {
            action = nullptr;
            delete finishing;
        }
    }
    m_Flushing = outer;
    m_Posted = 0;
}

void VZCDeferredActionQueue::OnNotifyLate(VZCSubscription* record, intptr_t sender) {
    if (record == nullptr || record->m_IsEventRecord || sender == 0)
        return;
    // A queue-owned sender is still inside its own SetFinished and must not
    // be deleted now; the next Run takes it out.
    auto* action = reinterpret_cast<VZCAction*>(sender);
    // Pruning deletes finished queue-owned actions, so it is done here only for a sender that is
    // not queue-owned, and only when no action is being started.
    if (!action->IsQueueOwned() && m_CurrentItem == nullptr)
        SelectGroup();
    Post();
}

int32_t VZCDeferredActionQueue::CountPending() const {
    int32_t count = 0;
    for (VZCListNode* g = m_Groups.Head(); g != nullptr; g = g->m_Next)
        count += GroupOf(g)->CountUnfinished();
    return count;
}

int32_t VZCDeferredActionQueue::CountWaiting() const {
    int32_t count = 0;
    for (VZCListNode* g = m_Groups.Head(); g != nullptr; g = g->m_Next) {
        VZCActionGroup* group = GroupOf(g);
        for (VZCAction* a = group->First(); a != nullptr; a = group->Next(a))
            if (!a->IsFinished() && !a->IsRunning())
                ++count;
    }
    return count;
}

void VZCDeferredActionQueue::Forget(VZCAction* action) {
    if (action == nullptr)
        return;
    // Detach, not Drop: the action is never deleted here, whoever owns it.
    for (VZCListNode* g = m_Groups.Head(); g != nullptr; g = g->m_Next)
        GroupOf(g)->Detach(action);
    // Nulling the slot makes a Flush in progress skip the action instead of touching it.
    if (m_Flushing != nullptr)
        for (VZCAction*& waiting : *m_Flushing)
            if (waiting == action)
                waiting = nullptr;
    // Run returns early while m_CurrentItem is set, so clearing it lets the next Run walk again.
    if (m_CurrentItem == action)
        m_CurrentItem = nullptr;
}
