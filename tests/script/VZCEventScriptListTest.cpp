// Event scripts under their trigger conditions, through a stand-in for the
// Sprite that answers what the scripts ask: zones with their once-bits,
// frames, time, collisions with the mirrored edges, edges and cycles; and
// copies of scripts.
#include "script/VZCEventScript.h"

#include "objects/VZCDisplayObject.h"
#include "platform/win.h"
#include "script/VZCScriptSprite.h"
#include "tests/script/ScriptFixture.h"
#include "tests/script/ScriptTesting.h"

#include <string>

namespace {

using namespace scripttesting;

// Answers the Sprite queries from plain fields that each test assigns directly, so zone, frame,
// time, drag and cycle conditions are driven by setting m_Rect, m_Hot, m_Frame and the rest before
// calling OnEvent.
class StandInSprite : public VZCDisplayObject, public VZCScriptSprite {
public:
    // Fills out with the hot point for kSpriteHotPoint and with the rect's top-left for every
    // other id, but reports success only for kSpritePosition and kSpriteHotPoint.
    bool GetScriptPoint(int32_t id, VZCPoint& out) override {
        out = id == kSpriteHotPoint ? m_Hot : m_Rect.TopLeft();
        return id == kSpritePosition || id == kSpriteHotPoint;
    }
    // Answers the clip area for kSpriteClipArea and the sprite rect for any other id, and always
    // succeeds.
    bool GetScriptRect(int32_t id, VZCRect& out) override {
        out = id == kSpriteClipArea ? m_Clip : m_Rect;
        return true;
    }
    // Records the id and point of the last write so a test can check what a script set, and
    // answers m_Accepts, which lets a test make the Sprite refuse.
    bool SetScriptPoint(int32_t id, const VZCPoint& value) override {
        m_LastPoint = {id, value};
        return m_Accepts;
    }
    // Only the clip area is stored; any other rect id is accepted and dropped.
    bool SetScriptRect(int32_t id, const VZCRect& value) override {
        if (id == kSpriteClipArea)
            m_Clip = value;
        return true;
    }
    // Ten frames, so a preload range ending at frame 11 lies outside them.
    int32_t ScriptFrameCount() override { return 10; }
    VZCRect ScriptSpriteRect() override { return m_Rect; }
    VZCPoint ScriptHotPoint() override { return m_Hot; }
    // Writes the pointer whether or not a drag is on; only the return value says it is dragged.
    bool ScriptDragPointer(VZCPoint& pointer) override {
        pointer = m_Pointer;
        return m_Dragged;
    }
    int32_t ScriptCurrentFrame() override { return m_Frame; }
    uint32_t ScriptStartTime() override { return m_Start; }
    int32_t ScriptCycleCount() override { return m_Cycles; }
    VZCEventScriptList* ScriptEventList() override { return &m_Scripts; }

    // Keeps a 10 by 10 rect with its top-left at (x, y): MoveTo(95, 95) gives (95, 95, 105, 105),
    // which overlaps a zone that starts at 100.
    void MoveTo(int16_t x, int16_t y) { m_Rect = VZCRect(x, y, static_cast<int16_t>(x + 10), static_cast<int16_t>(y + 10)); }

    VZCRect m_Rect{0, 0, 10, 10};
    VZCRect m_Clip;
    // (-1, -1) means no hot point in these tests; set to (60, 60), the point is offset from the
    // rect's top-left, so a sprite at (50, 50) tests the point (110, 110).
    VZCPoint m_Hot{-1, -1};
    VZCPoint m_Pointer;
    bool m_Dragged = false;
    int32_t m_Frame = 1;
    uint32_t m_Start = 0;
    int32_t m_Cycles = 0;
    bool m_Accepts = true;
    // The last SetScriptPoint call as id and point; it starts at id 0.
    std::pair<int32_t, VZCPoint> m_LastPoint{0, VZCPoint()};
    VZCEventScriptList m_Scripts;
};

// Loads three global counters, ran, other and got, into scope 0; each test reads them after
// OnEvent to see which scripts ran and how often.
class VZCEventScriptListTest : public ScriptFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadGlobals(m_Asm, "scope 0 { number ran; number other; number got; } scope 1 { }"));
    }
    int32_t Get(const char* name) { return Find(m_Asm, name)->GetNumber(0); }
    // Parses the text bound to the sprite and hands ownership to the sprite's list; ASSERT_NE in a
    // void helper returns only from the helper, so the calling test goes on after a parse failure.
    void Add(StandInSprite& sprite, const std::string& text) {
        std::unique_ptr<VZCEventScript> script = ReadScript(m_Asm, text, &sprite);
        ASSERT_NE(script, nullptr);
        sprite.m_Scripts.Add(script.release());
    }

    titlekit::script::Assembler m_Asm;
};

