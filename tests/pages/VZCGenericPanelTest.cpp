/*
 * Tests how a generic panel handles a mouse press and release. SetUp opens the title and takes
 * panel 1 of the first window, which must be a VZCGenericPanel. It then subscribes a callback to
 * on_click that appends to g_Clicks, so each test can count the clicks raised. TearDown
 * unsubscribes that record before the fixture closes the title.
 */
#include "pages/VZCGenericPanel.h"

#include "pages/KeywordRegistry.h"
#include "script/VZCSubscription.h"
#include "tests/pages/NavigationFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace navigationtesting;

// Written by the on_click callback, one entry per click, and emptied in SetUp before the
// subscription so that each test counts from zero.
std::vector<int32_t> g_Clicks;

class VZCGenericPanelTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        OpenTitle();
        m_Panel = dynamic_cast<VZCGenericPanel*>(m_Title->GetFirstWindow()->FindPanel(1));
        ASSERT_NE(m_Panel, nullptr);
        g_Clicks.clear();
        // The lambda captures nothing, so the only place it can note a click is the global.
        m_Record = SubscribeCallbackToEvent1([](VZCSubscription*, intptr_t) { g_Clicks.push_back(1); },
                                             EventIds::on_click, 0, nullptr);
        ASSERT_NE(m_Record, nullptr);
    }
    void TearDown() override {
        UnsubscribeRecord(m_Record);
        NavigationFixture::TearDown();
    }
    // A window point of the panel's content.
    VZCPoint At(int x, int y) const {
        // Content offsets become window points by adding the panel rect's top-left corner, then
        // narrowing to int16. For example, with m_Left 100, At(20, 20) gives x 120.
        return VZCPoint(static_cast<int16_t>(m_Panel->GetRect().m_Left + x),
                        static_cast<int16_t>(m_Panel->GetRect().m_Top + y));
    }

    VZCGenericPanel* m_Panel = nullptr;
    VZCSubscription* m_Record = nullptr;
};

TEST_F(VZCGenericPanelTest, AClickOnAnEmptyPartClosesThePopupsAndRaisesOnClick) {
    OpenPopup(2);
    m_Panel->OnMouseDown(At(300, 300));
    EXPECT_FALSE(m_Panel->OnMouseUp(At(300, 300)));
    EXPECT_EQ(g_Clicks.size(), 1u);
    EXPECT_FALSE(IsOpen(2));
}

TEST_F(VZCGenericPanelTest, AReleaseOutsideThePressedObjectGivesItNoRelease) {
    auto* object = new TestButton(30, VZCRect(10, 10, 50, 50));
    ASSERT_TRUE(m_Panel->AddObject(object));
    m_Panel->OnMouseDown(At(20, 20));
    // Released outside the pressed object: the release is still consumed (true), but the object
    // gets no release and no on_click is raised.
    EXPECT_TRUE(m_Panel->OnMouseUp(At(200, 200)));
    EXPECT_EQ(object->m_Releases, 0);
    EXPECT_TRUE(g_Clicks.empty());

    m_Panel->OnMouseDown(At(20, 20));
    // The point (50, 50) still counts as a release on the object, so it gets exactly one.
    EXPECT_TRUE(m_Panel->OnMouseUp(At(50, 50)));
    EXPECT_EQ(object->m_Releases, 1);
}

TEST_F(VZCGenericPanelTest, WhileAPopupClosesOnAClickThePressOnlyClosesIt) {
    auto* object = new TestButton(30, VZCRect(10, 10, 50, 50));
    ASSERT_TRUE(m_Panel->AddObject(object));
    OpenPopup(2);
    // The press only closes the pop-up, so it takes no capture, and the following release finds
    // nothing to deliver to the object.
    EXPECT_FALSE(m_Panel->OnMouseDown(At(20, 20))) << "the press is dropped";
    EXPECT_EQ(m_Panel->Capture(), nullptr);
    EXPECT_FALSE(m_Panel->OnMouseUp(At(20, 20)));
    EXPECT_EQ(object->m_Releases, 0);
    EXPECT_FALSE(IsOpen(2));
    EXPECT_EQ(g_Clicks.size(), 1u) << "the panel's on_click";
}

} // namespace
