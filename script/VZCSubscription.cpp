/*
 * Keeps subscriber records in four routing tables: two passes of events and the start and
 * completion of actions, each reached by id through Slot. Subscribe builds a record and appends it
 * to its slot. Deliver walks a snapshot of a slot and hands each live record the notification; the
 * record filters by second id and sender, then calls its callback or its target's OnNotify or
 * OnNotifyLate. All removal passes through Drop. With no delivery running, Drop takes the record
 * out at once. During a delivery, it detaches the node, marks the record dead and queues it on a
 * shared list that is freed when the outermost delivery returns.
 */
#include "script/VZCSubscription.h"

#include "foundation/VZCEntity.h"
#include "foundation/VZCList.h"
#include "pages/KeywordRegistry.h"

#include <cstddef>
#include <new>
#include <vector>

namespace {

// The four routing tables.
enum Table : int32_t { kFirstPass = 0, kSecondPass = 1, kStartTable = 2, kCompletionTable = 3 };

// The first and second passes map to EventSubscriptions 0 and 1, and start and completion to
// ActionSubscriptions 0 and 1; any other table value falls to completion.
VZCList* Slot(int32_t table, int32_t id) {
    switch (table) {
    case kFirstPass:
        return EventSubscriptions(0, VZCEventId(static_cast<int16_t>(id)));
    case kSecondPass:
        return EventSubscriptions(1, VZCEventId(static_cast<int16_t>(id)));
    case kStartTable:
        return ActionSubscriptions(0, VZCActionTypeId(static_cast<int16_t>(id)));
    default:
        return ActionSubscriptions(1, VZCActionTypeId(static_cast<int16_t>(id)));
    }
}

VZCSubscription* Subscribe(int32_t table, VZCEntity* target, VZCSubscriptionCallback callback, int32_t id,
                           int32_t filterId, const void* senderFilter) {
    // The id must fit a non-negative int16 so the cast keeps it; for example, 0x8000 is refused.
    if (id < 0 || id > 0x7FFF)
        return nullptr;
    VZCList* slot = Slot(table, id);
    if (slot == nullptr)
        return nullptr;
    auto* record = new (std::nothrow) VZCSubscription;
    if (record == nullptr)
        return nullptr;
    // Both event tables mark their records as event records; both action tables clear the flag.
    record->m_IsEventRecord = (table == kFirstPass || table == kSecondPass) ? 1 : 0;
    record->m_Callback = callback;
    record->m_Id = static_cast<int16_t>(id);
    record->m_FilterId = static_cast<int16_t>(filterId);
    record->m_Target = target;
    record->m_SenderFilter = senderFilter;
    // If the append fails, the new record is deleted and the caller gets null.
    if (!slot->Append(static_cast<VZCObject*>(record))) {
        delete record;
        return nullptr;
    }
    return record;
}

// Records unsubscribed while a delivery runs wait here until the outermost
// delivery ends, so that no walk meets a freed record.
struct Deliveries {
    // The nesting count of running deliveries: Drop defers freeing while it is above zero.
    int32_t depth = 0;
    std::vector<VZCSubscription*> dead;
};

Deliveries& Running() {
    // A function-local static, built on first use and shared by every table.
    static Deliveries deliveries;
    return deliveries;
}

// A receiver may subscribe and unsubscribe (its own records or others')
// while the slot is walked: the walk goes over a copy of the slot and skips
// the records that died meanwhile. Records added meanwhile hear the next
// notification, not this one.
void Deliver(int32_t table, int32_t id, int32_t secondId, const void* sender) {
    VZCList* slot = Slot(table, id);
    if (slot == nullptr || slot->IsEmpty())
        return;
    // The snapshot lets receivers subscribe or unsubscribe while the slot is walked.
    std::vector<VZCSubscription*> records;
    records.reserve(static_cast<size_t>(slot->Count()));
    for (VZCListNode* node = slot->Head(); node != nullptr; node = node->m_Next)
        records.push_back(static_cast<VZCSubscription*>(static_cast<VZCObject*>(node->m_Element)));
    Deliveries& running = Running();
    // Raised before any receiver runs, so a Drop made from inside a receiver is deferred.
    ++running.depth;
    for (VZCSubscription* record : records) {
        if (record->m_Dead)
            continue;
        // The first pass and the start table reach OnNotify through Deliver1; the other two reach
        // OnNotifyLate through Deliver2.
        if (table == kFirstPass || table == kStartTable)
            record->Deliver1(secondId, sender);
        else
            record->Deliver2(secondId, sender);
    }
    // Only the outermost delivery frees; the swap empties the shared queue before the deletes run.
    if (--running.depth == 0) {
        std::vector<VZCSubscription*> dead;
        dead.swap(running.dead);
        for (VZCSubscription* record : dead)
            delete record;
    }
}

// Takes the node's record out of its slot and deletes it, or, while a
// delivery runs, marks it dead and frees it after the outermost one.
VZCBool Drop(VZCList* slot, VZCListNode* node) {
    auto* record = static_cast<VZCSubscription*>(static_cast<VZCObject*>(node->m_Element));
    // Takes the record out of the action's listener list first, so that list never keeps a pointer
    // to a freed record.
    if (record->m_Holder != nullptr) {
        record->m_Holder->Remove(static_cast<VZCObject*>(record));
        record->m_Holder = nullptr;
    }
    Deliveries& running = Running();
    // With no delivery running, the slot's own Remove takes the record out at once.
    if (running.depth == 0)
        return slot->Remove(static_cast<VZCObject*>(record));
    // During a delivery, only the node is freed; the record stays alive, marked dead, until the
    // outermost delivery ends.
    slot->DetachNode(node);
    delete node;
    record->m_Dead = 1;
    running.dead.push_back(record);
    return 1;
}

int32_t SlotCount(int32_t table) {
    // Event tables have one slot per id up to the last event id, and action tables one per id up
    // to the last action id.
    return (table == kFirstPass || table == kSecondPass) ? EventIds::LAST_EVT.Value() : ActionIds::LAST_ACT.Value();
}

void ClearSlot(int32_t table, int32_t id) {
    VZCList* slot = Slot(table, id);
    if (slot == nullptr)
        return;
    // Each Drop takes out the head node, so the loop ends when the slot is empty.
    while (slot->Head() != nullptr)
        Drop(slot, slot->Head());
}

} // namespace

