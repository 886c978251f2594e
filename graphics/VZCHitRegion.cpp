#include "graphics/VZCHitRegion.h"

#include "foundation/VZCBinaryStream.h"

#include <new>

VZCBool VZCHitRegion::Read(VZCBinaryStream& stream) {
    int16_t x = 0, y = 0, ex = 0, ey = 0, rows = 0, cell = 0, count = 0, orientation = 0;
    if (!stream.ReadInt16BE(x) || !stream.ReadInt16BE(y) || !stream.ReadInt16BE(ex) || !stream.ReadInt16BE(ey) ||
        !stream.ReadInt16BE(rows) || !stream.ReadInt16BE(cell) || !stream.ReadInt16BE(count) ||
        !stream.ReadInt16BE(orientation))
        return 0;
    m_Origin = VZCPoint(x, y);
    m_Extent = VZCPoint(ex, ey);
    m_Rows = static_cast<uint16_t>(rows);
    m_CellSize = cell;
    m_Orientation = orientation;
    const int64_t words = static_cast<uint16_t>(count);
    if (words * 4 > stream.Remaining()) {
        stream.Fail();
        return 0;
    }
    m_Runs.clear();
    if (words == 0)
        return 1;
    std::vector<uint8_t> bytes(static_cast<size_t>(words * 4));
    if (!stream.ReadBytes(bytes.data(), static_cast<int32_t>(bytes.size())))
        return 0;
    m_Runs.resize(static_cast<size_t>(words));
    for (size_t i = 0; i < m_Runs.size(); ++i)
        m_Runs[i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
                    static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
    // Every row needs its first run among the words.
    if (m_Rows > m_Runs.size()) {
        stream.Fail();
        return 0;
    }
    return 1;
}

VZCBool VZCHitRegion::Contains(const VZCPoint& point) const {
    // A cell size of 0 would divide by zero: such a region holds nothing.
    if (m_CellSize == 0)
        return 0;
    const int32_t along = m_Orientation == 1 ? point.m_X - m_Origin.m_X : point.m_Y - m_Origin.m_Y;
    const int32_t across = m_Orientation == 1 ? point.m_Y - m_Origin.m_Y : point.m_X - m_Origin.m_X;
    const int32_t r = across / m_CellSize;
    const int32_t c = along / m_CellSize;
    if (static_cast<uint32_t>(r) >= m_Rows)
        return 0;
    size_t i = static_cast<size_t>(r);
    // A chain that runs past the words ends the row.
    while (i < m_Runs.size()) {
        const uint32_t word = m_Runs[i];
        const int64_t start = RunStart(word);
        if (c < start)
            return 0;
        if (c < start + static_cast<int64_t>(RunLength(word)))
            return 1;
        const uint32_t next = RunNext(word);
        if (next == 0)
            return 0;
        i += next;
    }
    return 0;
}
