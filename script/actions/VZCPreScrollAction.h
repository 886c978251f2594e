// PRESCROLL: scrolls the title's scroll panel (the user state names it) so
// that an object comes to its middle, as far as the content allows.
#pragma once

#include "script/VZCAction.h"

#include <cstdint>

class VZCPreScrollAction : public VZCAction {
public:
    VZCPreScrollAction();

    // No parameters in page data: the target is set by whoever builds it.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // 0 without the first window, the scroll panel or the object.
    VZCBool Perform() override;
    // "%d" with the target id.
    VZCBool DescribeParams(VZCString& text) override;

    void SetTarget(int32_t objectId) { m_TargetId = objectId; }
    void CopyFrom(const VZCPreScrollAction& source);
    VZCBool Equals(const VZCPreScrollAction& other) const { return m_TargetId == other.m_TargetId; }

    int32_t m_TargetId = 0;
};
