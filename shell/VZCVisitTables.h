// The page-visit tables of the developer setting "Coverage": "Coverage"
// counts how often each page opened, by page name; "Offsets", which the
// program only reads, names the page whose record lies at each offset of
// the title data file. Both are table files beside the program (in the
// configuration folder when the program's folder cannot be written).
//
// Every count is in the file once Count returns: a program killed at any
// moment loses at most the visit it was counting (see VZCTableFile).
#pragma once

#include "foundation/VZCTableFile.h"
#include "foundation/VZCTypes.h"

#include <cstdint>
#include <string>

class VZCVisitTables {
public:
    static constexpr const char* kCoverageName = "Coverage";
    static constexpr const char* kCoverageSpec = "PAGE:C8|ACCESSED:N10";
    static constexpr const char* kOffsetsName = "Offsets";
    static constexpr const char* kOffsetsSpec = "PAGE:C8|OFFSET:N10";

    // Opens both tables in the folder (its name ends with a backslash),
    // making either one when it does not exist. 0 when one cannot be had; a
    // damaged table, or one without the fields of its kind, is logged
    // (message 1003 with its file name) and left as it is.
    VZCBool Open(const char* folder);
    // One more visit of the page whose record is at the offset. 1 when it is
    // counted, or the offset has no page; 0 when the tables failed (a table
    // found damaged is logged as when opened).
    VZCBool Count(int32_t offset);
    // Closes both, Offsets first.
    void Close();

    VZCTableFile& Coverage() { return m_Coverage; }
    VZCTableFile& Offsets() { return m_Offsets; }

private:
    VZCBool OpenTable(VZCTableFile& table, const char* name, const char* spec, const char* numberField);
    void ReportDamage(const char* name);

    VZCTableFile m_Coverage;
    VZCTableFile m_Offsets;
    std::string m_Folder;
};