TEST_F(VZCEventScriptListTest, ZoneScriptsRunOnEnteringAndLeavingOnce) {
    StandInSprite sprite;
    Add(sprite, "script on 7 zone (100, 100, 200, 200) { ran = ran + 1; }");
    Add(sprite, "script on 8 zone (100, 100, 200, 200) { other = other + 1; }");
    // Each move fires both zone events, so every step gives the entering and the leaving script a
    // chance to run; each runs only when the sprite changes side.
    const auto moveTo = [&](int16_t x, int16_t y) {
        sprite.MoveTo(x, y);
        VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventZoneEntered, &sprite, 0, nullptr);
        VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventZoneLeft, &sprite, 0, nullptr);
    };
    moveTo(0, 0); // outside: the leaving script runs once
    EXPECT_EQ(Get("ran"), 0);
    EXPECT_EQ(Get("other"), 1);
    moveTo(95, 95); // overlapping the zone's edge: inside
    moveTo(150, 150);
    // The move to (95, 95) already counted as entering, so staying inside at (150, 150) adds
    // nothing.
    EXPECT_EQ(Get("ran"), 1);
    EXPECT_EQ(Get("other"), 1);
    // Leaving at (300, 300) runs the leaving script; the second move outside does not run it
    // again, so other ends at 2, not 3.
    moveTo(300, 300);
    moveTo(310, 310);
    EXPECT_EQ(Get("other"), 2);
    // Coming back inside runs the entering script a second time, since the sprite left in between.
    moveTo(150, 150);
    EXPECT_EQ(Get("ran"), 2);
    // A hot point decides by that one point; while dragged, the pointer does.
    sprite.m_Hot = VZCPoint(60, 60);
    moveTo(50, 50); // hot point at (110, 110): still inside
    EXPECT_EQ(Get("other"), 2);
    sprite.m_Hot = VZCPoint(-1, -1);
    // The hot point goes back to (-1, -1) first so that only the drag pointer decides.
    sprite.m_Dragged = true;
    sprite.m_Pointer = VZCPoint(10, 10);
    moveTo(150, 150); // overlaps, but the pointer is outside
    // The sprite was inside by its hot point before; the pointer at (10, 10) is outside, so this
    // counts as leaving.
    EXPECT_EQ(Get("other"), 3);
    // An object that is not a Sprite ends the walk.
    VZCDisplayObject plain;
    EXPECT_FALSE(VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventZoneEntered, &plain, 0, nullptr));
}

