/*
 * Implements the base action: how it runs, how it keeps its listeners and how it is queued.
 * Execute tells the start subscribers, runs the subclass's Perform with m_Running set, then
 * finishes the action unless Perform succeeded and the action still reports running. SetFinished
 * tells the completion subscribers once for each change from unfinished to finished. Invoke and
 * InvokeSelf hand work to the title's deferred queue, usually as a clone that takes the listeners
 * and is marked queue-owned. Each listener is a subscription record held in one of two non-owning
 * lists and also registered in the routing tables; the destructor unregisters the records and
 * takes the action out of the queue.
 */
#include "script/VZCAction.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCString.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "script/VZCDeferredActionQueue.h"
#include "script/VZCSubscription.h"
#include "shell/TitleParts.h"

namespace {

// The action's own records are the front of the lists it keeps: each is
// taken out of the routing tables, which deletes it. The records are not
// looked at: the tables may have gone first.
void DropRecords(VZCList& records) {
    // The list is emptied from the front on each turn, so no node is used after its record is
    // gone.
    while (!records.IsEmpty()) {
        void* element = records.First();
        records.Remove(element);
        UnsubscribeRecord(static_cast<VZCSubscription*>(element));
    }
}

} // namespace

VZCAction::VZCAction() : m_TypeId(ActionIds::NULL_ACT), m_PlayerKind(PlayerKinds::PLAYER_NONE) {
    // The lists do not own their records. UnsubscribeRecord disposes of them, so the list must not
    // delete them as well.
    m_CompletionSubscriptions.SetOwnsElements(0);
    m_StartSubscriptions.SetOwnsElements(0);
    // Inside the constructor the virtual IsRunning resolves to this class's version, which reads
    // m_Running as 0, so every action starts blocking.
    MakeBlocking();
}

VZCAction::~VZCAction() {
    // One queued by itself (or by anyone) leaves the queue rather than being
    // picked up there after it is gone.
    if (VZCDeferredActionQueue* queue = GetTitleActionQueue())
        queue->Forget(this);
    // The watcher belongs to the action.
    delete m_Watcher;
    m_Watcher = nullptr;
    DropRecords(m_CompletionSubscriptions);
    DropRecords(m_StartSubscriptions);
}

VZCBool VZCAction::ReadParams(VZCBinaryStream&, VZCComponent*) { return 1; }
VZCBool VZCAction::Hook10(int32_t) { return 0; }
void VZCAction::Hook11(int32_t) {}
VZCBool VZCAction::Hook13() { return 0; }
VZCBool VZCAction::Hook14(int32_t) { return 0; }
int32_t VZCAction::GetPosition() { return 0; }
VZCBool VZCAction::Resume() { return 0; }
void VZCAction::Hook19() {}
VZCBool VZCAction::OnMediaRewound() { return 1; }
VZCBool VZCAction::OnMediaProgress() { return 1; }
int32_t VZCAction::GetLength() { return 0; }
// m_Running is 1 only while Perform runs inside Execute. Actions that go on after Perform returns
// override this.
VZCBool VZCAction::IsRunning() { return m_Running; }
VZCBool VZCAction::IsPaused() { return 0; }
VZCBool VZCAction::IsFinished() { return m_Finished; }
VZCBool VZCAction::IsBlocking() { return m_Blocking; }
VZCBool VZCAction::ConflictsWith(VZCActionTypeId, VZCPlayerKindId) { return 0; }
VZCBool VZCAction::Hook30(int32_t) { return 0; }
VZCBool VZCAction::SetWaveListener(VZCEntity*) { return 0; }
VZCBool VZCAction::ClearWaveListener(VZCEntity*) { return 1; }
VZCBool VZCAction::Hook33(int32_t) { return 1; }
VZCBool VZCAction::DescribeParams(VZCString&) { return 1; }
int32_t VZCAction::SetParamsFromText(const char*) { return 1; }
VZCBool VZCAction::IsMediaAction() { return 0; }
VZCMediaClipBase* VZCAction::GetMediaClip() { return nullptr; }

VZCBool VZCAction::Finish() {
    SetFinished(1);
    return 1;
}

// Clearing the flag never notifies. Setting it delivers to the completion subscribers only when it
// changes from 0 to 1, so repeated Finish calls deliver once.
void VZCAction::SetFinished(VZCBool flag) {
    if (!flag) {
        m_Finished = 0;
        return;
    }
    if (m_Finished)
        return;
    m_Finished = 1;
    DeliverToActionSubscribers2(m_TypeId, m_PlayerKind, this);
}

VZCBool VZCAction::Execute() {
    // Start subscribers are told before m_Failed is reset and Perform runs.
    DeliverToActionSubscribers1(m_TypeId, m_PlayerKind, this);
    m_Failed = 0;
    m_Running = 1;
    const VZCBool performed = Perform();
    // m_Running is reset before the check below, so only an override of IsRunning can keep the
    // action unfinished. Example: with the base IsRunning, Perform answering 1 finishes the action
    // and answers 1, and Perform answering 0 sets m_Failed, finishes the action and answers 0.
    m_Running = 0;
    if (!performed)
        m_Failed = 1;
    if (m_Failed || !IsRunning())
        SetFinished(1);
    return m_Failed ? 0 : 1;
}

