// How Sprites move over time, meet their bounds, collide, and are dragged
// and thrown with the mouse.
#include "objects/VZCSprite.h"

#include "tests/objects/SpriteFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace spritetesting;

// Tests of how Sprites move. Every Sprite here uses one 10 x 10 frame, so a position (x, y) gives
// the rectangle (x, y, x + 10, y + 10).
class VZCSpriteMotionTest : public SpriteFixture {
protected:
    // A 10 x 10 Sprite that moves by its velocity within the bounds.
    VZCSprite* OpenMover(int16_t x, int16_t y, int16_t vx, int16_t vy, int16_t boundsMode,
                     std::array<int16_t, 4> bounds = {0, 0, 200, 200}) {
        Frames("dot", 1, 10, 10, 50);
        // Returns nullptr if the title fails to open, so each test can ASSERT_NE before using the
        // Sprite.
        if (!OpenWith({Sprite(7, SpriteFixture::Mover("dot", x, y, vx, vy, boundsMode, bounds))}))
            return nullptr;
        return SpriteOf(7);
    }
};

TEST_F(VZCSpriteMotionTest, StepsByItsVelocityAtMostEvery25Milliseconds) {
    VZCSprite* sprite = OpenMover(10, 20, 100, 0, 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->StepInterval(), 25) << "1000 / 100 = 10 is raised to 25";
    StartAt(sprite, 1000);
    // Worked by hand: each step moves the elapsed milliseconds x 100 / 1000,
    // toward zero, and the next may come 25 ms later.
    const struct {
        uint32_t tick;
        int32_t x;
        bool moved;
    } steps[] = {{1010, 10, false}, {1025, 12, true}, {1040, 12, false}, {1055, 15, true}, {1090, 18, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tick);
        EXPECT_EQ(sprite->Tick(s.tick) != 0, s.moved);
        EXPECT_EQ(sprite->PositionX(), s.x);
        EXPECT_EQ(sprite->PositionY(), 20);
    }
    // The final position, 18, plus the 10 x 10 frame.
    EXPECT_EQ(sprite->GetRect(), VZCRect(18, 20, 28, 30));
}

TEST_F(VZCSpriteMotionTest, MovesAlongBothAxesAtTheirOwnPace) {
    VZCSprite* sprite = OpenMover(50, 50, 40, -20, 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->StepInterval(), 25);
    StartAt(sprite, 1000);
    // At 1025: dx = 25 x 40 / 1000 = 1, dy = 25 x -20 / 1000 = 0 (its time
    // keeps running); at 1050: dx = 1, dy = 50 x -20 / 1000 = -1.
    EXPECT_TRUE(sprite->Tick(1025));
    // x moves 1 pixel while y's 0.5 pixel truncates to 0, so y waits for its own elapsed time to
    // add up.
    EXPECT_EQ(std::make_pair(sprite->PositionX(), sprite->PositionY()), std::make_pair(51, 50));
    EXPECT_TRUE(sprite->Tick(1050));
    EXPECT_EQ(std::make_pair(sprite->PositionX(), sprite->PositionY()), std::make_pair(52, 49));
}

// Traced: -100 pixels a second is -2.5, truncated to -2, per 25 ms step.
TEST_F(VZCSpriteMotionTest, ABouncingSpriteTurnsAtTheLeftEdge) {
    VZCSprite* sprite = OpenMover(4, 50, -100, 0, kBoundsBounce);
    ASSERT_NE(sprite, nullptr);
    StartAt(sprite, 1000);
    sprite->Tick(1025); // 4 - 2 = 2
    EXPECT_EQ(sprite->PositionX(), 2);
    sprite->Tick(1050); // 0
    sprite->Tick(1075); // -2: beyond the left edge
    EXPECT_EQ(sprite->PositionX(), 0) << "held at the edge";
    EXPECT_EQ(sprite->m_VX, 100) << "and moving right";
    // The next step after the turn moves right by 2, from 0 to 2.
    sprite->Tick(1100);
    EXPECT_EQ(sprite->PositionX(), 2);
}

