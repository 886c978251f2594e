// The animation hotspot: its record, a set-up that fails keeping nothing,
// the loop mode's click, its message, FixedPosition; and on the demo's
// Controls page with the ECG: AutoPlay, a click outside, the end of the
// animation and the loop.
#include "objects/VZCAnimHotspot.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCMediaClip.h"
#include "pages/Factories.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCPlayPicsAction.h"
#include "tests/pages/PageFixture.h"
#include "tests/objects/ControlsPageFixture.h"
#include "tools/titlekit/ControlRecords.h"
#include "tools/titlekit/DemoControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Style bits of the common record as the tests use them: with load on demand the play action is
// not built at load and m_NeedsSetup stays 1; auto play builds it at load and starts it without a
// click; auto rewind leaves the clip at its start once it ends; fixed position moves the
// animation's point with the rectangle. The reset bit is only set alongside load on demand in the
// loop-mode test.
constexpr uint32_t kLoadOnDemand = 0x10, kAutoPlay = 0x20, kAutoRewind = 0x40, kFixedPosition = 0x200,
                   kResetResources = 0x4;

// Counts the events of one kind that objects raise.
class EventWitness : public VZCEntity {
public:
    // Subscribes itself to the one event id when made and removes itself when destroyed, so a
    // witness counts only what is raised while it is in scope; every notification adds one,
    // whatever its subscription or value.
    explicit EventWitness(VZCEventId id) { SubscribeToEvent1(this, id, 0, nullptr); }
    ~EventWitness() override { RemoveSubscriber(this); }
    void OnNotify(VZCSubscription*, intptr_t) override { ++heard; }
    int heard = 0;
};

// Every record gets object id 40 and the style cut to 16 bits; the default rectangle 20,30 to
// 60,70 is the one the click at (30, 40) falls inside.
titlekit::PanelObject Record(uint32_t style, const titlekit::AnimHotspotFields& fields,
                             std::array<int16_t, 4> rect = {20, 30, 60, 70}) {
    titlekit::DisplayObjectRecord common;
    common.id = 40;
    common.style = static_cast<uint16_t>(style);
    common.rect = rect;
    return titlekit::AnimHotspotObject(common, fields);
}

// Made and loaded as the panel makes it; null when the load fails.
std::unique_ptr<VZCAnimHotspot> Load(const titlekit::PanelObject& record, VZCPanel* panel, size_t cut = 0) {
    const std::string bytes = titlekit::PanelObjectRecordBytes(record);
    auto hotspot = std::make_unique<VZCAnimHotspot>();
    // Dropping the last cut bytes from the stream leaves the record short, so a test can check
    // that a truncated record fails the load.
    VZCBinaryStream in(bytes.data(), bytes.size() - cut);
    if (!hotspot->LoadFromDefinition(in, panel, ObjectTypeIds::AnimHotspot)) {
        // As every test does before letting a hotspot go, a failed one is detached from its panel
        // before the unique_ptr deletes it.
        hotspot->DetachOwner();
        return nullptr;
    }
    return hotspot;
}

class VZCAnimHotspotTest : public pagetesting::PageFixture {};

TEST_F(VZCAnimHotspotTest, ReadsItsRecordAfterTheCommonOne) {
    titlekit::AnimHotspotFields fields;
    fields.animation = 1; // "Title"
    fields.hostPanel = 4;
    fields.position = {5, 6};
    fields.mode = -2;
    fields.transparent = 1;
    fields.busy = 1;
    fields.message = 77;
    const titlekit::PanelObject record = Record(kLoadOnDemand | kFixedPosition, fields);
    std::unique_ptr<VZCAnimHotspot> hotspot = Load(record, m_Panel);
    ASSERT_NE(hotspot, nullptr);
    EXPECT_STREQ(hotspot->m_AnimName.Text(), "Title");
    EXPECT_EQ(hotspot->m_PanelId, 4);
    EXPECT_EQ(hotspot->m_Position, VZCPoint(5, 6));
    EXPECT_EQ(hotspot->m_OriginPosition, VZCPoint(5, 6));
    EXPECT_EQ(hotspot->m_Mode, -2);
    EXPECT_TRUE(hotspot->GetTransparent());
    EXPECT_EQ(hotspot->m_Busy, 1);
    EXPECT_EQ(hotspot->m_MessageId, 77);
    EXPECT_EQ(hotspot->m_NeedsSetup, 1) << "built on demand";
    EXPECT_STREQ(VZCAnimHotspot().GetCursorName().Text(), "hand") << "until a record names one";
    hotspot->DetachOwner();
    // Each of these truncations, from one byte to fourteen, must make the load fail instead of
    // keeping what was read.
    for (size_t cut : {size_t{1}, size_t{2}, size_t{14}})
        EXPECT_EQ(Load(record, m_Panel, cut), nullptr) << "cut by " << cut;
}

