// The events a Sprite raises, heard by its own event scripts: each script
// writes its kind (and the edge flags it was given) into a log that global
// scope 0 keeps.
#include "objects/VZCSprite.h"

#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"
#include "script/VZCVariable.h"
#include "tests/objects/SpriteFixture.h"
#include "tools/titlekit/ScriptAssembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace spritetesting;

// Each test builds on SpriteFixture with a title whose scope 0 declares one string, log. The
// scripts a test gives its Sprite append to that string, so a single string comparison checks both
// which events were raised and in what order.
class VZCSpriteEventTest : public SpriteFixture {
protected:
    // The header's script data is set here, before any test calls OpenWith. The pointer test
    // replaces it with its own record, and it also does so before OpenWith.
    void SetUp() override {
        SpriteFixture::SetUp();
        m_Writer.Header().scriptData = titlekit::script::TitleScriptRecord(m_Assembler, R"(
            scope 0 { string log = ""; }
            scope 1 { builtin text(number n) kind 10; })");
        // Registers two 10 x 10 frames under the name "dot", which the Mover, Animated and Fields
        // records below refer to. Only the frame test uses the second frame.
        Frames("dot", 2, 10, 10, 50);
    }
    // Scripts that log their kind on each of the events, with an edge mask
    // on the edge and collision events.
    std::vector<std::string> Loggers(const std::vector<int>& kinds) {
        std::vector<std::string> scripts;
        for (int kind : kinds) {
            // Kinds 11 (collision) and 15 (edge) take an edge mask. The other tests use the bits
            // 1, 2, 4 and 8 one at a time for single sides, so the mask 15 makes these loggers
            // answer every side.
            const std::string edges = kind == 11 || kind == 15 ? " edges 15" : "";
            // Each script appends its kind and a space. For example, the kinds 14 then 10 raised
            // in that order leave the log as "14 10 ".
            scripts.push_back(titlekit::script::EventScriptRecord(
                m_Assembler, "script on " + std::to_string(kind) + edges + " { log = log + \"" +
                                 std::to_string(kind) + " \"; }"));
        }
        return scripts;
    }
    // Reads the first variable of global scope 0, which is log in the title script from SetUp. If
    // the scope or the variable is missing, it returns "(no log)", so a failing EXPECT prints that
    // text.
    static std::string Log() {
        VZCScriptScope* global = VZCScopeList::GetAt(0);
        VZCVariable* log = global != nullptr ? global->Variables().First() : nullptr;
        return log != nullptr ? log->GetString(0).Text() : "(no log)";
    }
    static void ClearLog() {
        if (VZCScriptScope* global = VZCScopeList::GetAt(0))
            global->Variables().First()->SetString(0, "");
    }

    // One assembler per fixture, shared by SetUp, Loggers and the scripts each test writes inline.
    titlekit::script::Assembler m_Assembler;
};

// Traced: the Sprite starts at x 4, moving at -100 pixels a second, with bounce bounds from 0 to
// 100. Each 25 ms step moves it 2 pixels, so it goes 4, 2, 0 and then -2, which crosses the left
// edge.
TEST_F(VZCSpriteEventTest, MotionRaisesItsStartTicksMovesEdgesAndStop) {
    titlekit::SpriteFields f = Mover("dot", 4, 50, -100, 0, kBoundsBounce, {0, 0, 100, 100});
    f.eventScripts = Loggers({14, 10, 15, 17});
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    ASSERT_NE(sprite, nullptr);
    // The log is cleared before StartAt so that only the start event, 14, is counted here and
    // nothing from opening the title.
    ClearLog();
    StartAt(sprite, 1000);
    EXPECT_EQ(Log(), "14 ");
    ClearLog();
    // The tick at 1010 is 10 ms after the start, short of a 25 ms step, so nothing moves. Event 10
    // still fires.
    sprite->Tick(1010); // nothing moves yet
    EXPECT_EQ(Log(), "10 ") << "a tick script of value 0 runs once in the first second";
    ClearLog();
    sprite->Tick(1025); // 4 - 2 = 2
    sprite->Tick(1050); // 0
    // Both ticks move the Sprite, but no move event is logged, and the tick script does not run
    // again within the first second.
    EXPECT_EQ(Log(), "");
    ClearLog();
    sprite->Tick(1075); // -2: the left edge
    EXPECT_EQ(Log(), "15 ");
    // The crossing raises 15 once, holds the Sprite at the edge and turns its velocity positive.
    EXPECT_EQ(sprite->PositionX(), 0);
    EXPECT_GT(sprite->m_VX, 0);
    ClearLog();
    // Clearing the running state raises the stop event, 17.
    sprite->SetState(kSpriteRunning, 0);
    EXPECT_EQ(Log(), "17 ");
}

