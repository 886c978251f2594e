// What the blits, fills and DIB transfers share: turning a DC's brush and
// colours into kernel terms, and running a transfer between two places.
// Internal to platform/.
#pragma once

#include "platform/gdi/BlitKernel.h"
#include "platform/gdi/DeviceContext.h"

#include <memory>

namespace platform::gdi {

// The brush on a target: solid brushes as the nearest pixel value, pattern
// brushes in the DC's text (0 bits) and background (1 bits) colours, in phase
// with the DC's device origin.
Pattern PatternFor(const DeviceContext& dc, const Target& target, const Brush& brush);

// Fills a logical rectangle of a DC through a raster operation with a brush;
// a null brush leaves operations that use the pattern undone.
void FillLogical(const DeviceContext& dc, int64_t left, int64_t top, int64_t right, int64_t bottom,
                 const Brush* brush, uint8_t rop);

// Runs the job once for each drawable part of the target (DrawableParts of
// the job's clip), so that nothing outside what the window shows is written.
void RunBlitOnTarget(BlitJob job, const Target& target);

// Runs a pattern-only raster operation over a rectangle of the target's surface,
// inside the target's clip.
void FillSurface(const Target& target, const RECT& surfaceRect, const Pattern& pattern, uint8_t rop);

// The raster operation that does with pattern and destination what a binary
// raster operation (R2_BLACK ... R2_WHITE) does with pen and destination.
uint8_t RopOfRop2(int rop2);

// The pixel value with every bit set: what inverting XORs with.
uint32_t AllOnes(const Surface& surface);

// The storage a Conversion points into.
class ConversionStore final : public NearestIndex {
public:
    uint8_t map[256] = {};
    RGBQUAD colors[256] = {};
    const RGBQUAD* nearestTable = nullptr;
    int nearestCount = 0;
    uint8_t Find(uint32_t rgb) override;

private:
    struct Slot {
        uint32_t key; // rgb + 1; 0 is an empty slot
        uint8_t index;
    };
    std::unique_ptr<Slot[]> m_Cache; // made on the first look-up
};

// How pixels of src become pixels of dst. srcKey is the source pixel that turns
// into 1 in a monochrome destination (the background colour). Monochrome sources
// without colours of their own draw in dstDc's text and background colours.
// preferred: for each source index, the destination index to keep when it shows
// the same colour (null: the index itself). raw copies pixel values unchanged
// where the depths agree.
Conversion PrepareConversion(const Surface& src, uint32_t srcKey, const Surface& dst, const DeviceContext* dstDc,
                             const Target* dstTarget, const uint8_t* preferred, bool raw, ConversionStore& store);

// Copies between two DCs (logical rectangles; a stretch when their sizes differ).
BOOL TransferBetweenDcs(const DeviceContext& dst, int64_t x, int64_t y, int64_t cx, int64_t cy,
                        const DeviceContext& src, int64_t sx, int64_t sy, int64_t scx, int64_t scy, uint8_t rop,
                        bool raw);

} // namespace platform::gdi
