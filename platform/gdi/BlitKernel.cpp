/*
 * Moves pixels between surfaces for RunBlit and paints glyph masks for PaintMask. RunBlit clips
 * the destination rectangle to the clip and the surface. Two Axis values map each destination row
 * and column to a source position, and the area is narrowed so that no source pixel outside the
 * limit is read. Plain copies of one depth go through memmove or CopyPixelRows, and a solid 8-bit
 * pattern fill uses memset. Every other case builds one row at a time in byte buffers: Fetch
 * converts source pixels, FillPatternRow makes the brush, and Combine merges them, with 1-bit
 * destinations unpacked before and repacked after. When source and destination share pixels, a
 * stretch first copies its rows to a snapshot, and an equal-size copy visits rows in an order that
 * reads each one before it is written.
 */
#include "platform/gdi/BlitKernel.h"

#include "platform/pixelrows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform::gdi {
namespace {

// Unlike IntersectRect, an empty result keeps its inverted edges instead of becoming all zeros, so
// callers test it with IsEmpty.
RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// One axis of the mapping from destination to source positions. Stretches take
// the source pixel under the centre of each destination pixel.
struct Axis {
    int dstStart = 0;
    // Sizes are 64-bit so that the products in Map stay in range for stretches, whose sides
    // RunBlit caps at 2^28.
    int64_t dstSize = 1;
    int srcStart = 0;
    int64_t srcSize = 1;

