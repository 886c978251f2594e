/*
 * Tests VZCDynArray and its typed forms (short, real, point, rect and VZCDynArray7), where results
 * are 1 for success and 0 for refusal. SetSize grows capacity by a stored step and zeroes elements
 * that come back into use. Out-of-range indices are refused, while SetAtGrow and InsertAt extend
 * the array with zeros. Equality and Copy look only at the elements in use. Read takes a
 * big-endian 16-bit count and then elements in each instantiation's own encoding.
 */
#include "foundation/VZCDynArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies elements 0 to GetSize() - 1 into a vector so a whole array is checked in one expectation;
// Array::Value gives the element type.
template <class Array>
std::vector<typename Array::Value> Elements(const Array& array) {
    std::vector<typename Array::Value> out;
    for (int32_t i = 0; i < array.GetSize(); ++i)
        out.push_back(array.GetAt(i));
    return out;
}

TEST(VZCDynArrayTest, GrowsByItsStepAndZeroesNewElements) {
    VZCDynArray a;
    EXPECT_EQ(a.SetSize(10, 4), 1);
    EXPECT_EQ(a.GetSize(), 10);
    EXPECT_EQ(a.GetCapacity(), 10);
    a.SetAt(9, 99);
    // A step of -1 leaves the step of 4 set above, so growing past capacity 10 gives 10 + 4 = 14
    // rather than 11.
    EXPECT_EQ(a.SetSize(11, -1), 1);
    EXPECT_EQ(a.GetCapacity(), 14);
    EXPECT_EQ(a.GetAt(9), 99);
    EXPECT_EQ(a.GetAt(10), 0);

    // Shrinking keeps the block; growing again within it zeroes what comes back.
    a.SetAt(10, 5);
    EXPECT_EQ(a.SetSize(9), 1);
    EXPECT_EQ(a.GetCapacity(), 14);
    // Index 9 held 99 and index 10 held 5 before the shrink to 9; growing to 12 inside capacity 14
    // zeroes both, so all twelve read 0.
    EXPECT_EQ(a.SetSize(12), 1);
    EXPECT_EQ(Elements(a), (std::vector<int32_t>(12, 0)));
    EXPECT_EQ(a.SetSize(40), 1);
    EXPECT_EQ(a.GetCapacity(), 40); // the request is larger than capacity + step
    // Size 0 releases the block, but the step of 4 survives for later growth.
    EXPECT_EQ(a.SetSize(0), 1);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetGrowBy(), 4);
    EXPECT_EQ(a.SetSize(-1), 0);
}

TEST(VZCDynArrayTest, IndicesOutsideTheArrayAreRefused) {
    VZCRealArray a;
    a.SetSize(2);
    EXPECT_EQ(a.SetAt(2, 1.5), 0);
    EXPECT_EQ(a.SetAt(-1, 1.5), 0);
    // A refused read returns the element type's zero value.
    EXPECT_EQ(a.GetAt(2), 0.0);
    EXPECT_EQ(a.GetAt(-1), 0.0);
    EXPECT_EQ(a.SetAtGrow(-1, 1.5), 0);
    EXPECT_EQ(a.InsertAt(-1, 1.5), 0);
    // A negative insert count is refused; a count of 0 is accepted further down.
    EXPECT_EQ(a.InsertAt(0, 1.5, -2), 0);
    EXPECT_EQ(a.GetSize(), 2);
    // SetAtGrow past the end fills indices 2 and 3 with zeros and makes the size 5.
    EXPECT_EQ(a.SetAtGrow(4, 2.5), 1);
    EXPECT_EQ(Elements(a), (std::vector<double>{0, 0, 0, 0, 2.5}));
}

