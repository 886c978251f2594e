// CLOSEPAGE: closes the window that shows a page. The title's first window
// (the base window) is never closed this way.
#pragma once

#include "script/VZCAction.h"

class VZCClosePageAction : public VZCAction {
public:
    VZCClosePageAction() = default;

    // The page id (32-bit).
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // 0 when no window shows the page; 1 for the first window, which stays.
    VZCBool Perform() override;
    // Queues a new action with the page id and this one's listeners.
    VZCBool Invoke() override;
    // "m_PageName".
    VZCBool DescribeParams(VZCString& text) override;
    int32_t SetParamsFromText(const char*) override { return 5; }

    VZCBool SetPage(int32_t pageId);
    int32_t GetPageId() const { return m_PageId; }
    // The header, the page id and the second value.
    void CopyFrom(const VZCClosePageAction& source);

    int32_t m_PageId = 0;
    // Copied, never read.
    int32_t m_Second = 0;
};
