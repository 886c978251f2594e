// A rectangle of pixels that GDI draws into or reads from: the screen, a
// bitmap, or a DIB in the caller's memory. Internal to platform/.
#pragma once

#include "platform/gdi.h"

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

struct Surface {
    uint8_t* top = nullptr;           // row 0, the top row
    ptrdiff_t pitch = 0;              // from one row to the one below; negative for bottom-up storage
    int width = 0;
    int height = 0;
    int bpp = 8;                      // 1, 8 or 24
    const RGBQUAD* colors = nullptr;  // 1 and 8 bits: what the pixel values show
    int colorCount = 0;

    uint8_t* Row(int y) const { return top + static_cast<ptrdiff_t>(y) * pitch; }
    bool Empty() const { return top == nullptr || width <= 0 || height <= 0; }
};

// Bytes in one row: rows of DIBs are padded to 4 bytes, those of device bitmaps to 2.
inline int64_t RowBytes(int64_t width, int bpp, int align) {
    return (width * bpp + align * 8 - 1) / (align * 8) * align;
}

// A surface over rows in storage order; a negative height means the rows are
// stored top row first.
inline Surface SurfaceOver(uint8_t* bits, int width, int height, int bpp, ptrdiff_t stride) {
    Surface s;
    if (bits == nullptr || width <= 0 || height == 0)
        return s;
    s.width = width;
    s.height = height < 0 ? -height : height;
    s.bpp = bpp;
    if (height < 0) {
        s.top = bits;
        s.pitch = stride;
    } else {
        s.top = bits + static_cast<ptrdiff_t>(s.height - 1) * stride;
        s.pitch = -stride;
    }
    return s;
}

} // namespace platform::gdi
