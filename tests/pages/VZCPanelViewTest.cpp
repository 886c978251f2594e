// What the panel base gives of its view: scrolling by per mille that moves
// the shown pixels and draws only the strip that comes into view, the
// pointer in content coordinates, and the windows below painting into a
// canvas what they show under the panel.
#include "pages/VZCPanel.h"

#include "graphics/VZCOffscreenCanvas.h"
#include "platform/user/Queue.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace objecttesting;

// Areas passed to the runner, cleared before the renders a test checks.
std::vector<VZCRect> g_Copied;

// Records the area, then copies it plainly from the slate to the window.
VZCBool NotingRunner(VZCPanel*, VZCCanvas* window, const VZCRect& area, VZCCanvas* slate, int32_t) {
    g_Copied.push_back(area);
    return window->Blit(slate, &area, &area, 0);
}

class VZCPanelViewTest : public ObjectFixture {
protected:
    // Resets the runner before the fixture tears down, so it does not outlive the test.
    void TearDown() override {
        SetSlateTransitionRunner(nullptr);
        ObjectFixture::TearDown();
    }
    // Three bands side by side, 400 pixels each: 1200 wide content.
    bool OpenBands() {
        const uint16_t a = PictureFile("a", 400, 460, imagewriters::Bytes(400 * 460, 20));
        const uint16_t b = PictureFile("b", 400, 460, imagewriters::Bytes(400 * 460, 120));
        const uint16_t c = PictureFile("c", 400, 460, imagewriters::Bytes(400 * 460, 220));
        // Objects 1, 2 and 3 sit at x 0, 400 and 800, each 400 by 460, in indexes 20, 120 and 220.
        return OpenWith({titlekit::BitmapObject(1, {0, 0, 0, 0}, a), titlekit::BitmapObject(2, {400, 0, 0, 0}, b),
                         titlekit::BitmapObject(3, {800, 0, 0, 0}, c)});
    }
};

TEST_F(VZCPanelViewTest, ScrollingAlongOneAxisDrawsOnlyTheStripThatComesIntoView) {
    ASSERT_TRUE(OpenBands());
    EXPECT_EQ(m_Panel->GetExtent(), VZCPoint(1200, 460));
    EXPECT_EQ(MainPixel(390, 10), 20);
    EXPECT_EQ(MainPixel(410, 10), 120);
    SetSlateTransitionRunner(&NotingRunner);
    g_Copied.clear();
    m_Panel->ScrollBy(500, 0); // (1200 - 640) x 500 / 1000 = 280
    EXPECT_EQ(m_Panel->GetOrigin(), VZCPoint(280, 0));
    // The view shows content from 280 to 920. Only the strip that newly comes into view, content x
    // 640 to 920, goes through the runner, while the pixels already shown shift left by 280.
    ASSERT_EQ(g_Copied.size(), 1u);
    EXPECT_EQ(g_Copied[0], VZCRect(640, 0, 920, 460)) << "the strip of 280 pixels at the right";
    EXPECT_EQ(MainPixel(110, 10), 20) << "the pixels moved with the content";
    EXPECT_EQ(MainPixel(130, 10), 120);
    EXPECT_EQ(MainPixel(530, 10), 220) << "drawn in the strip";

    g_Copied.clear();
    m_Panel->ScrollBy(0, 0);
    EXPECT_EQ(m_Panel->GetOrigin(), VZCPoint(0, 0));
    EXPECT_EQ(MainPixel(390, 10), 20);
    EXPECT_EQ(MainPixel(410, 10), 120);
    // The content is 460 high and fits the panel, so the vertical range is 0 and only x moves, to
    // its full 560.
    m_Panel->ScrollBy(1000, 1000);
    EXPECT_EQ(m_Panel->GetOrigin(), VZCPoint(560, 0)) << "the content is no taller than the panel";
    EXPECT_EQ(MainPixel(630, 10), 220);
}

TEST_F(VZCPanelViewTest, ThePointerInContentCoordinates) {
    ASSERT_TRUE(OpenBands());
    // Scrolled fully right, origin (560, 0), the cursor at client (30, 40) reads back shifted by
    // that origin.
    m_Panel->ScrollBy(1000, 0);
    POINT screen{30, 40};
    ClientToScreen(GetMainWindow(), &screen);
    platform::queue::SetCursorPosition(screen);
    EXPECT_EQ(m_Panel->CursorPos(), VZCPoint(30 + 560, 40));
}

TEST_F(VZCPanelViewTest, TheWindowsBelowPaintWhatLiesUnderThePanel) {
    const uint16_t a = PictureFile("a", 400, 460, imagewriters::Bytes(400 * 460, 20));
    const uint16_t b = PictureFile("b", 240, 460, imagewriters::Bytes(240 * 460, 120));
    pagewindowtesting::AddSizedPage(m_Writer, 2, 1, 200, 100, 20); // a centred pop-up page
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(1, {0, 0, 0, 0}, a), titlekit::BitmapObject(2, {400, 0, 0, 0}, b)}));
    RunActions({titlekit::OpenPageAction(2)});
    VZCWindowObject* popup = m_Title->FindWindowByPageId(2);
    ASSERT_NE(popup, nullptr);
    VZCPanel* panel = popup->FindPanel(1);
    ASSERT_NE(panel, nullptr);
    const VZCRect area(0, 0, 200, 100);
    VZCOffscreenCanvas canvas(200, 100);
    ASSERT_TRUE(canvas.IsValid());
    // The pop-up's panel asks the windows below it to paint the area under the panel into the
    // canvas.
    ASSERT_TRUE(panel->CompositeWindowsBelow(&canvas, area));
    // Each pixel of the canvas is the base page's pixel under the pop-up's panel.
    POINT origin{0, 0};
    ClientToScreen(popup->GetHwnd(), &origin);
    origin.y += popup->GetCaptionHeight();
    ScreenToClient(GetMainWindow(), &origin);
    const gfxtest::ImageView view(canvas.GetImage());
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {199, 99}, {100, 50}}) {
        SCOPED_TRACE(x);
        const int baseX = origin.x + x;
        EXPECT_EQ(view.At(x, y), baseX < 400 ? 20 : 120);
    }
}

} // namespace
