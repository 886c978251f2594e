// The scroll panel: a 640 x 460 view onto content 1000 pixels wide and 800
// high (a picture at its far corner), moved in steps of a pixel, a view and
// an amount, always within the content; the scroll bar beside it that
// moves it and follows it; and the window panel's release.
#include "pages/VZCScrollPanel.h"

#include "objects/VZCScrollbar.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/SpriteRecords.h"
#include "tools/titlekit/TextRecords.h"

#include <string>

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

    // The page: a scroll panel 600 x 460 onto content 600 x 800 (a picture
    // of grey 30 at its top, one of grey 90 at its bottom) and, at its
    // right, a panel 40 wide with a scroll bar (arrows 20 x 20, thumb
    // 20 x 40) from y 10 to 450, its line step 10. The bar's panel comes
    // first or last.
    bool OpenWithBar(bool barFirst = false, int16_t contentHeight = 800) {
        const uint16_t top = PictureFile("top", 40, 40, imagewriters::Bytes(40 * 40, 30));
        const uint16_t bottom = PictureFile("bottom", 40, 40, imagewriters::Bytes(40 * 40, 90));
        titlekit::ScrollbarFields fields;
        const int heights[] = {20, 20, 40, 8, 20, 20, 40, 8};
        for (int i = 0; i < 8; ++i)
            fields.pictures[static_cast<size_t>(i)] =
                PictureFile("bar" + std::to_string(i), 20, heights[i],
                            imagewriters::Bytes(static_cast<size_t>(20 * heights[i]), static_cast<uint8_t>(10 + 10 * i)));
        fields.lineStep = 10;
        fields.acceleration = 10;
        titlekit::RangeRecord range;
        range.id = 9;
        range.rect = {10, 10, 30, 450};
        range.maximum = 5; // the scroll panel sets the range it needs

        titlekit::TemplateSetHeader& header = m_Writer.Header();
        header.pageWidth = 640;
        header.pageHeight = 480;
        header.drawMode = kClear;
        titlekit::TemplateDefinition& page = m_Writer.AddTemplate();
        page.templateId = 1;
        titlekit::PanelDefinition scroll;
        scroll.panelType = titlekit::kScrollPanelType;
        scroll.panelId = 1;
        scroll.color = {0, 64, 128};
        scroll.width = 600;
        scroll.height = 460;
        titlekit::PanelDefinition side;
        side.panelId = 2;
        side.x = 600;
        side.width = 40;
        side.height = 460;
        titlekit::PanelStream content;
        content.panelId = 1;
        content.objects = {titlekit::BitmapObject(1, {0, 0, 0, 0}, top),
                           titlekit::BitmapObject(2, {0, static_cast<int16_t>(contentHeight - 40), 0, 0}, bottom)};
        titlekit::PanelStream bar;
        bar.panelId = 2;
        bar.objects = {titlekit::ScrollbarObject(range, fields)};
        titlekit::PageRecord start;
        start.templateId = 1;
        const titlekit::PagePanel panels[] = {{scroll.panelType, titlekit::PanelStreamBytes(content)},
                                                          {side.panelType, titlekit::PanelStreamBytes(bar)}};
        if (barFirst) {
            page.panels = {side, scroll};
            start.panels = {panels[1], panels[0]};
        } else {
            page.panels = {scroll, side};
            start.panels = {panels[0], panels[1]};
        }
        m_Writer.AddStartPage(1);
        m_Writer.SetRecord(1, titlekit::PageRecordBytes(start));
        if (!Open(m_Writer))
            return false;
        m_Window = m_Title->GetFirstWindow();
        m_Panel = m_Window != nullptr ? m_Window->FindPanel(1) : nullptr;
        m_Scroll = dynamic_cast<VZCScrollPanel*>(m_Panel);
        VZCPanel* sidePanel = m_Window != nullptr ? m_Window->FindPanel(2) : nullptr;
        m_Bar = sidePanel != nullptr ? dynamic_cast<VZCScrollbar*>(sidePanel->FindObject(9)) : nullptr;
        return m_Scroll != nullptr && m_Bar != nullptr;
    }
    // A click at the point of the bar's panel.
    void ClickBar(int x, int y) {
        Down(600 + x, y);
        Up(600 + x, y);
    }

    // The bar moved by its arrow, its page area and its thumb moves the view,
    // and the view's own steps move the bar.
    void ScrolledByTheBar(bool barFirst) {
        ASSERT_TRUE(OpenWithBar(barFirst));
        ASSERT_EQ(m_Scroll->ScrollBar(), m_Bar) << "the page's free bar is bound when the page is ready";
        int32_t low = -1, high = -1;
        m_Bar->GetRange(low, high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 340) << "the tops of the view the content allows";
        EXPECT_EQ(m_Bar->GetPageStep(), 340) << "a view, lowered to the range";
        EXPECT_TRUE(m_Bar->IsEnabled());
        EXPECT_EQ(m_Bar->GetValue(), 0);
        EXPECT_EQ(MainPixel(10, 39), 30);

        // The down arrow (y 430 to 450): a line of 10 pixels.
        ClickBar(20, 440);
        EXPECT_EQ(At(), VZCPoint(0, 10));
        EXPECT_EQ(MainPixel(10, 29), 30);
        EXPECT_NE(MainPixel(10, 30), 30) << "the top picture moved up by the line";
        // The page-down area: a view, held to the content's end.
        ClickBar(20, 300);
        EXPECT_EQ(At(), VZCPoint(0, 340));
        EXPECT_EQ(m_Bar->GetValue(), 340);
        EXPECT_EQ(MainPixel(10, 440), 90) << "the bottom picture at the view's foot";
        EXPECT_NE(MainPixel(10, 10), 30);
        // The thumb dragged to the top: the view follows while it moves.
        const int thumb = m_Bar->PartRect(VZCScrollbar::kThumb).m_Top + 20;
        Down(620, thumb);
        Move(620, thumb - 170);
        EXPECT_EQ(At().m_Y, m_Bar->GetValue()) << "the view follows a drag";
        EXPECT_GT(At().m_Y, 0);
        Move(620, 0);
        Up(620, 0);
        EXPECT_EQ(At(), VZCPoint(0, 0));
        EXPECT_EQ(MainPixel(10, 39), 30);

        // The panel's own steps move the bar.
        m_Scroll->ScrollDown(kScrollAmount, 100);
        EXPECT_EQ(m_Bar->GetValue(), 100);
        m_Scroll->ScrollTo(0, 5000, 1);
        EXPECT_EQ(m_Bar->GetValue(), 340);
    }

    VZCScrollPanel* m_Scroll = nullptr;
    VZCScrollbar* m_Bar = nullptr;
};

