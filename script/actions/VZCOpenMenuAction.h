// OPENMENU: opens a menu page beside the object that was clicked (a menu
// item that has a submenu carries one of its own).
#pragma once

#include "script/VZCAction.h"

class VZCOpenMenuAction : public VZCAction {
public:
    VZCOpenMenuAction() = default;

    // The page id (32-bit) and the mode (16-bit, widened); the source object
    // becomes the owner.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Queues a new action of this one's type with its page, mode, owner and
    // listeners; 0 when none can be made.
    VZCBool Invoke() override;
    // Opens the page 23 pixels right of the owner's right edge and 10 above
    // its top, from the active window's page position; a page that does not
    // open empties the error list and still counts as done.
    VZCBool Perform() override;

    // Sets the page and mode for the owner; 0 without an owner.
    VZCBool Set(VZCComponent* owner, int32_t pageId, int32_t mode = 0);
    void CopyFrom(const VZCOpenMenuAction& source);
    // The same page id and mode.
    VZCBool Equals(const VZCOpenMenuAction& other) const {
        return m_PageId == other.m_PageId && m_Mode == other.m_Mode;
    }

    int32_t m_PageId = 0;
    int32_t m_Mode = 0;
};
