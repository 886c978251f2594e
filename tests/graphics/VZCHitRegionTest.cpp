#include "graphics/VZCHitRegion.h"

#include "foundation/VZCBinaryStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

uint32_t Word(uint32_t start, uint32_t length, uint32_t next) { return start << 22 | length << 12 | next; }

// A region over the given words, rows and cell size, origin (10, 20).
struct Region {
    VZCHitRegion region;
    Region(std::vector<uint32_t> words, uint16_t rows, int16_t cell = 2, int16_t orientation = 1) {
        region.m_Origin = VZCPoint(10, 20);
        region.m_Rows = rows;
        region.m_CellSize = cell;
        region.m_Orientation = orientation;
        region.m_RunCount = static_cast<uint16_t>(words.size());
        EXPECT_TRUE(region.AllocateRuns());
        for (size_t i = 0; i < words.size(); ++i)
            region.m_Runs[i] = words[i];
    }
    bool At(int x, int y) { return region.Contains(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))) != 0; }
};

TEST(VZCHitRegionTest, RunsOfARowAnswerForTheirCells) {
    // Row 0: cells 2-4, then (two words on) cells 10-11; row 1: cell 0.
    Region r({Word(2, 3, 2), Word(0, 1, 0), Word(10, 2, 0)}, 2, 1);
    const struct {
        int cell;
        bool inside;
    } cases[] = {{3, true}, {11, true}, {2, true}, {4, true}, {10, true}, {1, false}, {5, false}, {12, false}};
    for (const auto& c : cases)
        EXPECT_EQ(r.At(10 + c.cell, 20), c.inside) << c.cell;
    EXPECT_TRUE(r.At(10, 21));
    EXPECT_FALSE(r.At(11, 21));
    EXPECT_FALSE(r.At(10, 22)); // row 2 does not exist
}

TEST(VZCHitRegionTest, DivisionGoesTowardZero) {
    Region r({Word(0, 3, 0)}, 1, 4);
    EXPECT_TRUE(r.At(7, 20));   // 3 pixels left of the origin: column 0
    EXPECT_TRUE(r.At(10, 17));  // less than a cell above: row 0
    EXPECT_FALSE(r.At(10, 16)); // a cell or more above: outside
    EXPECT_TRUE(r.At(21, 23));
    EXPECT_FALSE(r.At(22, 20));
}

TEST(VZCHitRegionTest, RowsCanRunAlongY) {
    // Orientation 0: row r is the column of cells at x = r, cells go down.
    Region r({Word(0, 0, 0), Word(1, 4, 0)}, 2, 1, 0);
    for (int y = 21; y <= 24; ++y)
        EXPECT_TRUE(r.At(11, y)) << y;
    EXPECT_FALSE(r.At(11, 20));
    EXPECT_FALSE(r.At(11, 25));
    EXPECT_FALSE(r.At(10, 22));
}

TEST(VZCHitRegionTest, BrokenRegionsContainNothing) {
    Region zeroCell({Word(0, 5, 0)}, 1, 0);
    EXPECT_FALSE(zeroCell.At(10, 20));
    EXPECT_FALSE(zeroCell.region.IsWellFormed());
    // Words that send a row's walk past the end are never read past.
    Region pastEnd({Word(0, 1, 7)}, 1, 1);
    EXPECT_FALSE(pastEnd.At(15, 20));
    EXPECT_FALSE(pastEnd.region.IsWellFormed());
    Region moreRows({Word(0, 1, 0)}, 3, 1);
    EXPECT_FALSE(moreRows.At(10, 22));
    EXPECT_FALSE(moreRows.region.IsWellFormed());
    VZCHitRegion none;
    none.m_Rows = 4;
    EXPECT_FALSE(none.Contains(VZCPoint(0, 0)));
}