TEST(VZCDynArrayTest, InsertAtMovesTheElementsUpOrGrowsWithZeros) {
    VZCShortArray a;
    a.SetAtGrow(0, 1);
    a.SetAtGrow(1, 2);
    a.SetAtGrow(2, 3);
    EXPECT_EQ(a.InsertAt(1, 9, 2), 1);
    EXPECT_EQ(Elements(a), (std::vector<uint16_t>{1, 9, 9, 2, 3}));
    // The size is 5, so indices 5 and 6 are padded with zeros before the two copies land at 7 and
    // 8.
    EXPECT_EQ(a.InsertAt(7, 0xFFFF, 2), 1); // beyond the size
    EXPECT_EQ(Elements(a), (std::vector<uint16_t>{1, 9, 9, 2, 3, 0, 0, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(a.InsertAt(0, 4, 0), 1);
    EXPECT_EQ(a.GetSize(), 9);
}

TEST(VZCDynArrayTest, EqualityAndCopiesTakeTheElementsInUse) {
    VZCPointArray a, b;
    a.SetAtGrow(0, VZCPoint(1, 2));
    a.SetAtGrow(1, VZCPoint(-3, 4));
    b.SetSize(1, 8);
    EXPECT_EQ(a == b, 0); // sizes differ
    b.SetAtGrow(1, VZCPoint(-3, 4));
    // The sizes now match, but b's element 0 is still the zeroed default.
    EXPECT_EQ(a == b, 0);
    b.SetAt(0, VZCPoint(1, 2));
    EXPECT_EQ(a == b, 1);

    VZCPointArray c;
    c.SetSize(0, 5);
    a.SetSize(20);
    a.SetSize(2);
    // The copy's capacity is the source size 2, not a's 20, and c keeps its own step of 5.
    EXPECT_EQ(c.Copy(a), 1);
    EXPECT_EQ(c.GetSize(), 2);
    EXPECT_EQ(c.GetCapacity(), 2);
    EXPECT_EQ(c.GetGrowBy(), 5);
    EXPECT_EQ(c == a, 1);
    EXPECT_EQ(c.Copy(c), 1);
    EXPECT_EQ(c.GetSize(), 2);

    VZCRectArray r, s;
    r.SetAtGrow(0, VZCRect(1, 2, 3, 4));
    s = r;
    EXPECT_EQ(s == r, 1);
    s.SetAt(0, VZCRect(1, 2, 3, 5));
    EXPECT_EQ(s == r, 0);
    // GetAt returns the element by value; m_Bottom is the fourth constructor argument.
    const VZCRect back = r.GetAt(0);
    EXPECT_EQ(back.m_Bottom, 4);
    s.Copy(VZCRectArray());
    EXPECT_EQ(s.GetSize(), 0);
}

TEST(VZCDynArrayTest, ReadTakesA16BitCountAndTheInstantiationsReader) {
    {
        const Bytes bytes = {0, 2, 0xFF, 0xFF, 0x12, 0x34};
        // Count 2, then 16-bit signed elements: 0xFFFF reads as -1 and 0x1234 as itself.
        VZCBinaryStream s(bytes.data(), bytes.size());
        VZCDynArray a;
        EXPECT_EQ(a.Read(s), 1);
        EXPECT_EQ(Elements(a), (std::vector<int32_t>{-1, 0x1234}));
    }
    {
        const Bytes bytes = {0, 1, 0xFF, 0xFF, 0xFF, 0xFE};
        VZCBinaryStream s(bytes.data(), bytes.size());
        // VZCDynArray7 reads 32-bit elements, so 0xFFFFFFFE gives -2.
        VZCDynArray7 a;
        EXPECT_EQ(a.Read(s), 1);
        EXPECT_EQ(Elements(a), (std::vector<int32_t>{-2}));
    }
    {
        const Bytes bytes = {0, 1, 0xFF, 0xFE};
        VZCBinaryStream s(bytes.data(), bytes.size());
        // The short array stores its 16-bit element unsigned, so 0xFFFE stays 0xFFFE.
        VZCShortArray a;
        EXPECT_EQ(a.Read(s), 1);
        EXPECT_EQ(a.GetAt(0), 0xFFFE);
    }
    {
        const Bytes bytes = {0, 1, 0, 1, 0xFF, 0xFF, 0, 3, 0, 4};
        VZCBinaryStream s(bytes.data(), bytes.size());
        VZCRectArray a;
        EXPECT_EQ(a.Read(s), 1);
        EXPECT_EQ(a.GetAt(0), VZCRect(1, -1, 3, 4));
    }
    {
        // A real element is an 8-byte big-endian IEEE double; 0x3FF8 followed by zeros is 1.5.
        const Bytes bytes = {0, 1, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0};
        VZCBinaryStream s(bytes.data(), bytes.size());
        VZCRealArray a;
        EXPECT_EQ(a.Read(s), 1);
        EXPECT_EQ(a.GetAt(0), 1.5);
    }
}

TEST(VZCDynArrayTest, ReadFailsOnABadCountOrCutElements) {
    const struct {
        const char* why;
        Bytes bytes;
    } cases[] = {
        {"no count", {0}},
        {"negative count", {0xFF, 0xFF, 0, 0}},
        {"count past the bytes", {0, 3, 0, 1, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream s(c.bytes.data(), c.bytes.size());
        VZCPointArray a;
        EXPECT_EQ(a.Read(s), 0);
        EXPECT_TRUE(s.Failed());
        EXPECT_EQ(a.GetSize(), 0);
    }
}

} // namespace
