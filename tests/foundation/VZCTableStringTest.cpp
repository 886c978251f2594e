/*
 * Checks a table of strings that is walked in order, searched without regard to case and read by
 * index. Next takes a string rather than a position: it continues after the entry equal to it. A
 * pool of views set with SetPool comes first in both the walk and the index, and the strings added
 * to the table follow the pool's entries. Reads outside the table, and every read of an empty
 * table, answer an empty view.
 */
#include "foundation/VZCTableString.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class VZCTableStringTest : public ::testing::Test {
protected:
    // Every test starts from alpha, beta and gamma at indices 0, 1 and 2.
    void SetUp() override {
        for (const char* s : {"alpha", "beta", "gamma"})
            ASSERT_TRUE(m_Table.add(VZCStringView(s)));
    }
    VZCTableString m_Table;
};

TEST_F(VZCTableStringTest, WalksInOrderAndEndsWithAnEmptyView) {
    VZCStringView s = m_Table.First();
    EXPECT_STREQ(s.Text(), "alpha");
    s = m_Table.Next(s);
    EXPECT_STREQ(s.Text(), "beta");
    s = m_Table.Next(s);
    EXPECT_STREQ(s.Text(), "gamma");
    EXPECT_TRUE(m_Table.Next(s).IsEmpty());
    EXPECT_TRUE(m_Table.Next(VZCStringView("delta")).IsEmpty());
    // A string equal to one in the table (any case) continues after it.
    EXPECT_STREQ(m_Table.Next(VZCStringView("BETA")).Text(), "gamma");
}

TEST_F(VZCTableStringTest, FindAnswersTheIndexOrLeavesIt) {
    // The sentinel -5 shows whether Find wrote the index: a hit sets it, and a miss leaves it
    // untouched.
    int32_t index = -5;
    EXPECT_STREQ(m_Table.Find("GAMMA", &index).Text(), "gamma");
    EXPECT_EQ(index, 2);
    index = -5;
    EXPECT_TRUE(m_Table.Find("delta", &index).IsEmpty());
    EXPECT_EQ(index, -5);
}

TEST_F(VZCTableStringTest, GetAtOutsideTheTableIsEmpty) {
    EXPECT_STREQ(m_Table.GetAt(1).Text(), "beta");
    // Both ends of int32_t are checked, along with -1 and 3, one past the last index.
    for (int32_t n : {-1, 3, INT_MAX, INT_MIN})
        EXPECT_TRUE(m_Table.GetAt(n).IsEmpty()) << n;
}

TEST_F(VZCTableStringTest, RemovingTheStringUnderTheWalkIsSafe) {
    VZCStringView s = m_Table.First();
    s = m_Table.Next(s); // the walk stands on beta
    // The node after Head() holds beta; its element is cast to VZCString by way of VZCObject.
    auto* beta = static_cast<VZCString*>(static_cast<VZCObject*>(m_Table.Head()->m_Next->m_Element));
    EXPECT_TRUE(m_Table.Remove(beta));
    EXPECT_EQ(m_Table.Count(), 2);
    // After the removal, the walk goes from alpha straight to gamma.
    EXPECT_STREQ(m_Table.Next(VZCStringView("alpha")).Text(), "gamma");
}

TEST_F(VZCTableStringTest, PooledReadsComeFromThePoolWithinItsBounds) {
    // Pool entries are views into one buffer, not terminated.
    static const char buffer[] = "onetwothree";
    // Lengths 3, 3 and 5 cut the eleven bytes with no terminator between entries, so the reads are
    // checked with StringsEqual rather than STREQ.
    const VZCStringView pool[] = {VZCStringView(buffer, 3), VZCStringView(buffer + 3, 3), VZCStringView(buffer + 6, 5)};
    m_Table.SetPool(pool, 3);
    ASSERT_TRUE(m_Table.IsPooled());

    VZCStringView s = m_Table.First();
    EXPECT_TRUE(StringsEqual(s, VZCStringView("one")));
    s = m_Table.Next(s);
    EXPECT_TRUE(StringsEqual(s, VZCStringView("two")));
    s = m_Table.Next(s);
    EXPECT_TRUE(StringsEqual(s, VZCStringView("three")));
    EXPECT_TRUE(m_Table.Next(s).IsEmpty());

    // The strings added before and since follow the pool: GetAt(Find(x)) is x.
    EXPECT_TRUE(m_Table.add(VZCStringView("added")));
    int32_t index = -1;
    m_Table.Find("added", &index);
    // Index 6 is reached this way: the three pool entries take 0 to 2, alpha, beta and gamma take
    // 3 to 5, and the new string comes next.
    EXPECT_EQ(index, 6);
    EXPECT_STREQ(m_Table.GetAt(index).Text(), "added");
    EXPECT_STREQ(m_Table.GetAt(3).Text(), "alpha");
    // 7 is one past the last index, and 40000 lies far beyond it.
    for (int32_t n : {-1, 7, 40000})
        EXPECT_TRUE(m_Table.GetAt(n).IsEmpty()) << n;
}

TEST(VZCTableStringEmptyTest, AnEmptyTableAnswersEmptyViews) {
    VZCTableString table;
    EXPECT_TRUE(table.First().IsEmpty());
    EXPECT_TRUE(table.GetAt(0).IsEmpty());
    // A null pool leaves the table unpooled, whatever count is passed with it.
    table.SetPool(nullptr, 5);
    EXPECT_FALSE(table.IsPooled());
    const VZCStringView none[1];
    table.SetPool(none, 0);
    EXPECT_TRUE(table.First().IsEmpty());
    EXPECT_TRUE(table.GetAt(0).IsEmpty());
}

} // namespace
