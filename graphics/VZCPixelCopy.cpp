/*
 * Copies a rectangle of pixels between two uncompressed 8- or 24-bit pixel buffers, each described
 * by its BITMAPINFOHEADER. Describe turns each header into a Block, which maps picture rows (top
 * row 0) onto stored rows of either order. ClampAxis then trims both rectangles together on each
 * axis. CopyPixelBlock picks one of three paths: a single memmove of whole rows, the platform row
 * copiers for two distinct buffers, or a per-row loop over the helpers below that handles index
 * maps, key colours and copies within one buffer.
 */
#include "graphics/VZCPixelCopy.h"

#include "graphics/VZCImage.h"
#include "platform/pixelrows.h"

#include <algorithm>
#include <cstring>

namespace {

// A pixel buffer seen as rows in picture order; stride is the padded byte length of one stored
// row.
struct Block {
    uint8_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool topDown = false;
    int32_t bytesPerPixel = 1;
    int64_t stride = 0;

    // A bottom-up image stores picture row y at stored row height - 1 - y: with height 4, row 0 is
    // the last stored row.
    uint8_t* Row(int32_t y) const { return bits + (topDown ? y : height - 1 - y) * stride; }
    // From one row to the one below it.
    ptrdiff_t Step() const { return static_cast<ptrdiff_t>(topDown ? stride : -stride); }
};

// Fills out only for 8- or 24-bit pixels and a size IsImageSizeAllowed accepts; a negative
// biHeight marks top-down rows, and its magnitude, widened to 64 bits before negating, is the row
// count.
bool Describe(const void* bits, const BITMAPINFOHEADER* h, Block& out) {
    if (bits == nullptr || h == nullptr || (h->biBitCount != 8 && h->biBitCount != 24))
        return false;
    const int64_t height = h->biHeight < 0 ? -int64_t{h->biHeight} : int64_t{h->biHeight};
    if (!IsImageSizeAllowed(h->biWidth, height, h->biBitCount))
        return false;
    out.bits = static_cast<uint8_t*>(const_cast<void*>(bits));
    out.width = h->biWidth;
    out.height = static_cast<int32_t>(height);
    out.topDown = h->biHeight < 0;
    out.bytesPerPixel = h->biBitCount / 8;
    out.stride = ImageStride(out.width, h->biBitCount);
    return true;
}

// Written as a select of every byte, which the compiler turns into vector code.
void CopyRowKeyed(uint8_t* d, const uint8_t* s, int32_t n, uint8_t key) {
    for (int32_t i = 0; i < n; ++i)
        d[i] = s[i] == key ? d[i] : s[i];
}


// The key is tested on the source index before mapping, so a mapped value equal to the key is
// still written.
void CopyRowKeyedMapped(uint8_t* d, const uint8_t* s, int32_t n, uint8_t key, const uint8_t* map) {
    for (int32_t i = 0; i < n; ++i)
        if (s[i] != key)
            d[i] = map[s[i]];
}

void CopyRowMapped(uint8_t* d, const uint8_t* s, int32_t n, const uint8_t* map) {
    for (int32_t i = 0; i < n; ++i)
        d[i] = map[s[i]];
}

// Each source index looks up a colour, written in blue, green, red byte order; keyed pixels are
// skipped, but d still advances three bytes so later pixels stay aligned.
void CopyRowToTrueColor(uint8_t* d, const uint8_t* s, int32_t n, const RGBQUAD* colors, bool keyed, uint8_t key) {
    for (int32_t i = 0; i < n; ++i, d += 3) {
        if (keyed && s[i] == key)
            continue;
        const RGBQUAD& c = colors[s[i]];
        d[0] = c.rgbBlue;
        d[1] = c.rgbGreen;
        d[2] = c.rgbRed;
    }
}

// A pixel is skipped only when all three of its bytes equal the key colour.
void CopyRowTrueColorKeyed(uint8_t* d, const uint8_t* s, int32_t n, const RGBQUAD& key) {
    for (int32_t i = 0; i < n; ++i, d += 3, s += 3)
        if (s[0] != key.rgbBlue || s[1] != key.rgbGreen || s[2] != key.rgbRed) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
}

// Moves both rectangles' left (top) edges right (down) until both lie inside
// their images, then cuts the common extent to what both images hold.
// Answers the extent, or 0 when nothing remains.
int32_t ClampAxis(int32_t& dstStart, int32_t dstEnd, int32_t dstLimit, int32_t& srcStart, int32_t srcEnd,
                  int32_t srcLimit) {
    // Example: dstStart -3 and srcStart 2 both shift by 3, to 0 and 5; with dstEnd 10, srcEnd 20,
    // dstLimit 8 and srcLimit 100 the extent is min(10, 15, 8, 95) = 8.
    const int32_t shift = std::max({0, -dstStart, -srcStart});
    dstStart += shift;
    srcStart += shift;
    const int32_t extent = std::min({dstEnd - dstStart, srcEnd - srcStart, dstLimit - dstStart, srcLimit - srcStart});
    return std::max(extent, 0);
}

} // namespace