TEST_F(VZCEventScriptListTest, FrameTimeAndCycleScripts) {
    StandInSprite sprite;
    // Of frames 1 to 5 only the one matching value 3 runs ran's script; the value-2 scripts are
    // checked against the cycle count and the start time below.
    Add(sprite, "script on 9 value 3 { ran = ran + 1; }");
    Add(sprite, "script on 16 value 2 { other = other + 1; }");
    Add(sprite, "script on 10 value 2 { got = got + 1; }");
    for (int frame = 1; frame <= 5; ++frame) {
        sprite.m_Frame = frame;
        VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventFrame, &sprite, 0, nullptr);
    }
    EXPECT_EQ(Get("ran"), 1);
    sprite.m_Cycles = 2;
    // OnEvent answers true when a script ran: two cycles match value 2, three match nothing and it
    // answers false.
    EXPECT_TRUE(VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventCycleEnds, &sprite, 0, nullptr));
    sprite.m_Cycles = 3;
    EXPECT_FALSE(VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventCycleEnds, &sprite, 0, nullptr));
    EXPECT_EQ(Get("other"), 1);
    // Within two seconds of the start, at most once.
    sprite.m_Start = GetTickCount();
    // All three ticks fall inside the window straight after the start, yet got rises only once.
    for (int tick = 0; tick < 3; ++tick)
        VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventTick, &sprite, 0, nullptr);
    EXPECT_EQ(Get("got"), 1);
    StandInSprite late;
    Add(late, "script on 10 value 2 { got = got + 10; }");
    // A start 3000 ms ago lies past the two-second window, so the late sprite's script, which
    // would add 10, does not run.
    late.m_Start = GetTickCount() - 3000;
    VZCEventScript::OnEvent(late.m_Scripts, kSpriteEventTick, &late, 0, nullptr);
    EXPECT_EQ(Get("got"), 1);
}

TEST_F(VZCEventScriptListTest, CollisionsByEdgeMaskAndTheOtherSpriteSeesTheMirroredEdge) {
    StandInSprite one, two;
    Add(one, "script on 11 edges 1 { ran = ran + 1; }");
    Add(two, "script on 11 edges 4 { other = other + 1; }");
    Add(two, "script on 11 edges 1 { got = got + 1; }");
    // Edge 2 matches neither sprite's masks, so nothing runs and OnEvent answers false.
    EXPECT_FALSE(VZCEventScript::OnEvent(one.m_Scripts, kSpriteEventCollision, &one, 2, &two));
    EXPECT_EQ(Get("ran") + Get("other") + Get("got"), 0);
    // Edge 1 runs one's mask-1 script and, on the other sprite, the mask-4 script but not its
    // mask-1 one: two sees the edge mirrored, 1 turned into 4.
    EXPECT_TRUE(VZCEventScript::OnEvent(one.m_Scripts, kSpriteEventCollision, &one, 1, &two));
    EXPECT_EQ(Get("ran"), 1);
    EXPECT_EQ(Get("other"), 1);
    EXPECT_EQ(Get("got"), 0);
    // The other object must be a Sprite.
    VZCDisplayObject plain;
    EXPECT_FALSE(VZCEventScript::OnEvent(one.m_Scripts, kSpriteEventCollision, &one, 1, &plain));
    EXPECT_EQ(Get("ran"), 1);
    // Edges and the kinds without a condition.
    Add(one, "script on 15 edges 8 { got = got + 1; }");
    // A script with no condition runs for each event of its kind; mouse-down adds 100, so with the
    // edge run got reaches 101.
    Add(one, "script on 4 { got = got + 100; }");
    EXPECT_FALSE(VZCEventScript::OnEvent(one.m_Scripts, kSpriteEventEdge, &one, 4, nullptr));
    EXPECT_TRUE(VZCEventScript::OnEvent(one.m_Scripts, kSpriteEventEdge, &one, 12, nullptr));
    EXPECT_TRUE(VZCEventScript::OnEvent(one.m_Scripts, kSpriteEventMouseDown, &one, 0, nullptr));
    EXPECT_EQ(Get("got"), 101);
    // A kind no script answers.
    EXPECT_FALSE(VZCEventScript::OnEvent(one.m_Scripts, kSpriteEventMouseUp, &one, 0, nullptr));
    // 40 is a kind no script here has, and OnEvent answers false for it too.
    EXPECT_FALSE(VZCEventScript::OnEvent(one.m_Scripts, 40, &one, 0, nullptr));
}

