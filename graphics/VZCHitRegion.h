// The clickable shape of a display object that is not its rectangle: a
// run-length mask of cells read from the page data. The region answers
// whether a point is inside and where a line from an outside point first
// enters it.
//
// Run word (32-bit, stored little-endian in the page data): bits 31-22 the
// first cell of the run along its row, 21-12 the number of cells, 11-0 how
// many words further on the row's next run lies (0: the row's last run).
// Word r (r < rows) is the first run of row r.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;

class VZCHitRegion : public VZCObject {
public:
    VZCHitRegion() = default;
    ~VZCHitRegion() override;
    VZCHitRegion(const VZCHitRegion&) = delete;
    VZCHitRegion& operator=(const VZCHitRegion&) = delete;

    // Frees the run words held and allocates run-count zero-filled ones: 1
    // when that succeeded; without memory the region holds no words.
    VZCBool AllocateRuns();
    // 1 when the point lies in a run of the region.
    virtual VZCBool Contains(const VZCPoint& point);
    // Walking from `from` toward `to` one pixel at a time, the first point
    // inside; `from` when the two are equal, `to` is outside or `from` is
    // inside; the last point reached when the walk finds none.
    virtual VZCPoint FirstInsideOnSegment(const VZCPoint& from, const VZCPoint& to);

    // Whether the queries can trust the words: a cell size above 0, no more
    // rows than words, and every run reached from a row's first lies inside
    // the words. A region read from data that fails it is emptied.
    bool IsWellFormed() const;
    // Forgets the words and rows: the region contains nothing.
    void MakeEmpty();

    VZCPoint m_Origin;
    VZCCoordPair m_Extent;
    uint16_t m_Rows = 0;
    int16_t m_CellSize = 2;
    uint32_t* m_Runs = nullptr;
    uint16_t m_RunCount = 0;
    int16_t m_Orientation = 1; // 1: rows run along x; 0: along y
    int16_t m_Flag = 1;
    VZCPointList m_Points;
};

inline uint32_t RunStart(uint32_t word) { return word >> 22; }
inline uint32_t RunLength(uint32_t word) { return (word >> 12) & 0x3FF; }
inline uint32_t RunNext(uint32_t word) { return word & 0xFFF; }

// Reads origin, extent, rows, cell size, word count, orientation (16-bit
// each, big-endian) and then the little-endian run words. A region that is
// not well formed, or whose words get no memory, is left empty with the words
// skipped, so that reading goes on with the next record.
VZCBinaryStream& ReadHitRegion(VZCBinaryStream& stream, VZCHitRegion& region);
// Reads a region into place: the one held before goes, and a region without
// runs (none stored, or one that was not well formed) leaves the place
// empty. False when the stream fails or memory runs out.
bool ReadHitRegionInto(VZCBinaryStream& stream, VZCHitRegion*& place);
