/*
 * Tests VZCTableFile, which makes and reads dBASE III tables (.DBF, with a .FPT memo file), and
 * VZCTableRecord, a record buffer with typed access to each field. The fixture maps drive C to one
 * temporary folder and drive E to another that answers as a CD-ROM, so paths such as "C:\\visits"
 * reach host files and read-only media can be tested. A table is made from a spec such as
 * "PAGE:C8|ACCESSED:N10". Records are then filled through a VZCTableRecord and appended or
 * rewritten, or kept as counts by key through SetNumber and AddToNumber. Byte checks read the file
 * back through the folder, damaged files must be refused untouched, and a standard reader checks
 * the output when it is installed.
 */
#include "foundation/VZCTableFile.h"

#include "foundation/VZCTableRecord.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Fixture(const std::string& name) {
    // Reads the whole fixture from the build's test data folder. A missing file gives an empty
    // string.
    std::ifstream in(std::string(ORVIK_TEST_DATA) + "/dbf/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian read. The last byte is widened to 32 bits before the shift by 24, so it never
// reaches an int's sign bit.
uint32_t U32At(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}
uint32_t U16At(const std::string& bytes, size_t at) {
    // Little-endian 16-bit read of the two bytes at the given offset.
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

class VZCTableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetForTesting();
        // The platform layer is reset first, so drive mappings from earlier tests do not carry
        // over.
        platform::MapDriveForTesting('C', m_Program.Path(), DRIVE_FIXED);
        platform::MapDriveForTesting('E', m_Disc.Path(), DRIVE_CDROM, "VEVUDODU");
    }

    // A visits table with these pages and counts, made by our code.
    void MakeVisits(VZCTableFile& table, const std::vector<std::pair<const char*, int32_t>>& rows) {
        // An ASSERT inside this helper only returns from the helper, so the calling test carries
        // on after a failure.
        ASSERT_EQ(table.OpenOrCreate("C:\\visits", "PAGE:C8|ACCESSED:N10", 4096, 0), 0);
        for (const auto& [page, count] : rows)
            ASSERT_EQ(table.SetNumber(page, count), 0) << page;
    }

    TempFolder m_Program;
    TempFolder m_Disc;
};

TEST_F(VZCTableFileTest, ASpecMakesItsFieldsHeaderAndDescriptors) {
    VZCTableFile table;
    ASSERT_EQ(table.OpenOrCreate("C:\\Coverage", "PAGE:C8|ACCESSED:N10", 4096, 1), 0);
    EXPECT_EQ(table.GetFieldCount(), 2);
    EXPECT_EQ(table.FieldName(0), "PAGE");
    EXPECT_EQ(table.FieldType(0), 'C');
    EXPECT_EQ(table.FieldLength(0), 8);
    // The first field starts at offset 1, after the record's flag byte. The record length is 1 + 8
    // + 10 = 19, and the header is 32 + 2 × 32 + 1 = 97.
    EXPECT_EQ(table.FieldOffset(0), 1);
    EXPECT_EQ(table.FieldName(1), "ACCESSED");
    EXPECT_EQ(table.FieldType(1), 'N');
    EXPECT_EQ(table.FieldLength(1), 10);
    EXPECT_EQ(table.FieldOffset(1), 9);
    EXPECT_EQ(table.GetRecordLength(), 19);
    EXPECT_EQ(table.GetHeaderLength(), 97);
    EXPECT_EQ(table.GetRecordCount(), 0u);

    // On disc at once: the header, the descriptors and their end mark.
    const std::string bytes = m_Program.Read("Coverage.DBF");
    ASSERT_EQ(bytes.size(), 97u);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Header bytes: version at 0, then year − 1900, month and day at 1–3, count at 4, header
    // length at 8 and record length at 10. Each 32-byte descriptor from 32 holds an 11-byte
    // zero-padded name, the type at +11, the offset at +12 and the length at +16, and 0x0D ends
    // the descriptors.
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), local.tm_year);
    EXPECT_EQ(bytes[2], local.tm_mon + 1);
    EXPECT_EQ(bytes[3], local.tm_mday);
    EXPECT_EQ(U32At(bytes, 4), 0u);
    EXPECT_EQ(U16At(bytes, 8), 97u);
    EXPECT_EQ(U16At(bytes, 10), 19u);
    EXPECT_EQ(bytes.substr(32, 12), std::string("PAGE\0\0\0\0\0\0\0C", 12));
    EXPECT_EQ(U32At(bytes, 44), 1u);
    EXPECT_EQ(bytes[48], 8);
    EXPECT_EQ(bytes.substr(64, 12), std::string("ACCESSED\0\0\0N", 12));
    EXPECT_EQ(U32At(bytes, 76), 9u);
    EXPECT_EQ(bytes[80], 10);
    EXPECT_EQ(bytes[96], 0x0D);
    EXPECT_EQ(table.Close(0), 0);
    // Closing with nothing written leaves every byte, the date included.
    EXPECT_EQ(m_Program.Read("Coverage.DBF"), bytes); // unchanged: nothing was written
}

