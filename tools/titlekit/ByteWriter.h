// Big-endian bytes, as every file of the title stores its integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace titlekit {

class ByteWriter {
public:
    ByteWriter& U8(uint8_t v);
    ByteWriter& U16(uint16_t v);
    ByteWriter& S16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
    ByteWriter& U32(uint32_t v);
    ByteWriter& S32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    ByteWriter& Bytes(std::string_view bytes);
    // A 16-bit length and the bytes (code page 1253 texts are bytes here).
    ByteWriter& String(std::string_view bytes);
    // Overwrites four bytes written before.
    void PatchU32(size_t at, uint32_t v);

    size_t Size() const { return m_Bytes.size(); }
    const std::string& Data() const { return m_Bytes; }
    std::string Take() { return std::move(m_Bytes); }

private:
    std::string m_Bytes;
};

// Little-endian integers, as WAVE and PICS files store them.
void PutLE16(std::string& out, uint32_t v);
void PutLE32(std::string& out, uint32_t v);

} // namespace titlekit
