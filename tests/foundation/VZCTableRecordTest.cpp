// The search of a table by key.
#include "foundation/VZCTableRecord.h"

#include "foundation/VZCTableFile.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// "P" and the number: the page names of a long table.
std::string Numbered(int32_t n) {
    // Sixteen bytes hold "P" and any int32_t with its sign and terminator (at most 13 bytes), so
    // snprintf never truncates here.
    char text[16];
    std::snprintf(text, sizeof text, "P%d", n);
    return text;
}

class VZCTableRecordTest : public ::testing::Test {
protected:
    // Each test resets the platform first and then maps drive C to its own temporary folder as a
    // fixed drive, so the "C:\\..." tables it creates land in that folder.
    void SetUp() override {
        platform::ResetForTesting();
        platform::MapDriveForTesting('C', m_Program.Path(), DRIVE_FIXED);
    }

    // A table of the pages, each with its number as its count.
    void Make(VZCTableFile& table, const std::vector<std::string>& pages, const char* name = "C:\\pages") {
        // Field 0 is PAGE and field 1 is ACCESSED. An ASSERT that fails here returns only from
        // Make, so the calling test carries on with a partial table.
        ASSERT_EQ(table.OpenOrCreate(name, "PAGE:C8|ACCESSED:N10", 4096, 0), 0);
        VZCTableRecord record(&table);
        for (size_t i = 0; i < pages.size(); ++i) {
            record.SetText(0, pages[i].c_str());
            // The record appended (i+1)th gets count i+1, so every record's count equals its
            // record number; the tests compare GetInt(1) with GetCurrent() on that basis.
            record.SetInt(1, static_cast<int32_t>(i + 1));
            ASSERT_EQ(table.Append(record), 0);
        }
    }

    TempFolder m_Program;
};

