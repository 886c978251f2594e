/*
 * Tests VZCBinaryStream, which reads big-endian values from a block in memory or from a file past
 * a base offset. Reads and seeks are checked through Tell, Remaining, Failed and IsEof. Once a
 * read or seek fails the stream stays failed until Clear, and a failed read writes 0 to its
 * target. The free readers take and return the stream, so reads chain and one test of the result
 * covers them all. Readers lists a reader of every width, so CheckEnds can run the same
 * end-of-data checks over memory blocks and over files.
 */
#include "foundation/VZCBinaryStream.h"

#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// One reader of every width, as a test sees it: the value read as a number.
struct Reader {
    const char* name;
    // Bytes the reader takes from the stream.
    int width;
    // Each lambda starts its target at a non-zero value, so a failed read is seen to write 0. The
    // double is scaled by 1000 and rounded so it compares as an integer, e.g. -1.5 gives -1500.
    std::function<int64_t(VZCBinaryStream&)> read;
};

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"ReadByte", 1, [](VZCBinaryStream& s) { uint8_t v = 0xAA; s.ReadByte(v); return int64_t(v); }},
        {"ReadInt16BE", 2, [](VZCBinaryStream& s) { int16_t v = 0x55; ReadInt16BE(s, v); return int64_t(v); }},
        {"ReadUInt16BE", 2, [](VZCBinaryStream& s) { uint16_t v = 0x55; ReadUInt16BE(s, v); return int64_t(v); }},
        {"ReadInt16AsInt", 2, [](VZCBinaryStream& s) { int32_t v = 0x55; ReadInt16AsInt(s, v); return int64_t(v); }},
        {"ReadInt16BEToLong", 2,
         [](VZCBinaryStream& s) { int32_t v = 0x55; ReadInt16BEToLong(s, v); return int64_t(v); }},
        {"ReadInt32BE", 4, [](VZCBinaryStream& s) { int32_t v = 0x55; ReadInt32BE(s, v); return int64_t(v); }},
        {"ReadUInt32BE", 4, [](VZCBinaryStream& s) { uint32_t v = 0x55; ReadUInt32BE(s, v); return int64_t(v); }},
        {"ReadDoubleBE", 8,
         [](VZCBinaryStream& s) { double v = 5.0; ReadDoubleBE(s, v); return int64_t(std::llround(v * 1000)); }},
    };
    return readers;
}

TEST(VZCBinaryStreamTest, ValuesAreBigEndian) {
    const struct {
        const char* reader;
        Bytes bytes;
        int64_t expected;
    } cases[] = {
        {"ReadByte", {0xFE}, 254},
        {"ReadInt16BE", {0x12, 0x34}, 0x1234},
        {"ReadInt16BE", {0xFF, 0xFE}, -2},
        {"ReadInt16AsInt", {0xFF, 0xFE}, -2},
        {"ReadInt16BEToLong", {0x80, 0x00}, -32768},
        {"ReadUInt16BE", {0xFF, 0xFE}, 65534},
        {"ReadInt32BE", {0x00, 0x00, 0x01, 0x00}, 256},
        {"ReadInt32BE", {0xFF, 0xFF, 0xFF, 0xFD}, -3},
        {"ReadUInt32BE", {0xFF, 0xFF, 0xFF, 0xFD}, 0xFFFFFFFD},
        {"ReadDoubleBE", {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}, 3142}, // pi, times 1000
        {"ReadDoubleBE", {0xBF, 0xF8, 0, 0, 0, 0, 0, 0}, -1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        // Only the reader the case names runs, and it must take exactly its width without failing.
        for (const Reader& r : Readers()) {
            if (std::string(r.name) != c.reader)
                continue;
            VZCBinaryStream s(c.bytes.data(), c.bytes.size());
            EXPECT_EQ(r.read(s), c.expected);
            EXPECT_FALSE(s.Failed());
            EXPECT_EQ(s.Tell(), r.width);
        }
    }
}

// Each width reads at the start and at the end. A read that does not fit gives 0, leaves the stream at its end and failed,
// and takes nothing of the bytes that were there.
void CheckEnds(const std::function<std::unique_ptr<VZCBinaryStream>(const Bytes&)>& open) {
    for (const Reader& r : Readers()) {
        SCOPED_TRACE(r.name);
        // Bytes of 0x41 make every reader's value non-zero, so 0 marks a failed read.
        auto start = open(Bytes(static_cast<size_t>(r.width), 0x41));
        EXPECT_NE(r.read(*start), 0); // the first bytes, at position 0
        EXPECT_EQ(start->Tell(), r.width);
        EXPECT_FALSE(start->Failed());

        Bytes bytes(static_cast<size_t>(r.width) + 1, 0x41);
        auto exact = open(bytes);
        // width + 1 bytes with a seek to 1 leave exactly width bytes.
        ASSERT_TRUE(exact->Seek(1));
        EXPECT_NE(r.read(*exact), 0); // the last bytes read whole
        EXPECT_FALSE(exact->Failed());
        EXPECT_EQ(exact->Remaining(), 0);
        EXPECT_EQ(r.read(*exact), 0);
        EXPECT_TRUE(exact->Failed());
        EXPECT_TRUE(exact->IsEof());

        auto shortOne = open(bytes);
        // From position 2 only width - 1 bytes remain, one short of a read.
        ASSERT_TRUE(shortOne->Seek(2));
        EXPECT_EQ(r.read(*shortOne), 0);
        EXPECT_TRUE(shortOne->Failed());
        EXPECT_TRUE(IsStreamEof(*shortOne));
        EXPECT_FALSE(shortOne->Seek(0)); // stays failed: no seek either
    }
}

TEST(VZCBinaryStreamTest, EveryWidthAtTheEndOfABlock) {
    std::vector<Bytes> blocks;
    // Each block stays in blocks for the whole test, so the memory handed to a stream outlives
    // open; growing the outer vector moves each block without moving its bytes.
    CheckEnds([&](const Bytes& bytes) {
        blocks.push_back(bytes);
        return std::make_unique<VZCBinaryStream>(blocks.back().data(), blocks.back().size());
    });
}

class VZCBinaryStreamFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetForTesting();
        platform::MapDriveForTesting('D', m_Data.Path(), DRIVE_FIXED);
    }
    std::string Write(const Bytes& bytes) {
        m_Data.Write("data.bin", std::string(bytes.begin(), bytes.end()));
        return "D:\\DATA.BIN";
    }
    TempFolder m_Data;
};

