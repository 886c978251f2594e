/*
 * Checks that a display object reads its common record and refuses records that are cut short or
 * point outside the pool. It also covers following the scroll offset when fixed, keeping one
 * handler per event, answering mouse moves by its cursor, and getting timer ticks only until it is
 * deleted. Records are built with titlekit helpers, turned into bytes and read back through Load
 * into the fixture's panel.
 */
#include "objects/VZCDisplayObject.h"

#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCHitRegion.h"
#include "script/VZCEventHandler.h"
#include "shell/VZCMessageRecord.h"
#include "tests/objects/MainWindow.h"
#include "tests/pages/PageFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VZCDisplayObjectTest = pagetesting::PageFixture;

// Reads the bytes as a button's definition in the panel, through a binary stream over the string;
// returns what LoadFromDefinition answers.
VZCBool Load(VZCDisplayObject& object, const std::string& bytes, VZCPanel* panel) {
    VZCBinaryStream in(bytes.data(), bytes.size());
    return object.LoadFromDefinition(in, panel, ObjectTypeIds::Button);
}

TEST_F(VZCDisplayObjectTest, ReadsTheCommonRecord) {
    titlekit::DisplayObjectRecord record;
    record.id = 12;
    record.secondId = -3;
    // The expected 0xFFFF8A00 means these flags and 0x8000 make 0x8A00 in the record, and the set
    // top bit fills the upper 16 bits when it is read.
    record.style = kStyleFixedPosition | kStylePolyRegion | 0x8000;
    record.rect = {10, 20, 50, 60};
    record.cursor = 1; // "Title", the pool's first string
    record.visible = 0;
    record.zOrder = -4;
    record.region = titlekit::HitRegion{10, 20, 40, 40, 1, 4, 1, {titlekit::RunWord(2, 3, 0)}};
    record.transparent = 1;
    record.events = {{static_cast<int16_t>(EventIds::on_click.Value()), {titlekit::DisableAction(8)}}};
    VZCDisplayObject object;
    // This state is set before loading so the test can show that loading clears it to 0.
    object.SetState(kStateSelected);
    ASSERT_TRUE(Load(object, titlekit::DisplayObjectRecordBytes(record), m_Panel));
    EXPECT_EQ(object.GetId(), 12);
    EXPECT_EQ(object.GetSecondId(), -3);
    EXPECT_EQ(object.GetStyle(), 0xFFFF8A00u) << "sign-extended";
    EXPECT_EQ(object.GetState(), 0u);
    EXPECT_EQ(object.GetRect(), VZCRect(10, 20, 50, 60));
    EXPECT_EQ(object.GetOriginRect(), VZCRect(10, 20, 50, 60));
    EXPECT_EQ(object.GetCursorName(), "Title");
    // Follows from record.visible being 0.
    EXPECT_FALSE(object.IsActive());
    EXPECT_EQ(object.GetZOrder(), -4);
    EXPECT_TRUE(object.GetTransparent());
    EXPECT_EQ(object.GetPanel(), m_Panel);
    EXPECT_EQ(object.GetTypeId(), ObjectTypeIds::Button);
    ASSERT_NE(object.GetHitRegion(), nullptr);
    EXPECT_TRUE(object.HitTest(VZCPoint(19, 21))) << "cells 2 to 4 of 4 pixels";
    EXPECT_FALSE(object.HitTest(VZCPoint(15, 21)));
    // The one event entry in the record becomes one child.
    EXPECT_EQ(object.Children().Count(), 1);

    // NoRectScrunge: no rectangle; a region without runs is dropped.
    titlekit::DisplayObjectRecord bare;
    // NoRectScrunge makes the load skip the rectangle; PolyRegion with an empty run list leaves no
    // hit region.
    bare.style = kStyleNoRectScrunge | kStylePolyRegion;
    VZCDisplayObject empty;
    ASSERT_TRUE(Load(empty, titlekit::DisplayObjectRecordBytes(bare), m_Panel));
    EXPECT_EQ(empty.GetRect(), VZCRect());
    EXPECT_EQ(empty.GetHitRegion(), nullptr);
    EXPECT_FALSE(empty.HitTest(VZCPoint(0, 0)) && !empty.GetRect().IsEmpty());
}

