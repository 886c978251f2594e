// Reading the header and colour table of a DIB in the caller's memory.
// Internal to platform/.
#pragma once

#include "platform/gdi/DeviceContext.h"

namespace platform::gdi {

struct DibFormat {
    int width = 0;
    int height = 0;      // rows
    bool topDown = false;
    int bpp = 8;         // 1, 8 or 24
    int64_t stride = 0;
    int colorCount = 0;  // entries in the colour table
    RGBQUAD colors[256] = {};
    // DIB_PAL_COLORS: the system index each colour draws with on the screen.
    bool hasPreferred = false;
    uint8_t preferred[256] = {};
};

// The largest DIB the layer makes or reads: 32767 pixels a side and 256 MB of bits.
constexpr int kMaxDibSide = 32767;
constexpr int64_t kMaxDibBytes = int64_t{256} << 20;

// Checks the header (size, planes, depth, compression, sizes, colour count) and
// reads the colour table; palette indices go through the DC's palette. False
// for anything the layer does not draw.
bool ReadDib(const BITMAPINFO* info, UINT usage, const DeviceContext* dc, DibFormat& out);

// A surface over `lines` scan lines of the caller's DIB; bits point at the
// band's first scan in storage order (scans count from the bottom of a
// bottom-up DIB).
Surface DibBand(const DibFormat& f, const void* bits, int lines);

// The row, counted from the top of the whole picture, that is the top row of the
// band of `lines` scans from scan `start`.
inline int BandTop(const DibFormat& f, int start, int lines) {
    return f.topDown ? start : f.height - start - lines;
}

} // namespace platform::gdi