TEST_F(VZCTableFileTest, SpecsAreReadAsTheEngineReadsThem) {
    // Names are upper-cased. C0 and a C without a length become 1, D becomes 8 and L becomes 1. A
    // name is cut at its first blank, so "longer than eleven" becomes LONGER. An empty name, or
    // one starting with a blank, takes a letter by position. One field longer than 255 refuses the
    // whole spec.
    const struct {
        const char* spec;
        std::vector<std::string> names;
        std::string types; // type letters
        std::vector<int> lengths;
        std::vector<int> decimals;
    } cases[] = {
        {"PAGE:C8", {"PAGE", "B"}, "CC", {8, 10}, {0, 0}},
        {"x:N10.7|y:N6.2|z:n4", {"X", "Y", "Z"}, "NNN", {10, 6, 4}, {5, 2, 0}},
        {"a b:C5|when:D|ok:L|c:C0|d:C300000", {}, "", {}, {}}, // a length past 255: refused
        {"a b:C5|when:D|ok:L|c:C0|longer than eleven:C", {"A", "WHEN", "OK", "C", "LONGER"}, "CDLCC",
         {5, 8, 1, 1, 1}, {0, 0, 0, 0, 0}},
        {":C4|:N3", {"A", "B"}, "CN", {4, 3}, {0, 0}},
        {" x:C4|y:N3", {"A", "Y"}, "CN", {4, 3}, {0, 0}}, // a name that would end the descriptors
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        VZCTableFile table;
        const FileErrorCode error = table.OpenOrCreate("C:\\spec", c.spec, 0, 0);
        // A case with no names is one whose spec must be refused, leaving the table closed.
        if (c.names.empty()) {
            EXPECT_EQ(error, FileErrors::kBadArgument);
            EXPECT_FALSE(table.IsOpen());
            continue;
        }
        ASSERT_EQ(error, 0);
        ASSERT_EQ(table.GetFieldCount(), static_cast<int32_t>(c.names.size()));
        for (int32_t i = 0; i < table.GetFieldCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(table.FieldName(i), c.names[static_cast<size_t>(i)]);
            EXPECT_EQ(table.FieldType(i), c.types[static_cast<size_t>(i)]);
            EXPECT_EQ(table.FieldLength(i), c.lengths[static_cast<size_t>(i)]);
            EXPECT_EQ(table.FieldDecimals(i), c.decimals[static_cast<size_t>(i)]);
        }
        // A name's blank ends it in the file.
        if (std::string(c.spec).rfind("a b", 0) == 0) {
            EXPECT_EQ(m_Program.Read("spec.DBF").substr(32, 11), std::string("A\0B\0\0\0\0\0\0\0\0", 11));
        }
        table.Close(0);
        // Reopening reads the descriptors back, so the field count must match what was made.
        EXPECT_EQ(table.Open("C:\\spec", 0), 0); // and it reads again as made
        EXPECT_EQ(table.GetFieldCount(), static_cast<int32_t>(c.names.size()));
    }
    VZCTableSpec parsed;
    EXPECT_EQ(ParseTableSpec("", parsed), FileErrors::kBadArgument);
    EXPECT_EQ(ParseTableSpec(nullptr, parsed), FileErrors::kBadArgument);
    // A spec of 255 characters is refused and one of 254 is accepted.
    EXPECT_EQ(ParseTableSpec(std::string(255, 'A').c_str(), parsed), FileErrors::kBadArgument);
    EXPECT_EQ(ParseTableSpec(std::string(254, 'A').c_str(), parsed), 0);
}

