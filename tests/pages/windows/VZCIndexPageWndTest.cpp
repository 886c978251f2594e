/*
 * Checks how an index page window interacts with the navigation panel's second button. While the
 * page is open the button is disabled, and closing the page re-enables it. When the navigation ids
 * are changed beforehand, the button is left alone.
 */
#include "pages/windows/VZCIndexPageWnd.h"

#include "tests/pages/NavigationFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace navigationtesting;

class VZCIndexPageWndTest : public NavigationFixture {};

TEST_F(VZCIndexPageWndTest, WhileAnIndexPageIsOpenTheSecondButtonIsDisabled) {
    OpenTitle();
    ASSERT_TRUE(m_Title->OpenPage(20, 0, 1));
    ASSERT_NE(dynamic_cast<VZCIndexPageWnd*>(m_Title->FindWindowByPageId(20)), nullptr);
    // The button is disabled as soon as the page has opened.
    EXPECT_TRUE(m_Second->TestState(kStateDisabled));
    ClosePopup(20);
    Pump();
    EXPECT_FALSE(IsOpen(20));
    EXPECT_FALSE(m_Second->TestState(kStateDisabled));
}

TEST_F(VZCIndexPageWndTest, WithoutANavigationPanelItOpensAndClosesLikeAnyCaptionWindow) {
    OpenTitle();
    // Overwriting the second navigation id before opening makes the button stay enabled, unlike
    // the test above.
    m_Title->GetUserState()->m_NavigationIds[1] = 77;
    ASSERT_TRUE(m_Title->OpenPage(20, 0, 1));
    EXPECT_TRUE(IsOpen(20));
    EXPECT_FALSE(m_Second->TestState(kStateDisabled));
    ClosePopup(20);
    Pump();
    EXPECT_FALSE(IsOpen(20));
    EXPECT_TRUE(m_Boxes.empty());
}

} // namespace
