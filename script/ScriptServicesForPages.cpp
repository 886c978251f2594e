/*
 * Implements the page layer's service interface by forwarding to the script runtime's free
 * functions and to action objects. Close, open and change page each make a fresh action through
 * NewActionById, check its class with dynamic_cast, set it up and run it at once with Execute;
 * they do not queue it. Subscription calls go straight to the runtime's routing functions. Wave
 * actions are made with nothrow new and must come back through DeleteWaveAction. PublishPointer
 * writes a point into the first variable of scope 0.
 */
#include "script/ScriptServicesForPages.h"

#include "pages/KeywordRegistry.h"
#include "script/ScriptRuntime.h"
#include "script/VZCAction.h"
#include "script/VZCEventHandler.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"
#include "script/VZCScriptValue.h"
#include "script/VZCSubscription.h"
#include "script/VZCVariable.h"
#include "script/actions/VZCChangePageAction.h"
#include "script/actions/VZCClosePageAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "shell/VZCTitleBusy.h"

#include <memory>
#include <new>

VZCBool ScriptServicesForPages::ReadEventTable(VZCBinaryStream& stream, VZCObjectList& table, VZCComponent* owner) {
    return VZCEventTable::Read(stream, table, owner);
}

VZCBool ScriptServicesForPages::ReadGlobalScripts(VZCBinaryStream& stream) { return ::ReadGlobalScripts(stream); }

void ScriptServicesForPages::ClearGlobalScripts() { ::ClearGlobalScripts(); }

VZCBool ScriptServicesForPages::ClosePage(int32_t pageId) {
    // The unique_ptr deletes the action on every return, including when the cast fails.
    // NewActionById may answer null, and dynamic_cast of null gives null, so one check covers both
    // a missing class and a class that is not a close-page action.
    std::unique_ptr<VZCAction> action(NewActionById(ActionIds::CLOSEPAGE));
    auto* close = dynamic_cast<VZCClosePageAction*>(action.get());
    if (close == nullptr)
        return 0;
    close->SetPage(pageId);
    return close->Execute();
}

VZCBool ScriptServicesForPages::OpenPage(int32_t pageId) {
    std::unique_ptr<VZCAction> action(NewActionById(ActionIds::OPENPAGE));
    auto* open = dynamic_cast<VZCOpenPageAction*>(action.get());
    if (open == nullptr)
        return 0;
    // The second SetPage argument is passed as 0, as ChangePage also does.
    open->SetPage(pageId, 0);
    return open->Execute();
}

VZCBool ScriptServicesForPages::ChangePage(int32_t pageId, VZCComponent* owner) {
    // The title busy object is fetched first. The title and the action must both exist, or the
    // call answers 0 without touching the title.
    VZCTitleBusy* title = GetTitleBusy();
    std::unique_ptr<VZCAction> action(NewActionById(ActionIds::CHANGEPAGE));
    auto* change = dynamic_cast<VZCChangePageAction*>(action.get());
    if (title == nullptr || change == nullptr)
        return 0;
    // BeginPageChange is reached only after both checks pass and the action is set up, so a failed
    // lookup leaves the title's state as it was.
    change->SetPage(pageId, 0);
    change->SetOwner(owner);
    // As its invoking would; the change ends it on every way out.
    title->BeginPageChange();
    return change->Execute();
}

VZCSubscription* ScriptServicesForPages::SubscribeToEvent1(VZCEntity* target, VZCEventId id, int32_t filterId,
                                                           const void* senderFilter) {
    return ::SubscribeToEvent1(target, id, filterId, senderFilter);
}

VZCSubscription* ScriptServicesForPages::SubscribeToEvent2(VZCEntity* target, VZCEventId id, int32_t filterId,
                                                           const void* senderFilter) {
    return ::SubscribeToEvent2(target, id, filterId, senderFilter);
}

VZCSubscription* ScriptServicesForPages::SubscribeToActionStart(VZCEntity* target, VZCActionTypeId id,
                                                                int32_t filterId, const void* senderFilter) {
    return ::SubscribeToActionStart(target, id, filterId, senderFilter);
}

VZCSubscription* ScriptServicesForPages::SubscribeToActionEnd(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                                              const void* senderFilter) {
    return ::SubscribeToActionEnd(target, id, filterId, senderFilter);
}

VZCBool ScriptServicesForPages::UnsubscribeRecord(VZCSubscription* record) { return ::UnsubscribeRecord(record); }

// The record is dereferenced without a check, so it must not be null.
int16_t ScriptServicesForPages::SubscribedId(const VZCSubscription* record) { return record->m_Id; }

VZCBool ScriptServicesForPages::IsEventRecord(const VZCSubscription* record) {
    // Any nonzero flag is normalised to 1, so callers can compare the answer with 1.
    return record->m_IsEventRecord != 0 ? 1 : 0;
}

// Answers null, rather than throwing, when memory runs out. Release the action with
// DeleteWaveAction.
VZCPlayWaveAction* ScriptServicesForPages::NewWaveAction() { return new (std::nothrow) VZCPlayWaveAction; }

void ScriptServicesForPages::DeleteWaveAction(VZCPlayWaveAction* action) { delete action; }

VZCBool ScriptServicesForPages::Setup(VZCPlayWaveAction* action, const VZCString& waveName, int32_t startSetting,
                                      int32_t secondSetting, int32_t acquireMode, int32_t loopMode,
                                      int16_t honourQuiet, VZCComponent* owner) {
    // Every setting is forwarded unchanged. The action must not be null.
    return action->Setup(waveName, startSetting, secondSetting, acquireMode, loopMode, honourQuiet, owner);
}

void ScriptServicesForPages::PublishPointer(const VZCPoint& point) {
    // Only the first variable of scope 0 is written, and only when it holds a point. An absent
    // scope, an empty scope or another value type leaves everything as it was. Element 0 receives
    // the point.
    VZCScriptScope* global = VZCScopeList::GetAt(0);
    VZCVariable* first = global != nullptr ? global->Variables().First() : nullptr;
    if (first != nullptr && first->m_Type == kValuePoint)
        first->SetPoint(0, point);
}
