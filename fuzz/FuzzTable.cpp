// Table files as the page-visit tables open them: the input is the .DBF file.
// A table that opens is read record by record and field by field, searched
// for a key, and counted into as the title counts a visit.
#include "FuzzSetup.h"
#include "foundation/VZCTableFile.h"
#include "foundation/VZCTableRecord.h"

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzsetup::ProgramFolder() + "/FUZZ.DBF";
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return 0;
    const bool written = std::fwrite(data, 1, size, out) == size;
    std::fclose(out);
    if (!written)
        return 0;

    VZCTableFile table;
    if (table.OpenOrCreate("C:\\FUZZ", "PAGE:C8|ACCESSED:N10", 4096, 1) != 0 || !table.IsOpen())
        return 0;
    VZCTableRecord record(&table);
    const uint32_t count = table.GetRecordCount() < 64 ? table.GetRecordCount() : 64;
    for (uint32_t n = 1; n <= count; ++n) {
        if (table.GoTo(n) != 0 || record.LoadCurrent() != 0)
            break;
        for (int32_t i = 0; i < table.GetFieldCount(); ++i) {
            record.GetText(i);
            record.GetLong(i);
        }
    }
    if (table.GetRecordCount() > 0) {
        VZCTableRecord key(&table);
        key.SetText(0, "HEART");
        record.Search(key, kSearchIgnoreCase);
    }
    table.AddToNumber("HEART", 1);
    table.Close(0);
    return 0;
}
