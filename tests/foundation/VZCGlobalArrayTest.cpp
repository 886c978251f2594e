/*
 * Tests VZCGlobalArray and VZCPointerArray, pointer arrays whose count and capacity are kept
 * apart. Append grows the capacity by a step that doubles as the array keeps growing, up to a cap.
 * SetSize changes the capacity but leaves the count unless the size is 0. Destroy, Clear and the
 * destructor dispose of elements only after SetOwnsElements. The stream readers fill such arrays
 * from a 32-bit big-endian count followed by strings or values, and they stop with the stream
 * failed when the count or an element is cut.
 */
#include "foundation/VZCGlobalArray.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The capacity after each append, for the appends where it changed.
template <class Array>
std::map<int, uint32_t> CapacityChanges(Array& array, int appends) {
    std::map<int, uint32_t> changes;
    uint32_t last = array.GetCapacity();
    for (int i = 1; i <= appends; ++i) {
        // Append returns the new element's index, so the i-th append must return i - 1.
        EXPECT_EQ(array.Append(nullptr), i - 1);
        // Only appends that changed the capacity are recorded, keyed by append number.
        if (array.GetCapacity() != last)
            changes[i] = last = array.GetCapacity();
    }
    return changes;
}

TEST(VZCGlobalArrayTest, TheStepDoublesAsTheArrayKeepsGrowing) {
    VZCGlobalArray strings(0, 16);
    // Traced: the first append gives capacity 1, then the step of 16 is added twice (17, 33),
    // doubles to 32 for five growths (up to 193) and to 64 after, which GetGrowBy then reports.
    EXPECT_EQ(CapacityChanges(strings, 321),
              (std::map<int, uint32_t>{{1, 1}, {2, 17}, {18, 33}, {34, 65}, {66, 97}, {98, 129}, {130, 161},
                                       {162, 193}, {194, 257}, {258, 321}}));
    EXPECT_EQ(strings.GetGrowBy(), 64);

    VZCPointerArray values; // step 16 with no period: it doubles at once
    // Capacities run 1, 65, 129, 257, 385: growths of 64, 64, 128 and 128.
    EXPECT_EQ(CapacityChanges(values, 300),
              (std::map<int, uint32_t>{{1, 1}, {2, 65}, {66, 129}, {130, 257}, {258, 385}}));
}

