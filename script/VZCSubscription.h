// A subscriber record of the routing tables, and the operations on the two
// tables indexed by action type: an action's start and its completion.
//
// FIXME: the event tables' subscribing, delivery and RemoveSubscriber come
// with event routing; the records already carry what those need.
#pragma once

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

    // Delivers to the target's first or second hook (or the callback).
    // 0 when the filter id turned it away, else 1 (also when the sender
    // filter did).
    VZCBool Deliver1(int32_t secondId, const void* sender);
    VZCBool Deliver2(int32_t secondId, const void* sender);

private:
    VZCBool Deliver(int32_t secondId, const void* sender, bool late);
};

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