TEST_F(VZCTableFileTest, ATableOfTheMostFieldsReopens) {
    VZCTableFile table;
    // Asking for 300 fields gives kMostFields. The header is 32 + 254 × 32 + 1, that is 32 × 254 +
    // 33, so there are 254 descriptors.
    ASSERT_EQ(table.Create("C:\\wide", {}, {"L"}, 300, 0, 0), 0);
    EXPECT_EQ(table.GetFieldCount(), VZCTableFile::kMostFields);
    EXPECT_EQ(table.GetHeaderLength(), 32 * 254 + 33);
    EXPECT_EQ(table.FieldName(0), "A");
    EXPECT_EQ(table.FieldName(25), "Z");
    EXPECT_EQ(table.FieldName(90), "AS");
    table.Close(0);
    EXPECT_EQ(table.Open("C:\\wide", 0), 0);
    EXPECT_EQ(table.GetFieldCount(), VZCTableFile::kMostFields);
    // 1 + 1 + 253 × 10: the flag byte, the one-byte L field and 253 ten-byte fields.
    EXPECT_EQ(table.GetRecordLength(), 1 + 1 + 253 * 10);
}

TEST_F(VZCTableFileTest, AMemoFieldMakesTheMemoFileHeader) {
    VZCTableFile table;
    ASSERT_EQ(table.OpenOrCreate("C:\\notes", "TOPIC:C8|TEXT:M", 0, 0), 0);
    // A new memo file starts with its next free block at 1 and blocks of 2048 bytes.
    EXPECT_EQ(table.GetMemoNextBlock(), 1u);
    EXPECT_EQ(table.GetMemoBlockSize(), 2048u);
    table.Close(0);
    const std::string memo = m_Program.Read("notes.FPT");
    ASSERT_EQ(memo.size(), 2024u);
    EXPECT_EQ(memo.substr(0, 8), std::string("\0\0\0\1\0\0\x08\0", 8));
    VZCTableFile again;
    ASSERT_EQ(again.Open("C:\\notes", 0), 0);
    EXPECT_EQ(again.GetMemoBlockSize(), 2048u);
    // After reopening, the memo field is 10 bytes wide.
    EXPECT_EQ(again.FieldLength(1), 10);
}

TEST_F(VZCTableFileTest, RecordsWrittenAreReadBackFieldForField) {
    {
        VZCTableFile table;
        ASSERT_EQ(table.OpenOrCreate("C:\\mixed", "NAME:C11|SCORE:N8.2|COUNT:N5|WHEN:D|OK:L|NOTE:M", 0, 0), 0);
        VZCTableRecord record(&table);
        const struct {
            const char* name;
            double score;
            int32_t count;
            int32_t date;
            int32_t ok;
        } rows[] = {{"Skeleton", 12.5, 206, 2024 << 16 | 3 << 8 | 5, 1}, {"\xcb\xe1\xe9\xec\xfc\xf2", -3.25, 0, 0, 0}};
        for (const auto& row : rows) {
            for (int32_t i = 0; i < table.GetFieldCount(); ++i)
                ASSERT_EQ(record.SetBlank(i), 0);
            EXPECT_EQ(record.SetText(0, row.name), 0);
            EXPECT_EQ(record.SetDouble(1, row.score), 0);
            EXPECT_EQ(record.SetInt(2, row.count), 0);
            EXPECT_EQ(record.SetInt(3, row.date), 0);
            EXPECT_EQ(record.SetInt(4, row.ok), 0);
            ASSERT_EQ(table.Append(record), 0);
        }
        EXPECT_EQ(table.Close(0), 0);
    }
    const std::string bytes = m_Program.Read("mixed.DBF");
    const size_t header = 32 + 6 * 32 + 1;
    // The flag byte plus NAME 11, SCORE 8, COUNT 5, WHEN 8, OK 1 and NOTE 10 makes 44 bytes, after
    // a header of 32 + 6 × 32 + 1 = 225.
    const size_t length = 1 + 11 + 8 + 5 + 8 + 1 + 10;
    // The records are followed by a single 0x1A end byte.
    ASSERT_EQ(bytes.size(), header + 2 * length + 1);
    // Text is left-aligned and blank-padded, numbers are right-aligned with their field's
    // decimals, the date is YYYYMMDD and the logical field is T or F.
    EXPECT_EQ(bytes.substr(header, length), " Skeleton      12.50  20620240305T0000000000");
    EXPECT_EQ(bytes.substr(header + length, length), " \xcb\xe1\xe9\xec\xfc\xf2        -3.25    019000101F0000000000");
    EXPECT_EQ(bytes.back(), 0x1A);

    VZCTableFile table;
    ASSERT_EQ(table.Open("C:\\mixed", 0), 0);
    EXPECT_EQ(table.GetRecordCount(), 2u);
    VZCTableRecord record(&table);
    ASSERT_EQ(record.LoadCurrent(), 0);
    EXPECT_EQ(record.GetText(0), "Skeleton");
    // GetInt cuts 12.50 to 12, while GetText answers the raw field with its leading blanks.
    // Trailing blanks of the C field are dropped.
    EXPECT_EQ(record.GetInt(1), 12);
    EXPECT_EQ(record.GetText(1), "   12.50");
    EXPECT_EQ(record.GetInt(2), 206);
    EXPECT_EQ(record.GetInt(3), 20240305);
    EXPECT_EQ(record.GetInt(4), 1);
    EXPECT_EQ(record.GetKeyFieldCount(), 6);
    ASSERT_EQ(table.Skip(1), 0);
    ASSERT_EQ(record.LoadCurrent(), 0);
    EXPECT_EQ(record.GetText(0), "\xcb\xe1\xe9\xec\xfc\xf2");
    // −3.25 is cut toward zero, giving −3.
    EXPECT_EQ(record.GetLong(1), -3);
    EXPECT_EQ(record.GetInt(2), 0);
    EXPECT_EQ(record.GetInt(4), 0);
}