// Each Sprite starts at 182 at 400 pixels a second, so one 25 ms step moves it 10 pixels. Its
// right edge then reaches 202, past the bound at 200. kBoundsNothing leaves it at 192. Bounce
// holds it at 190 and flips its velocity. Stop at the edge holds it at 190 but keeps the velocity.
// All three stay persistent.
TEST_F(VZCSpriteMotionTest, TheBoundsModesAtTheEdges) {
    const struct {
        const char* why;
        int16_t mode;
        int32_t x; // after the step that crosses
        int32_t vx;
    } cases[] = {
        {"nothing happens", kBoundsNothing, 192, 400},
        {"bounce", kBoundsBounce, 190, -400},
        {"stop at the edge", kBoundsStopAtEdge, 190, 400},
    };
    // One Sprite a row, each within a band of its own.
    Frames("dot", 1, 10, 10, 50);
    std::vector<titlekit::PanelObject> objects;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each Sprite gets a band of 100 rows and starts in the middle of it. Distinct bands and
        // distinct ids from 10 upward keep the Sprites apart.
        const int16_t top = static_cast<int16_t>(100 * i);
        objects.push_back(Sprite(static_cast<int16_t>(10 + i),
                                 SpriteFixture::Mover("dot", 182, static_cast<int16_t>(top + 50), 400, 0, cases[i].mode,
                                                      {0, top, 200, static_cast<int16_t>(top + 100)})));
    }
    ASSERT_TRUE(OpenWith(objects));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        VZCSprite* sprite = SpriteOf(static_cast<int32_t>(10 + i));
        ASSERT_NE(sprite, nullptr);
        StartAt(sprite, 1000);
        sprite->Tick(1025); // 182 + 10: the right edge at 202, beyond 200
        EXPECT_EQ(sprite->PositionX(), cases[i].x);
        EXPECT_EQ(sprite->m_VX, cases[i].vx);
        EXPECT_TRUE(sprite->IsPersistent());
    }
}

TEST_F(VZCSpriteMotionTest, LeavingTheBoundsWithMode4StopsHidesAndResets) {
    // Traced: 195 + 1000 x 25 / 1000 = 220, so the frame spans 220 to 230, wholly past 200.
    VZCSprite* sprite = OpenMover(195, 50, 1000, 0, kBoundsStopMotion);
    ASSERT_NE(sprite, nullptr);
    StartAt(sprite, 1000);
    sprite->Tick(1025); // 195 + 25: wholly beyond the right edge
    EXPECT_FALSE(sprite->IsPersistent());
    EXPECT_TRUE(sprite->TestSpriteState(kSpriteStopped));
    // Either inactive or invisible counts as hidden.
    EXPECT_FALSE(sprite->IsActive() && sprite->m_Visible) << "hidden";
    EXPECT_EQ(sprite->PositionX(), 195) << "back at its start";
}

TEST_F(VZCSpriteMotionTest, WrappingComesBackAtTheOtherSide) {
    // Traced: the left side reaches 220, past the right bound at 200. The Sprite reappears at -8,
    // partly left of the bounds, and stays persistent.
    VZCSprite* sprite = OpenMover(195, 50, 1000, 0, kBoundsWrap);
    ASSERT_NE(sprite, nullptr);
    StartAt(sprite, 1000);
    sprite->Tick(1025); // left at 220, beyond 200
    EXPECT_EQ(sprite->PositionX(), 0 - 10 + 2) << "bounds.left - width + 2";
    EXPECT_TRUE(sprite->IsPersistent());
}

TEST_F(VZCSpriteMotionTest, AJumpWhollyOutOfTheBoundsIsHeldInsideAndTurned) {
    // Traced: 100 ms at 1000 pixels a second moves the Sprite 100 pixels on each axis, from (180,
    // 180) to (280, 280). The frame is wholly out of the 0 to 200 bounds, so it is held at the
    // inner corner and both velocities flip.
    VZCSprite* sprite = OpenMover(180, 180, 1000, 1000, kBoundsBounce);
    ASSERT_NE(sprite, nullptr);
    StartAt(sprite, 1000);
    sprite->Tick(1100); // +100 both ways
    EXPECT_EQ(sprite->GetRect(), VZCRect(190, 190, 200, 200));
    EXPECT_EQ(sprite->m_VX, -1000);
    EXPECT_EQ(sprite->m_VY, -1000);
}

