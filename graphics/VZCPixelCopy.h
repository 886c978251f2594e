// The pixel copy between two images' bits that off-screen canvases copy with:
// 8-bit into 8-bit, 24-bit into 24-bit and 8-bit into 24-bit, optionally
// leaving the destination alone under source pixels of a key colour.
#pragma once

#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"
#include "platform/gdi.h"

#include <cstdint>

struct VZCPixelCopy {
    // Rectangles in pixels of each image, top row 0 whatever the row order.
    VZCRect dstRect;
    VZCRect srcRect;
    VZCBool transparent = 0;
    // The skipped source index; for two 24-bit images, keyColor is skipped.
    uint8_t key = 0;
    // Colours of the source's indices when an 8-bit source goes into a 24-bit
    // destination (256 entries), and the colour the key index stands for.
    const RGBQUAD* colors = nullptr;
    RGBQUAD keyColor{};
    // 8-bit into 8-bit: each written pixel becomes map[pixel] (null: unchanged).
    const uint8_t* indexMap = nullptr;
};

// Copies the smaller of the two rectangles' widths and heights, keeping the
// picture upright between images of either row order. The rectangles keep
// their alignment when clamped to the images: nothing outside either image is
// read or written. 0 for missing bits or headers and for a 24-bit source into
// an 8-bit destination; 1 otherwise, also when there is nothing to copy.
VZCBool CopyPixelBlock(void* dstBits, const BITMAPINFOHEADER* dstHeader, const void* srcBits,
                       const BITMAPINFOHEADER* srcHeader, const VZCPixelCopy& copy);
