/*
 * Exercises VZCList, a doubly linked list of untyped element pointers, and the owning, value and
 * typed lists built on it. A plain VZCList deletes its elements unless SetOwnsElements(0) is
 * called, so tests that hold stack ints turn ownership off first. Tests that need to see deletions
 * use Counted instead. Navigation such as Next, Prev and GetAt is asked by element or index and
 * answers null off either end. Node-level calls (FindNode, DetachNode, AttachNode, SwapElements)
 * work on the VZCListNode links directly. Assigning a VZCPointList copies every point.
 */
#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"

#include <gtest/gtest.h>

namespace {

// Counts its own destructions.
class Counted : public VZCObject {
public:
    // The counter is held by pointer, so it must outlive every Counted that refers to it.
    explicit Counted(int* deaths) : m_Deaths(deaths) {}
    ~Counted() override { ++*m_Deaths; }

private:
    int* m_Deaths;
};

TEST(VZCListTest, WalksForwardAndBackward) {
    VZCList list;
    // Without this the list would delete the addresses of stack ints when it is destroyed, as the
    // default-owning list in NextAfterRemoveAllTouchesNothing does with its elements.
    list.SetOwnsElements(0);
    int a = 1, b = 2, c = 3;
    ASSERT_TRUE(list.Append(&b));
    // Prepending after the first Append gives the order a, b, c.
    ASSERT_TRUE(list.Prepend(&a));
    ASSERT_TRUE(list.Append(&c));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.First(), &a);
    EXPECT_EQ(list.Next(&a), &b);
    EXPECT_EQ(list.Next(&b), &c);
    EXPECT_EQ(list.Next(&c), nullptr);
    EXPECT_EQ(list.Last(), &c);
    EXPECT_EQ(list.Prev(&c), &b);
    EXPECT_EQ(list.Prev(&b), &a);
    EXPECT_EQ(list.Prev(&a), nullptr);
}