// The steps are called through plain functions: the sanitizer build's
// vptr check mistakes a call through a member pointer for a member access.
void StepBack(VZCScrollPanel& panel, int32_t kind, int32_t amount) { panel.ScrollBack(kind, amount); }
void StepForward(VZCScrollPanel& panel, int32_t kind, int32_t amount) { panel.ScrollForward(kind, amount); }
void StepUp(VZCScrollPanel& panel, int32_t kind, int32_t amount) { panel.ScrollUp(kind, amount); }
void StepDown(VZCScrollPanel& panel, int32_t kind, int32_t amount) { panel.ScrollDown(kind, amount); }

TEST_F(VZCScrollPanelTest, StepsWithinTheContent) {
    ASSERT_TRUE(OpenScrolled());
    EXPECT_FALSE(m_Scroll->Fits());
    EXPECT_EQ(m_Scroll->GetExtent(), VZCPoint(1000, 800));
    const struct {
        const char* why;
        void (*step)(VZCScrollPanel&, int32_t, int32_t);
        int32_t kind, amount;
        VZCPoint after;
    } steps[] = {
        {"back at 0 stays", StepBack, kScrollPixel, 0, {0, 0}},
        {"a pixel forward", StepForward, kScrollPixel, 0, {1, 0}},
        {"a view forward stops at the end", StepForward, kScrollView, 0, {360, 0}},
        {"forward at the end stays", StepForward, kScrollPixel, 0, {360, 0}},
        {"an amount back", StepBack, kScrollAmount, 100, {260, 0}},
        {"a view down", StepDown, kScrollView, 0, {260, 340}},
        {"an amount up beyond the top", StepUp, kScrollAmount, 1000, {260, 0}},
        {"another kind does nothing", StepDown, 7, 0, {260, 0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.why);
        s.step(*m_Scroll, s.kind, s.amount);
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

TEST_F(VZCScrollPanelTest, AScrollPanelScrolledByTheBarShowsTheRightContent) { ScrolledByTheBar(false); }
TEST_F(VZCScrollPanelTest, ABarWhosePanelComesFirstScrollsTheScrollPanelAlike) { ScrolledByTheBar(true); }

TEST_F(VZCScrollPanelTest, ABarBesideContentThatFitsIsDisabled) {
    ASSERT_TRUE(OpenWithBar(false, 300));
    EXPECT_TRUE(m_Scroll->Fits());
    EXPECT_EQ(m_Scroll->ScrollBar(), m_Bar);
    EXPECT_FALSE(m_Bar->IsEnabled());
    ClickBar(20, 440);
    EXPECT_EQ(At(), VZCPoint(0, 0));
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