TEST_F(VZCTableFileTest, FieldOperationsKeepToTheField) {
    VZCTableFile table;
    ASSERT_EQ(table.OpenOrCreate("C:\\f", "SMALL:N3|WIDE:N10|CODE:C4|FLAG:L", 0, 0), 0);
    VZCTableRecord record(&table);
    const auto field = [&](int32_t i) {
        return std::string(reinterpret_cast<const char*>(record.GetBuffer()) + table.FieldOffset(i),
                           static_cast<size_t>(table.FieldLength(i)));
    };
    EXPECT_EQ(record.SetInt(0, 42), 0);
    // 12345 needs five digits, so the three-wide field refuses it and keeps " 42".
    EXPECT_EQ(record.SetInt(0, 12345), FileErrors::kOutOfRange);
    EXPECT_EQ(field(0), " 42");
    EXPECT_EQ(record.SetInt(1, 0), 0);
    EXPECT_EQ(field(1), "         0");
    // Numeric text is parsed and written back right-aligned. Words, overflowing text and
    // overflowing doubles are refused, and the field keeps "       -17".
    EXPECT_EQ(record.SetText(1, "  -17 "), 0);
    EXPECT_EQ(field(1), "       -17");
    EXPECT_EQ(record.SetText(1, "many"), FileErrors::kOutOfRange);
    EXPECT_EQ(record.SetText(1, "1e999"), FileErrors::kOutOfRange);
    EXPECT_EQ(record.SetDouble(1, 1e300), FileErrors::kOutOfRange);
    EXPECT_EQ(field(1), "       -17");
    // Text is cut to the C field's 4 bytes. An empty text changes nothing, and a null one is
    // refused.
    EXPECT_EQ(record.SetText(2, "abcdefgh"), 0);
    EXPECT_EQ(field(2), "abcd");
    EXPECT_EQ(record.SetText(2, ""), 0); // changes nothing
    EXPECT_EQ(field(2), "abcd");
    EXPECT_EQ(record.SetText(2, nullptr), FileErrors::kBadArgument);
    // A number in a C field is written left-aligned and blank-padded.
    EXPECT_EQ(record.SetInt(2, 7), 0);
    EXPECT_EQ(field(2), "7   ");
    // Any non-zero value writes T and zero writes F.
    EXPECT_EQ(record.SetInt(3, 5), 0);
    EXPECT_EQ(field(3), "T");
    EXPECT_EQ(record.SetDouble(3, 0.0), 0);
    EXPECT_EQ(field(3), "F");
    // The table has fields 0–3, so index 4 is refused both through the record and through Field. A
    // getter with a bad index answers 0.
    EXPECT_EQ(record.SetInt(4, 1), FileErrors::kBadFieldIndex);
    EXPECT_EQ(record.Field(4).SetInt(1), FileErrors::kBadFieldIndex);
    EXPECT_EQ(record.Field(-1).GetInt(), 0);
    EXPECT_EQ(record.Field(1).GetLong(), -17);
    EXPECT_EQ(record.Field(0).SetText("9"), 0);
    EXPECT_EQ(field(0), "  9");
    // FindField ignores case and trailing blanks. A miss answers −1 and leaves kBadFieldName as
    // the record's error.
    EXPECT_EQ(record.FindField("wide  "), 1);
    EXPECT_EQ(record.FindField("nothing"), -1);
    EXPECT_EQ(record.GetError(), FileErrors::kBadFieldName);
    EXPECT_EQ(record.FindField(""), -1);
    EXPECT_EQ(record.FindField(nullptr), -1);

    // A record with no table answers kNoTable everywhere. With a closed table it answers kNotOpen,
    // and Field(0) answers kBadFieldIndex because that table has no fields.
    VZCTableRecord orphan(nullptr);
    EXPECT_EQ(orphan.GetError(), FileErrors::kNoTable);
    EXPECT_EQ(orphan.SetInt(0, 1), FileErrors::kNoTable);
    EXPECT_EQ(orphan.Field(0).GetError(), FileErrors::kNoTable);
    VZCTableFile closed;
    VZCTableRecord none(&closed);
    EXPECT_EQ(none.GetError(), FileErrors::kNotOpen);
    EXPECT_EQ(none.Field(0).GetError(), FileErrors::kBadFieldIndex);
}

