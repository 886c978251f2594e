// Writes data stores: the members' bytes one after another, then the
// directory (a 16-bit entry count; per entry the name with its 16-bit length,
// two 32-bit values, the size and the offset), then the directory's offset in
// the last four bytes. Entries are sorted by name as the store's reader
// searches them: byte by byte after lower-casing (A-Z, and the Greek capitals
// of code page 1253), a name before every longer name it begins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace titlekit {

class DataStoreWriter {
public:
    void AddMember(std::string_view name, std::string_view bytes, uint32_t extra1 = 0, uint32_t extra2 = 0);
    std::string Build() const;
    bool WriteFile(const std::string& path) const;

private:
    struct Member {
        std::string name;
        std::string bytes;
        uint32_t extra1;
        uint32_t extra2;
    };
    std::vector<Member> m_Members;
};

// The order of member names in a store's directory.
bool MemberNameLess(std::string_view a, std::string_view b);

} // namespace titlekit
