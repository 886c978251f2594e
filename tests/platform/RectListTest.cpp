/*
 * Checks RectList through adding, subtracting, intersecting, moving and hit-testing its pieces,
 * and the layer's plain RECT calls. Area adds up the pieces' areas. That equals the region's area
 * only while the pieces are disjoint, so the first test checks both.
 */
#include "platform/user/RectList.h"
#include "platform/win.h"

#include <gtest/gtest.h>

namespace {

using platform::RectList;

int Area(const RectList& r) {
    int a = 0;
    for (const RECT& x : r.Rects())
        a += (x.right - x.left) * (x.bottom - x.top);
    return a;
}

TEST(RectListTest, KeepsDisjointPiecesThroughAddSubtractAndIntersect) {
    const RECT box{0, 0, 10, 10};
    const struct {
        const char* why;
        std::vector<RECT> add;
        std::vector<RECT> subtract;
        RECT intersect;
        int area;
        RECT bounds;
    } cases[] = {
        {"one box", {box}, {}, {-100, -100, 100, 100}, 100, box},
        {"overlapping boxes count once", {box, {5, 5, 15, 15}}, {}, {-100, -100, 100, 100}, 175, {0, 0, 15, 15}},
        {"a hole", {box}, {{3, 3, 6, 6}}, {-100, -100, 100, 100}, 91, box},
        {"cut in two", {box}, {{4, 0, 6, 10}}, {-100, -100, 100, 100}, 80, box},
        {"subtract everything", {box}, {{-1, -1, 11, 11}}, {-100, -100, 100, 100}, 0, {0, 0, 0, 0}},
        {"clipped", {box}, {}, {5, 5, 20, 20}, 25, {5, 5, 10, 10}},
        {"empty boxes are nothing", {{3, 3, 3, 9}, {5, 5, 4, 4}}, {}, {-100, -100, 100, 100}, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RectList r;
        for (const RECT& a : c.add)
            r.Add(a);
        for (const RECT& s : c.subtract)
            r.Subtract(s);
        r.Intersect(c.intersect);
        EXPECT_EQ(Area(r), c.area);
        const RECT b = r.Bounds();
        EXPECT_EQ(b.left, c.bounds.left);
        EXPECT_EQ(b.top, c.bounds.top);
        EXPECT_EQ(b.right, c.bounds.right);
        EXPECT_EQ(b.bottom, c.bounds.bottom);
        for (size_t i = 0; i < r.Rects().size(); ++i)
            for (size_t j = i + 1; j < r.Rects().size(); ++j)
                EXPECT_TRUE(platform::IsEmpty(platform::Intersection(r.Rects()[i], r.Rects()[j])));
    }
}

TEST(RectListTest, ListsIntersectAndMove) {
    RectList a(RECT{0, 0, 10, 10});
    a.Add(RECT{20, 0, 30, 10});
    RectList b(RECT{5, 5, 25, 15});
    a.Intersect(b);
    // The result is the pieces 5..10 and 20..25 by 5..10: 25 + 25.
    EXPECT_EQ(Area(a), 50);
    a.Offset(100, 0);
    // Moved right by 100, the pieces sit at 105..110 and 120..125.
    EXPECT_TRUE(a.Contains(POINT{106, 6}));
    EXPECT_FALSE(a.Contains(POINT{6, 6}));
    EXPECT_FALSE(a.Contains(POINT{115, 6})); // the gap between the pieces
}

TEST(RectListTest, RectangleCallsOfTheLayer) {
    RECT r{};
    EXPECT_TRUE(SetRect(&r, 1, 2, 3, 4));
    EXPECT_TRUE(InflateRect(&r, 1, 1));
    const RECT inflated{0, 1, 4, 5};
    EXPECT_TRUE(EqualRect(&r, &inflated));
    RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, out{};
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_EQ(out.left, 5);
    EXPECT_EQ(out.right, 10);
    RECT far{30, 30, 40, 40};
    EXPECT_FALSE(IntersectRect(&out, &a, &far));
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_TRUE(UnionRect(&out, &a, &far));
    EXPECT_EQ(out.right, 40);
    RECT empty{};
    // An empty rectangle adds nothing to the union.
    EXPECT_TRUE(UnionRect(&out, &empty, &a));
    EXPECT_EQ(out.right, 10);
    EXPECT_TRUE(PtInRect(&a, POINT{0, 9}));
    // The right edge is outside the rectangle, the left edge inside.
    EXPECT_FALSE(PtInRect(&a, POINT{10, 0}));
    EXPECT_FALSE(IntersectRect(nullptr, &a, &b));
}

} // namespace
