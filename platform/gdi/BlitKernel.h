// The one pixel-transfer routine behind every blit, fill and DIB copy of the
// layer. A job names a destination rectangle, optionally a source rectangle (of
// another size for a stretch), a raster operation and how source and pattern
// pixels become destination pixels. Internal to platform/.
#pragma once

#include "platform/gdi/Surface.h"

#include <cstdint>

namespace platform::gdi {

// Pixel values are an index for 8 bits, 0 or 1 for 1 bit, and blue | green << 8 |
// red << 16 for 24 bits.
inline uint32_t PackRgb(uint8_t r, uint8_t g, uint8_t b) { return b | (g << 8) | (uint32_t{r} << 16); }

// Answers the destination index nearest to a colour (24-bit sources into 8-bit
// destinations). Implementations may cache.
class NearestIndex {
public:
    virtual ~NearestIndex() = default;
    virtual uint8_t Find(uint32_t rgb) = 0;
};

// How a source pixel becomes a destination pixel; which field counts depends on
// the two depths.
struct Conversion {
    const uint8_t* indexMap = nullptr;      // 8 into 8: the new index of each source index; null keeps indices
    const RGBQUAD* sourceColors = nullptr;  // 8 into 24: the source's colour table (256 entries)
    uint32_t monoValues[2] = {0, 0};        // 1 into 8 or 24: the pixel for a 0 bit and for a 1 bit
    uint32_t key = 0;                       // 8 or 24 into 1: the source pixel that becomes 1, all others 0
    NearestIndex* nearest = nullptr;        // 24 into 8
};

// The brush, in destination pixel values. A monochrome pattern repeats every 8
// pixels from its origin.
struct Pattern {
    bool patterned = false;
    uint32_t solid = 0;
    uint8_t rows[8] = {};        // bit 7 is the leftmost pixel
    uint32_t values[2] = {0, 0}; // the pixel for a 0 bit and for a 1 bit
    int originX = 0;             // surface position of the pattern's top-left pixel
    int originY = 0;
};

// The raster operation's index byte: bit (P << 2 | S << 1 | D) of it is the result
// for those pattern, source and destination bits.
constexpr uint8_t RopIndex(DWORD rop) { return static_cast<uint8_t>(rop >> 16); }
constexpr bool RopUsesSource(uint8_t rop) { return (((rop >> 2) ^ rop) & 0x33) != 0; }
constexpr bool RopUsesPattern(uint8_t rop) { return (((rop >> 4) ^ rop) & 0x0F) != 0; }

struct BlitJob {
    const Surface* dst = nullptr;
    RECT dstRect{};                // surface coordinates
    RECT dstClip{};                // nothing outside it is written
    const Surface* src = nullptr;  // null for pattern-only operations
    RECT srcRect{};                // its size may differ from dstRect's: nearest-pixel stretch
    RECT srcLimit{};               // nothing outside it (nor the source) is read
    uint8_t rop = 0xCC;
    Conversion conversion;
    Pattern pattern;
};

// Clips at every edge of both surfaces and rectangles; a source pixel is read
// only when it lies inside the source, and the destination pixels whose source
// would lie outside are left alone.
void RunBlit(const BlitJob& job);

// Sets the destination pixels of area (surface coordinates) to one pixel value
// where a mask of one byte a pixel is nonzero: glyphs. The mask's row 0 and
// column 0 lie at (maskLeft, maskTop); it covers area, which the caller keeps
// inside the destination and its clip.
void PaintMask(const Surface& dst, const RECT& area, const uint8_t* mask, ptrdiff_t maskPitch, int maskLeft,
               int maskTop, uint32_t pixel);

} // namespace platform::gdi