TEST_F(VZCTableFileTest, NavigationAnswersItsCodes) {
    VZCTableFile table;
    ASSERT_EQ(table.OpenOrCreate("C:\\nav", "PAGE:C8|ACCESSED:N10", 0, 0), 0);
    EXPECT_EQ(table.GoTo(1), FileErrors::kNotOpen); // no records
    VZCTableRecord record(&table);
    EXPECT_EQ(table.ReadCurrent(record), FileErrors::kNotOpen);
    ASSERT_EQ(table.Append(record), 0); // the state of an empty table does not keep it from appending
    // After Append the new record is current, and records are numbered from 1.
    EXPECT_EQ(table.GetCurrent(), 1u);
    // One step off either end answers kBeforeStart or kPastEnd. A longer jump out answers
    // kOutOfRange: from record 1, Skip(3) lands on 4 but does not answer kPastEnd. In every case
    // the current record does not move.
    EXPECT_EQ(table.Skip(-1), FileErrors::kBeforeStart);
    EXPECT_EQ(table.Skip(1), FileErrors::kPastEnd);
    EXPECT_EQ(table.Skip(0), 0);
    ASSERT_EQ(table.Append(record), 0);
    ASSERT_EQ(table.Append(record), 0);
    // GoTo accepts 1 to the count, so 0 and 4 are refused and the table stays on record 3.
    EXPECT_EQ(table.GoTo(0), FileErrors::kOutOfRange);
    EXPECT_EQ(table.GoTo(4), FileErrors::kOutOfRange);
    EXPECT_EQ(table.GetCurrent(), 3u);
    EXPECT_EQ(table.Skip(1), FileErrors::kPastEnd);
    EXPECT_EQ(table.Skip(-5), FileErrors::kOutOfRange);
    EXPECT_EQ(table.Skip(-2), 0);
    EXPECT_EQ(table.GetCurrent(), 1u);
    EXPECT_EQ(table.Skip(-1), FileErrors::kBeforeStart);
    EXPECT_EQ(table.Skip(3), FileErrors::kOutOfRange);
    EXPECT_EQ(table.Skip(2), 0); // an earlier failure does not hold the table
    EXPECT_EQ(table.GetCurrent(), 3u);

    VZCTableFile never;
    EXPECT_EQ(never.GoTo(1), FileErrors::kNotOpen);
    EXPECT_EQ(never.Append(record), FileErrors::kNotOpen);
}

TEST_F(VZCTableFileTest, AnAppendedRecordIsOnDiscBeforeTheCountThatCountsIt) {
    VZCTableFile table;
    ASSERT_EQ(table.OpenOrCreate("C:\\log", "PAGE:C8|ACCESSED:N10", 0, 0), 0);
    VZCTableRecord record(&table);
    record.SetText(0, "COVER");
    record.SetInt(1, 3);
    ASSERT_EQ(table.Append(record), 0);
    // Without closing: what is on disc is the whole table.
    const std::string bytes = m_Program.Read("log.DBF");
    // 97 header bytes, one 19-byte record and the end byte. The count at byte 4 is already 1, so
    // the record is on disc before the table closes.
    ASSERT_EQ(bytes.size(), 97u + 19u + 1u);
    EXPECT_EQ(U32At(bytes, 4), 1u);
    EXPECT_EQ(bytes.substr(97, 19), " COVER            3");
    EXPECT_EQ(bytes[116], 0x1A);
    record.SetInt(1, 4);
    // WriteCurrent rewrites the record at its place instead of appending.
    ASSERT_EQ(table.WriteCurrent(record), 0);
    EXPECT_EQ(m_Program.Read("log.DBF").substr(97, 19), " COVER            4");
}