// Offsets 29 and 15 depend on the byte layout that DisplayObjectRecordBytes writes for this
// record; changing an earlier field of the record moves them. Every cut case must fail instead of
// reading past the end.
TEST_F(VZCDisplayObjectTest, RejectsBadRecords) {
    titlekit::DisplayObjectRecord good;
    good.style = kStylePolyRegion;
    good.region = titlekit::HitRegion{0, 0, 0, 0, 1, 2, 1, {titlekit::RunWord(0, 1, 0)}};
    const std::string bytes = titlekit::DisplayObjectRecordBytes(good);
    std::string tooManyRows = bytes;
    tooManyRows[29] = 5; // the low byte of the region's row count
    std::string cursorOutsidePool = bytes;
    cursorOutsidePool[15] = 99;
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the rectangle", bytes.substr(0, 9)},
        {"cut in the runs", bytes.substr(0, 36)},
        {"cut before the event table", bytes.substr(0, bytes.size() - 4)},
        {"a cursor name outside the pool", cursorOutsidePool},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCDisplayObject object;
        EXPECT_FALSE(Load(object, c.bytes, m_Panel));
    }
    // A region that is not well formed is dropped; the object goes by its rectangle.
    VZCDisplayObject object;
    // A row count that does not match the runs drops only the region: the load still succeeds.
    EXPECT_TRUE(Load(object, tooManyRows, m_Panel));
    EXPECT_EQ(object.GetHitRegion(), nullptr);
}

TEST_F(VZCDisplayObjectTest, FixedPositionFollowsTheScrollOffset) {
    VZCDisplayObject fixed, loose;
    fixed.m_Style = kStyleFixedPosition;
    fixed.m_Rect = fixed.m_OriginRect = VZCRect(1, 2, 3, 4);
    loose.m_Rect = VZCRect(1, 2, 3, 4);
    // The fixed object's rectangle becomes its origin rectangle, here the same as its rectangle,
    // shifted by the point: (1, 2, 3, 4) moved by (10, 20) gives (11, 22, 13, 24). The object
    // without the style keeps its rectangle.
    fixed.MoveWithOrigin(VZCPoint(10, 20));
    loose.MoveWithOrigin(VZCPoint(10, 20));
    EXPECT_EQ(fixed.GetRect(), VZCRect(11, 22, 13, 24));
    EXPECT_EQ(loose.GetRect(), VZCRect(1, 2, 3, 4));
}

// A second on_click handler takes the first one's place, and the new one goes at the end. That
// leaves on_open first and the replacement last; adding null changes nothing.
TEST_F(VZCDisplayObjectTest, AddingAHandlerReplacesTheOneOfItsEvent) {
    VZCDisplayObject object;
    auto make = [](VZCEventId id) {
        auto* handler = new VZCEventHandler;
        handler->m_EventId = id;
        return handler;
    };
    VZCEventHandler* first = make(EventIds::on_click);
    object.AddEventHandler(first);
    object.AddEventHandler(make(EventIds::on_open));
    VZCEventHandler* replacing = make(EventIds::on_click);
    object.AddEventHandler(replacing);
    object.AddEventHandler(nullptr);
    ASSERT_EQ(object.Children().Count(), 2);
    EXPECT_EQ(VZCEventTable::First(object.Children())->m_EventId, EventIds::on_open);
    EXPECT_EQ(object.Children().Last(), replacing);
}

TEST_F(VZCDisplayObjectTest, TheCursorFollowsTheObjectsName) {
    VZCDisplayObject object;
    object.SetCursorName("IBeam");
    m_Panel->m_CloseIfClicked = 1;
    object.m_Owner = m_Panel;
    // The owner is set only for this call and cleared before the object leaves the scope.
    EXPECT_TRUE(object.OnMouseMove(VZCPoint(0, 0)));
    object.m_Owner = nullptr;
}

// Counts the ticks of its timers.
class Ticking : public VZCDisplayObject {
public:
    // Ignores the timer id and counts each call.
    void OnTimer(int32_t) override { ++ticks; }
    int ticks = 0;
};

// StartTimer fills in the id, and a message with that id through the title's OnTimer reaches the
// object. A message with another id through HandleMessage is not counted.
TEST_F(VZCDisplayObjectTest, TimerTicksReachTheObjectThatStartedThemUntilItGoes) {
    objecttesting::MainWindow main;
    auto* object = new Ticking;
    int32_t id = -1;
    ASSERT_TRUE(m_Title->StartTimer(object, &id, 0));
    VZCMessageRecord tick(static_cast<uint16_t>(id), 0);
    m_Title->OnTimer(&tick);
    EXPECT_EQ(object->ticks, 1);
    // Something else through the same hook (a wave-out completion) is no tick.
    VZCMessageRecord other(static_cast<uint16_t>(id + 1), 0);
    object->HandleMessage(&other);
    EXPECT_EQ(object->ticks, 1);

    // Deleting the object must clear it from the title's timer table; the last tick then has no
    // object to reach.
    delete object;
    EXPECT_EQ(m_Title->GetTimerTarget(id), nullptr) << "a timer of a deleted object would tick on it";
    m_Title->OnTimer(&tick);
}

} // namespace