VZCBool VZCAction::QueueCopy(VZCAction* copy) {
    if (copy == nullptr)
        return 0;
    // Listeners are copied before queuing, so the copy's records exist by the time the queue runs
    // it. CopyListeners also marks the copy queue-owned.
    copy->CopyListeners(*this);
    VZCDeferredActionQueue* queue = GetTitleActionQueue();
    if (queue == nullptr || !queue->Append(copy)) {
        // Nothing took the copy: it is not left to anyone.
        delete copy;
        return 0;
    }
    // The queue is posted only after it has taken the copy.
    queue->Post();
    return 1;
}

VZCBool VZCAction::QueueClone() { return QueueCopy(CloneAction(*this)); }

VZCBool VZCAction::Invoke() {
    // For a disabled type nothing is queued, yet the answer is 1, so callers see success.
    if (IsActionTypeDisabled(m_TypeId))
        return 1;
    return QueueClone();
}

VZCBool VZCAction::InvokeSelf(VZCBool flag) {
    if (IsActionTypeDisabled(m_TypeId))
        return 1;
    if (flag)
        return Invoke();
    // With flag 0 the action itself is appended: no clone, no copied listeners, and m_QueueOwned
    // is not set.
    VZCDeferredActionQueue* queue = GetTitleActionQueue();
    if (queue == nullptr || !queue->Append(this))
        return 0;
    queue->Post();
    return 1;
}

VZCBool VZCAction::AddListener(VZCList& records, VZCEntity* listener, bool completion) {
    if (listener == nullptr)
        return 0;
    // A listener that is already recorded answers 1 without a second record.
    if (FindSubscriptionOf(records, listener) != nullptr)
        return 1;
    // The player kind's value goes as the filter id and this action as the sender filter; the
    // choice of table follows the completion flag.
    VZCSubscription* record = completion ? SubscribeToActionEnd(listener, m_TypeId, m_PlayerKind.Value(), this)
                                         : SubscribeToActionStart(listener, m_TypeId, m_PlayerKind.Value(), this);
    if (record == nullptr)
        return 0;
    // If the list cannot take the record, it is unsubscribed, so no table entry is left that the
    // action does not track.
    if (!records.Append(static_cast<VZCObject*>(record))) {
        UnsubscribeRecord(record);
        return 0;
    }
    // m_Holder is set only after the append succeeds.
    record->m_Holder = &records;
    return 1;
}

VZCBool VZCAction::RemoveListener(VZCList& records, VZCEntity* listener) {
    if (listener == nullptr)
        return 0;
    VZCSubscription* record = FindSubscriptionOf(records, listener);
    if (record == nullptr)
        return 0;
    // The record is unlinked from the list before UnsubscribeRecord disposes of it.
    records.Remove(static_cast<VZCObject*>(record));
    UnsubscribeRecord(record);
    return 1;
}

VZCBool VZCAction::AddCompletionListener(VZCEntity* listener) {
    return AddListener(m_CompletionSubscriptions, listener, true);
}
VZCBool VZCAction::AddStartListener(VZCEntity* listener) { return AddListener(m_StartSubscriptions, listener, false); }
VZCBool VZCAction::RemoveCompletionListener(VZCEntity* listener) {
    return RemoveListener(m_CompletionSubscriptions, listener);
}
VZCBool VZCAction::RemoveStartListener(VZCEntity* listener) { return RemoveListener(m_StartSubscriptions, listener); }

void VZCAction::CopyListeners(const VZCAction& source) {
    // Each source record's m_Target is added. AddListener skips listeners already present, so none
    // is added twice.
    for (VZCListNode* node = source.m_CompletionSubscriptions.Head(); node != nullptr; node = node->m_Next)
        AddCompletionListener(static_cast<VZCSubscription*>(static_cast<VZCObject*>(node->m_Element))->m_Target);
    for (VZCListNode* node = source.m_StartSubscriptions.Head(); node != nullptr; node = node->m_Next)
        AddStartListener(static_cast<VZCSubscription*>(static_cast<VZCObject*>(node->m_Element))->m_Target);
    // Marked queue-owned even when some listeners could not be added.
    m_QueueOwned = 1;
}

// The running, failed and queue-owned flags, m_Reserved2, the watcher and the listeners are left
// as they were.
void VZCAction::CopyHeader(const VZCAction& source) {
    m_TypeId = source.m_TypeId;
    m_PlayerKind = source.m_PlayerKind;
    m_Reserved = source.m_Reserved;
    m_Owner = source.m_Owner;
    m_Blocking = source.m_Blocking;
    m_Finished = source.m_Finished;
    m_RelativeToOwner = source.m_RelativeToOwner;
}

void VZCAction::MakeBlocking() {
    // Blocking cannot change while the action reports running.
    if (!IsRunning())
        m_Blocking = 1;
}

void VZCAction::MakeNonBlocking() {
    if (!IsRunning())
        m_Blocking = 0;
}

void VZCAction::SetWatcher(VZCObject* watcher) {
    // Passing the current watcher again does nothing, so the watcher being installed is never
    // deleted.
    if (watcher == m_Watcher)
        return;
    delete m_Watcher;
    m_Watcher = watcher;
}

VZCAction* NewActionById(VZCActionTypeId id) {
    // The requested id is stored in the action that CreateAction makes; a null answer is passed
    // on.
    VZCAction* action = CreateAction(id);
    if (action != nullptr)
        action->SetTypeId(id);
    return action;
}

// The factory makes the copy for the source's type id.
VZCAction* CloneAction(const VZCAction& action) { return CreateActionCopy(action.GetTypeId(), action); }
