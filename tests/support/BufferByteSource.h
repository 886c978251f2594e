// Bytes already in memory as a byte source that reads as VZCMemoryByteSource
// reads a loaded file: -1 past the end, short reads, block reads filled with
// zeros. For tests, benchmarks and fuzz targets that hand a decoder a buffer.
#pragma once

#include "foundation/VZCByteSource.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

class BufferByteSource : public VZCByteSource {
public:
    BufferByteSource(const uint8_t* data, size_t size) : m_Data(data), m_Size(static_cast<int32_t>(size)) {}
    VZCBool Open(const char*) override { return 0; }
    int32_t ReadByte() override { return m_At < m_Size ? m_Data[m_At++] : -1; }
    int32_t ReadBlock(void* buffer, int32_t count) override {
        const int32_t got = Read(buffer, count);
        if (count > got)
            std::memset(static_cast<uint8_t*>(buffer) + got, 0, static_cast<size_t>(count - got));
        return count;
    }
    int32_t Read(void* buffer, int32_t count) override {
        const int32_t n = std::max(0, std::min(count, m_Size - m_At));
        if (n > 0)
            std::memcpy(buffer, m_Data + m_At, static_cast<size_t>(n));
        m_At += n;
        return n;
    }
    int32_t Seek(int32_t offset, int32_t origin) override {
        const int64_t base = origin == 0 ? 0 : origin == 1 ? m_At : m_Size;
        const int64_t to = base + offset;
        if (to < 0 || to > m_Size)
            return -1;
        m_At = static_cast<int32_t>(to);
        return 0;
    }

private:
    const uint8_t* m_Data;
    int32_t m_Size;
    int32_t m_At = 0;
};
