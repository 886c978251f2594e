// dBASE III table files, as the title's authoring tools leave beside the
// program: the "Offsets" table that names the page at each record offset.
// Written here from the format, without the engine, for the demo, the tests
// and the fuzz seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace titlekit {

struct TableField {
    std::string name; // up to 10 characters
    char type = 'C';  // C, N, D or L
    uint8_t length = 10;
    uint8_t decimals = 0;
};

// The file: header (dated 1 January 2000), descriptors, the records (each
// value left-aligned for C, right-aligned for N, cut to the field), 0x1A.
std::string TableBytes(const std::vector<TableField>& fields, const std::vector<std::vector<std::string>>& rows);

// The offsets table of pages: PAGE (C8) and OFFSET (N10), one row a page.
std::string OffsetsTableBytes(const std::vector<std::pair<std::string, int32_t>>& pages);

} // namespace titlekit
