// The record in which key and character messages reach window objects,
// panels and the object holding the capture.
#pragma once

#include "foundation/VZCObject.h"

#include <cstdint>

class VZCKeyMessage : public VZCObject {
public:
    // The key or character code; 0 for a key the capture object gets without its code.
    uint16_t m_Code = 0;
    int32_t m_LParam = 0;
    uint32_t m_Message = 0;
    // 1 to 24 for F1 to F24, else 0.
    int32_t m_FunctionKey = 0;
    // Set when the character before this one came as WM_INTERIM.
    int16_t m_AfterInterim = 0;
    // 1 for WM_KEYDOWN, WM_SYSKEYDOWN and WM_INTERIM.
    int16_t m_KeyDown = 0;
};