TEST_F(VZCTableFileTest, ALaterDateStaysAndTheCountIsWrittenAnyway) {
    {
        VZCTableFile table;
        MakeVisits(table, {{"COVER", 1}});
    }
    std::string bytes = m_Program.Read("visits.DBF");
    bytes[1] = static_cast<char>(250); // 2150
    m_Program.Write("visits.DBF", bytes);
    VZCTableFile table;
    ASSERT_EQ(table.Open("C:\\visits", 0), 0);
    // A stored date later than today is kept, while the record count is still brought up to date.
    ASSERT_EQ(table.SetNumber("HEART", 2), 0);
    table.Close(0);
    bytes = m_Program.Read("visits.DBF");
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 250);
    EXPECT_EQ(U32At(bytes, 4), 2u);
}

TEST_F(VZCTableFileTest, NumbersAreSetAndAddedByKey) {
    VZCTableFile table;
    MakeVisits(table, {{"COVER", 5}, {"HEART", 1}});
    EXPECT_EQ(table.AddToNumber("HEART", 1), 0);
    EXPECT_EQ(table.AddToNumber("HEART", 1), 0);
    // HEART goes 1 → 2 → 3. BRAIN starts at 1 here and reaches 2 once "brain" matches it under
    // SetExactCase(0).
    EXPECT_EQ(table.AddToNumber("BRAIN", 1), 0); // a new page starts from 0
    EXPECT_EQ(table.SetNumber("COVER", 0), 0);
    EXPECT_EQ(table.AddToNumber(nullptr, 1), FileErrors::kBadArgument);
    EXPECT_EQ(table.GetRecordCount(), 3u);
    EXPECT_EQ(table.AddToNumber("heart", 1), 0); // exact case: another page
    EXPECT_EQ(table.GetRecordCount(), 4u);
    table.SetExactCase(0);
    EXPECT_EQ(table.AddToNumber("brain", 1), 0);
    EXPECT_EQ(table.GetRecordCount(), 4u);
    EXPECT_EQ(table.SetNumber("LUNGS", INT32_MAX), 0);
    // Adding 1 to INT32_MAX is refused, and the row keeps 2147483647.
    EXPECT_EQ(table.AddToNumber("LUNGS", 1), FileErrors::kOutOfRange); // no count wraps
    table.Close(0);

    const std::string bytes = m_Program.Read("visits.DBF");
    std::vector<std::string> rows;
    for (size_t at = 97; at + 19 <= bytes.size(); at += 19)
        rows.push_back(bytes.substr(at, 19));
    // Rows stay in the order they were first added, and each new key goes to the end.
    EXPECT_EQ(rows, (std::vector<std::string>{" COVER            0", " HEART            3", " BRAIN            2",
                                              " heart            1", " LUNGS   2147483647"}));
}

TEST_F(VZCTableFileTest, ATableOnADiscOpensReadOnlyAndIsNotWritten) {
    {
        VZCTableFile table;
        MakeVisits(table, {{"COVER", 5}});
    }
    const std::string bytes = m_Program.Read("visits.DBF");
    m_Disc.Write("VISITS.DBF", bytes);
    VZCTableFile table;
    // The table sits on the CD-ROM drive and opens read-only. Every write answers kWriteFailed, a
    // new key is not appended, and the file is left byte for byte.
    ASSERT_EQ(table.OpenOrCreate("E:\\visits", "PAGE:C8|ACCESSED:N10", 0, 1), 0);
    EXPECT_EQ(table.IsReadOnly(), 1);
    EXPECT_EQ(table.AddToNumber("COVER", 1), FileErrors::kWriteFailed);
    EXPECT_EQ(table.AddToNumber("HEART", 1), FileErrors::kWriteFailed);
    EXPECT_EQ(table.GetRecordCount(), 1u);
    table.Close(0);
    EXPECT_EQ(m_Disc.Read("VISITS.DBF"), bytes);
}

TEST_F(VZCTableFileTest, ATableOnlyReadIsLeftAsItWasAndCloseCanRemoveIt) {
    {
        VZCTableFile table;
        MakeVisits(table, {{"COVER", 5}});
    }
    std::string bytes = m_Program.Read("visits.DBF");
    // Byte 1 is the year − 1900. Opening and reading only must not refresh it, and Close(1) then
    // deletes the file.
    bytes[1] = 80; // written in 1980
    m_Program.Write("visits.DBF", bytes);
    {
        VZCTableFile table;
        ASSERT_EQ(table.Open("C:\\visits", 0), 0);
        VZCTableRecord record(&table);
        ASSERT_EQ(record.LoadCurrent(), 0);
        EXPECT_EQ(record.GetInt(1), 5);
    }
    EXPECT_EQ(m_Program.Read("visits.DBF"), bytes);
    VZCTableFile table;
    ASSERT_EQ(table.Open("C:\\visits", 0), 0);
    EXPECT_EQ(table.Close(1), 0);
    EXPECT_FALSE(m_Program.Exists("visits.DBF"));
}

