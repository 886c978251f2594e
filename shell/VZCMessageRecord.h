// The record in which timer ticks and wave-out completions reach the title
// and, through it, the objects that asked for them.
#pragma once

#include "foundation/VZCObject.h"

#include <cstdint>

struct VZCMessageRecord : public VZCObject {
    VZCMessageRecord(uint16_t wParam, intptr_t lParam) : m_WParam(wParam), m_LParam(lParam) {}

    // The timer id, or the low word of the wave-out device handle.
    uint16_t m_WParam = 0;
    // For a wave-out completion, the finished wave header.
    intptr_t m_LParam = 0;
};
