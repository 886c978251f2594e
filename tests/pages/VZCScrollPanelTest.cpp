// The scroll panel: a 640 x 460 view onto content 1000 pixels wide and 800
// high (a picture at its far corner), moved in steps of a pixel, a view and
// an amount, always within the content; and the window panel's release.
#include "pages/VZCScrollPanel.h"

#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/SpriteRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace objecttesting;

class VZCScrollPanelTest : public ObjectFixture {
protected:
    bool OpenScrolled() {
        const uint16_t corner = PictureFile("corner", 40, 40, imagewriters::Bytes(40 * 40, 90));
        const uint16_t start = PictureFile("start", 40, 40, imagewriters::Bytes(40 * 40, 30));
        if (!OpenWith({titlekit::BitmapObject(1, {0, 0, 0, 0}, start), titlekit::BitmapObject(2, {960, 760, 0, 0}, corner)},
                      titlekit::kScrollPanelType))
            return false;
        m_Scroll = dynamic_cast<VZCScrollPanel*>(m_Panel);
        return m_Scroll != nullptr;
    }
    VZCPoint At() const { return m_Scroll->GetOrigin(); }

    VZCScrollPanel* m_Scroll = nullptr;
};

TEST_F(VZCScrollPanelTest, StepsWithinTheContent) {
    ASSERT_TRUE(OpenScrolled());
    EXPECT_FALSE(m_Scroll->Fits());
    EXPECT_EQ(m_Scroll->GetExtent(), VZCPoint(1000, 800));
    const struct {
        const char* why;
        void (VZCScrollPanel::*step)(int32_t, int32_t);
        int32_t kind, amount;
        VZCPoint after;
    } steps[] = {
        {"back at 0 stays", &VZCScrollPanel::ScrollBack, kScrollPixel, 0, {0, 0}},
        {"a pixel forward", &VZCScrollPanel::ScrollForward, kScrollPixel, 0, {1, 0}},
        {"a view forward stops at the end", &VZCScrollPanel::ScrollForward, kScrollView, 0, {360, 0}},
        {"forward at the end stays", &VZCScrollPanel::ScrollForward, kScrollPixel, 0, {360, 0}},
        {"an amount back", &VZCScrollPanel::ScrollBack, kScrollAmount, 100, {260, 0}},
        {"a view down", &VZCScrollPanel::ScrollDown, kScrollView, 0, {260, 340}},
        {"an amount up beyond the top", &VZCScrollPanel::ScrollUp, kScrollAmount, 1000, {260, 0}},
        {"another kind does nothing", &VZCScrollPanel::ScrollDown, 7, 0, {260, 0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.why);
        (m_Scroll->*s.step)(s.kind, s.amount);
        EXPECT_EQ(At(), s.after);
    }
    m_Scroll->ScrollTo(5000, -3, 1);
    EXPECT_EQ(At(), VZCPoint(360, 0));
}

TEST_F(VZCScrollPanelTest, ScrolledContentShowsOnTheScreen) {
    ASSERT_TRUE(OpenScrolled());
    EXPECT_EQ(MainPixel(10, 10), 30);
    m_Scroll->ScrollTo(1000, 1000, 1);
    EXPECT_EQ(At(), VZCPoint(360, 340));
    EXPECT_EQ(MainPixel(630, 450), 90) << "the far corner's picture at the view's corner";
    EXPECT_NE(MainPixel(10, 10), 30);
}

TEST_F(VZCScrollPanelTest, ContentThatFitsNeverScrolls) {
    const uint16_t small = PictureFile("small", 40, 40, imagewriters::Bytes(40 * 40, 90));
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(1, {10, 10, 0, 0}, small)}, titlekit::kScrollPanelType));
    auto* scroll = dynamic_cast<VZCScrollPanel*>(m_Panel);
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->Fits());
    scroll->ScrollForward(kScrollView, 0);
    scroll->ScrollDown(kScrollAmount, 5);
    scroll->ScrollTo(20, 20, 1);
    EXPECT_EQ(scroll->GetOrigin(), VZCPoint(0, 0));
}

TEST_F(VZCScrollPanelTest, AReleaseReachesTheObjectThatHeldTheMouseWhereItWasPressed) {
    ASSERT_TRUE(OpenScrolled());
    m_Scroll->ScrollTo(900, 700, 1); // the corner picture at the view's corner
    Down(620, 440);
    EXPECT_EQ(m_Scroll->Capture(), m_Scroll->FindObject(2));
    EXPECT_TRUE(m_Scroll->OnMouseUp(VZCPoint(620, 440)));
    EXPECT_EQ(m_Scroll->Capture(), nullptr);
    EXPECT_TRUE(m_Scroll->OnMouseUp(VZCPoint(5, 5))) << "without a capture only the child windows close";
    EXPECT_TRUE(m_Scroll->DrawsScrolled());
}

} // namespace
