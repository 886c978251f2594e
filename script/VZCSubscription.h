// A subscriber record of the routing tables, and the operations on the four
// tables: the two passes of an event (indexed by event id) and an action's
// start and completion (indexed by action type).
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCEntity;
class VZCSubscription;

// A callback record's receiver: (record, sender).
using VZCSubscriptionCallback = void (*)(VZCSubscription* record, intptr_t sender);

class VZCSubscription : public VZCObject {
public:
    // 1 for a record of an event table, 0 for one of an action table.
    int32_t m_IsEventRecord = 0;
    // When set, delivery calls it instead of the target (sender filter unused).
    VZCSubscriptionCallback m_Callback = nullptr;
    // The slot that holds the record: an event id or an action type id.
    int16_t m_Id = 0;
    // 0 hears everything; else only a notifier whose second id equals it.
    int16_t m_FilterId = 0;
    VZCEntity* m_Target = nullptr;
    // When set, only a notification from this sender reaches the target.
    const void* m_SenderFilter = nullptr;
    // Unsubscribed while a delivery ran: out of its slot, skipped, and freed
    // when the outermost delivery ends.
    VZCBool m_Dead = 0;
    // The action's own list that keeps this record as one of its listeners
    // (not owning), or null. RemoveSubscriber takes the record out of it, so
    // that the action does not unsubscribe a record already deleted.
    VZCList* m_Holder = nullptr;

    // Delivers to the target's first or second hook (or the callback).
    // 0 when the filter id turned it away, else 1 (also when the sender
    // filter did).
    VZCBool Deliver1(int32_t secondId, const void* sender);
    VZCBool Deliver2(int32_t secondId, const void* sender);

private:
    VZCBool Deliver(int32_t secondId, const void* sender, bool late);
};

// A record at the event's slot of the first-pass or second-pass event table;
// null when the id has no slot or no record could be made.
VZCSubscription* SubscribeToEvent1(VZCEntity* target, VZCEventId id, int32_t filterId, const void* senderFilter);
VZCSubscription* SubscribeToEvent2(VZCEntity* target, VZCEventId id, int32_t filterId, const void* senderFilter);
VZCSubscription* SubscribeCallbackToEvent1(VZCSubscriptionCallback callback, VZCEventId id, int32_t filterId,
                                           const void* senderFilter);
VZCSubscription* SubscribeCallbackToEvent2(VZCSubscriptionCallback callback, VZCEventId id, int32_t filterId,
                                           const void* senderFilter);
VZCSubscription* SubscribeCallbackToActionStart(VZCSubscriptionCallback callback, VZCActionTypeId id,
                                                int32_t filterId, const void* senderFilter);
VZCSubscription* SubscribeCallbackToActionEnd(VZCSubscriptionCallback callback, VZCActionTypeId id,
                                              int32_t filterId, const void* senderFilter);

// Delivers an event through every record of its slot, first to last, with
// the raiser's type id as the second id.
void DeliverToEventSubscribers1(VZCEventId id, int32_t typeId, const void* sender);
void DeliverToEventSubscribers2(VZCEventId id, int32_t typeId, const void* sender);

// A record at the action type's slot of the start or the completion table;
// null when the id has no slot or no record could be made.
VZCSubscription* SubscribeToActionStart(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                        const void* senderFilter);
VZCSubscription* SubscribeToActionEnd(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                      const void* senderFilter);

// Delivers through every record of the slot, first to last: the start table
// to the targets' first hook, the completion table to their second.
void DeliverToActionSubscribers1(VZCActionTypeId id, VZCPlayerKindId playerKind, const void* sender);
void DeliverToActionSubscribers2(VZCActionTypeId id, VZCPlayerKindId playerKind, const void* sender);

// Removes the record from the slot of its id in both tables of its kind and
// deletes it (after the outermost delivery when one is running); 0 (and
// nothing deleted) when no table holds it.
VZCBool UnsubscribeRecord(VZCSubscription* record);

// Removes and deletes every record whose target is the object, in every slot
// of the four tables (and takes each out of the action list that keeps it).
void RemoveSubscriber(VZCEntity* target);

// Unsubscribe every record of one slot.
void ClearEventSubscribers1(VZCEventId id);
void ClearEventSubscribers2(VZCEventId id);
void ClearActionStartSubscribers(VZCActionTypeId id);
void ClearActionEndSubscribers(VZCActionTypeId id);

// The first record of the list whose target is the object, or null.
VZCSubscription* FindSubscriptionOf(VZCList& list, VZCEntity* target);
