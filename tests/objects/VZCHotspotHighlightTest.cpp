// A hotspot over a picture shows the part of the picture under it through
// the title's remap table of its highlight mode while its click's actions
// run, and the picture as it is once they have finished; the Hotspot kind
// raises its roll-over events as the pointer comes and goes.
#include "objects/VZCHotspot.h"

#include "shell/VZCMessageRecord.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/MenuRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace objecttesting;

class VZCHotspotHighlightTest : public ObjectFixture {
protected:
    bool OpenWithHotspot(int16_t mode) {
        const uint16_t picture = PictureFile("body", 200, 200, imagewriters::Bytes(200 * 200, 200));
        titlekit::DisplayObjectRecord area;
        area.id = 12;
        area.rect = {50, 50, 100, 100};
        return OpenWith({titlekit::BitmapObject(11, {0, 0, 200, 200}, picture), titlekit::HotspotObject(area, mode)});
    }
    VZCHotspot* Spot() { return Find<VZCHotspot>(12); }
    // The title's timer slots that tick for the hotspot.
    int TimersOfTheSpot() {
        int count = 0;
        for (int32_t id = 0; id < VZCTitle::kTimerCount; ++id)
            count += m_Title->GetTimerTarget(id) == Spot() ? 1 : 0;
        return count;
    }
    // The title's timer of the hotspot ticks.
    void Tick() {
        VZCMessageRecord tick(static_cast<uint16_t>(Spot()->m_TimerId), 0);
        m_Title->OnTimer(&tick);
    }
};

TEST_F(VZCHotspotHighlightTest, AClickShowsThePictureUnderItRemappedUntilItsActionsHaveRun) {
    ASSERT_TRUE(OpenWithHotspot(4)); // dimmed grey: 200 becomes 150
    ASSERT_NE(Spot(), nullptr);
    EXPECT_EQ(MainPixel(60, 60), 200);
    Down(60, 60);
    Up(60, 60);
    EXPECT_EQ(MainPixel(60, 60), 150);
    EXPECT_EQ(MainPixel(99, 99), 150);
    EXPECT_EQ(MainPixel(40, 40), 200) << "only under the hotspot";
    EXPECT_EQ(m_Listener.From(Spot()), std::vector<std::string>({"click"}));
    ASSERT_NE(Spot()->m_TimerId, -1);
    Tick(); // its actions have all run: the picture is itself again
    EXPECT_EQ(MainPixel(60, 60), 200);
    EXPECT_EQ(Spot()->m_TimerId, -1);
    EXPECT_EQ(m_Title->GetTimerTarget(0), nullptr);
}

TEST_F(VZCHotspotHighlightTest, WithoutAModeNothingIsDrawnAndNoTimerRuns) {
    ASSERT_TRUE(OpenWithHotspot(0));
    Down(60, 60);
    Up(60, 60);
    EXPECT_EQ(MainPixel(60, 60), 200);
    EXPECT_EQ(Spot()->m_TimerId, -1);
    EXPECT_EQ(Spot()->SetIntProperty(5, 5), kPropertyInvalidParameter);
    int32_t mode = -1;
    EXPECT_EQ(Spot()->GetIntProperty(5, &mode), kPropertyOk);
    EXPECT_EQ(mode, 0) << "the old mode stays";
    EXPECT_EQ(Spot()->SetIntProperty(5, 3), kPropertyOk);
    int32_t name = 0;
    EXPECT_EQ(Spot()->DescribeProperty(25, &name), kPropertyTypeOperation);
    EXPECT_EQ(name, 1324);
}

TEST_F(VZCHotspotHighlightTest, EachModeHasATableOfItsOwn) {
    ASSERT_TRUE(OpenWithHotspot(1));
    const uint16_t* tables[4] = {};
    for (int mode = 1; mode <= 4; ++mode) {
        tables[mode - 1] = Spot()->HighlightTable(mode);
        ASSERT_NE(tables[mode - 1], nullptr) << mode;
    }
    EXPECT_EQ(Spot()->HighlightTable(0), nullptr);
    EXPECT_EQ(Spot()->HighlightTable(5), nullptr);
    EXPECT_NE(tables[0][100], tables[3][100]) << "a wash is not a dimming";
}

TEST_F(VZCHotspotHighlightTest, TheHotspotKindRaisesItsRollOverEvents) {
    ASSERT_TRUE(OpenWithHotspot(0));
    Move(60, 60);
    Move(150, 150);
    EXPECT_EQ(m_Listener.From(Spot()), std::vector<std::string>({"rollover", "rolloff"}));
}

TEST_F(VZCHotspotHighlightTest, ClicksWhileItIsHighlightedKeepOneTimer) {
    const struct {
        const char* why;
        bool byMessage;
    } cases[] = {{"clicked again", false}, {"sent a message", true}};
    ASSERT_TRUE(OpenWithHotspot(4));
    ASSERT_NE(Spot(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Down(60, 60);
        Up(60, 60);
        ASSERT_EQ(TimersOfTheSpot(), 1);
        for (int again = 0; again < 3; ++again) {
            if (c.byMessage) {
                EXPECT_TRUE(Spot()->ReceiveMessage(nullptr));
            } else {
                Down(60, 60);
                Up(60, 60);
            }
        }
        EXPECT_EQ(TimersOfTheSpot(), 1) << "the timer that runs goes on";
        EXPECT_EQ(MainPixel(60, 60), 150);
        Tick();
        EXPECT_EQ(TimersOfTheSpot(), 0);
        EXPECT_EQ(MainPixel(60, 60), 200);
    }
}

} // namespace
