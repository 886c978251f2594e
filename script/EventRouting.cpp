/*
 * Carries a raised event to its listeners and checks whether an event's actions are still running.
 * RouteEvent calls RunEventTable on each table in turn, from the sender's own children out to the
 * title's events. The subscriber passes run before and after the tables. RunEventTable walks the
 * handler entries that match the event id and invokes their action lists. A failure in any of
 * those actions ends the title's busy state once the walk is over.
 */
#include "script/EventRouting.h"

#include "foundation/VZCComponent.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCTemplateSet.h"
#include "script/VZCActionList.h"
#include "script/VZCEventHandler.h"
#include "script/VZCSubscription.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCToggleHolder.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"

namespace {

// Toggle 10 switches the opening sounds off.
constexpr int32_t kOpeningSoundsToggle = 10;

// Sounds count as off only when a user state exists and toggle 10 reads 0; with no user state the
// opening sounds play.
bool OpeningSoundsOff() {
    VZCUserState* state = GetTitleUserState();
    return state != nullptr && state->GetToggles().GetValueByNumber(kOpeningSoundsToggle) == 0;
}

} // namespace

void RunEventTable(VZCComponent*, VZCObjectList* table, VZCEventId eventId) {
    if (table == nullptr)
        return;
    bool failed = false;
    // The suppression test runs before each entry. A suppression that begins during the walk stops
    // the later entries, but the rest of the current entry's actions still run.
    for (VZCEventHandler* entry = VZCEventTable::First(*table); entry != nullptr && !IsEventSuppressed(eventId);
         entry = VZCEventTable::Next(*table, entry)) {
        if (entry->m_EventId != eventId || entry->m_Actions == nullptr)
            continue;
        for (VZCAction* action = entry->m_Actions->First(); action != nullptr;
             action = entry->m_Actions->Next(action)) {
            if (IsActionTypeDisabled(action->GetTypeId()))
                continue;
            if (action->GetTypeId() == ActionIds::PLAYWAVE && eventId == EventIds::on_open && OpeningSoundsOff())
                continue;
            // A failure does not stop the walk; the remaining actions still run.
            if (!action->Invoke())
                failed = true;
        }
    }
    // EndBusy is called at most once per table, however many actions failed.
    if (failed) {
        if (VZCTitleBusy* title = GetTitleBusy())
            title->EndBusy();
    }
}

// Only the component's own child table is searched; a null component counts as idle.
VZCBool AreEventActionsIdle(VZCComponent* component, VZCEventId eventId) {
    if (component == nullptr)
        return 1;
    VZCObjectList& table = component->Children();
    for (VZCEventHandler* entry = VZCEventTable::First(table); entry != nullptr;
         entry = VZCEventTable::Next(table, entry)) {
        if (entry->m_EventId != eventId || entry->m_Actions == nullptr)
            continue;
        for (VZCAction* action = entry->m_Actions->First(); action != nullptr;
             action = entry->m_Actions->Next(action))
            if (action->IsRunning())
                return 0;
    }
    return 1;
}

void RouteEvent(VZCComponent* sender, VZCEventId eventId, int32_t typeId) {
    DeliverToEventSubscribers1(eventId, typeId, sender);
    RunEventTable(sender, &sender->Children(), eventId);
    // The title window list and the template set are fetched once, before any table runs.
    VZCTitleWindows* title = GetTitleWindows();
    VZCTemplateSet* set = GetTitleTemplateSet();
    VZCWindowObject* window = title != nullptr ? title->GetActiveWindow() : nullptr;
    // The active window is only trusted while the title still lists it.
    if (window != nullptr && title->HasWindow(window)) {
        RunEventTable(sender, &window->Children(), eventId);
        // The window may have gone under its own table's actions.
        if (title->HasWindow(window)) {
            if (VZCPage* page = window->GetPage()) {
                RunEventTable(sender, &page->Children(), eventId);
                if (set != nullptr)
                    RunEventTable(sender, set->TemplateEvents(page->m_TemplateId), eventId);
            }
        }
    }
    // The title's own events run even when there is no active window or it has gone.
    if (set != nullptr)
        RunEventTable(sender, set->TitleEvents(), eventId);
    DeliverToEventSubscribers2(eventId, typeId, sender);
}
