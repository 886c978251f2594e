// The platform with a title palette and the DC pool, as the title opening
// leaves them: what the drawing and decoding benchmarks need around them.
#pragma once

#include "graphics/VZCDCPool.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/VZCTitle.h"

#include <cstdint>
#include <vector>

struct BenchEngine {
    BenchEngine() {
        platform::ResetForTesting();
        std::vector<uint8_t> storage(4 + 4 * 256, 0);
        auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
        log->palVersion = 0x300;
        log->palNumEntries = 256;
        for (int i = 0; i < 256; ++i)
            log->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0, PC_NOCOLLAPSE};
        SetCurrentPalette(CreatePalette(log), 1);
        GetDCPool().Create(4);
    }
    ~BenchEngine() {
        GetDCPool().Destroy();
        DeleteObject(GetTitlePalette());
        SetCurrentPalette(nullptr, 1);
    }
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;
};