// Both scripts listen for event 15, but with the masks 4 (right) and 1 (left). The Sprite only
// crosses the left edge, at the tick of 1075, so only "left " is logged.
TEST_F(VZCSpriteEventTest, EdgeScriptsAnswerOnlyTheirEdges) {
    titlekit::SpriteFields f = Mover("dot", 4, 50, -100, 0, kBoundsBounce, {0, 0, 100, 100});
    f.eventScripts = {titlekit::script::EventScriptRecord(m_Assembler, R"(script on 15 edges 4 { log = log + "right "; })"),
                      titlekit::script::EventScriptRecord(m_Assembler, R"(script on 15 edges 1 { log = log + "left "; })")};
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    StartAt(sprite, 1000);
    ClearLog();
    for (uint32_t t = 1025; t <= 1075; t += 25)
        sprite->Tick(t);
    EXPECT_EQ(Log(), "left ");
}

// Traced: from x 95 at 1000 pixels a second, one 25 ms step moves the Sprite 25 pixels, to 120.
// Its frame then spans 120 to 130, wholly past the bound at 100, so kBoundsStopMotion raises 17
// and the Sprite is no longer persistent.
TEST_F(VZCSpriteEventTest, LeavingTheBoundsWithMode4RaisesTheStop) {
    titlekit::SpriteFields f = Mover("dot", 95, 50, 1000, 0, kBoundsStopMotion, {0, 0, 100, 100});
    f.eventScripts = Loggers({17});
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    StartAt(sprite, 1000);
    ClearLog();
    sprite->Tick(1025);
    EXPECT_EQ(Log(), "17 ");
    EXPECT_FALSE(sprite->IsPersistent());
}

// The scripts listen for event 9 with value 2, event 13, and event 16 with value 2. No script
// listens for event 9 with value 1, so the return to frame 1 logs nothing of its own.
TEST_F(VZCSpriteEventTest, FramesRaiseTheirFrameLastFrameAndCycleEvents) {
    titlekit::SpriteFields f = Animated("dot", 2, 10, 10);
    f.endMode = 1;
    f.repeatCount = 3;
    f.eventScripts = {
        titlekit::script::EventScriptRecord(m_Assembler, R"(script on 9 value 2 { log = log + "second "; })"),
        titlekit::script::EventScriptRecord(m_Assembler, R"(script on 13 { log = log + "last "; })"),
        titlekit::script::EventScriptRecord(m_Assembler, R"(script on 16 value 2 { log = log + "cycle2 "; })"),
    };
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    StartAt(sprite, 1000);
    ClearLog();
    // Frame 2 is also the last of the two frames, so events 9 and 13 fire in that order on the
    // same tick.
    sprite->Tick(1100); // frame 2
    EXPECT_EQ(Log(), "second last ");
    ClearLog();
    sprite->Tick(1200); // a cycle ends: back to frame 1
    EXPECT_EQ(Log(), "cycle2 ");
}

// Both frames are 10 x 10. The lower Sprite spans y 50 to 60 and the upper spans y 58 to 68, so
// the upper's top overlaps the lower's bottom. Each Sprite's script masks only its own side.
TEST_F(VZCSpriteEventTest, CollisionsReachBothSpritesWithTheirOwnSides) {
    titlekit::SpriteFields lower = Mover("dot", 50, 50, 0, 0);
    lower.eventScripts = {
        titlekit::script::EventScriptRecord(m_Assembler, R"(script on 11 edges 8 { log = log + "a:bottom "; })")};
    titlekit::SpriteFields upper = lower;
    upper.start = {52, 58};
    upper.eventScripts = {
        titlekit::script::EventScriptRecord(m_Assembler, R"(script on 11 edges 2 { log = log + "b:top "; })")};
    ASSERT_TRUE(OpenWith({Sprite(7, lower), Sprite(8, upper)}));
    VZCSprite* a = SpriteOf(7);
    VZCSprite* b = SpriteOf(8);
    StartAt(a, 1000);
    StartAt(b, 1000);
    ClearLog();
    // One Collide call reaches both Sprites: a's script runs before b's, each with its own side.
    a->Collide(b);
    EXPECT_EQ(Log(), "a:bottom b:top ");
}