TEST_F(VZCBinaryStreamFileTest, EveryWidthAtTheEndOfAFileWithABaseOffset) {
    CheckEnds([&](const Bytes& bytes) {
        // Three header bytes skipped by the base offset of 3, so stream position 0 is the first
        // byte of the test data.
        Bytes withHeader = {0xEE, 0xEE, 0xEE};
        withHeader.insert(withHeader.end(), bytes.begin(), bytes.end());
        return std::make_unique<VZCBinaryStream>(3, Write(withHeader).c_str());
    });
}

TEST_F(VZCBinaryStreamFileTest, TheBaseOffsetIsPositionZero) {
    const std::string name = Write({9, 9, 9, 9, 0x12, 0x34, 0x56, 0x78, 0x9A});
    // With base offset 4 the stream sees five bytes: 0x12 0x34 0x56 0x78 0x9A.
    VZCBinaryStream s(4, name.c_str());
    ASSERT_TRUE(IsStreamOpen(s));
    int16_t v = 0;
    EXPECT_TRUE(ReadInt16BE(s, v));
    EXPECT_EQ(v, 0x1234);
    EXPECT_EQ(s.Tell(), 2);
    EXPECT_TRUE(s.Seek(3));
    EXPECT_EQ(s.Tell(), 3);
    uint8_t b = 0;
    EXPECT_TRUE(s.ReadByte(b));
    EXPECT_EQ(b, 0x78);
    EXPECT_TRUE(s.Seek(0));
    EXPECT_TRUE(ReadInt16BE(s, v));
    EXPECT_EQ(v, 0x1234);
    // Only 5 bytes lie past the base, so 6 is beyond the end.
    EXPECT_FALSE(s.Seek(6)); // past the end of the file
    EXPECT_TRUE(s.Failed());
}

TEST_F(VZCBinaryStreamFileTest, BytesComeBackUnchanged) {
    // Tab, carriage return, line feed, zero and 0x1A must come back exactly as written, with no
    // text-mode translation.
    const Bytes bytes = {0x20, 0x09, 0x0D, 0x0A, 0x00, 0x1A, 0xFF};
    const std::string name = Write(bytes);
    VZCBinaryStream s(0, name.c_str());
    for (uint8_t expected : bytes) {
        uint8_t b = 0;
        ASSERT_TRUE(s.ReadByte(b));
        EXPECT_EQ(b, expected);
    }
}

