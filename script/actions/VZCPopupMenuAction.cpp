/*
 * Shows the first pop-up of a menu resource loaded from the resource module, at a stored point
 * measured from the main window. ReadParams and CopyFrom both call LoadMenu, and the destructor
 * destroys the handle it loaded.
 */
#include "script/actions/VZCPopupMenuAction.h"

#include "foundation/TitleGlobals.h"
#include "foundation/VZCBinaryStream.h"
#include "platform/win.h"

VZCPopupMenuAction::~VZCPopupMenuAction() {
    if (m_Menu != nullptr)
        DestroyMenu(m_Menu);
}

VZCBool VZCPopupMenuAction::LoadMenu() {
    if (m_Menu == nullptr)
        m_Menu = LoadMenuA(GetResourceModule(), MAKEINTRESOURCEA(kMenuResource));
    return m_Menu != nullptr ? 1 : 0;
}

VZCBool VZCPopupMenuAction::ReadParams(VZCBinaryStream& stream, VZCComponent*) {
    if (!ReadPoint(stream, m_Point))
        return 0;
    return LoadMenu();
}

VZCBool VZCPopupMenuAction::Perform() {
    HWND main = GetMainWindow();
    if (main == nullptr)
        return 0;
    RECT frame{};
    GetWindowRect(main, &frame);
    // The point is offset by the window's top-left, plus one pixel across and the caption height
    // down. For example, point (10,20) in a frame at (100,50) with a 19-pixel caption gives screen
    // (111,89).
    const int x = m_Point.m_X + frame.left + 1;
    const int y = m_Point.m_Y + frame.top + GetSystemMetrics(SM_CYCAPTION);
    HMENU popup = m_Menu != nullptr ? GetSubMenu(m_Menu, 0) : nullptr;
    if (popup == nullptr)
        return 0;
    return TrackPopupMenu(popup, TPM_LEFTBUTTON, x, y, 0, main, nullptr) ? 1 : 0;
}

void VZCPopupMenuAction::CopyFrom(const VZCPopupMenuAction& source) {
    CopyHeader(source);
    m_Point = source.m_Point;
    LoadMenu();
}
