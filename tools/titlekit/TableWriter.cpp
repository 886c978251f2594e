/*
 * Builds a dBASE III table file in memory: header, one 32-byte descriptor per field, 0x0D,
 * fixed-width rows each led by a blank flag byte, then 0x1A.
 */
#include "tools/titlekit/TableWriter.h"

#include <algorithm>

namespace titlekit {
namespace {

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::string TableBytes(const std::vector<TableField>& fields, const std::vector<std::vector<std::string>>& rows) {
    // Starts at 1 for the flag byte each row begins with; the offsets table gives 1 + 8 + 10 = 19.
    uint32_t recordLength = 1;
    for (const TableField& f : fields)
        recordLength += f.length;
    std::string out;
    out += '\x03';
    out += static_cast<char>(100); // 2000
    out += '\x01';
    out += '\x01';
    Put32(out, static_cast<uint32_t>(rows.size()));
    // Header size is 32 bytes, 32 per descriptor, and the 0x0D; two fields give 97.
    Put16(out, static_cast<uint32_t>(32 + 32 * fields.size() + 1));
    Put16(out, recordLength);
    out.append(20, '\0');
    uint32_t offset = 1;
    for (const TableField& f : fields) {
        std::string descriptor(32, '\0');
        // Names are cut to 10 bytes; byte 10 stays zero and ends the name.
        descriptor.replace(0, std::min<size_t>(f.name.size(), 10), f.name.substr(0, 10));
        descriptor[11] = f.type;
        descriptor[12] = static_cast<char>(offset & 0xFF);
        descriptor[13] = static_cast<char>(offset >> 8 & 0xFF);
        descriptor[16] = static_cast<char>(f.length);
        descriptor[17] = static_cast<char>(f.decimals);
        out += descriptor;
        offset += f.length;
    }
    out += '\x0D';
    for (const std::vector<std::string>& row : rows) {
        out += ' ';
        for (size_t i = 0; i < fields.size(); ++i) {
            const TableField& f = fields[i];
            // Missing cells become blanks and extra cells are ignored; an offset of 1234 in OFFSET
            // (N10) is written as six spaces then "1234".
            std::string value = i < row.size() ? row[i].substr(0, f.length) : std::string();
            const std::string pad(f.length - value.size(), ' ');
            out += f.type == 'N' ? pad + value : value + pad;
        }
    }
    out += '\x1A';
    return out;
}

std::string OffsetsTableBytes(const std::vector<std::pair<std::string, int32_t>>& pages) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& [name, offset] : pages)
        rows.push_back({name, std::to_string(offset)});
    return TableBytes({{"PAGE", 'C', 8}, {"OFFSET", 'N', 10}}, rows);
}

} // namespace titlekit
