// POPUPMENU: shows the page's pop-up menu (the first pop-up of menu resource
// 108) at a point of the main window's client area; the command chosen goes
// to the main window.
#pragma once

#include "foundation/VZCPoint.h"
#include "platform/types.h"
#include "script/VZCAction.h"

class VZCPopupMenuAction : public VZCAction {
public:
    static constexpr int32_t kMenuResource = 108;

    VZCPopupMenuAction() = default;
    // Destroys the menu this action loaded.
    ~VZCPopupMenuAction() override;

    // The point (two 16-bit values), then the menu is loaded; 0 when it is not.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Tracks the menu at the point (the window's frame and caption added);
    // 0 without a main window or a pop-up in the menu, else whether it showed.
    VZCBool Perform() override;

    // The header and the point; the copy loads a menu of its own, so that each
    // action destroys only the menu it loaded.
    void CopyFrom(const VZCPopupMenuAction& source);
    // The same point.
    VZCBool Equals(const VZCPopupMenuAction& other) const { return m_Point == other.m_Point; }

    VZCPoint m_Point;
    HMENU m_Menu = nullptr;

private:
    VZCBool LoadMenu();
};