TEST_F(VZCEventScriptListTest, SpritePointsAndRectsFromScripts) {
    StandInSprite sprite;
    // With the rect (5, 6, 15, 16), Position reads the top-left (5, 6) and Bounds the rect, so ran
    // = 5 * 100 + 16 = 516.
    sprite.m_Rect = VZCRect(5, 6, 15, 16);
    Add(sprite, "script on 4 { point where; rect area; where = self.Position; area = self.Bounds;"
                " ran = where.x * 100 + area.bottom; self.ClipArea = area + 1; self.Position = where + 2; }");
    EXPECT_TRUE(VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventMouseDown, &sprite, 0, nullptr));
    EXPECT_EQ(Get("ran"), 516);
    // area + 1 moves each side by one, giving the clip (6, 7, 16, 17); where + 2 gives (7, 8).
    EXPECT_EQ(sprite.m_Clip, VZCRect(6, 7, 16, 17));
    EXPECT_EQ(sprite.m_LastPoint.first, kSpritePosition);
    EXPECT_EQ(sprite.m_LastPoint.second, VZCPoint(7, 8));
    // A preload range must lie within the frames; loading frames is refused when the Sprite refuses.
    Add(sprite, "script on 5 { self.PreloadRange = point(2, 11); ran = 1; }");
    Add(sprite, "script on 6 { self.LoadFrames = point(1, 2); ran = 2; }");
    EXPECT_TRUE(VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventMouseUp, &sprite, 0, nullptr));
    EXPECT_EQ(Get("ran"), 516);
    // With m_Accepts false SetScriptPoint refuses the frames, so that script stops before ran = 2.
    sprite.m_Accepts = false;
    EXPECT_TRUE(VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventDragged, &sprite, 0, nullptr));
    EXPECT_EQ(Get("ran"), 516);
}

TEST_F(VZCEventScriptListTest, ACopyKeepsTheScriptAndStartsWithClearOnceBits) {
    StandInSprite sprite, twin;
    // A named zone script with its own variable mine, which counts its runs separately for each
    // copy.
    Add(sprite, "script \"zone\" on 7 zone (0, 0, 50, 50) edges 3 { number mine; mine = mine + 1; ran = mine; }");
    VZCEventScript* original = sprite.m_Scripts.First();
    VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventZoneEntered, &sprite, 0, nullptr);
    EXPECT_EQ(Get("ran"), 1);
    // Running inside set kRanInside on the original, yet the copy's flags below come out as plain
    // 3.
    EXPECT_NE(original->m_Flags & VZCEventScript::kRanInside, 0u);
    // CopyFrom builds the twin's scripts bound to the twin, and Equals then compares one with the
    // original.
    ASSERT_TRUE(twin.m_Scripts.CopyFrom(sprite.m_Scripts, &twin));
    VZCEventScript* copy = twin.m_Scripts.First();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Equals(*original));
    EXPECT_EQ(copy->m_Flags, 3u);
    EXPECT_TRUE(twin.m_Scripts.HasScript(kSpriteEventZoneEntered));
    // The copy runs with a scope of its own, from the values it was copied with.
    VZCEventScript::OnEvent(twin.m_Scripts, kSpriteEventZoneEntered, &twin, 0, nullptr);
    // The copy's mine starts from the original's 1, so its first run gives 2; it runs on entering
    // because its once-bits are clear.
    EXPECT_EQ(Get("ran"), 2);
    // Going out and back in runs the copy once more, bringing its mine to 3.
    twin.MoveTo(100, 100);
    VZCEventScript::OnEvent(twin.m_Scripts, kSpriteEventZoneEntered, &twin, 0, nullptr);
    twin.MoveTo(0, 0);
    VZCEventScript::OnEvent(twin.m_Scripts, kSpriteEventZoneEntered, &twin, 0, nullptr);
    EXPECT_EQ(Get("ran"), 3);
    // The original keeps its own mine, going from 1 to 2, apart from the copy's 3.
    sprite.MoveTo(100, 100);
    VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventZoneEntered, &sprite, 0, nullptr);
    sprite.MoveTo(0, 0);
    VZCEventScript::OnEvent(sprite.m_Scripts, kSpriteEventZoneEntered, &sprite, 0, nullptr);
    EXPECT_EQ(Get("ran"), 2);
}

} // namespace