TEST_F(VZCAnimHotspotTest, AFailedSetUpKeepsNothingAndFailsTheLoad) {
    // On a child page the animation plays in the parent window's panel:
    // without a parent window there is none.
    m_Page->m_PageType = PageTypeIds::CHILD_PAGE;
    titlekit::AnimHotspotFields fields;
    fields.animation = 1;
    fields.hostPanel = 1;
    // Without load on demand the set-up runs inside the load, so its failure fails the load; with
    // it the load succeeds and the same failure shows only when Setup is called.
    EXPECT_EQ(Load(Record(0, fields), m_Panel), nullptr);
    std::unique_ptr<VZCAnimHotspot> later = Load(Record(kLoadOnDemand, fields), m_Panel);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->Setup());
    EXPECT_EQ(later->GetPlayAction(), nullptr);
    EXPECT_EQ(later->GetHost(), nullptr);
    EXPECT_EQ(later->m_Clip, nullptr);
    EXPECT_EQ(later->m_NeedsSetup, 1) << "it may be tried again";
    EXPECT_FALSE(later->OnMouseUp(VZCPoint(30, 40))) << "a click that cannot build its parts fails";
    later->DetachOwner();
}

TEST_F(VZCAnimHotspotTest, InLoopModeAClickOrItsMessageOnlyRaisesOnClick) {
    titlekit::AnimHotspotFields fields;
    fields.animation = 1;
    fields.mode = -2;
    fields.message = 77;
    std::unique_ptr<VZCAnimHotspot> hotspot = Load(Record(kLoadOnDemand | kResetResources, fields), m_Panel);
    ASSERT_NE(hotspot, nullptr);
    EventWitness clicks(EventIds::on_click);
    // Mode -2 is the loop mode: the click raises on_click and builds or plays nothing.
    EXPECT_TRUE(hotspot->OnMouseUp(VZCPoint(30, 40)));
    EXPECT_EQ(clicks.heard, 1);
    EXPECT_EQ(hotspot->GetPlayAction(), nullptr) << "nothing was built or played";
    VZCScriptMessage other;
    other.m_Message = 78;
    // Message 78 is not the record's 77, so nothing is raised, yet the hotspot still answers true.
    EXPECT_TRUE(hotspot->ReceiveMessage(&other));
    EXPECT_EQ(clicks.heard, 1);
    VZCScriptMessage own;
    own.m_Message = 77;
    EXPECT_TRUE(hotspot->ReceiveMessage(&own));
    EXPECT_EQ(clicks.heard, 2);
    hotspot->DetachOwner();
}

TEST_F(VZCAnimHotspotTest, WithFixedPositionTheAnimationMovesWithTheRectangle) {
    titlekit::AnimHotspotFields fields;
    fields.animation = 1;
    fields.position = {25, 35};
    for (uint32_t style : {kLoadOnDemand | kFixedPosition, kLoadOnDemand}) {
        std::unique_ptr<VZCAnimHotspot> hotspot = Load(Record(style, fields), m_Panel);
        ASSERT_NE(hotspot, nullptr);
        // Only the last origin counts: after (-5, 8) and then (10, 20), the rectangle 20,30,60,70
        // becomes 30,50,70,90 and the point 25,35 becomes 35,55, an offset of (10, 20) and not the
        // sum (5, 28).
        hotspot->MoveWithOrigin(VZCPoint(-5, 8));
        hotspot->MoveWithOrigin(VZCPoint(10, 20));
        const bool fixed = (style & kFixedPosition) != 0;
        EXPECT_EQ(hotspot->GetRect(), fixed ? VZCRect(30, 50, 70, 90) : VZCRect(20, 30, 60, 70));
        EXPECT_EQ(hotspot->m_Position, fixed ? VZCPoint(35, 55) : VZCPoint(25, 35));
        hotspot->DetachOwner();
    }
}