TEST_F(VZCTableRecordTest, SearchFindsAndMisses) {
    VZCTableFile table;
    Make(table, {"SKELETON", "HEART", "LUNGS", "BRAIN", "COVER"});
    ASSERT_EQ(table.GoTo(2), 0);
    VZCTableRecord found(&table);
    VZCTableRecord key(&table);
    // Each case gives the answer and the record the table stands on after the search: BRAIN was
    // appended fourth, so its hit gives 4, while every miss leaves the table on record 2.
    const struct {
        const char* page;
        FileErrorCode answer;
        uint32_t current;
    } cases[] = {
        {"BRAIN", 0, 4}, {"SKELETON", 0, 1}, {"COVER", 0, 5}, {"KIDNEY", FileErrors::kNotFound, 2},
        {"brain", FileErrors::kNotFound, 2}, {"BRAI", FileErrors::kNotFound, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Going back to record 2 before each case makes a miss's expected position independent of
        // the previous case's hit.
        ASSERT_EQ(table.GoTo(2), 0);
        key.SetText(0, c.page);
        EXPECT_EQ(found.Search(key, 0), c.answer);
        EXPECT_EQ(table.GetCurrent(), c.current);
        EXPECT_EQ(found.GetInt(1), static_cast<int32_t>(c.current)); // the buffer holds the current record
        EXPECT_EQ(found.GetKeyFieldCount(), 2); // the table's fields again
    }
    // The lowercase key that missed above matches BRAIN once case is ignored; the earlier miss of
    // "BRAI" shows a field must match whole, not as a prefix.
    key.SetText(0, "brain");
    EXPECT_EQ(found.Search(key, kSearchIgnoreCase), 0);
    EXPECT_EQ(table.GetCurrent(), 4u);
    EXPECT_EQ(found.Search(found, 0), FileErrors::kNotFound); // itself as its key
}

TEST_F(VZCTableRecordTest, KeysOfSeveralFieldsAndOfAnotherTable) {
    VZCTableFile table;
    Make(table, {"HEART", "HEART", "LUNGS"});
    VZCTableRecord key(&table);
    key.SetText(0, "HEART");
    // With both fields set, the count 2 selects the second of the two HEART records.
    key.SetInt(1, 2);
    VZCTableRecord found(&table);
    EXPECT_EQ(found.Search(key, 0), 0);
    EXPECT_EQ(table.GetCurrent(), 2u);

    // Fields are matched by name: a key over another table of the same fields.
    VZCTableFile other;
    Make(other, {"LUNGS"}, "C:\\other");
    // Only PAGE is set in this key, so the count plays no part: LUNGS is record 1 in its own table
    // but is found as record 3 here.
    VZCTableRecord foreign(&other);
    foreign.SetText(0, "LUNGS");
    EXPECT_EQ(found.Search(foreign, 0), 0);
    EXPECT_EQ(table.GetCurrent(), 3u);

    // Equal keys: either record may be the one found.
    VZCTableRecord heart(&table);
    heart.SetText(0, "HEART");
    EXPECT_EQ(found.Search(heart, 0), 0);
    EXPECT_EQ(found.GetText(0), "HEART");
}

TEST_F(VZCTableRecordTest, AKeyWithoutUsableFieldsFindsNothing) {
    VZCTableFile table;
    Make(table, {"HEART"});
    VZCTableFile other;
    // NAME and TEXT share no name with PAGE or ACCESSED, so the key built below has no field the
    // searched table can use.
    ASSERT_EQ(other.OpenOrCreate("C:\\other", "NAME:C8|TEXT:M", 0, 0), 0);
    VZCTableRecord key(&other);
    key.SetText(0, "HEART");
    key.SetBlank(1);
    VZCTableRecord found(&table);
    found.SetText(1, "7"); // its own key fields stay as they were
    EXPECT_EQ(found.Search(key, 0), FileErrors::kNoKeyField);
    // The failed search kept the one key field that SetText set above: field 1.
    EXPECT_EQ(found.GetKeyFieldCount(), 1);
    EXPECT_EQ(found.GetKeyField(0), 1);

    VZCTableRecord empty(&table); // no field set: no key
    // A key with no field set answers kNotFound, not kNoKeyField.
    EXPECT_EQ(found.Search(empty, 0), FileErrors::kNotFound);

    VZCTableFile none;
    Make(none, {}, "C:\\none");
    VZCTableRecord inNone(&none);
    VZCTableRecord noneKey(&none);
    noneKey.SetText(0, "HEART");
    // A table created with no records answers kNotOpen rather than kNotFound.
    EXPECT_EQ(inNone.Search(noneKey, 0), FileErrors::kNotOpen);
    VZCTableRecord orphan(nullptr);
    // A record bound to no table answers kNoTable, even given a key from an open table.
    EXPECT_EQ(orphan.Search(key, 0), FileErrors::kNoTable);
}

TEST_F(VZCTableRecordTest, AMatchInALaterChunkIsCountedFromTheStartOfTheTable) {
    // 65535 / (19 + 4) = 2849 records to a chunk: 3000 make two.
    VZCTableFile table;
    ASSERT_EQ(table.OpenOrCreate("C:\\big", "PAGE:C8|ACCESSED:N10", 32768, 0), 0);
    VZCTableRecord record(&table);
    for (int32_t i = 1; i <= 3000; ++i) {
        // Names run backwards: record i is named "P" followed by 3000-i, so record 3000 is "P0"
        // and record 1 is "P2999".
        record.SetText(0, Numbered(3000 - i).c_str());
        record.SetInt(1, i);
        ASSERT_EQ(table.Append(record), 0);
    }
    VZCTableRecord key(&table);
    VZCTableRecord found(&table);
    // With 2849 records in the first chunk, 2849 is its last record and 2850 the first of the
    // second; 2900 lies 51 records into the second chunk, yet it must be reported as 2900.
    for (const int32_t n : {2900, 2850, 2849, 1, 3000, 17}) {
        SCOPED_TRACE(n);
        key.SetText(0, Numbered(3000 - n).c_str());
        // Starting every search from record 5 keeps the expected position independent of the last
        // hit.
        ASSERT_EQ(table.GoTo(5), 0);
        EXPECT_EQ(found.Search(key, 0), 0);
        EXPECT_EQ(table.GetCurrent(), static_cast<uint32_t>(n));
        EXPECT_EQ(found.GetInt(1), n);
    }
    key.SetText(0, "Q");
    // No name starts with Q. After the miss, the last hit, record 17, stays current and stays in
    // the buffer.
    EXPECT_EQ(found.Search(key, 0), FileErrors::kNotFound);
    EXPECT_EQ(table.GetCurrent(), 17u);
    EXPECT_EQ(found.GetInt(1), 17);
}

} // namespace
