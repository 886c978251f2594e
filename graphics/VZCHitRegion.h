// The run-length hit region of a display object: rows of cells, each row a
// chain of runs (start, length, next) in 32-bit words.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCTypes.h"

#include <cstdint>
#include <vector>

class VZCBinaryStream;

class VZCHitRegion : public VZCObject {
public:
    // Reads the region record: origin, extent, rows, cell size, run count,
    // orientation, then the run words (little-endian). 0 when the stream
    // fails, the run words do not fit in what is left, or a row's first run
    // lies beyond the runs.
    VZCBool Read(VZCBinaryStream& stream);
    // Whether the point (in the owner's coordinates) lies in a run.
    virtual VZCBool Contains(const VZCPoint& point) const;

    int32_t RunCount() const { return static_cast<int32_t>(m_Runs.size()); }

    static uint32_t RunStart(uint32_t word) { return word >> 22; }
    static uint32_t RunLength(uint32_t word) { return (word >> 12) & 0x3FF; }
    static uint32_t RunNext(uint32_t word) { return word & 0xFFF; }

    VZCPoint m_Origin;
    VZCPoint m_Extent;
    uint16_t m_Rows = 0;
    int16_t m_CellSize = 2;
    int16_t m_Orientation = 1;
    int16_t m_Flag = 1;
    std::vector<uint32_t> m_Runs;
};