TEST(VZCGlobalArrayTest, AStepOfZeroGrowsByTheOneCellAsked) {
    VZCGlobalArray strings(0, 0);
    EXPECT_EQ(CapacityChanges(strings, 5), (std::map<int, uint32_t>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
}

TEST(VZCGlobalArrayTest, TheStepStopsDoublingAtTheEndOfThe16BitRange) {
    VZCGlobalArray strings(0, 16384);
    EXPECT_EQ(strings.GetGrowBy(), 16384);
    // Doubling 16384 would leave the 16-bit range, so forty calls still leave the step at 16384.
    for (int i = 0; i < 40; ++i)
        strings.AdaptGrowth();
    EXPECT_EQ(strings.GetGrowBy(), 16384);
}

TEST(VZCGlobalArrayTest, SetSizeKeepsTheCountAndZeroesNewCells) {
    VZCPointerArray values;
    values.SetOwnsElements();
    for (int i = 0; i < 5; ++i)
        values.Append(new int32_t(i));
    const uint32_t capacity = values.GetCapacity();
    // A size below the count of 5 keeps both the count and the capacity, and element 4 stays
    // readable.
    EXPECT_EQ(values.SetSize(3, 16), 1);
    EXPECT_EQ(values.GetCount(), 5u);
    EXPECT_EQ(**values.GetAt(4), 4);
    EXPECT_EQ(values.GetCapacity(), capacity);

    // A larger size sets the capacity to exactly 200, whatever the step of 16.
    EXPECT_EQ(values.SetSize(200, 16), 1);
    EXPECT_EQ(values.GetCount(), 5u);
    EXPECT_EQ(values.GetCapacity(), 200u);
    EXPECT_EQ(values.Append(nullptr), 5);
    // New cells are zeroed; GetAt returns a pointer to the cell, and null for any index outside
    // the count.
    EXPECT_EQ(*values.GetAt(5), nullptr);
    EXPECT_EQ(values.GetAt(6), nullptr); // past the count
    EXPECT_EQ(values.GetAt(-1), nullptr);

    // Size 0 is the one case shown that also drops the count, here to 0.
    EXPECT_EQ(values.SetSize(0, 16), 1);
    EXPECT_EQ(values.GetCount(), 0u);
    EXPECT_EQ(values.GetCapacity(), 0u);
}

TEST(VZCGlobalArrayTest, AnInitialCapacityIsTakenAsGiven) {
    VZCGlobalArray strings(8, 4);
    EXPECT_EQ(strings.GetCapacity(), 8u);
    EXPECT_EQ(strings.GetCount(), 0u);
    for (int i = 0; i < 8; ++i)
        strings.Append(nullptr);
    EXPECT_EQ(strings.GetCapacity(), 8u);
    // The initial 8 cells fill without growth; the ninth append adds the step of 4.
    strings.Append(nullptr);
    EXPECT_EQ(strings.GetCapacity(), 12u);
}

// Run under the sanitizers, these leak or double-free when the owns flag is not honoured.
TEST(VZCGlobalArrayTest, EmptyingDisposesOfElementsOnlyWhenItOwnsThem) {
    int32_t kept = 7;
    {
        VZCPointerArray values; // not owning: the value on the stack is not freed
        values.Append(&kept);
        values.Append(nullptr);
        // The array does not own its elements, so Destroy empties it without freeing the stack
        // value, and kept stays 7.
        values.Destroy();
        EXPECT_EQ(values.GetCount(), 0u);
    }
    EXPECT_EQ(kept, 7);
    VZCGlobalArray strings(0, 16);
    strings.SetOwnsElements();
    strings.Append(new VZCString("one"));
    // Owned arrays may hold null cells; Clear must pass over them.
    strings.Append(nullptr);
    strings.Append(new VZCString("three"));
    strings.Clear();
    EXPECT_EQ(strings.GetCount(), 0u);
    strings.Append(new VZCString("four")); // freed by the destructor
}

TEST(VZCGlobalArrayTest, ReadersFillTheArraysInStreamOrder) {
    // Count 3, then each string as a big-endian 16-bit length and its bytes: "one", an empty
    // string, and "ab".
    const Bytes strings = {0, 0, 0, 3, 0, 3, 'o', 'n', 'e', 0, 0, 0, 2, 'a', 'b'};
    VZCBinaryStream s1(strings.data(), strings.size());
    VZCGlobalArray texts(0, 16);
    texts.SetOwnsElements();
    EXPECT_EQ(ReadStringArray(s1, texts), 1);
    ASSERT_EQ(texts.GetCount(), 3u);
    EXPECT_STREQ((*texts.GetAt(0))->Text(), "one");
    EXPECT_STREQ((*texts.GetAt(1))->Text(), "");
    EXPECT_STREQ((*texts.GetAt(2))->Text(), "ab");

    // Each value is 32-bit big-endian, so 0x80000001 reads as INT32_MIN + 1.
    const Bytes wide = {0, 0, 0, 2, 0x80, 0, 0, 1, 0, 0, 0, 9};
    VZCBinaryStream s2(wide.data(), wide.size());
    VZCPointerArray longs;
    longs.SetOwnsElements();
    EXPECT_EQ(ReadPointerArray(s2, longs), 1);
    ASSERT_EQ(longs.GetCount(), 2u);
    EXPECT_EQ(**longs.GetAt(0), INT32_MIN + 1);
    EXPECT_EQ(**longs.GetAt(1), 9);

    // Each 16-bit value is signed: 0xFFFE gives -2 and 0x0100 gives 256.
    const Bytes narrow = {0, 0, 0, 2, 0xFF, 0xFE, 0x01, 0x00};
    VZCBinaryStream s3(narrow.data(), narrow.size());
    VZCPointerArray shorts;
    shorts.SetOwnsElements();
    EXPECT_EQ(ReadInt16PointerArray(s3, shorts), 1);
    ASSERT_EQ(shorts.GetCount(), 2u);
    EXPECT_EQ(**shorts.GetAt(0), -2);
    EXPECT_EQ(**shorts.GetAt(1), 256);
}

TEST(VZCGlobalArrayTest, ReadersStopAtACountTooLargeOrACutElement) {
    const struct {
        const char* why;
        Bytes bytes;
        uint32_t kept;
    } cases[] = {
        {"count cut", {0, 0, 1}, 0},
        {"count larger than the bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}, 0},
        {"second element cut", {0, 0, 0, 2, 0, 1, 'a', 0, 5, 'b', 'c'}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream stream(c.bytes.data(), c.bytes.size());
        VZCGlobalArray texts(0, 16);
        texts.SetOwnsElements();
        EXPECT_EQ(ReadStringArray(stream, texts), 0);
        EXPECT_EQ(texts.GetCount(), c.kept);
        EXPECT_TRUE(stream.Failed());
    }
    const Bytes longs = {0, 0, 0, 2, 0, 0, 0, 1, 0, 0}; // two values need 8 bytes
    VZCBinaryStream stream(longs.data(), longs.size());
    VZCPointerArray values;
    EXPECT_EQ(ReadPointerArray(stream, values), 0);
    EXPECT_EQ(values.GetCount(), 0u);
}

} // namespace