TEST_F(VZCBinaryStreamFileTest, ReadsAcrossTheBufferOfALargeFile) {
    Bytes bytes(10000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    const std::string name = Write(bytes);
    VZCBinaryStream s(0, name.c_str());
    ASSERT_TRUE(s.Seek(4094));
    int32_t v = 0;
    EXPECT_TRUE(ReadInt32BE(s, v)); // spans two buffers
    EXPECT_EQ(static_cast<uint32_t>(v), uint32_t(bytes[4094]) << 24 | uint32_t(bytes[4095]) << 16 |
                                            uint32_t(bytes[4096]) << 8 | bytes[4097]);
    Bytes block(5000);
    ASSERT_TRUE(s.Seek(100));
    EXPECT_TRUE(s.ReadBytes(block.data(), 5000));
    // 5000 bytes from offset 100 cross the same boundary and end at 5100.
    EXPECT_TRUE(std::equal(block.begin(), block.end(), bytes.begin() + 100));
    EXPECT_EQ(s.Tell(), 5100);
}

TEST_F(VZCBinaryStreamFileTest, AStreamOverAnOpenFileLeavesItOpen) {
    const std::string name = Write({1, 2, 3, 4});
    OFSTRUCT info{};
    const HFILE file = OpenFile(name.c_str(), &info, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    {
        // Built over an open handle with base offset 1, so its first two bytes are 2 and 3.
        VZCBinaryStream s(file, 1);
        int16_t v = 0;
        EXPECT_TRUE(ReadInt16BE(s, v));
        EXPECT_EQ(v, 0x0203);
    }
    // Seeking to the end gives the size, 4, which shows the handle was not closed with the stream.
    EXPECT_EQ(_llseek(file, 0, 2), 4); // still open
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(VZCBinaryStreamFileTest, AFileThatDoesNotOpenLeavesTheStreamFailed) {
    // The file is not there, so the stream starts failed and a read writes 0.
    VZCBinaryStream s(0, "D:\\missing.bin");
    EXPECT_FALSE(IsStreamOpen(s));
    EXPECT_TRUE(s.Failed());
    uint8_t b = 7;
    EXPECT_FALSE(s.ReadByte(b));
    EXPECT_EQ(b, 0);
    // A handle that is not open fails the same way.
    VZCBinaryStream bad(HFILE(4242), 0);
    EXPECT_FALSE(IsStreamOpen(bad));
    EXPECT_TRUE(bad.Failed());
}

TEST(VZCBinaryStreamTest, StringsTakeTheirLengthAndNoMoreThan511Bytes) {
    // The length is a big-endian 16-bit prefix: 0x0003 reads abc and leaves the stream at 2 + 3 =
    // 5. A negative length gives an empty string without failing, while a length running past the
    // end fails.
    const struct {
        const char* why;
        Bytes bytes;
        std::string expected;
        int32_t position;
        bool ok;
    } cases[] = {
        {"three bytes", {0, 3, 'a', 'b', 'c', 'x'}, "abc", 5, true},
        {"length 0", {0, 0, 'x'}, "", 2, true},
        {"negative length", {0xFF, 0xFF, 'x'}, "", 2, true},
        {"runs past the end", {0, 5, 'a', 'b'}, "", 2, false},
        {"no length", {0}, "", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream s(c.bytes.data(), c.bytes.size());
        VZCString text = "old";
        // Starts as "old" so an unwritten string would show.
        ReadString(s, text);
        EXPECT_STREQ(text.Text(), c.expected.c_str());
        EXPECT_EQ(!s.Failed(), c.ok);
        if (c.ok) {
            EXPECT_EQ(s.Tell(), c.position);
        }
    }
}

TEST(VZCBinaryStreamTest, ALongStringIsReadWholeAndKeeps511Bytes) {
    Bytes bytes = {0x02, 0x58}; // 600
    for (int i = 0; i < 600; ++i)
        bytes.push_back(static_cast<uint8_t>('a' + i % 26));
    bytes.push_back(0x00);
    bytes.push_back(0x07);
    VZCBinaryStream s(bytes.data(), bytes.size());
    VZCString text;
    ReadString(s, text);
    // All 600 bytes are consumed but only the first 511 kept, so the next value, 7, is read from
    // just after them.
    EXPECT_EQ(text.Length(), 511);
    EXPECT_EQ(std::string(text.Text()), std::string(bytes.begin() + 2, bytes.begin() + 513));
    int16_t next = 0;
    EXPECT_TRUE(ReadInt16BE(s, next));
    EXPECT_EQ(next, 7);
}

TEST(VZCBinaryStreamTest, AFailedStreamStaysFailedUntilCleared) {
    const Bytes bytes = {0x00, 0x01, 0x00, 0x02};
    VZCBinaryStream s(bytes.data(), bytes.size());
    EXPECT_FALSE(s.Seek(5)); // outside the block
    // A failed seek leaves the position at 0.
    EXPECT_EQ(s.Tell(), 0);
    int16_t v = 9;
    EXPECT_FALSE(ReadInt16BE(s, v)); // would fit, but the stream failed
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(s.Seek(0));
    s.Clear();
    EXPECT_TRUE(s.Seek(2));
    EXPECT_TRUE(ReadInt16BE(s, v));
    EXPECT_EQ(v, 2);
    // Seeking to 4, the block's size, succeeds.
    EXPECT_TRUE(s.Seek(4)); // the end itself is a place to be
    EXPECT_FALSE(s.Seek(-1));
}

TEST(VZCBinaryStreamTest, ReadsChainAndOneTestTellsAll) {
    const Bytes bytes = {0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 'o', 'k'};
    VZCBinaryStream s(bytes.data(), bytes.size());
    int16_t a = 0;
    int32_t b = 0;
    VZCString c;
    // The chain reads 1 as a 16-bit value, 2 as a 32-bit one, then the two-byte string ok, ending
    // at the last byte.
    EXPECT_TRUE(ReadString(ReadInt32BE(ReadInt16BE(s, a), b), c));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_STREQ(c.Text(), "ok");
    int16_t more = 0;
    // The stream is at its end, so the first read fails and the chained second one fails with it.
    EXPECT_FALSE(ReadInt16BE(ReadInt16BE(s, more), more));
}

TEST(VZCBinaryStreamTest, CompositeValuesAreRunsOfTheirParts) {
    const Bytes bytes = {
        0xFF, 0xF6, 0x00, 0x14,             // point (-10, 20)
        0x00, 0x80, 0x00, 0x60,             // extent 128 x 96
        0x00, 0x01, 0x00, 0x02, 0x02, 0x84, 0x01, 0xE4, // rectangle (1, 2, 644, 484)
        0x10, 0x20, 0x30,                   // colour
        0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0xFF, 0xFF, 0x00, 0x09, // five type ids
        0x00, 0x01,                         // half a point
    };
    VZCBinaryStream s(bytes.data(), bytes.size());
    VZCPoint point;
    VZCCoordPair extent;
    VZCRect rect;
    VZCColor colour;
    VZCPageTypeId page;
    VZCPanelTypeId panel;
    VZCObjectTypeId object;
    VZCActionTypeId action;
    VZCEventId event;
    // The five type ids take two bytes each, and 0xFFFF reads as -1 for the action type.
    ReadColor(ReadRect(ReadExtent(ReadPoint(s, point), extent), rect), colour);
    ReadEventId(ReadActionTypeId(ReadObjectTypeId(ReadPanelTypeId(ReadPageTypeId(s, page), panel), object), action),
                event);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(point, VZCPoint(-10, 20));
    EXPECT_EQ(extent, VZCCoordPair(128, 96));
    EXPECT_EQ(rect.m_Left, 1);
    EXPECT_EQ(rect.m_Bottom, 484);
    EXPECT_EQ(colour, VZCColor(0x10, 0x20, 0x30));
    EXPECT_EQ(page.Value(), 5);
    EXPECT_EQ(panel.Value(), 6);
    EXPECT_EQ(object.Value(), 7);
    EXPECT_EQ(action.Value(), -1);
    EXPECT_EQ(event.Value(), 9);
    point = VZCPoint(3, 3);
    // Only two bytes remain, half a point, so the read fails.
    EXPECT_FALSE(ReadPoint(s, point));
    EXPECT_EQ(point, VZCPoint()); // not a half-read point
}

TEST(VZCBinaryStreamTest, ByteRunsAndAnEmptyBlock) {
    const Bytes bytes = {1, 2, 3};
    VZCBinaryStream s(bytes.data(), bytes.size());
    uint8_t out[4] = {9, 9, 9, 9};
    // Four wanted and three there: the run fails and the output is zeroed.
    EXPECT_FALSE(s.ReadBytes(out, 4));
    EXPECT_EQ(out[0] | out[1] | out[2] | out[3], 0); // nothing of a short read
    // A negative count fails.
    EXPECT_FALSE(s.ReadBytes(out, -1));
    // A null block holds no bytes, whatever size it is given.
    VZCBinaryStream empty(nullptr, 10);
    EXPECT_EQ(empty.Remaining(), 0);
    // A read of zero bytes succeeds even with nothing left.
    EXPECT_TRUE(empty.ReadBytes(out, 0));
    EXPECT_FALSE(empty.ReadByte(out[0]));
}

} // namespace
