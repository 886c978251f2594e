// The base of every object that owns a window handle.
//
// FIXME: only the handle, which the message boxes take as their owner; the
// window-object base comes whole with the window work.
#pragma once

#include "foundation/VZCComponent.h"
#include "platform/types.h"

class VZCWindowObject : public VZCComponent {
public:
    HWND GetHwnd() const { return m_Hwnd; }

protected:
    HWND m_Hwnd = nullptr;
};