TEST(VZCListTest, GetAtOutsideTheListAnswersNone) {
    VZCList list;
    list.SetOwnsElements(0);
    int x = 0;
    EXPECT_EQ(list.GetAt(0), nullptr);
    // A negative index is refused like one past the end, even on an empty list.
    EXPECT_EQ(list.GetAt(-1), nullptr);
    list.Append(&x);
    EXPECT_EQ(list.GetAt(0), &x);
    EXPECT_EQ(list.GetAt(1), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST(VZCListTest, PrependOnEmptyActsAsAppend) {
    VZCList list;
    list.SetOwnsElements(0);
    int x = 0;
    list.Prepend(&x);
    EXPECT_EQ(list.First(), &x);
    EXPECT_EQ(list.Last(), &x);
    // A lone node has no neighbour on either side.
    EXPECT_EQ(list.Head()->m_Prev, nullptr);
    EXPECT_EQ(list.Head()->m_Next, nullptr);
}

TEST(VZCListTest, InsertBeforeKeepsOrderAndAppendsWhenMissing) {
    VZCList list;
    list.SetOwnsElements(0);
    int a = 1, b = 2, c = 3, missing = 4;
    list.Append(&c);
    // InsertBefore answers the new count (2, then 3). A missing anchor falls back to Append, whose
    // answer here is 1 rather than the count of 4.
    EXPECT_EQ(list.InsertBefore(&c, &a), 2); // becomes the head
    EXPECT_EQ(list.InsertBefore(&c, &b), 3);
    EXPECT_EQ(list.InsertBefore(&missing, &missing), 1); // Append's answer
    EXPECT_EQ(list.GetAt(0), &a);
    EXPECT_EQ(list.GetAt(1), &b);
    EXPECT_EQ(list.GetAt(2), &c);
    EXPECT_EQ(list.GetAt(3), &missing);
}

TEST(VZCListTest, RemovingTheCursorElementClearsTheCursor) {
    VZCList list;
    list.SetOwnsElements(0);
    int a = 1, b = 2;
    list.Append(&a);
    list.Append(&b);
    // First leaves the cursor on a, so removing a must not leave the cursor pointing at a node
    // that is gone.
    EXPECT_EQ(list.First(), &a);
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_EQ(list.Next(&a), nullptr); // searched from the head, not found
    EXPECT_EQ(list.First(), &b);
    // A second Remove of the same element finds nothing and answers false.
    EXPECT_FALSE(list.Remove(&a));
}

TEST(VZCListTest, NextAfterRemoveAllTouchesNothing) {
    int deaths = 0;
    VZCList list;
    auto* a = new Counted(&deaths);
    list.Append(a);
    list.Append(new Counted(&deaths));
    EXPECT_EQ(list.First(), a);
    // The list owns both Counted objects, so RemoveAll deletes them. After that, a is a freed
    // address that Next is given without any node to match it.
    list.RemoveAll();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Next(a), nullptr);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(VZCListTest, OwningListsDeleteAndBorrowingListsDoNot) {
    int deaths = 0;
    {
        VZCObjectList owning;
        auto* a = new Counted(&deaths);
        owning.Append(a);
        owning.Append(new Counted(&deaths));
        owning.Append(nullptr); // a null element is never deleted
        // The owning list deletes a at once. The other Counted dies with the list at the end of
        // the block, and the null element adds no death.
        EXPECT_TRUE(owning.Remove(a));
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 2);

    Counted kept(&deaths);
    {
        VZCObjectList borrowing;
        borrowing.SetOwnsElements(0);
        // The same element may be held twice. Remove takes one entry and RemoveAll the other, and
        // the borrowing list deletes none, so the count stays at 2.
        borrowing.Append(&kept);
        borrowing.Append(&kept);
        EXPECT_TRUE(borrowing.Remove(&kept));
        borrowing.RemoveAll();
        borrowing.Append(&kept);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(VZCListTest, DetachAndAttachMoveANodeBetweenLists) {
    VZCList from, to;
    from.SetOwnsElements(0);
    to.SetOwnsElements(0);
    int a = 1, b = 2;
    from.Append(&a);
    from.Append(&b);
    VZCListNode* node = from.FindNode(&a);
    ASSERT_NE(node, nullptr);
    // A node is only detached by the list that holds it, so the wrong list answers false and
    // leaves it linked.
    EXPECT_FALSE(to.DetachNode(node));
    EXPECT_TRUE(from.DetachNode(node));
    // Detaching clears both links, so the node can be attached to another list without carrying
    // stale neighbours.
    EXPECT_EQ(node->m_Next, nullptr);
    EXPECT_EQ(node->m_Prev, nullptr);
    to.AttachNode(node);
    EXPECT_EQ(from.Count(), 1);
    EXPECT_EQ(to.Count(), 1);
    EXPECT_EQ(from.First(), &b);
    EXPECT_EQ(to.First(), &a);
    EXPECT_FALSE(from.ContainsNode(node));
    EXPECT_TRUE(to.ContainsNode(node));
}

TEST(VZCListTest, SwapElementsExchangesPointers) {
    VZCList list;
    list.SetOwnsElements(0);
    int a = 1, b = 2;
    list.Append(&a);
    list.Append(&b);
    // Only the element pointers change places; the nodes keep their positions, so index 0 now
    // holds b.
    list.FindNode(&a)->SwapElements(list.FindNode(&b));
    EXPECT_EQ(list.GetAt(0), &b);
    EXPECT_EQ(list.GetAt(1), &a);
}

TEST(VZCListTest, ElementListsFreeTheirValues) {
    // Run under the sanitizers: a value freed twice or never shows there.
    VZCElementList list;
    // An element list frees its values, so Remove(one) releases that int and the destructor
    // releases the rest.
    auto* one = new int32_t(1);
    list.Append(one);
    list.Append(new int32_t(2));
    list.Append(new int32_t(3));
    EXPECT_TRUE(list.Remove(one));
    EXPECT_EQ(*list.First(), 2);
    EXPECT_EQ(*list.GetAt(1), 3);
}

TEST(VZCListTest, ValueListsFreeTheirValues) {
    // shorts keeps its value until its destructor, while longs frees its value at RemoveAll.
    VZCValueList16 shorts;
    shorts.Append(new int16_t(7));
    VZCValueList32 longs;
    longs.Append(new int32_t(8));
    longs.RemoveAll();
    EXPECT_EQ(longs.Count(), 0);
    EXPECT_EQ(*shorts.First(), 7);
}

TEST(VZCListTest, TypedViewAnswersItsType) {
    int deaths = 0;
    // The typed list hands back Counted* from First and Next without casts at the call site.
    VZCListOf<Counted> list;
    auto* a = new Counted(&deaths);
    list.Append(a);
    Counted* first = list.First();
    EXPECT_EQ(first, a);
    EXPECT_EQ(list.Next(first), nullptr);
}

TEST(VZCListTest, PointListAssignmentCopiesEveryPoint) {
    VZCPointList a;
    for (int16_t i = 0; i < 3; ++i)
        ASSERT_TRUE(a.Append(new VZCPoint(i, static_cast<int16_t>(-i))));
    VZCPointList b;
    b.Append(new VZCPoint(9, 9));
    // Assignment drops b's single point and takes copies of a's three points.
    b = a;
    ASSERT_EQ(b.Count(), 3);
    for (int16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(*b.GetAt(i), VZCPoint(i, static_cast<int16_t>(-i)));
        EXPECT_NE(b.GetAt(i), a.GetAt(i)); // copies, not shared points
    }
    auto& self = b;
    // Self-assignment through a reference must keep the three points rather than emptying the list
    // before copying from it.
    b = self;
    EXPECT_EQ(b.Count(), 3);
    EXPECT_EQ(*b.First(), VZCPoint(0, 0));
    // Remove on this owning list frees the first point, and the next one, (1, -1), moves to the
    // front.
    EXPECT_TRUE(b.Remove(b.First()));
    EXPECT_EQ(*b.First(), VZCPoint(1, -1));
}

} // namespace