// On the demo's Controls page, with the ECG of the resource library.
class VZCAnimHotspotPlayTest : public controlstesting::ControlsPageFixture {
protected:
    // The animation's point is the rectangle's top-left corner, so the ECG plays over the 185 by
    // 150 hotspot.
    std::unique_ptr<VZCAnimHotspot> Make(uint32_t style, int16_t mode, int16_t busy = 0) {
        titlekit::AnimHotspotFields fields;
        fields.animation = FindPooled(titlekit::DemoControls::Ecg);
        fields.position = {20, 240};
        fields.mode = mode;
        fields.busy = busy;
        return Load(Record(style, fields, {20, 240, 205, 390}), m_Panel);
    }
};

TEST_F(VZCAnimHotspotPlayTest, AutoPlayStartsAtOnceAndTheEndRaisesOnFinish) {
    std::unique_ptr<VZCAnimHotspot> hotspot = Make(kAutoPlay | kAutoRewind, 0);
    ASSERT_NE(hotspot, nullptr);
    ASSERT_NE(hotspot->GetPlayAction(), nullptr) << "built at load";
    ASSERT_NE(hotspot->m_Clip, nullptr);
    EventWitness finished(EventIds::on_finish);
    // Refresh starts the auto-play clip; Settle lets virtual time and the title's timers drive it.
    EXPECT_TRUE(hotspot->Refresh());
    Settle(100);
    EXPECT_TRUE(hotspot->m_Clip->IsPlaying()) << "without a click";
    Settle(3000);
    EXPECT_FALSE(hotspot->m_Clip->IsPlaying());
    EXPECT_EQ(finished.heard, 1);
    EXPECT_TRUE(hotspot->m_Clip->IsAtStart()) << "rewound";
    hotspot->DetachOwner();
}

TEST_F(VZCAnimHotspotPlayTest, AClickOutsideItsRectangleStartsNothing) {
    std::unique_ptr<VZCAnimHotspot> hotspot = Make(0, 0);
    ASSERT_NE(hotspot, nullptr);
    // (300, 300) is outside the 20,240 to 205,390 rectangle, so nothing plays; (30, 250) is inside
    // it and starts the clip.
    hotspot->OnMouseUp(VZCPoint(300, 300));
    Settle(100);
    EXPECT_FALSE(hotspot->m_Clip->IsPlaying());
    hotspot->OnMouseUp(VZCPoint(30, 250));
    Settle(100);
    EXPECT_TRUE(hotspot->m_Clip->IsPlaying());
    hotspot->DetachOwner();
}

TEST_F(VZCAnimHotspotPlayTest, InLoopModeTheAnimationStartsAgainAndTheBusyStateEndsAfterItsFirstCycle) {
    // Busy 1 keeps the title busy while the first cycle plays; in loop mode the clip then starts
    // again, so on_finish is never raised and the busy state ends while the clip is still playing.
    std::unique_ptr<VZCAnimHotspot> hotspot = Make(kAutoPlay, -2, 1);
    ASSERT_NE(hotspot, nullptr);
    EventWitness finished(EventIds::on_finish);
    hotspot->Refresh();
    Settle(100);
    EXPECT_TRUE(GetTitle()->IsBusy());
    Settle(4000);
    EXPECT_TRUE(hotspot->m_Clip->IsPlaying()) << "looping";
    EXPECT_EQ(finished.heard, 0);
    EXPECT_FALSE(GetTitle()->IsBusy());
    hotspot.reset();
}

} // namespace
