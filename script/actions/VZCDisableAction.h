// DISABLE: switches an action type off, and with PLAYWAVE as its parameter
// the opening bindings of every table (until the navigation panel switches
// them on again).
#pragma once

#include "script/VZCAction.h"

// Switches its action type off when invoked or performed.
class VZCDisableTypeAction : public VZCAction {
public:
    VZCDisableTypeAction();

    // The action type id (16-bit); one outside the action list is logged
    // (1126) and kept: it switches nothing off.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    VZCBool Perform() override;
    VZCBool Invoke() override;
    // The header and both 16-bit values.
    void CopyFrom(const VZCDisableTypeAction& source);

    VZCActionTypeId m_ActionType;
    // Copied, never read.
    int16_t m_Second = 0;
};

class VZCDisableAction : public VZCDisableTypeAction {
public:
    // Runs at once, nothing queued: with PLAYWAVE, on_open is suppressed.
    // Answers 1 for every parameter.
    VZCBool Invoke() override;
};
