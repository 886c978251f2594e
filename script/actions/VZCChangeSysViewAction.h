// ChangeSysView moves the layered system view to a page.
#pragma once

#include "script/VZCAction.h"

#include <cstdint>

class VZCChangeSysViewAction : public VZCAction {
public:
    // The page id (32-bit); the owner becomes the action's.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Without a system view there is nothing to move: answers 1.
    VZCBool Perform() override;
    VZCBool SetParams(int32_t pageId, VZCComponent* owner);
    void CopyFrom(const VZCChangeSysViewAction& source);

    int32_t m_PageId = 0;
};