TEST(VZCHitRegionTest, TheWalkFindsTheFirstPointInside) {
    // Cells 5 to 9 of row 0, cell size 1: pixels x 15-19 at y 20.
    Region r({Word(5, 5, 0)}, 1, 1);
    const VZCPoint outside(10, 20), inside(17, 20);
    EXPECT_EQ(r.region.FirstInsideOnSegment(outside, inside), VZCPoint(15, 20));
    EXPECT_EQ(r.region.FirstInsideOnSegment(inside, outside), inside);       // from inside: at once
    EXPECT_EQ(r.region.FirstInsideOnSegment(outside, VZCPoint(40, 20)), outside); // toward outside
    EXPECT_EQ(r.region.FirstInsideOnSegment(outside, outside), outside);
    // Along y: the longer axis leads.
    Region tall({Word(0, 1, 0), Word(0, 1, 0), Word(0, 1, 0), Word(0, 1, 0)}, 4, 1);
    EXPECT_EQ(tall.region.FirstInsideOnSegment(VZCPoint(10, 10), VZCPoint(10, 22)), VZCPoint(10, 20));
}

// The header of a region in the page data, then the words little-endian.
std::vector<uint8_t> RegionData(uint16_t rows, int16_t cell, uint16_t count, const std::vector<uint32_t>& words) {
    std::vector<uint8_t> d = {0, 10, 0, 20, 0, 50, 0, 60};
    auto be = [&](uint16_t v) {
        d.push_back(static_cast<uint8_t>(v >> 8));
        d.push_back(static_cast<uint8_t>(v));
    };
    be(rows);
    be(static_cast<uint16_t>(cell));
    be(count);
    be(1);
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            d.push_back(static_cast<uint8_t>(w >> (8 * i)));
    d.insert(d.end(), {0xAB, 0xCD}); // the next record
    return d;
}

TEST(VZCHitRegionTest, ReadingKeepsGoodRegionsAndEmptiesBadOnes) {
    const struct {
        const char* why;
        std::vector<uint8_t> data;
        bool kept;
    } cases[] = {
        {"a good region", RegionData(2, 2, 3, {Word(2, 3, 2), Word(0, 1, 0), Word(10, 2, 0)}), true},
        {"no words", RegionData(0, 2, 0, {}), false},
        {"cell size 0", RegionData(1, 0, 1, {Word(0, 3, 0)}), false},
        {"negative cell size", RegionData(1, -2, 1, {Word(0, 3, 0)}), false},
        {"more rows than words", RegionData(3, 2, 1, {Word(0, 3, 0)}), false},
        {"a next past the words", RegionData(1, 2, 2, {Word(0, 1, 5), Word(0, 1, 0)}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream stream(c.data.data(), c.data.size());
        VZCHitRegion region;
        ASSERT_TRUE(ReadHitRegion(stream, region));
        EXPECT_EQ(stream.Tell(), static_cast<int32_t>(c.data.size()) - 2);
        EXPECT_EQ(region.m_Origin, VZCPoint(10, 20));
        EXPECT_EQ(region.m_RunCount != 0, c.kept);
        EXPECT_EQ(region.Contains(VZCPoint(17, 20)) != 0, c.kept);
    }
    // Cut words: the stream fails and the region stays empty.
    std::vector<uint8_t> cut = RegionData(1, 2, 2, {Word(0, 3, 0), Word(0, 1, 0)});
    cut.resize(cut.size() - 5);
    VZCBinaryStream stream(cut.data(), cut.size());
    VZCHitRegion region;
    EXPECT_FALSE(ReadHitRegion(stream, region));
    EXPECT_EQ(region.m_RunCount, 0);
    EXPECT_EQ(region.m_Rows, 0);
    EXPECT_FALSE(region.Contains(VZCPoint(10, 20)));
}

TEST(VZCHitRegionTest, NoWordsReadsSixteenBytes) {
    const std::vector<uint8_t> data = RegionData(0, 2, 0, {});
    VZCBinaryStream stream(data.data(), data.size());
    VZCHitRegion region;
    ReadHitRegion(stream, region);
    EXPECT_EQ(stream.Tell(), 16);
    EXPECT_EQ(region.m_Runs, nullptr);
}

} // namespace