TEST_F(VZCSpriteMotionTest, ALongPauseMovesByTheWholeProductOfTimeAndVelocity) {
    // 100 s at 30000 pixels a second is 3e9 before the division: past 32 bits,
    // it would turn negative and send the Sprite to the left edge.
    VZCSprite* sprite = OpenMover(180, 180, 30000, 30000, kBoundsBounce);
    ASSERT_NE(sprite, nullptr);
    StartAt(sprite, 1000);
    // 100000 ms x 30000 = 3e9, which is above the largest 32-bit signed value, 2147483647. The
    // full move of 3e6 pixels is still held at the corner, as in the previous test.
    sprite->Tick(101000);
    EXPECT_EQ(sprite->GetRect(), VZCRect(190, 190, 200, 200));
    EXPECT_EQ(sprite->m_VX, -30000);
    EXPECT_EQ(sprite->m_VY, -30000);
}

// Frames span 50 to 60 for a and 52 to 62 by 58 to 68 for b, so they overlap in a 2-pixel strip on
// a's bottom. The third Sprite, at (300, 300), overlaps neither.
TEST_F(VZCSpriteMotionTest, SpritesCollideByTheSideTheyMeet) {
    Frames("dot", 1, 10, 10, 50);
    titlekit::SpriteFields lower = Mover("dot", 50, 50, 0, 30);
    titlekit::SpriteFields upper = lower;
    upper.start = {52, 58};
    upper.vy = -30; // moving up into the first one's bottom edge
    titlekit::SpriteFields apart = lower;
    apart.start = {300, 300};
    ASSERT_TRUE(OpenWith({Sprite(7, lower), Sprite(8, upper), Sprite(9, apart)}));
    VZCSprite* a = SpriteOf(7);
    VZCSprite* b = SpriteOf(8);
    VZCSprite* c = SpriteOf(9);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    for (VZCSprite* s : {a, b, c})
        StartAt(s, 1000);
    EXPECT_EQ(a->GetZOrder(), b->GetZOrder()) << "the panel puts its Sprites on one layer";
    ASSERT_TRUE(a->Overlaps(b));
    EXPECT_FALSE(a->Overlaps(c));
    // A Sprite is never counted as overlapping itself.
    EXPECT_FALSE(a->Overlaps(a));
    a->Collide(b);
    EXPECT_EQ(a->m_VY, -30) << "hit on its bottom edge, it turns upward";
    EXPECT_EQ(b->m_VY, 30) << "and the other downward";

    // The Z order is restored before the collision mode is changed, so each check differs from the
    // overlapping case in one field only.
    b->m_ZOrder = a->GetZOrder() + 1;
    EXPECT_FALSE(a->Overlaps(b)) << "different Z orders never collide";
    b->m_ZOrder = a->GetZOrder();
    b->m_CollisionMode = 1;
    EXPECT_FALSE(a->Overlaps(b)) << "collision mode 1 takes part in none";
}

// a spans x 50 to 60 moving right at 40, and b spans x 58 to 68 moving left at -40. They overlap
// by 2 pixels side by side.
TEST_F(VZCSpriteMotionTest, SideBySideTheyTurnApart) {
    Frames("dot", 1, 10, 10, 50);
    titlekit::SpriteFields left = Mover("dot", 50, 50, 40, 0);
    titlekit::SpriteFields right = left;
    right.start = {58, 51};
    right.vx = -40;
    ASSERT_TRUE(OpenWith({Sprite(7, left), Sprite(8, right)}));
    VZCSprite* a = SpriteOf(7);
    VZCSprite* b = SpriteOf(8);
    StartAt(a, 1000);
    StartAt(b, 1000);
    // a (the other, R) reaches b's left edge from the left: edge 1 for b.
    b->Collide(a);
    EXPECT_EQ(b->m_VX, 40);
    EXPECT_EQ(a->m_VX, -40);
}

