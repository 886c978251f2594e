#include "pages/windows/VZCBasePageWnd.h"

#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace pagewindowtesting;

using VZCBasePageWndTest = PageWindowFixture;

TEST_F(VZCBasePageWndTest, TheStartPageShowsInTheMainWindowWithItsPanels) {
    ASSERT_TRUE(Open(titlekit::DemoTitle())) << (m_Boxes.empty() ? "" : m_Boxes.back());
    EXPECT_TRUE(m_Boxes.empty());
    ASSERT_EQ(m_Title->GetWindowCount(), 1);
    auto* window = dynamic_cast<VZCBasePageWnd*>(m_Title->GetFirstWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetHwnd(), GetMainWindow());
    EXPECT_EQ(m_Title->GetActiveWindow(), window);
    EXPECT_EQ(m_Title->GetFocusWindow(), window);
    ASSERT_NE(window->GetPage(), nullptr);
    EXPECT_EQ(window->GetPageId(), 1);
    EXPECT_EQ(window->GetPage()->m_Position, VZCPoint(0, 0));
    ASSERT_NE(window->FindPanel(1), nullptr);
    EXPECT_EQ(window->FindPanel(1)->OwnerWindow(), window);
    EXPECT_FALSE(m_Title->IsBusy());

    // The panel's colour fills the client area from its origin.
    const uint8_t panel = IndexOf(0, 64, 128);
    EXPECT_EQ(MainPixel(0, 0), panel);
    EXPECT_EQ(MainPixel(638, 400), panel);
    EXPECT_EQ(MainPixel(320, 458), panel);
}

} // namespace
