/*
 * ByteWriter appends big-endian integers to its string, most significant byte first, building U32
 * from two U16 and U16 from two U8; PutLE16 and PutLE32 write the other order for the
 * little-endian formats.
 */
#include "tools/titlekit/ByteWriter.h"

namespace titlekit {

ByteWriter& ByteWriter::U8(uint8_t v) {
    m_Bytes += static_cast<char>(v);
    return *this;
}

ByteWriter& ByteWriter::U16(uint16_t v) { return U8(static_cast<uint8_t>(v >> 8)).U8(static_cast<uint8_t>(v)); }

ByteWriter& ByteWriter::U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v >> 16)).U16(static_cast<uint16_t>(v));
}

ByteWriter& ByteWriter::Bytes(std::string_view bytes) {
    m_Bytes.append(bytes.data(), bytes.size());
    return *this;
}

ByteWriter& ByteWriter::String(std::string_view bytes) {
    // The length comes first, as a 16-bit big-endian value, then the bytes unchanged.
    return U16(static_cast<uint16_t>(bytes.size())).Bytes(bytes);
}

// at must start four bytes already written; 0x01020304 is stored as 01 02 03 04.
void ByteWriter::PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        m_Bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

void PutLE16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// The low 16 bits go first, then the high 16 bits.
void PutLE32(std::string& out, uint32_t v) {
    PutLE16(out, v & 0xFFFF);
    PutLE16(out, v >> 16);
}

} // namespace titlekit
