// A record of a handle, a value and a 16-bit flag, shaped as an image value:
// an off-screen canvas keeps in it the bitmap its device context held before.
#pragma once

#include "platform/types.h"

#include <cstdint>

struct VZCHandleTriple {
    HGDIOBJ handle = nullptr;
    void* value = nullptr;
    int16_t flag = 0;

    // {handle, value, 0}
    void Init(HGDIOBJ h, void* v) {
        handle = h;
        value = v;
        flag = 0;
    }
};
