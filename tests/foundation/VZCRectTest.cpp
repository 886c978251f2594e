/*
 * Tests VZCRect with 16-bit coordinates, whose right and bottom edges count as inside. Covers its
 * intersection and union, its emptiness and inclusion tests, and conversion from and to Win32 RECT
 * and POINT with values cut to 16 bits. Also checks the VZCColor presets and the sign-extended VZC
 * type ids, then converts a rectangle between client and screen through a window made on the
 * platform layer.
 */
#include "foundation/VZCColor.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypeIds.h"
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

namespace {

TEST(VZCRectTest, BothEdgesBelongToTheRectangle) {
    // Arguments are left, top, right, bottom. Width is right minus left, 30 − 10 = 20, even though
    // both edges are inside.
    const VZCRect r(10, 20, 30, 40);
    const struct {
        int16_t x, y;
        bool inside;
    } cases[] = {
        {10, 20, true},  {30, 40, true},  {30, 20, true},  {10, 40, true},  {20, 30, true},
        {31, 30, false}, {20, 41, false}, {9, 30, false},  {20, 19, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.Contains(VZCPoint(c.x, c.y)) != 0, c.inside) << c.x << "," << c.y;
    // Size reports the same width and height as a coordinate pair.
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.Size(), VZCCoordPair(20, 20));
    EXPECT_EQ(r.TopLeft(), VZCPoint(10, 20));
    EXPECT_EQ(r.GetTopLeft(), r.TopLeft());
    EXPECT_EQ(r.BottomRight(), VZCPoint(30, 40));
}

TEST(VZCRectTest, IntersectionAndUnion) {
    const VZCRect r(0, 0, 10, 10);
    const struct {
        const char* what;
        VZCRect other;
        bool intersects;
        VZCRect intersection;
        VZCRect unionWith;
    } cases[] = {
        {"overlap", {5, 5, 15, 15}, true, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {"shared right edge", {10, 0, 20, 10}, true, {10, 0, 10, 10}, {0, 0, 20, 10}},
        {"shared bottom edge", {0, 10, 10, 20}, true, {0, 10, 10, 10}, {0, 0, 10, 20}},
        {"disjoint", {11, 11, 20, 20}, false, {0, 0, 0, 0}, {0, 0, 20, 20}},
        {"inside", {2, 2, 3, 3}, true, {2, 2, 3, 3}, {0, 0, 10, 10}},
        // An empty rectangle still stretches the union to its corners.
        {"empty far away", {50, 50, 50, 50}, false, {0, 0, 0, 0}, {0, 0, 50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Because edges belong to both rectangles, a shared edge intersects and leaves a
        // zero-width rectangle such as {10, 0, 10, 10}; with no overlap, Intersect leaves all
        // zeros.
        EXPECT_EQ(r.Intersects(c.other) != 0, c.intersects);
        VZCRect i = r;
        i.Intersect(c.other);
        EXPECT_EQ(i, c.intersection);
        VZCRect u = r;
        u.UnionWith(c.other);
        EXPECT_EQ(u, c.unionWith);
    }
    VZCRect empty;
    empty.UnionWith(r);
    EXPECT_EQ(empty, r);
}

TEST(VZCRectTest, EmptinessAndInclusion) {
    // A rectangle is empty when right is not past left or bottom is not past top: (0,0,0,5) has
    // width 0, (0,5,5,5) height 0, and (5,0,0,5) has right before left.
    EXPECT_TRUE(VZCRect(0, 0, 0, 5).IsEmpty());
    EXPECT_TRUE(VZCRect(0, 5, 5, 5).IsEmpty());
    EXPECT_TRUE(VZCRect(5, 0, 0, 5).IsEmpty());
    EXPECT_FALSE(VZCRect(0, 0, 1, 1).IsEmpty());
    // Inclusion accepts an equal rectangle, but one pixel past the right edge fails.
    EXPECT_TRUE(VZCRect(2, 2, 10, 10).IsInside(VZCRect(2, 2, 10, 10)));
    EXPECT_FALSE(VZCRect(2, 2, 11, 10).IsInside(VZCRect(2, 2, 10, 10)));
}

TEST(VZCRectTest, SixteenBitEdges) {
    VZCRect r(0, 0, 32767, 10);
    // 32767 + 1 wraps to −32768 in 16 bits, and offsetting back by (−1, 1) restores the original.
    r.Offset(1, -1);
    EXPECT_EQ(r, VZCRect(1, -1, -32768, 9));
    r.OffsetBy(VZCPoint(-1, 1));
    EXPECT_EQ(r, VZCRect(0, 0, 32767, 10));

    const RECT wide = {65536 + 100, -1, 70000, -65537};
    // Only the low 16 bits of each RECT value are kept: 65636 → 100, 70000 − 65536 = 4464, and
    // −65537 → −1.
    const VZCRect cut(wide);
    EXPECT_EQ(cut, VZCRect(100, -1, 4464, -1));
    RECT back{};
    VZCRect(-5, 6, -7, 8).ToWinRect(&back);
    EXPECT_EQ(back.left, -5);
    EXPECT_EQ(back.right, -7);
    POINT p{};
    VZCPoint(-3, 4).ToPOINT(&p);
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.y, 4);
}

TEST(VZCColorTest, PresetsAndEquality) {
    // Indexes past the preset table, and negative ones, answer the default colour.
    EXPECT_EQ(VZCColor::FromPreset(6), VZCColor(0, 0, 212));
    EXPECT_EQ(VZCColor::FromPreset(7), VZCColor(255, 255, 255));
    EXPECT_EQ(VZCColor::FromPreset(2), VZCColor(242, 8, 133));
    EXPECT_EQ(VZCColor::FromPreset(8), VZCColor());
    EXPECT_EQ(VZCColor::FromPreset(-1), VZCColor());
    EXPECT_NE(VZCColor(1, 2, 3), VZCColor(1, 2, 4));
}

TEST(VZCTypeIdTest, ValuesAreSignExtended) {
    // A 16-bit −2 reads back as −2, not 65534.
    VZCEventId id(static_cast<int16_t>(-2));
    EXPECT_EQ(id.Value(), -2);
    VZCActionTypeId action;
    // Set answers the id itself, so Value can follow in the same expression.
    EXPECT_EQ(action.Set(40).Value(), 40);
    EXPECT_EQ(VZCPageTypeId(3), VZCPageTypeId(3));
}

} // namespace

TEST(VZCRectWindowTest, CornersConvertThroughTheWindow) {
    platform::ResetForTesting();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "RectTest";
    ASSERT_TRUE(RegisterClassA(&wc));
    // The popup sits at (100, 50), so converting to screen adds 100 to x and 50 to y: (1, 2, 30,
    // 40) becomes (101, 52, 130, 90), and ScreenToClient subtracts the same amounts.
    HWND w = CreateWindowExA(0, "RectTest", "", WS_POPUP, 100, 50, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    VZCRect r(1, 2, 30, 40);
    r.ClientToScreen(w);
    EXPECT_EQ(r, VZCRect(101, 52, 130, 90));
    r.ScreenToClient(w);
    EXPECT_EQ(r, VZCRect(1, 2, 30, 40));
}
