#include "shell/VZCVisitTables.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCTableRecord.h"

#include <string>

namespace {

// The read error of a file: a table that does not hold together.
constexpr int32_t kDamagedTableMessage = 1003;
constexpr int32_t kTableBufferSize = 4096;

} // namespace

void VZCVisitTables::ReportDamage(const char* name) {
    OhNoItsAnError(kDamagedTableMessage, (m_Folder + name + ".DBF").c_str());
}

VZCBool VZCVisitTables::OpenTable(VZCTableFile& table, const char* name, const char* spec, const char* numberField) {
    const std::string path = m_Folder + name;
    if (table.OpenOrCreate(path.c_str(), spec, kTableBufferSize, 1) == FileErrors::kBadTable) {
        ReportDamage(name);
        return 0;
    }
    if (!table.IsOpen())
        return 0;
    // The page name is the key, field 0; the number is field 1.
    if (table.FindFieldIndex("PAGE") != 0 || table.FieldType(0) != 'C' ||
        table.FindFieldIndex(numberField) != 1 || table.FieldType(1) != 'N') {
        table.Close(0);
        ReportDamage(name);
        return 0;
    }
    return 1;
}

VZCBool VZCVisitTables::Open(const char* folder) {
    m_Folder = folder != nullptr ? folder : "";
    if (!OpenTable(m_Coverage, kCoverageName, kCoverageSpec, "ACCESSED"))
        return 0;
    return OpenTable(m_Offsets, kOffsetsName, kOffsetsSpec, "OFFSET");
}

VZCBool VZCVisitTables::Count(int32_t offset) {
    if (!m_Coverage.IsOpen() || !m_Offsets.IsOpen())
        return 0;
    if (m_Offsets.GetRecordCount() == 0)
        return 1;
    VZCTableRecord page(&m_Offsets);
    VZCTableRecord key(&m_Offsets);
    if (key.SetInt(1, offset) != 0)
        return 1; // no page's offset is that wide
    const FileErrorCode found = page.Search(key, 0);
    if (found == FileErrors::kNotFound)
        return 1;
    if (found != 0)
        return 0;
    const std::string name = page.GetText(0);
    if (name.empty())
        return 1; // a row without a page names nothing to count
    const FileErrorCode counted = m_Coverage.AddToNumber(name.c_str(), 1);
    if (counted == FileErrors::kBadTable)
        ReportDamage(kCoverageName);
    return counted == 0 ? 1 : 0;
}

void VZCVisitTables::Close() {
    m_Offsets.Close(0);
    m_Coverage.Close(0);
}
