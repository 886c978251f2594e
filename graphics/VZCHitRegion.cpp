/*
 * Holds a hit region as rows of run words and answers point and segment queries against it.
 * ReadHitRegion fills the header fields, allocates and reads the words, and rebuilds each word
 * from its little-endian bytes. It then empties the region unless IsWellFormed accepts every row
 * chain. Contains maps a point to row and column cells relative to the origin and walks that row's
 * chain, while FirstInsideOnSegment steps along a line, testing each point with Contains.
 * ReadHitRegionInto adds ownership of the held region on top of the read.
 */
#include "graphics/VZCHitRegion.h"

#include "foundation/VZCBinaryStream.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

VZCHitRegion::~VZCHitRegion() {
    delete[] m_Runs;
    // m_Points' destructor removes and frees every point.
}

VZCBool VZCHitRegion::AllocateRuns() {
    delete[] m_Runs;
    m_Runs = nullptr;
    // Zero words counts as success, with no array held.
    if (m_RunCount == 0)
        return 1;
    m_Runs = new (std::nothrow) uint32_t[m_RunCount]();
    return m_Runs != nullptr ? 1 : 0;
}

void VZCHitRegion::MakeEmpty() {
    delete[] m_Runs;
    m_Runs = nullptr;
    m_RunCount = 0;
    m_Rows = 0;
}

bool VZCHitRegion::IsWellFormed() const {
    // No more rows than words guarantees that each row's first word, word r, exists.
    if (m_CellSize <= 0 || m_Rows > m_RunCount || (m_RunCount > 0 && m_Runs == nullptr))
        return false;
    // Each row's chain must stay inside the words; next offsets are at least 1
    // or end the chain, so every walk is finite.
    for (uint32_t r = 0; r < m_Rows; ++r)
        for (uint32_t i = r;;) {
            const uint32_t next = RunNext(m_Runs[i]);
            if (next == 0)
                break;
            // With 3 words, a row-0 first word whose next offset is 3 leads to index 3 and is
            // rejected; with 4 words the walk goes on from word 3.
            i += next;
            if (i >= m_RunCount)
                return false;
        }
    return true;
}

VZCBool VZCHitRegion::Contains(const VZCPoint& point) {
    // A cell size of 0 (or less) and missing words answer "outside" instead
    // of dividing by zero or reading nothing.
    if (m_Runs == nullptr || m_CellSize <= 0)
        return 0;
    int32_t along = point.m_X - m_Origin.m_X;
    int32_t across = point.m_Y - m_Origin.m_Y;
    // With orientation 0, rows run along y: the column comes from y and the row from x.
    if (m_Orientation == 0)
        std::swap(along, across);
    // Truncation puts points up to one cell short of the origin into row or column 0; with cell
    // size 2 and across -1, r is 0.
    const int32_t r = across / m_CellSize; // toward zero
    const int32_t c = along / m_CellSize;
    // A negative r becomes a large unsigned value and fails the first test.
    if (static_cast<uint32_t>(r) >= m_Rows || r >= m_RunCount)
        return 0;
    // A column before a run's start answers outside at once, so a row's chain must list its runs
    // in ascending start order. A run with start 5 and length 3 covers columns 5, 6 and 7, and
    // column 8 moves on to the next run.
    for (uint32_t i = static_cast<uint32_t>(r); i < m_RunCount;) {
        const uint32_t word = m_Runs[i];
        const int64_t start = RunStart(word);
        // A negative column lands here, since every start is at least 0.
        if (c < start)
            return 0;
        // The sum is taken in 64 bits, where start plus length cannot overflow.
        if (c < start + RunLength(word))
            return 1;
        const uint32_t next = RunNext(word);
        if (next == 0)
            return 0;
        i += next;
    }
    return 0;
}

VZCPoint VZCHitRegion::FirstInsideOnSegment(const VZCPoint& from, const VZCPoint& to) {
    // Walking needs an outside start and an inside end; any other case answers the start.
    if (from == to || !Contains(to) || Contains(from))
        return from;
    const int32_t dx = to.m_X - from.m_X;
    const int32_t dy = to.m_Y - from.m_Y;
    // Line stepping along the longer axis, one pixel per step: the shorter axis advances when
    // twice the error reaches the longer distance. From (0,0) to (4,2) the steps are (1,1), (2,1),
    // (3,2), (4,2).
    const int32_t sx = dx < 0 ? -1 : 1;
    const int32_t sy = dy < 0 ? -1 : 1;
    const int32_t adx = std::abs(dx);
    const int32_t ady = std::abs(dy);
    int32_t x = from.m_X;
    int32_t y = from.m_Y;
    int32_t e = 0;
    VZCPoint at = from;
    if (adx < ady) {
        while (y != to.m_Y) {
            y += sy;
            e += adx;
            if (2 * e >= ady) {
                x += sx;
                e -= ady;
            }
            // Coordinates are narrowed to the 16-bit fields of VZCPoint.
            at = VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
            if (Contains(at))
                return at;
        }
    } else {
        while (x != to.m_X) {
            x += sx;
            e += ady;
            if (2 * e >= adx) {
                y += sy;
                e -= adx;
            }
            at = VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
            if (Contains(at))
                return at;
        }
    }
    return at;
}

VZCBinaryStream& ReadHitRegion(VZCBinaryStream& stream, VZCHitRegion& region) {
    uint16_t rows = 0, count = 0;
    int16_t cellSize = 0, orientation = 0;
    ReadPoint(stream, region.m_Origin);
    ReadExtent(stream, region.m_Extent);
    ReadUInt16BE(stream, rows);
    ReadInt16BE(stream, cellSize);
    ReadUInt16BE(stream, count);
    ReadInt16BE(stream, orientation);
    region.m_Rows = rows;
    region.m_CellSize = cellSize;
    region.m_RunCount = count;
    region.m_Orientation = orientation;
    // A cut-short header empties the region rather than keeping partial fields.
    if (!stream) {
        region.MakeEmpty();
        return stream;
    }
    // The count is 16-bit, so the byte total, at most 4 × 65535, fits in 32 bits.
    const int32_t bytes = 4 * int32_t{count};
    if (!region.AllocateRuns()) {
        // No memory for the words: read past them; the region holds none.
        stream.Seek(stream.Tell() + bytes);
        region.MakeEmpty();
        return stream;
    }
    if (bytes > 0 && !stream.ReadBytes(region.m_Runs, bytes)) {
        region.MakeEmpty();
        return stream;
    }
    // The words are stored in the little-endian order of the machine that wrote them.
    for (uint16_t i = 0; i < count; ++i) {
        const auto* b = reinterpret_cast<const uint8_t*>(&region.m_Runs[i]);
        region.m_Runs[i] = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    }
    if (!region.IsWellFormed())
        region.MakeEmpty();
    return stream;
}

bool ReadHitRegionInto(VZCBinaryStream& stream, VZCHitRegion*& place) {
    auto* region = new (std::nothrow) VZCHitRegion;
    if (region == nullptr)
        return false;
    // On a stream failure the new region is dropped and the held region stays untouched.
    if (!ReadHitRegion(stream, *region)) {
        delete region;
        return false;
    }
    // The old region goes only after a successful read.
    delete place;
    place = nullptr;
    // An emptied region has a run count of 0, so a region that was not well formed also leaves the
    // place null.
    if (region->m_RunCount != 0)
        place = region;
    else
        delete region;
    return true;
}