// Checks run in this order: a filter-id mismatch answers 0, a callback bypasses the sender filter,
// and a sender mismatch answers 1 without notifying. For example, filter 3 with second id 5
// answers 0.
VZCBool VZCSubscription::Deliver(int32_t secondId, const void* sender, bool late) {
    if (m_FilterId != 0 && m_FilterId != secondId)
        return 0;
    if (m_Callback != nullptr) {
        // The sender reaches the receiver as an integer.
        m_Callback(this, reinterpret_cast<intptr_t>(sender));
        return 1;
    }
    if (m_SenderFilter != nullptr && m_SenderFilter != sender)
        return 1;
    if (m_Target != nullptr) {
        if (late)
            m_Target->OnNotifyLate(this, reinterpret_cast<intptr_t>(sender));
        else
            m_Target->OnNotify(this, reinterpret_cast<intptr_t>(sender));
    }
    return 1;
}

VZCBool VZCSubscription::Deliver1(int32_t secondId, const void* sender) { return Deliver(secondId, sender, false); }
VZCBool VZCSubscription::Deliver2(int32_t secondId, const void* sender) { return Deliver(secondId, sender, true); }

// Target subscriptions pass a null callback, so delivery reaches the target's hooks.
VZCSubscription* SubscribeToEvent1(VZCEntity* target, VZCEventId id, int32_t filterId, const void* senderFilter) {
    return Subscribe(kFirstPass, target, nullptr, id.Value(), filterId, senderFilter);
}
VZCSubscription* SubscribeToEvent2(VZCEntity* target, VZCEventId id, int32_t filterId, const void* senderFilter) {
    return Subscribe(kSecondPass, target, nullptr, id.Value(), filterId, senderFilter);
}
VZCSubscription* SubscribeToActionStart(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                        const void* senderFilter) {
    return Subscribe(kStartTable, target, nullptr, id.Value(), filterId, senderFilter);
}
VZCSubscription* SubscribeToActionEnd(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                      const void* senderFilter) {
    return Subscribe(kCompletionTable, target, nullptr, id.Value(), filterId, senderFilter);
}
// Callback subscriptions have no target, so RemoveSubscriber never matches them.
VZCSubscription* SubscribeCallbackToEvent1(VZCSubscriptionCallback callback, VZCEventId id, int32_t filterId,
                                           const void* senderFilter) {
    return Subscribe(kFirstPass, nullptr, callback, id.Value(), filterId, senderFilter);
}
VZCSubscription* SubscribeCallbackToEvent2(VZCSubscriptionCallback callback, VZCEventId id, int32_t filterId,
                                           const void* senderFilter) {
    return Subscribe(kSecondPass, nullptr, callback, id.Value(), filterId, senderFilter);
}
VZCSubscription* SubscribeCallbackToActionStart(VZCSubscriptionCallback callback, VZCActionTypeId id,
                                                int32_t filterId, const void* senderFilter) {
    return Subscribe(kStartTable, nullptr, callback, id.Value(), filterId, senderFilter);
}
VZCSubscription* SubscribeCallbackToActionEnd(VZCSubscriptionCallback callback, VZCActionTypeId id,
                                              int32_t filterId, const void* senderFilter) {
    return Subscribe(kCompletionTable, nullptr, callback, id.Value(), filterId, senderFilter);
}