// The Sprite sits at (100, 100). The press at (103, 104) lands 3 pixels right of and 4 below its
// corner, and dragging keeps that offset.
TEST_F(VZCSpriteMotionTest, ADraggedSpriteFollowsThePointerAndIsThrown) {
    Frames("dot", 1, 10, 10, 50);
    titlekit::SpriteFields f = Fields("dot", 1, 100, 100);
    f.options = titlekit::kSpriteVelocity | titlekit::kSpriteDrag | titlekit::kSpriteThrowBit |
                titlekit::kSpriteHitTestableBit;
    f.pathMode = 1;
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    // The start uses GetTickCount rather than a fixed tick, so it shares the clock that the mouse
    // handling uses.
    StartAt(sprite, GetTickCount());
    Down(103, 104);
    EXPECT_TRUE(sprite->TestSpriteState(kSpriteDragging));
    EXPECT_EQ(m_Panel->Capture(), sprite);
    Move(120, 110);
    // 120 - 3 = 117 and 110 - 4 = 106.
    EXPECT_EQ(sprite->GetRect(), VZCRect(117, 106, 127, 116)) << "it keeps the pointer where it was pressed";
    Move(133, 104);
    Up(133, 104);
    EXPECT_FALSE(sprite->TestSpriteState(kSpriteDragging));
    EXPECT_EQ(m_Panel->Capture(), nullptr);
    // 133 - 103 = 30 horizontally and 104 - 104 = 0 vertically, taken as pixels a second.
    EXPECT_EQ(sprite->m_VX, 30) << "released 30 pixels right of the press";
    EXPECT_EQ(sprite->m_VY, 0);
    const int32_t x = sprite->PositionX();
    // The first step counts from itself when the throw came at tick 0.
    const uint32_t now = GetTickCount() + 25;
    // This tick only sets the throw's reference time. The next one, 1000 ms later, moves by 30 x
    // 1000 / 1000.
    sprite->Tick(now);
    sprite->Tick(now + 1000);
    EXPECT_EQ(sprite->PositionX(), x + 30) << "and moves on at 30 pixels a second";
}

// The press at (105, 105) is 5 pixels into the frame. The pointer at (300, 20) would put the
// corner at (295, 15), which is clamped to the bounds 50 to 150 on each axis.
TEST_F(VZCSpriteMotionTest, ADraggedSpriteStaysWithinItsBounds) {
    Frames("dot", 1, 10, 10, 50);
    titlekit::SpriteFields f = Fields("dot", 1, 100, 100);
    f.options = titlekit::kSpriteDrag | titlekit::kSpriteHitTestableBit;
    f.bounds = {50, 50, 150, 150};
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    StartAt(sprite, GetTickCount());
    Down(105, 105);
    Move(300, 20);
    // 150 - 10 = 140 on the right, and 50 on the top.
    EXPECT_EQ(sprite->GetRect(), VZCRect(140, 50, 150, 60)) << "the right and top edges of the bounds";
    Up(300, 20);
    // Without the throw bit, releasing leaves the velocity at 0.
    EXPECT_EQ(sprite->m_VX, 0) << "thrown only with the throw option";
}

// A square hit region of ten rows of ten cells of 10 pixels: the panel's
// points from (left, top) to (left + 99, top + 99).
titlekit::HitRegion Square(int16_t left, int16_t top) {
    titlekit::HitRegion region;
    region.x = left;
    region.y = top;
    region.extentX = 100;
    region.extentY = 100;
    region.rows = 10;
    region.cellSize = 10;
    region.runs.assign(10, titlekit::RunWord(0, 10, 0));
    return region;
}