// Files that do not hold together: each is refused with 6 and left as it was.
TEST_F(VZCTableFileTest, ADamagedTableIsRefusedAndNotWrittenOver) {
    const std::string good = Fixture("visits.dbf"); // 5 records of 19 bytes after a 97-byte header
    ASSERT_EQ(good.size(), 97u + 5 * 19 + 1);
    // Copies the good file and overwrites bytes from the given offset. Offset 8 is the header
    // length, 10 the record length, 4 the count, 48 the first field's length and 97 the first
    // record's flag; 97 + 19 + 10 and + 12 fall inside the second record's ACCESSED field.
    const auto with = [&](size_t at, std::string bytes) {
        std::string out = good;
        out.replace(at, bytes.size(), bytes);
        return out;
    };
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"header cut", good.substr(0, 20)},
        {"descriptors cut", good.substr(0, 60)},
        {"header length 0", with(8, std::string("\0\0", 2))},
        {"header length 8192", with(8, std::string("\0\x20", 2))},
        {"header length inside the descriptors", with(8, std::string("\x50\0", 2))},
        {"no end of the descriptors", with(96, "X")},
        {"record length lies", with(10, std::string("\x14\0", 2))},
        {"record count lies", with(4, std::string("\x06\0\0\0", 4))},
        {"a huge record count", with(4, std::string("\xFF\xFF\xFF\xFF", 4))},
        {"last record cut", good.substr(0, 97 + 4 * 19 + 10)},
        {"a field of length 0", with(48, std::string("\0", 1))},
        {"a number that is not one", with(97 + 19 + 12, "1x")},
        {"a number with two signs", with(97 + 19 + 10, "--")},
        {"an unknown record flag", with(97, "#")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_Program.Write("Coverage.DBF", c.bytes);
        VZCTableFile table;
        // Every damaged file is refused with kBadTable rather than being made anew. Later calls
        // also answer kBadTable, and the bytes are left as they were.
        EXPECT_EQ(table.OpenOrCreate("C:\\Coverage", "PAGE:C8|ACCESSED:N10", 4096, 1), FileErrors::kBadTable);
        EXPECT_FALSE(table.IsOpen());
        EXPECT_EQ(table.AddToNumber("COVER", 1), FileErrors::kBadTable);
        table.Close(0);
        EXPECT_EQ(m_Program.Read("Coverage.DBF"), c.bytes);
    }
}

TEST_F(VZCTableFileTest, AnEmptyFileIsMadeIntoANewTable) {
    // A zero-byte file is treated as no table, and a new 97-byte header is written over it.
    m_Program.Write("Coverage.DBF", "");
    VZCTableFile table;
    ASSERT_EQ(table.OpenOrCreate("C:\\Coverage", "PAGE:C8|ACCESSED:N10", 4096, 1), 0);
    EXPECT_EQ(table.GetHeaderLength(), 97);
    EXPECT_EQ(m_Program.Read("Coverage.DBF").size(), 97u);
}

