// The scripting's side of what the pages, panels and template set ask of it.
#pragma once

#include "pages/PageScriptServices.h"

// Keeps no state of its own: each override acts only on its arguments and on the runtime's shared
// tables, scopes and title.
class ScriptServicesForPages : public PageScriptServices {
public:
    VZCBool ReadEventTable(VZCBinaryStream& stream, VZCObjectList& table, VZCComponent* owner) override;
    VZCBool ReadGlobalScripts(VZCBinaryStream& stream) override;
    void ClearGlobalScripts() override;
    // Close, open and change each run a new page action at once and answer its Execute result.
    // They answer 0 when the action cannot be made.
    VZCBool ClosePage(int32_t pageId) override;
    VZCBool OpenPage(int32_t pageId) override;
    // The owner is stored on the change action, and the title's page change is begun before the
    // action executes.
    VZCBool ChangePage(int32_t pageId, VZCComponent* owner) override;
    VZCSubscription* SubscribeToEvent1(VZCEntity* target, VZCEventId id, int32_t filterId,
                                       const void* senderFilter) override;
    VZCSubscription* SubscribeToEvent2(VZCEntity* target, VZCEventId id, int32_t filterId,
                                       const void* senderFilter) override;
    VZCSubscription* SubscribeToActionStart(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                            const void* senderFilter) override;
    VZCSubscription* SubscribeToActionEnd(VZCEntity* target, VZCActionTypeId id, int32_t filterId,
                                          const void* senderFilter) override;
    VZCBool UnsubscribeRecord(VZCSubscription* record) override;
    int16_t SubscribedId(const VZCSubscription* record) override;
    VZCBool IsEventRecord(const VZCSubscription* record) override;
    // An action from NewWaveAction, which may be null, is given back through DeleteWaveAction.
    VZCPlayWaveAction* NewWaveAction() override;
    void DeleteWaveAction(VZCPlayWaveAction* action) override;
    VZCBool Setup(VZCPlayWaveAction* action, const VZCString& waveName, int32_t startSetting, int32_t secondSetting,
                  int32_t acquireMode, int32_t loopMode, int16_t honourQuiet, VZCComponent* owner) override;
    // Writes only when the first variable of the first scope is a point variable.
    void PublishPointer(const VZCPoint& point) override;
};
