// Reader of big-endian definition data.
//
// FIXME: only the memory block and the 16-bit read that the component base
// needs so far; files, base offsets and the other widths come with the rest
// of the definition readers.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstddef>
#include <cstdint>

class VZCBinaryStream : public VZCObject {
public:
    VZCBinaryStream(const void* data, size_t size) : m_Data(static_cast<const uint8_t*>(data)), m_Size(size) {}

    // A read past the end gives 0 and leaves the stream failed.
    VZCBool ReadInt16BE(int16_t& value);
    VZCBool Failed() const { return m_Failed; }
    size_t Position() const { return m_Position; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    VZCBool m_Failed = 0;
};