// Made by an independent dBASE III writer (see tests/data/dbf/README).
TEST_F(VZCTableFileTest, TablesOfAStandardWriterAreRead) {
    m_Program.Write("VISITS.DBF", Fixture("visits.dbf"));
    m_Program.Write("MIXED.DBF", Fixture("mixed.dbf"));
    m_Program.Write("EMPTY.DBF", Fixture("empty.dbf"));

    VZCTableFile visits;
    ASSERT_EQ(visits.Open("C:\\visits", 0), 0);
    EXPECT_EQ(visits.GetRecordCount(), 5u);
    // FindFieldIndex ignores case.
    EXPECT_EQ(visits.FindFieldIndex("accessed"), 1);
    uint8_t year = 0, month = 0, day = 0;
    visits.GetDate(year, month, day);
    // The year byte is kept raw as years since 1900, 95 here.
    EXPECT_EQ(year, 95);
    VZCTableRecord record(&visits);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"COVER", 3}, {"CONTENTS", 12}, {"HEART", 0}, {"\xcb\xe1\xe9\xec\xfc\xf2", INT32_MAX}, {"brain", 7}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(visits.GoTo(static_cast<uint32_t>(i + 1)), 0);
        ASSERT_EQ(record.LoadCurrent(), 0);
        EXPECT_EQ(record.GetText(0), expected[i].first);
        // A ten-digit field holds INT32_MAX exactly.
        EXPECT_EQ(record.GetLong(1), expected[i].second);
    }

    VZCTableFile mixed;
    ASSERT_EQ(mixed.Open("C:\\mixed", 0), 0);
    EXPECT_EQ(mixed.FieldDecimals(1), 2);
    VZCTableRecord row(&mixed);
    ASSERT_EQ(row.LoadCurrent(), 0);
    EXPECT_EQ(row.GetText(0), "Skeleton");
    EXPECT_EQ(row.GetText(1), "   12.50");
    EXPECT_EQ(row.GetInt(2), 206);
    ASSERT_EQ(mixed.Skip(1), 0);
    ASSERT_EQ(row.LoadCurrent(), 0);
    EXPECT_EQ(row.GetText(0), "");
    EXPECT_EQ(row.GetInt(1), -3);

    VZCTableFile empty;
    ASSERT_EQ(empty.Open("C:\\empty", 0), 0);
    EXPECT_EQ(empty.GetRecordCount(), 0u);
    EXPECT_EQ(empty.FieldName(1), "OFFSET");
}

// The output of the standard reader's dump of a host file, or nothing when
// the reader is not installed (scripts/deps installs it).
bool StandardDump(const std::string& hostFile, std::string& out) {
    // std::system answers non-zero when dbfdump cannot be found, and the test is then skipped
    // rather than failed.
    if (std::system("command -v dbfdump >/dev/null 2>&1") != 0)
        return false;
    FILE* pipe = ::popen(("dbfdump -h -r '" + hostFile + "'").c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    // pclose answers the reader's exit status; any non-zero status counts as no dump, so a partial
    // output is never compared.
    return ::pclose(pipe) == 0;
}

TEST_F(VZCTableFileTest, ATableWeWriteIsReadByAStandardReader) {
    {
        VZCTableFile table;
        ASSERT_EQ(table.OpenOrCreate("C:\\visits", "PAGE:C8|ACCESSED:N10|SHARE:N7.3|SEEN:L|WHEN:D", 0, 0), 0);
        const struct {
            const char* page;
            int32_t count;
            double share;
        } rows[] = {{"COVER", 3, 0.25}, {"\xcb\xe1\xe9\xec\xfc\xf2", 2147483647, -1.5}, {"brain", 0, 0.0}};
        for (const auto& row : rows) {
            // SetNumber leaves its row current, so LoadCurrent and WriteCurrent act on that row.
            ASSERT_EQ(table.SetNumber(row.page, row.count), 0);
            VZCTableRecord record(&table);
            ASSERT_EQ(record.LoadCurrent(), 0);
            record.SetDouble(2, row.share);
            // SEEN is T only when the count is non-zero, so brain gets F.
            record.SetInt(3, row.count != 0);
            record.SetInt(4, 2024 << 16 | 12 << 8 | 31);
            ASSERT_EQ(table.WriteCurrent(record), 0);
        }
        // This adds one after the rows were written, so COVER reads 4 in the dump. The table is
        // closed by its destructor when the block ends, before the dump is read.
        ASSERT_EQ(table.AddToNumber("COVER", 1), 0);
    }
    std::string dump;
    if (!StandardDump(m_Program.HostPath("visits.DBF"), dump))
        GTEST_SKIP() << "the standard reader (dbfdump) is not installed";
    // The reader's own view: its types are String and Double, and raw values
    // are shown as stored.
    EXPECT_EQ(dump,
              "Field 0: Type=C/String, Title=`PAGE', Width=8, Decimals=0\n"
              "Field 1: Type=N/Double, Title=`ACCESSED', Width=10, Decimals=0\n"
              "Field 2: Type=N/Double, Title=`SHARE', Width=7, Decimals=3\n"
              "Field 3: Type=L/Double, Title=`SEEN', Width=1, Decimals=0\n"
              "Field 4: Type=D/Double, Title=`WHEN', Width=8, Decimals=0\n"
              "PAGE       ACCESSED   SHARE SEEN     WHEN \n"
              "COVER    4          0.250   T    20241231 \n"
              "\xcb\xe1\xe9\xec\xfc\xf2   2147483647 -1.500  T    20241231 \n"
              "brain    0          0.000   F    20241231 \n");
}

} // namespace