// The Sprite sits at (100, 100) with one 10 x 10 frame. The expected log gives the order: 2 on
// moving into (105, 105), 4 on the press, 5 on the release, and 3 on leaving for (300, 300).
TEST_F(VZCSpriteEventTest, TheMouseRaisesRollOverPressAndRelease) {
    titlekit::SpriteFields f = Fields("dot", 1, 100, 100);
    f.eventScripts = Loggers({2, 3, 4, 5});
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    StartAt(sprite, 1000);
    ClearLog();
    Move(105, 105);
    Down(105, 105);
    Up(105, 105);
    Move(300, 300);
    EXPECT_EQ(Log(), "2 4 5 3 ");
}

// Scope 0 now holds a point named pointer in place of the log. The panel has no objects at all, so
// any update to pointer comes from the timed panel itself.
TEST_F(VZCSpriteEventTest, TheTimedPanelPublishesThePointerToTheScripts) {
    m_Writer.Header().scriptData = titlekit::script::TitleScriptRecord(m_Assembler, R"(
        scope 0 { point pointer = point(0, 0); }
        scope 1 { })");
    ASSERT_TRUE(OpenWith({}));
    Move(123, 45);
    // pointer is the only variable declared in scope 0, so it is the first one.
    VZCVariable* pointer = VZCScopeList::GetAt(0)->Variables().First();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->GetPoint(0), VZCPoint(123, 45));
    // Presses update the pointer as well as moves.
    Down(7, 8);
    EXPECT_EQ(pointer->GetPoint(0), VZCPoint(7, 8));
}

TEST_F(VZCSpriteEventTest, ASpriteHeldByItsHitRegionRaisesTheEdgeOfItsMoveOnce) {
    // A region over the panel's points (50, 50) to (149, 149); the hot point
    // is the middle of the 10 x 10 frame.
    titlekit::HitRegion region;
    region.x = 50;
    region.y = 50;
    region.extentX = 100;
    region.extentY = 100;
    region.rows = 10;
    region.cellSize = 10;
    // Each of the ten rows is given the same run, so the region is one full square.
    region.runs.assign(10, titlekit::RunWord(0, 10, 0));
    // No bounds are given here, so the region is what holds the Sprite.
    titlekit::SpriteFields f = Mover("dot", 130, 60, 400, 0, kBoundsBounce);
    f.hotPoint = {5, 5};
    f.region = region;
    f.eventScripts = {
        titlekit::script::EventScriptRecord(m_Assembler, R"(script on 15 edges 4 { log = log + "right "; })"),
        titlekit::script::EventScriptRecord(m_Assembler, R"(script on 15 edges 1 { log = log + "left "; })")};
    ASSERT_TRUE(OpenWith({Sprite(7, f)}));
    VZCSprite* sprite = SpriteOf(7);
    StartAt(sprite, 1000);
    ClearLog();
    // Traced: 400 pixels a second is 10 pixels per 25 ms step. From 130 the Sprite reaches 140,
    // with its hot point at 145, inside the region.
    sprite->Tick(1025); // 140: the hot point at 145
    EXPECT_EQ(Log(), "");
    sprite->Tick(1050); // 150 would take it to 155: held at 149
    EXPECT_EQ(Log(), "right ");
    // 149 - 5 = 144: the hot point is held on the region's last column, and the bounce turns the
    // velocity.
    EXPECT_EQ(sprite->PositionX(), 144);
    sprite->Tick(1075); // back to the left, inside
    sprite->Tick(1100);
    EXPECT_EQ(Log(), "right ") << "the edge is raised once";
    // Moving left, the Sprite goes 144, 134, 124, and stays inside the region, so no further edge
    // event is raised.
    EXPECT_EQ(sprite->PositionX(), 124);
}

} // namespace