// Each Sprite moves 10 pixels per 25 ms step. Its hot point, 5 pixels into the frame, must stay
// between 50 and 149 of its band's region. Holding it at 149 gives 149 - 5 = 144. kBoundsNothing
// lets it reach 150.
TEST_F(VZCSpriteMotionTest, AHitRegionHoldsTheHotPointInsideByTheBoundsMode) {
    const struct {
        const char* why;
        int16_t mode;
        int16_t vx, vy;
        VZCPoint at;     // after the step that would take the hot point out
        int32_t vxAfter, vyAfter;
    } cases[] = {
        {"nothing happens", kBoundsNothing, 400, 0, {150, 0}, 400, 0},
        {"bounce", kBoundsBounce, 400, 0, {144, 0}, -400, 0},
        {"stop at the edge", kBoundsStopAtEdge, 400, 0, {144, 0}, 400, 0},
        {"bounce off a corner", kBoundsBounce, 400, 400, {144, 44}, -400, -400},
    };
    // A Sprite a band, each with its own region from (50, band + 50); the
    // hot point is the middle of its 10 x 10 frame, 10 pixels from the edge.
    Frames("dot", 1, 10, 10, 50);
    std::vector<titlekit::PanelObject> objects;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int16_t band = static_cast<int16_t>(100 * i);
        // The diagonal case starts at y band + 100. Its hot point then sits as far from the
        // region's last row as the x hot point sits from the last column, so both axes cross on
        // the same step. The others start at band + 60, well inside.
        titlekit::SpriteFields f = Mover("dot", 100, static_cast<int16_t>(band + (cases[i].vy != 0 ? 100 : 60)),
                                         cases[i].vx, cases[i].vy, cases[i].mode);
        f.hotPoint = {5, 5};
        f.region = Square(50, static_cast<int16_t>(band + 50));
        objects.push_back(Sprite(static_cast<int16_t>(10 + i), f));
    }
    ASSERT_TRUE(OpenWith(objects));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        const int32_t band = 100 * static_cast<int32_t>(i);
        VZCSprite* sprite = SpriteOf(static_cast<int32_t>(10 + i));
        ASSERT_NE(sprite, nullptr);
        StartAt(sprite, 1000);
        for (uint32_t now = 1025; now <= 1100; now += 25)
            sprite->Tick(now); // 10 pixels a step: the hot point at 145, still inside
        EXPECT_EQ(sprite->PositionX(), 140);
        sprite->Tick(1125); // to 150: the hot point would be at 155
        EXPECT_EQ(sprite->PositionX(), cases[i].at.m_X);
        if (cases[i].vy != 0) {
            // 100 + 44: the diagonal Sprite is also held at 144 into its band.
            EXPECT_EQ(sprite->PositionY(), band + 100 + cases[i].at.m_Y);
        }
        EXPECT_EQ(sprite->m_VX, cases[i].vxAfter);
        EXPECT_EQ(sprite->m_VY, cases[i].vyAfter);
        EXPECT_TRUE(sprite->IsPersistent());
    }
}

// The press at (105, 105) lands on the hot point, 5 pixels into the frame at (100, 100), so the
// pointer and the hot point coincide while dragging.
TEST_F(VZCSpriteMotionTest, ADraggedSpriteKeepsItsHotPointInItsRegion) {
    Frames("dot", 1, 10, 10, 50);
    titlekit::SpriteFields f = Fields("dot", 1, 100, 100);
    f.options = titlekit::kSpriteDrag | titlekit::kSpriteHitTestableBit;
    f.hotPoint = {5, 5};
    f.region = Square(50, 50);
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    StartAt(sprite, GetTickCount());
    Down(105, 105);
    ASSERT_TRUE(sprite->TestSpriteState(kSpriteDragging));
    Move(300, 105);
    // The pointer at x 300 is clamped so that the hot point sits at 149, which puts the left side
    // at 144.
    EXPECT_EQ(sprite->GetRect(), VZCRect(144, 100, 154, 110)) << "the hot point at the region's last column";
    Move(80, 80);
    EXPECT_EQ(sprite->GetRect(), VZCRect(75, 75, 85, 85)) << "inside again it follows the pointer";
    Move(80, 300);
    // Same as the column case, on y: 149 - 5 = 144.
    EXPECT_EQ(sprite->GetRect(), VZCRect(75, 144, 85, 154)) << "the hot point at the region's last row";
    Up(80, 300);
}

} // namespace
