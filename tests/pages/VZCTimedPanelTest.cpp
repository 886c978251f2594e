// The timed panel: it registers for idle steps only with Sprites or clip
// rectangles, steps its Sprites against the (virtual) tick count, lets them
// collide, composes the changed rectangles onto the screen, and spawns
// Sprites of the title's sprite set from its clip rectangles.
#include "pages/VZCTimedPanel.h"

#include "objects/VZCClipRect.h"
#include "objects/VZCSprite.h"
#include "objects/VZCSpriteSet.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "tests/objects/SpriteFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace spritetesting;

class VZCTimedPanelTest : public SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        // A step time of 0 means "not yet": the clock starts later.
        Backend().Advance(5000);
    }
    // A 10 x 10 Sprite that starts by itself and moves at the velocity.
    titlekit::PanelObject Runner(int16_t id, int16_t x, int16_t y, int16_t vx, int16_t vy) {
        return Sprite(id, Mover("dot", x, y, vx, vy, kBoundsBounce), kStyleAutoPlay);
    }
    // Lets the milliseconds pass and runs one idle step.
    void Step(uint32_t milliseconds) {
        Backend().Advance(milliseconds);
        Timed()->OnIdle(1);
    }
};

TEST_F(VZCTimedPanelTest, OnlyAPanelWithSpritesOrClipRectanglesTakesIdleSteps) {
    ASSERT_TRUE(OpenWith({}));
    EXPECT_FALSE(m_Title->HasIdleClient(m_Panel));
    EXPECT_EQ(Timed()->OnIdle(1), 0);
}

TEST_F(VZCTimedPanelTest, StepsItsSpritesAndComposesWhatChanged) {
    Frames("dot", 1, 10, 10, 50);
    ASSERT_TRUE(OpenWith({Runner(7, 100, 100, 400, 0)}));
    EXPECT_TRUE(m_Title->HasIdleClient(m_Panel));
    EXPECT_EQ(Timed()->State() & kTimedRunning, kTimedRunning) << "an AutoPlay Sprite started";
    const uint8_t background = MainPixel(5, 5);
    Timed()->ComposeFrame();
    EXPECT_EQ(MainPixel(105, 105), 50) << "started after the panel's first paint, it shows in the next frame";
    Step(25); // 400 pixels a second: 10 pixels
    VZCSprite* sprite = SpriteOf(7);
    EXPECT_EQ(sprite->PositionX(), 110);
    EXPECT_TRUE(Timed()->DirtyRects().empty()) << "composed";
    EXPECT_EQ(MainPixel(115, 105), 50);
    EXPECT_EQ(MainPixel(105, 105), background) << "the old place is drawn again";
}

TEST_F(VZCTimedPanelTest, ItsSpritesCollideAsTheyStep) {
    Frames("dot", 1, 10, 10, 50);
    ASSERT_TRUE(OpenWith({Runner(7, 100, 100, 100, 0), Runner(8, 112, 100, -100, 0)}));
    Step(25); // the first moves to 102: its right edge meets the second's left
    EXPECT_LT(SpriteOf(7)->m_VX, 0);
    EXPECT_GT(SpriteOf(8)->m_VX, 0);
}

TEST_F(VZCTimedPanelTest, ASpriteStartedLaterIsSteppedToo) {
    Frames("dot", 1, 10, 10, 50);
    ASSERT_TRUE(OpenWith({Sprite(7, Mover("dot", 100, 100, 400, 0))}));
    EXPECT_EQ(Timed()->State(), 0u);
    VZCSprite* sprite = SpriteOf(7);
    sprite->SetBoolProperty(75, 1); // running
    Step(30);
    Step(30);
    EXPECT_GT(sprite->PositionX(), 100);
}

