#include "script/VZCSubscription.h"

#include "foundation/VZCEntity.h"
#include "foundation/VZCList.h"
#include "pages/KeywordRegistry.h"

#include <cstddef>
#include <new>
#include <vector>

namespace {

constexpr int32_t kStartTable = 0;
constexpr int32_t kCompletionTable = 1;

VZCSubscription* Subscribe(int32_t table, VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                           const void* senderFilter) {
    VZCList* slot = ActionSubscriptions(table, id);
    if (slot == nullptr)
        return nullptr;
    auto* record = new (std::nothrow) VZCSubscription;
    if (record == nullptr)
        return nullptr;
    record->m_IsEventRecord = 0;
    record->m_Id = static_cast<int16_t>(id.Value());
    record->m_FilterId = static_cast<int16_t>(filterId);
    record->m_Target = target;
    record->m_SenderFilter = senderFilter;
    if (!slot->Append(static_cast<VZCObject*>(record))) {
        delete record;
        return nullptr;
    }
    return record;
}

// Records unsubscribed while a delivery runs wait here until the outermost
// delivery ends, so that no walk meets a freed record.
struct Deliveries {
    int32_t depth = 0;
    std::vector<VZCSubscription*> dead;
};

Deliveries& Running() {
    static Deliveries deliveries;
    return deliveries;
}

// A receiver may subscribe and unsubscribe (its own records or others')
// while the slot is walked: the walk goes over a copy of the slot and skips
// the records that died meanwhile.
void Deliver(int32_t table, VZCActionTypeId id, VZCPlayerKindId playerKind, const void* sender) {
    VZCList* slot = ActionSubscriptions(table, id);
    if (slot == nullptr || slot->IsEmpty())
        return;
    std::vector<VZCSubscription*> records;
    records.reserve(static_cast<size_t>(slot->Count()));
    for (VZCListNode* node = slot->Head(); node != nullptr; node = node->m_Next)
        records.push_back(static_cast<VZCSubscription*>(static_cast<VZCObject*>(node->m_Element)));
    Deliveries& running = Running();
    ++running.depth;
    for (VZCSubscription* record : records) {
        if (record->m_Dead)
            continue;
        if (table == kStartTable)
            record->Deliver1(playerKind.Value(), sender);
        else
            record->Deliver2(playerKind.Value(), sender);
    }
    if (--running.depth == 0) {
        std::vector<VZCSubscription*> dead;
        dead.swap(running.dead);
        for (VZCSubscription* record : dead)
            delete record;
    }
}

} // namespace

VZCBool VZCSubscription::Deliver(int32_t secondId, const void* sender, bool late) {
    if (m_FilterId != 0 && m_FilterId != secondId)
        return 0;
    if (m_Callback != nullptr) {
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

VZCSubscription* SubscribeToActionStart(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                        const void* senderFilter) {
    return Subscribe(kStartTable, target, id, filterId, senderFilter);
}

VZCSubscription* SubscribeToActionEnd(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                      const void* senderFilter) {
    return Subscribe(kCompletionTable, target, id, filterId, senderFilter);
}

void DeliverToActionSubscribers1(VZCActionTypeId id, VZCPlayerKindId playerKind, const void* sender) {
    Deliver(kStartTable, id, playerKind, sender);
}

void DeliverToActionSubscribers2(VZCActionTypeId id, VZCPlayerKindId playerKind, const void* sender) {
    Deliver(kCompletionTable, id, playerKind, sender);
}

VZCBool UnsubscribeRecord(VZCSubscription* record) {
    if (record == nullptr)
        return 0;
    // The record is found by address before it is looked at: an action that
    // outlives the routing tables holds records they already freed.
    void* element = record;
    VZCList* slot = nullptr;
    VZCListNode* node = nullptr;
    for (int32_t table : {kStartTable, kCompletionTable}) {
        for (int16_t id = 0; node == nullptr && ActionSubscriptions(table, VZCActionTypeId(id)) != nullptr; ++id) {
            slot = ActionSubscriptions(table, VZCActionTypeId(id));
            node = slot->FindNode(element);
        }
        for (int16_t id = 0; node == nullptr && EventSubscriptions(table, VZCEventId(id)) != nullptr; ++id) {
            slot = EventSubscriptions(table, VZCEventId(id));
            node = slot->FindNode(element);
        }
    }
    if (node == nullptr)
        return 0;
    Deliveries& running = Running();
    if (running.depth == 0)
        return slot->Remove(element);
    // A walk may still hold it: out of the slot now, freed later.
    slot->DetachNode(node);
    delete node;
    record->m_Dead = 1;
    running.dead.push_back(record);
    return 1;
}
