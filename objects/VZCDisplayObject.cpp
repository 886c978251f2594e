#include "objects/VZCDisplayObject.h"

#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "shell/VZCWindowObject.h"

VZCDisplayObject::~VZCDisplayObject() {
    if (m_FocusRecord.m_Owner == this && m_FocusRecord.m_Window != nullptr)
        m_FocusRecord.m_Window->ForgetFocusObject(this);
}

VZCBool VZCDisplayObject::OnKey(const VZCKeyMessage&) { return 0; }

void VZCOpTogButton::ApplyAndRedraw() {
    VZCPanel* panel = GetPanel();
    if (panel != nullptr)
        panel->Refresh();
}

void DrawOutlineRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    MoveToEx(dc, left, top, nullptr);
    LineTo(dc, right, top);
    LineTo(dc, right, bottom);
    LineTo(dc, left, bottom);
    LineTo(dc, left, top);
}