TEST_F(VZCTimedPanelTest, ClipRectanglesShowSpritesOfTheTitlesSetForAWhile) {
    Frames("dot", 2, 10, 10, 70);
    // The title's set: a Sprite that plays its two frames once and stops.
    TitleSpriteSet({{40, Animated("dot", 2, 0, 0)}});
    titlekit::ClipRectFields clip;
    clip.minSeconds = 1;
    clip.rangeSeconds = 1;
    clip.spriteIds = {40, 41}; // 41 is in no set: dropped
    clip.positions = {{5, 6}};
    ASSERT_TRUE(OpenWith({ClipArea(9, {200, 100, 300, 200}, clip)}));
    VZCSprite* shown = m_Title->GetUserState()->GetSpriteSet().Sprites().First();
    ASSERT_NE(shown, nullptr);
    auto* clipRect = Find<VZCClipRect>(9);
    ASSERT_NE(clipRect, nullptr);
    EXPECT_EQ(clipRect->m_SpriteIds, std::vector<int32_t>{40}) << "placed at its position";
    EXPECT_EQ(shown->m_StartPosition, VZCPoint(205, 106));
    EXPECT_EQ(shown->m_Bounds, VZCRect(200, 100, 300, 200));
    EXPECT_EQ(Timed()->ClipRects().m_Total, 1);

    Timed()->OnIdle(0); // arms the wait
    Step(400);
    EXPECT_EQ(m_Panel->FindObject(40), nullptr) << "the first comes after 500 ms";
    Step(200);
    EXPECT_EQ(m_Panel->FindObject(40), shown);
    EXPECT_TRUE(shown->IsActive());
    EXPECT_NE(Timed()->State() & kTimedSpawnAlive, 0u);
    EXPECT_EQ(MainPixel(207, 108), 70);
    Step(100); // its second frame
    EXPECT_EQ(MainPixel(207, 108), 71);
    Step(100); // its frames are over: it goes
    EXPECT_EQ(m_Panel->FindObject(40), nullptr);
    EXPECT_EQ(Timed()->State() & kTimedSpawnAlive, 0u);
    EXPECT_EQ(m_Title->GetUserState()->GetSpriteSet().Sprites().First(), shown) << "the set keeps it";
    EXPECT_NE(MainPixel(207, 108), 71);
    // The next comes after its random wait of 2 seconds.
    Step(1900);
    EXPECT_EQ(m_Panel->FindObject(40), nullptr);
    Step(200);
    EXPECT_EQ(m_Panel->FindObject(40), shown);
}

TEST_F(VZCTimedPanelTest, ASpawnedSpriteLeavesWithThePanelAndStaysInTheSet) {
    Frames("dot", 1, 10, 10, 70);
    TitleSpriteSet({{40, Fields("dot", 1, 0, 0)}});
    titlekit::ClipRectFields clip;
    clip.spriteIds = {40};
    clip.positions = {{0, 0}};
    ASSERT_TRUE(OpenWith({ClipArea(9, {200, 100, 300, 200}, clip)}));
    Timed()->OnIdle(0);
    Step(600);
    VZCSprite* shown = m_Title->GetUserState()->GetSpriteSet().Sprites().First();
    ASSERT_EQ(m_Panel->FindObject(40), shown);
    // The page goes: the Sprite is its set's, not the panel's.
    m_Title->GetWindowList().RemoveAll();
    EXPECT_EQ(shown->GetPanel(), nullptr);
    EXPECT_EQ(m_Title->GetUserState()->GetSpriteSet().Sprites().First(), shown);
}

TEST_F(VZCTimedPanelTest, ItsRunStartedAgainStillTakesOneStepAnIdlePass) {
    // A Sprite that loads one frame a step while the panel idles.
    Frames("dot", 4, 10, 10, 50);
    titlekit::SpriteFields f = Fields("dot", 4, 100, 100);
    f.options = static_cast<int16_t>(titlekit::kSpriteHitTestableBit | 0x100);
    f.preloadFirst = 1;
    f.preloadLast = 1;
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    const auto loaded = [sprite] {
        int count = 0;
        for (int32_t frame = 0; frame < 4; ++frame)
            count += sprite->IsFrameLoaded(frame) != 0 ? 1 : 0;
        return count;
    };
    const int before = loaded();
    ASSERT_LE(before, 2);
    ASSERT_TRUE(m_Panel->QueryObjects()); // as when its page is shown again
    ASSERT_TRUE(m_Title->HasIdleClient(m_Panel));
    m_Title->OnIdle(0);
    EXPECT_EQ(loaded(), before + 1);
}

TEST_F(VZCTimedPanelTest, OnceThePanelIsGoneNoIdlePassCallsIt) {
    Frames("dot", 1, 10, 10, 50);
    ASSERT_TRUE(OpenWith({Runner(7, 100, 100, 400, 0)}));
    const VZCEntity* gone = m_Panel;
    ASSERT_TRUE(m_Title->HasIdleClient(m_Panel));
    EXPECT_EQ(Timed()->TimerId(), -1);
    m_Title->GetWindowList().RemoveAll();
    EXPECT_FALSE(m_Title->HasIdleClient(const_cast<VZCEntity*>(gone)));
    for (int32_t id = 0; id < VZCTitle::kTimerCount; ++id)
        EXPECT_NE(m_Title->GetTimerTarget(id), gone);
    // A pass now reaches none of it (the sanitizer build would see a call
    // into what was freed).
    Backend().Advance(100);
    m_Title->OnIdle(0);
}

} // namespace