VZCBool CopyPixelBlock(void* dstBits, const BITMAPINFOHEADER* dstHeader, const void* srcBits,
                       const BITMAPINFOHEADER* srcHeader, const VZCPixelCopy& copy) {
    if (dstBits == nullptr || dstHeader == nullptr || srcBits == nullptr || srcHeader == nullptr)
        return 0;
    // An empty rectangle answers 1 before either header is checked, so it succeeds even for depths
    // that Describe rejects.
    if (copy.dstRect.IsEmpty() || copy.srcRect.IsEmpty())
        return 1;
    Block dst, src;
    if (!Describe(dstBits, dstHeader, dst) || !Describe(srcBits, srcHeader, src))
        return 0;
    // Index pixels have no route back from true colour, and an 8-bit source going into 24 bits
    // needs the colour table.
    if (src.bytesPerPixel == 3 && dst.bytesPerPixel == 1)
        return 0;
    if (src.bytesPerPixel == 1 && dst.bytesPerPixel == 3 && copy.colors == nullptr)
        return 0;

    int32_t dx = copy.dstRect.m_Left, dy = copy.dstRect.m_Top, sx = copy.srcRect.m_Left, sy = copy.srcRect.m_Top;
    const int32_t w = ClampAxis(dx, copy.dstRect.m_Right, dst.width, sx, copy.srcRect.m_Right, src.width);
    const int32_t h = ClampAxis(dy, copy.dstRect.m_Bottom, dst.height, sy, copy.srcRect.m_Bottom, src.height);
    if (w == 0 || h == 0)
        return 1;

    const bool keyed = copy.transparent != 0;
    if (src.bytesPerPixel == dst.bytesPerPixel) {
        const size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(dst.bytesPerPixel);
        // Between two 24-bit images the index map is ignored.
        const uint8_t* map = dst.bytesPerPixel == 1 ? copy.indexMap : nullptr;
        const bool plain = !keyed && map == nullptr;
        // Whole rows stored alike: one block from the lowest row in storage.
        if (plain && dx == 0 && sx == 0 && w == dst.width && w == src.width && dst.stride == src.stride &&
            dst.topDown == src.topDown) {
            // With bottom-up rows, the last picture row of the range sits at the lowest address,
            // so the move starts there; memmove keeps an overlapping copy within one image
            // correct.
            const int32_t lowest = dst.topDown ? 0 : h - 1;
            std::memmove(dst.Row(dy + lowest), src.Row(sy + lowest),
                         static_cast<size_t>(dst.stride) * static_cast<size_t>(h));
            return 1;
        }
        const ptrdiff_t dOff = static_cast<ptrdiff_t>(dx) * dst.bytesPerPixel;
        const ptrdiff_t sOff = static_cast<ptrdiff_t>(sx) * src.bytesPerPixel;
        // Two images never share pixels.
        if (dst.bits != src.bits && (plain || (keyed && map == nullptr && dst.bytesPerPixel == 1))) {
            if (keyed)
                platform::CopyPixelRowsKeyed(dst.Row(dy) + dOff, dst.Step(), src.Row(sy) + sOff, src.Step(), rowBytes,
                                             h, copy.key);
            else
                platform::CopyPixelRows(dst.Row(dy) + dOff, dst.Step(), src.Row(sy) + sOff, src.Step(), rowBytes, h);
            return 1;
        }
        // Within one image, rows moving down are taken from the bottom up.
        const bool upward = dst.bits == src.bits && dy > sy;
        for (int32_t k = 0; k < h; ++k) {
            const int32_t r = upward ? h - 1 - k : k;
            uint8_t* d = dst.Row(dy + r) + dOff;
            const uint8_t* s = src.Row(sy + r) + sOff;
            // Past the fast paths, a 24-bit pair arrives here only when keyed, and an 8-bit pair
            // that is neither plain nor keyed must carry a map.
            if (plain)
                std::memmove(d, s, rowBytes);
            else if (dst.bytesPerPixel == 3)
                CopyRowTrueColorKeyed(d, s, w, copy.keyColor);
            else if (keyed && map != nullptr)
                CopyRowKeyedMapped(d, s, w, copy.key, map);
            else if (keyed)
                CopyRowKeyed(d, s, w, copy.key);
            else
                CopyRowMapped(d, s, w, map);
        }
        return 1;
    }

    // Only an 8-bit source going into a 24-bit destination with colours reaches here; the source
    // offset is sx bytes and the destination offset is dx times 3.
    for (int32_t r = 0; r < h; ++r)
        CopyRowToTrueColor(dst.Row(dy + r) + static_cast<ptrdiff_t>(dx) * 3, src.Row(sy + r) + sx, w, copy.colors,
                           keyed, copy.key);
    return 1;
}
