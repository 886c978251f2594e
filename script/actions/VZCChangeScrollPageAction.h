// CHANGESCROLLPAGE: the page change of a scrolling window. The window keeps
// its page object, which takes the new page's id, template and name, and the
// panel with the scroll panel id keeps its scroll position.
#pragma once

#include "script/VZCAction.h"

#include <cstdint>

class VZCChangeScrollPageAction : public VZCAction {
public:
    VZCChangeScrollPageAction() = default;

    // The page id (32-bit), then the scroll panel id and the scroll value
    // (16-bit each, sign-extended).
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Shows the new page's panels in the window of its page type, without an
    // effect. The busy state and the page change end on every way out.
    VZCBool Perform() override;
    // Queues a new action with the three parameters and this one's listeners.
    VZCBool Invoke() override;

    VZCBool SetPage(int32_t pageId, int32_t scrollPanelId, int32_t scrollValue);
    // The header and the three parameters.
    void CopyFrom(const VZCChangeScrollPageAction& source);

    // Never set or read.
    int32_t m_Unused = 0;
    int32_t m_PageId = 0;
    int32_t m_ScrollPanelId = 0;
    int32_t m_ScrollValue = 0;
};