// The type id is the second id that a record's filter id is compared against.
void DeliverToEventSubscribers1(VZCEventId id, int32_t typeId, const void* sender) {
    Deliver(kFirstPass, id.Value(), typeId, sender);
}
void DeliverToEventSubscribers2(VZCEventId id, int32_t typeId, const void* sender) {
    Deliver(kSecondPass, id.Value(), typeId, sender);
}
// The player kind serves as the second id for action records.
void DeliverToActionSubscribers1(VZCActionTypeId id, VZCPlayerKindId playerKind, const void* sender) {
    Deliver(kStartTable, id.Value(), playerKind.Value(), sender);
}
void DeliverToActionSubscribers2(VZCActionTypeId id, VZCPlayerKindId playerKind, const void* sender) {
    Deliver(kCompletionTable, id.Value(), playerKind.Value(), sender);
}

VZCBool UnsubscribeRecord(VZCSubscription* record) {
    if (record == nullptr)
        return 0;
    // The record is found by address before it is looked at: an action that
    // outlives the routing tables holds records they already freed.
    void* element = record;
    // Searches every slot of all four tables, and the first slot holding the address wins.
    for (int32_t table : {kFirstPass, kSecondPass, kStartTable, kCompletionTable}) {
        const int32_t count = SlotCount(table);
        for (int32_t id = 0; id < count; ++id) {
            VZCList* slot = Slot(table, id);
            // A slot that does not exist ends the scan of that table; later ids are not searched.
            if (slot == nullptr)
                break;
            if (VZCListNode* node = slot->FindNode(element))
                return Drop(slot, node);
        }
    }
    return 0;
}

void RemoveSubscriber(VZCEntity* target) {
    if (target == nullptr)
        return;
    for (int32_t table : {kFirstPass, kSecondPass, kStartTable, kCompletionTable}) {
        const int32_t count = SlotCount(table);
        for (int32_t id = 0; id < count; ++id) {
            VZCList* slot = Slot(table, id);
            if (slot == nullptr)
                break;
            VZCListNode* node = slot->Head();
            while (node != nullptr) {
                // The next node is saved first, because Drop detaches and frees the current node.
                VZCListNode* next = node->m_Next;
                if (static_cast<VZCSubscription*>(static_cast<VZCObject*>(node->m_Element))->m_Target == target)
                    Drop(slot, node);
                node = next;
            }
        }
    }
}

// Each clear empties one slot, deferring frees when a delivery is running.
void ClearEventSubscribers1(VZCEventId id) { ClearSlot(kFirstPass, id.Value()); }
void ClearEventSubscribers2(VZCEventId id) { ClearSlot(kSecondPass, id.Value()); }
void ClearActionStartSubscribers(VZCActionTypeId id) { ClearSlot(kStartTable, id.Value()); }
void ClearActionEndSubscribers(VZCActionTypeId id) { ClearSlot(kCompletionTable, id.Value()); }

// A linear scan of any list holding subscription records; the first record with a matching target
// wins.
VZCSubscription* FindSubscriptionOf(VZCList& list, VZCEntity* target) {
    for (VZCListNode* node = list.Head(); node != nullptr; node = node->m_Next) {
        auto* record = static_cast<VZCSubscription*>(static_cast<VZCObject*>(node->m_Element));
        if (record->m_Target == target)
            return record;
    }
    return nullptr;
}
