// Raising an event: the subscribers' first pass, the event tables from the
// raising object outwards (its own, the active page window's, that window's
// page and template, the title's), then the subscribers' second pass.
// VZCComponent::FireEvent reaches it through the script services.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

class VZCComponent;

// Invokes the actions of every entry of the table with the event id, unless
// the event is suppressed; a disabled action type is skipped, and so is an
// opening sound while toggle 10 is off. A failed invoke ends the title's
// busy state after the walk. A null table does nothing.
void RunEventTable(VZCComponent* sender, VZCObjectList* table, VZCEventId eventId);

// Raises the event with the raiser's type id: subscribers, then the event
// tables from the component out to the title, then the late subscribers.
void RouteEvent(VZCComponent* sender, VZCEventId eventId, int32_t typeId);

// 0 as soon as an action of an entry of the component's own table with the
// event id is still running, else 1.
VZCBool AreEventActionsIdle(VZCComponent* component, VZCEventId eventId);
