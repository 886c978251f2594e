// The base with the default hooks through which event and action routing,
// timer ticks, wave-out completion, the idle pass and script messages reach
// an object.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCSubscription;
struct VZCMessageRecord;
struct VZCScriptMessage;

class VZCEntity : public VZCObject {
public:
    // First pass of a subscription: an event was raised, or a watched action started.
    virtual void OnNotify(VZCSubscription* record, intptr_t argument);
    // Second pass: the event's late delivery, or a watched action completed.
    virtual void OnNotifyLate(VZCSubscription* record, intptr_t argument);
    virtual VZCBool Query(int32_t value);
    // A timer tick of the title's timer table, or a wave-out completion.
    virtual void HandleMessage(VZCMessageRecord* message);
    // Nonzero asks for more idle time.
    virtual VZCBool Idle(int32_t value);
    // A script message; its first field is the message id.
    virtual VZCBool ReceiveMessage(const VZCScriptMessage* message);
    virtual VZCBool ReceiveValue(int32_t value);
};
