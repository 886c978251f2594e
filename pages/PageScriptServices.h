// What the pages, panels and the template set need of the scripting: reading
// the event tables and global scripts their records carry, the page actions
// they run at once (open, close and change a page), and what the navigation
// panel keeps: its subscriptions to events and actions and its click sounds;
// and the variable the timed panel publishes the pointer in.
// The scripting installs it at start-up.
#pragma once

#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCComponent;
class VZCEntity;
class VZCObjectList;
class VZCPoint;
class VZCPlayWaveAction;
class VZCString;
class VZCSubscription;

class PageScriptServices {
public:
    virtual ~PageScriptServices() = default;

    // Reads a 16-bit count and that many event-table entries into the table;
    // 0 when an entry fails (the entries before it stay).
    virtual VZCBool ReadEventTable(VZCBinaryStream& stream, VZCObjectList& table, VZCComponent* owner) = 0;
    // The title's global scripts: read from the template set's record, and
    // let go when the template set goes.
    virtual VZCBool ReadGlobalScripts(VZCBinaryStream& stream) = 0;
    virtual void ClearGlobalScripts() = 0;

    // Runs a CLOSEPAGE of the page at once; 0 when it cannot be made or fails.
    virtual VZCBool ClosePage(int32_t pageId) = 0;
    // Runs an OPENPAGE of the page (without a zoom) at once; 0 when it cannot
    // be made or fails.
    virtual VZCBool OpenPage(int32_t pageId) = 0;
    // Performs a CHANGEPAGE to the page without a transition at once, on
    // behalf of the owner, inside a page change of the running title; 0
    // when there is no title or the action cannot be made.
    virtual VZCBool ChangePage(int32_t pageId, VZCComponent* owner) = 0;

    // The entity's subscriptions to the routing tables (first and second
    // pass of an event, start and end of an action); the record answered is
    // removed through UnsubscribeRecord.
    virtual VZCSubscription* SubscribeToEvent1(VZCEntity* target, VZCEventId id, int32_t filterId,
                                               const void* senderFilter) = 0;
    virtual VZCSubscription* SubscribeToEvent2(VZCEntity* target, VZCEventId id, int32_t filterId,
                                               const void* senderFilter) = 0;
    virtual VZCSubscription* SubscribeToActionStart(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                                    const void* senderFilter) = 0;
    virtual VZCSubscription* SubscribeToActionEnd(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                                  const void* senderFilter) = 0;
    virtual VZCBool UnsubscribeRecord(VZCSubscription* record) = 0;
    // What a delivered record was for: the event or action id, and whether
    // it is an event's record.
    virtual int16_t SubscribedId(const VZCSubscription* record) = 0;
    virtual VZCBool IsEventRecord(const VZCSubscription* record) = 0;

    // A PLAYWAVE action of the caller's own (deleted through DeleteWaveAction),
    // or null; and its set-up.
    virtual VZCPlayWaveAction* NewWaveAction() = 0;
    virtual void DeleteWaveAction(VZCPlayWaveAction* action) = 0;
    virtual VZCBool Setup(VZCPlayWaveAction* action, const VZCString& waveName, int32_t startSetting,
                          int32_t secondSetting, int32_t acquireMode, int32_t loopMode, int16_t honourQuiet,
                          VZCComponent* owner) = 0;

    // The point goes to the first variable of global scope 0 when that holds
    // a point; nothing otherwise.
    virtual void PublishPointer(const VZCPoint& point) = 0;
};

// The scripting's services, or null before they are installed.
PageScriptServices* GetPageScriptServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetPageScriptServices(PageScriptServices* services);
