// Row copies of 8-bit (or any byte-sized) pixels with the processor's widest
// vectors, for the layer's blits and the engine's copies between images. Rows
// stored apart (the other row order, another pitch) go one at a time, and a
// library copy of one row spends much of its time getting started; plain wide
// moves do not, and they stay fast whatever the optimiser's settings.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Copies rows of bytes each from src to dst, the first rows at the pointers
// and each next row a pitch further (negative: up the image). The two blocks
// must not overlap.
void CopyPixelRows(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* src, ptrdiff_t srcPitch, size_t bytes,
                   int32_t rows);
// The same, leaving each destination byte alone under a source byte of key.
void CopyPixelRowsKeyed(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* src, ptrdiff_t srcPitch, size_t bytes,
                        int32_t rows, uint8_t key);

} // namespace platform
