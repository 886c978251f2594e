/*
 * Lays out data stores. AddMember only collects names and bytes in call order. Build writes the
 * data blocks in that order and then the directory sorted with MemberNameLess, so each data block
 * stays where it was written.
 */
#include "tools/titlekit/DataStoreWriter.h"

#include "tools/titlekit/ByteWriter.h"
#include "tools/titlekit/TitleWriter.h"

#include <algorithm>

namespace titlekit {
namespace {

// Lower case in code page 1253: the Latin and Greek capitals and the
// accented Greek capitals.
uint8_t Lower(uint8_t c) {
    // ASCII capitals and one run of high codes move down by 0x20; one code inside that run is left
    // unchanged, and the switch maps seven single codes outside it.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC1 && c <= 0xDB && c != 0xD2))
        return static_cast<uint8_t>(c + 0x20);
    switch (c) {
    case 0xA2: return 0xDC;
    case 0xB8: return 0xDD;
    case 0xB9: return 0xDE;
    case 0xBA: return 0xDF;
    case 0xBC: return 0xFC;
    case 0xBE: return 0xFD;
    case 0xBF: return 0xFE;
    default: return c;
    }
}

} // namespace

// Compares lowered bytes, so "ab" sorts before "ABC", and "Ab" and "aB" compare equal both ways.
bool MemberNameLess(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t x = Lower(static_cast<uint8_t>(a[i])), y = Lower(static_cast<uint8_t>(b[i]));
        if (x != y)
            return x < y;
    }
    // On a shared prefix the shorter name comes first: "ear" before "earth".
    return a.size() < b.size();
}

void DataStoreWriter::AddMember(std::string_view name, std::string_view bytes, uint32_t extra1, uint32_t extra2) {
    m_Members.push_back({std::string(name), std::string(bytes), extra1, extra2});
}

std::string DataStoreWriter::Build() const {
    ByteWriter out;
    std::vector<std::pair<const Member*, uint32_t>> placed;
    for (const Member& m : m_Members) {
        // Offsets are taken in add order before the sort, so each entry keeps the offset of its
        // own bytes after the directory is reordered.
        placed.emplace_back(&m, static_cast<uint32_t>(out.Size()));
        out.Bytes(m.bytes);
    }
    // Stable, so names equal after lower-casing keep the order in which they were added.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& x, const auto& y) { return MemberNameLess(x.first->name, y.first->name); });
    // The directory starts right after the last member's bytes; with members of 10 and 6 bytes it
    // begins at offset 16, and those 16 are the last four bytes written.
    const uint32_t directory = static_cast<uint32_t>(out.Size());
    out.U16(static_cast<uint16_t>(placed.size()));
    for (const auto& [m, offset] : placed)
        out.String(m->name).U32(m->extra1).U32(m->extra2).U32(static_cast<uint32_t>(m->bytes.size())).U32(offset);
    out.U32(directory);
    return out.Take();
}

bool DataStoreWriter::WriteFile(const std::string& path) const { return WriteBytes(path, Build()); }

} // namespace titlekit