    bool Unit() const { return dstSize == srcSize; }
    int Map(int d) const {
        const int64_t i = int64_t{d} - dstStart;
        if (Unit())
            return static_cast<int>(srcStart + i);
        // Example: a destination 4 wide over a source 2 wide gives (1,3,5,7)*2/8 = 0,0,1,1, so
        // each source pixel fills two destination pixels; 2 wide over 4 gives (1,3)*4/4 = 1,3,
        // taking the second pixel of each pair.
        return static_cast<int>(srcStart + (2 * i + 1) * srcSize / (2 * dstSize));
    }
    // Narrows [first, last) to the positions whose source lies in [lo, hi); the
    // mapping never decreases, so they form one run.
    void Narrow(LONG& first, LONG& last, int lo, int hi) const {
        // On a unit axis the source bounds move by dstStart - srcStart: with dstStart 10, srcStart
        // 0 and a source run of [0, 50), the run becomes [10, 60) before it meets first and last.
        if (Unit()) {
            first = static_cast<LONG>(std::max<int64_t>(first, int64_t{lo} - srcStart + dstStart));
            last = static_cast<LONG>(std::min<int64_t>(last, int64_t{hi} - srcStart + dstStart));
            return;
        }
        // A stretched axis walks inward one position at a time from each end, so the cost grows
        // with the area's width; first may meet last, which leaves an empty run.
        while (first < last && Map(first) < lo)
            ++first;
        while (last > first && Map(last - 1) >= hi)
            --last;
    }
};

template <int Bpp>
inline uint32_t ReadPixel(const uint8_t* row, int x) {
    if constexpr (Bpp == 8) {
        return row[x];
    } else if constexpr (Bpp == 24) {
        const uint8_t* p = row + 3 * static_cast<ptrdiff_t>(x);
        // The three bytes are blue, green, red in memory, which gives PackRgb's layout.
        return p[0] | (p[1] << 8) | (uint32_t{p[2]} << 16);
    } else {
        // Bit 7 of each byte is the leftmost of its eight pixels: x = 9 reads bit 6 of byte 1.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
}

// Destination pixels in a row buffer: one byte per pixel for 8 bits and for 1 bit
// (0x00 or 0xFF, so that raster operations work bit by bit), three for 24 bits.
template <int Bpp>
inline void PutPixel(uint8_t* out, int i, uint32_t v) {
    if constexpr (Bpp == 8) {
        out[i] = static_cast<uint8_t>(v);
    } else if constexpr (Bpp == 24) {
        uint8_t* p = out + 3 * static_cast<ptrdiff_t>(i);
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
    } else {
        out[i] = v ? 0xFF : 0x00;
    }
}

// The depths pick the case at compile time. Equal depths pass the value through, with 8-bit
// indices going through indexMap when it is set; 1 into 1 also passes through and never uses
// monoValues. A missing colour table or finder yields 0.
template <int S, int D>
inline uint32_t Convert(uint32_t v, const Conversion& c) {
    if constexpr (S == D) {
        if constexpr (S == 8)
            return c.indexMap ? c.indexMap[v] : v;
        else
            return v;
    } else if constexpr (S == 1) {
        return c.monoValues[v];
    } else if constexpr (D == 1) {
        return v == c.key ? 1 : 0;
    } else if constexpr (S == 8) {
        if (c.sourceColors == nullptr)
            return 0;
        const RGBQUAD& q = c.sourceColors[v];
        return PackRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
    } else {
        return c.nearest ? c.nearest->Find(v) : 0;
    }
}

using FetchFn = void (*)(const uint8_t* row, const int* xs, int n, const Conversion& c, uint8_t* out);

// xs holds the source column of each of the n output pixels, so the column mapping of a stretch is
// worked out once per blit and reused for every row.
template <int S, int D>
void Fetch(const uint8_t* row, const int* xs, int n, const Conversion& c, uint8_t* out) {
    for (int i = 0; i < n; ++i)
        PutPixel<D>(out, i, Convert<S, D>(ReadPixel<S>(row, xs[i]), c));
}

// Whether the bytes of two blocks of rows (the first row's start, the step
// to the next row, the bytes of each) may share memory: two windows on the
// screen are two surfaces over the same pixels.
bool Overlap(const uint8_t* a, ptrdiff_t aPitch, const uint8_t* b, ptrdiff_t bPitch, size_t bytes, int rows) {
    // With a negative pitch the last row lies lowest in memory, so the block starts pitch*(rows-1)
    // bytes before first: 3 rows at pitch -100 with 40 bytes each cover [first-200, first+40).
    const auto span = [&](const uint8_t* first, ptrdiff_t pitch) {
        const ptrdiff_t last = pitch * (rows - 1);
        const uintptr_t start =
            reinterpret_cast<uintptr_t>(first) + static_cast<uintptr_t>(std::min<ptrdiff_t>(0, last));
        return std::pair<uintptr_t, uintptr_t>(start, start + static_cast<uintptr_t>(std::abs(last)) + bytes);
    };
    const auto [aStart, aEnd] = span(a, aPitch);
    const auto [bStart, bEnd] = span(b, bPitch);
    // Both ranges are half-open, so blocks that only touch do not count as overlapping.
    return aStart < bEnd && bStart < aEnd;
}

// Any depth other than 1 or 8 counts as 24 bits, as in the default cases of the depth switches
// below.
int DepthSlot(int bpp) { return bpp == 1 ? 0 : (bpp == 8 ? 1 : 2); }

FetchFn PickFetch(int srcBpp, int dstBpp) {
    static constexpr FetchFn table[3][3] = {
        {Fetch<1, 1>, Fetch<1, 8>, Fetch<1, 24>},
        {Fetch<8, 1>, Fetch<8, 8>, Fetch<8, 24>},
        {Fetch<24, 1>, Fetch<24, 8>, Fetch<24, 24>},
    };
    return table[DepthSlot(srcBpp)][DepthSlot(dstBpp)];
}

void FillPatternRow(const Pattern& pat, int dstBpp, int y, int x0, int n, uint8_t* out) {
    // Masking with 7 keeps the row and the column in 0..7 even above or left of the origin,
    // because negative values wrap in two's complement: y - originY = -1 picks row 7.
    const uint8_t bits = pat.rows[(y - pat.originY) & 7];
    for (int i = 0; i < n; ++i) {
        // A solid brush ignores bits, so the row of bits read above matters only for a patterned
        // one.
        uint32_t v = pat.solid;
        if (pat.patterned)
            v = pat.values[(bits >> (7 - ((x0 + i - pat.originX) & 7))) & 1];
        switch (dstBpp) {
        case 1: PutPixel<1>(out, i, v); break;
        case 8: PutPixel<8>(out, i, v); break;
        default: PutPixel<24>(out, i, v); break;
        }
    }
}

void UnpackBits(const uint8_t* row, int x0, int n, uint8_t* out) {
    for (int i = 0; i < n; ++i)
        out[i] = ReadPixel<1>(row, x0 + i) ? 0xFF : 0x00;
}

// Only bit 0 of each buffer byte is stored. Combine on bytes that are all 0x00 or all 0xFF yields
// bytes of the same kind, so bit 0 stands for the whole byte. Neighbouring bits in the same byte
// keep their values.
void PackBits(uint8_t* row, int x0, int n, const uint8_t* in) {
    for (int i = 0; i < n; ++i) {
        const int x = x0 + i;
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
        row[x >> 3] = static_cast<uint8_t>((in[i] & 1) ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask));
    }
}

// Applies a raster operation to n bytes in place in d.
void Combine(uint8_t rop, uint8_t* d, const uint8_t* s, const uint8_t* p, size_t n) {
    switch (rop) {
    // The direct paths: 0xCC copies the source, 0xF0 the pattern, 0x00 and 0xFF write all-zero and
    // all-one bits, and 0xAA leaves the destination as it is.
    case 0xCC: std::memmove(d, s, n); return;
    case 0xF0: std::memcpy(d, p, n); return;
    case 0x00: std::memset(d, 0x00, n); return;
    case 0xFF: std::memset(d, 0xFF, n); return;
    case 0xAA: return;
    case 0xE2: // the pattern where the source is set: masks and text
        for (size_t i = 0; i < n; ++i)
            d[i] = static_cast<uint8_t>((s[i] & p[i]) | (~s[i] & d[i]));
        return;
    default: break;
    }
    // Builds the result as a sum of minterms: each set bit k of rop adds the positions where P, S
    // and D equal k's bits 2, 1 and 0. A null source or pattern reads as zero bits. For example,
    // 0x66 sets bits 1, 2, 5 and 6, which yields S xor D.
    for (size_t i = 0; i < n; ++i) {
        const uint8_t P = p ? p[i] : 0, S = s ? s[i] : 0, D = d[i];
        uint8_t r = 0;
        for (int k = 0; k < 8; ++k)
            if ((rop >> k) & 1)
                r |= static_cast<uint8_t>(((k & 4) ? P : ~P) & ((k & 2) ? S : ~S) & ((k & 1) ? D : ~D));
        d[i] = r;
    }
}

template <int D>
void PaintMaskRows(const Surface& dst, const RECT& area, const uint8_t* mask, ptrdiff_t maskPitch, int maskLeft,
                   int maskTop, uint32_t pixel) {
    const int n = area.right - area.left;
    for (int y = area.top; y < area.bottom; ++y) {
        // The mask row for y, moved to the column of area.left.
        const uint8_t* m = mask + static_cast<ptrdiff_t>(y - maskTop) * maskPitch + (area.left - maskLeft);
        uint8_t* row = dst.Row(y);
        if constexpr (D == 8) {
            // A select the compiler turns into vector blends.
            uint8_t* out = row + area.left;
            const uint8_t value = static_cast<uint8_t>(pixel);
            for (int i = 0; i < n; ++i)
                out[i] = m[i] ? value : out[i];
        } else {
            for (int i = 0; i < n; ++i) {
                if (m[i] == 0)
                    continue;
                const int x = area.left + i;
                if constexpr (D == 1) {
                    // A 1-bit destination changes one bit at a time in place, so pixels outside
                    // the area that share the byte keep their values.
                    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
                    row[x >> 3] = static_cast<uint8_t>(pixel ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
                } else {
                    PutPixel<D>(row, x, pixel);
                }
            }
        }
    }
}

} // namespace

void PaintMask(const Surface& dst, const RECT& area0, const uint8_t* mask, ptrdiff_t maskPitch, int maskLeft,
               int maskTop, uint32_t pixel) {
    if (dst.Empty() || mask == nullptr)
        return;
    // Only the surface edges are enforced here; a null mask or an empty surface draws nothing.
    const RECT area = Intersect(area0, RECT{0, 0, dst.width, dst.height});
    if (IsEmpty(area))
        return;
    switch (dst.bpp) {
    case 1: PaintMaskRows<1>(dst, area, mask, maskPitch, maskLeft, maskTop, pixel); break;
    case 8: PaintMaskRows<8>(dst, area, mask, maskPitch, maskLeft, maskTop, pixel); break;
    default: PaintMaskRows<24>(dst, area, mask, maskPitch, maskLeft, maskTop, pixel); break;
    }
}

void RunBlit(const BlitJob& job) {
    if (job.dst == nullptr || job.dst->Empty())
        return;
    const Surface& dst = *job.dst;
    const bool useSrc = RopUsesSource(job.rop);
    const bool usePattern = RopUsesPattern(job.rop);
    if (useSrc && (job.src == nullptr || job.src->Empty()))
        return;

    RECT area = Intersect(Intersect(job.dstRect, job.dstClip), RECT{0, 0, dst.width, dst.height});
    if (IsEmpty(area))
        return;

    Axis ax, ay;
    Surface src;
    std::vector<uint8_t> snapshot;
    int rowBase = 0; // the source row that src's row 0 holds
    if (useSrc) {
        src = *job.src;
        const int64_t dw = int64_t{job.dstRect.right} - job.dstRect.left;
        const int64_t dh = int64_t{job.dstRect.bottom} - job.dstRect.top;
        const int64_t sw = int64_t{job.srcRect.right} - job.srcRect.left;
        const int64_t sh = int64_t{job.srcRect.bottom} - job.srcRect.top;
        // A zero or inverted extent on either rectangle draws nothing, so negative extents never
        // mirror.
        if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
            return;
        // No surface comes near this size; it keeps the stretch arithmetic in range.
        constexpr int64_t kLargestStretch = int64_t{1} << 28;
        // The cap matters only for stretches, because unit axes never multiply in Map.
        if ((dw != sw || dh != sh) && std::max({dw, dh, sw, sh}) > kLargestStretch)
            return;
        ax = Axis{job.dstRect.left, dw, job.srcRect.left, sw};
        ay = Axis{job.dstRect.top, dh, job.srcRect.top, sh};
        const RECT limit = Intersect(job.srcLimit, RECT{0, 0, src.width, src.height});
        // Narrowing to the columns and rows whose source lies inside both srcLimit and the source
        // surface leaves the other destination pixels untouched, and it makes every later Map
        // result index a real source pixel.
        ax.Narrow(area.left, area.right, limit.left, limit.right);
        ay.Narrow(area.top, area.bottom, limit.top, limit.bottom);
        if (IsEmpty(area))
            return;
        // A stretch within one surface reads from a copy of the rows it needs.
        if (src.top == dst.top && !(ax.Unit() && ay.Unit())) {
            // Map never decreases, so the rows of area.top and area.bottom - 1 bound every source
            // row that the loop reads.
            const int first = ay.Map(area.top), last = ay.Map(area.bottom - 1);
            const size_t rowBytes = static_cast<size_t>(RowBytes(src.width, src.bpp, 1));
            snapshot.resize(rowBytes * static_cast<size_t>(last - first + 1));
            for (int y = first; y <= last; ++y)
                std::memcpy(snapshot.data() + rowBytes * static_cast<size_t>(y - first), src.Row(y), rowBytes);
            src.top = snapshot.data();
            src.pitch = static_cast<ptrdiff_t>(rowBytes);
            rowBase = first;
        }
    }

    const int n = area.right - area.left;
    const int bytesPerPixel = dst.bpp == 24 ? 3 : 1;
    const size_t spanBytes = static_cast<size_t>(n) * bytesPerPixel;

    // Within one surface, rows are taken in the order that reads each before it is overwritten.
    const bool upward = useSrc && src.top == dst.top && ay.Map(area.top) < area.top;
    const int yFirst = upward ? area.bottom - 1 : area.top;
    const int yStep = upward ? -1 : 1;

    // Bytes can be copied as they are only when no pixel needs converting: one depth, no index
    // remap on 8 bits, and not 1 bit, whose pixels need not start on a byte.
    const bool plainCopy = useSrc && job.rop == 0xCC && ax.Unit() && ay.Unit() && src.bpp == dst.bpp &&
                           dst.bpp != 1 && (dst.bpp == 24 || job.conversion.indexMap == nullptr);
    if (plainCopy) {
        const int rows = area.bottom - area.top;
        const ptrdiff_t span = static_cast<ptrdiff_t>(spanBytes);
        // A pitch the size of the span means each row holds exactly the span's bytes, so the area
        // spans the full width and the rows lie end to end. With a negative pitch the block starts
        // at the last row, the lowest in memory.
        if (src.pitch == dst.pitch && (src.pitch == span || src.pitch == -span)) {
            // Whole rows without padding, stored alike: one block.
            const int srcTop = ay.Map(area.top) - rowBase;
            const int first = src.pitch > 0 ? 0 : rows - 1;
            std::memmove(dst.Row(area.top + first), src.Row(srcTop + first), spanBytes * static_cast<size_t>(rows));
            return;
        }
        // Byte offsets of the area's first column in the source and in the destination.
        const ptrdiff_t sx = static_cast<ptrdiff_t>(ax.Map(area.left)) * bytesPerPixel;
        const ptrdiff_t dx = static_cast<ptrdiff_t>(area.left) * bytesPerPixel;
        uint8_t* const dstFirst = dst.Row(area.top) + dx;
        const uint8_t* const srcFirst = src.Row(ay.Map(area.top) - rowBase) + sx;
        // With no shared bytes the rows may go in any order.
        if (!Overlap(dstFirst, dst.pitch, srcFirst, src.pitch, spanBytes, rows)) {
            CopyPixelRows(dstFirst, dst.pitch, srcFirst, src.pitch, spanBytes, rows);
            return;
        }
        // Shared bytes: one memmove a row, in the order chosen above, so each source row is read
        // before it is overwritten.
        for (int y = yFirst, k = 0; k < rows; ++k, y += yStep)
            std::memmove(dst.Row(y) + dx, src.Row(ay.Map(y) - rowBase) + sx, spanBytes);
        return;
    }
    // A solid brush copied onto 8 bits is one index byte repeated across each row.
    if (!useSrc && job.rop == 0xF0 && !job.pattern.patterned && dst.bpp == 8) {
        for (int y = area.top; y < area.bottom; ++y)
            std::memset(dst.Row(y) + area.left, static_cast<uint8_t>(job.pattern.solid), spanBytes);
        return;
    }

    // Each buffer holds one row of the area. dstRow exists only for 1-bit destinations, whose bits
    // are unpacked to a byte each; other depths combine straight in the surface row.
    std::vector<uint8_t> srcRow(useSrc ? spanBytes : 0), patRow(usePattern ? spanBytes : 0);
    std::vector<uint8_t> dstRow(dst.bpp == 1 ? spanBytes : 0);
    std::vector<int> xs;
    FetchFn fetch = nullptr;
    if (useSrc) {
        xs.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            xs[static_cast<size_t>(i)] = ax.Map(area.left + i);
        fetch = PickFetch(src.bpp, dst.bpp);
    }
    // A solid brush gives the same row at every y, so it is built once here instead of in the
    // loop.
    if (usePattern && !job.pattern.patterned)
        FillPatternRow(job.pattern, dst.bpp, 0, area.left, n, patRow.data());

    for (int y = yFirst, k = 0; k < area.bottom - area.top; ++k, y += yStep) {
        uint8_t* d = dstRow.data();
        if (dst.bpp == 1)
            UnpackBits(dst.Row(y), area.left, n, dstRow.data());
        else
            d = dst.Row(y) + static_cast<ptrdiff_t>(area.left) * bytesPerPixel;
        if (useSrc)
            fetch(src.Row(ay.Map(y) - rowBase), xs.data(), n, job.conversion, srcRow.data());
        if (usePattern && job.pattern.patterned)
            FillPatternRow(job.pattern, dst.bpp, y, area.left, n, patRow.data());
        // d is either the surface row or the unpacked buffer, so for 1 bit the result reaches the
        // surface only through PackBits.
        Combine(job.rop, d, useSrc ? srcRow.data() : nullptr, usePattern ? patRow.data() : nullptr, spanBytes);
        if (dst.bpp == 1)
            PackBits(dst.Row(y), area.left, n, dstRow.data());
    }
}

} // namespace platform::gdi
