/*
 * Checks that the start page of the one-page title opens in the main window as a base page window
 * with its panel, that the panel's colour covers the whole client area on opening and on repaint,
 * and that PaintNow carries out a waiting refresh before it paints. Each test opens a title
 * through PageWindowFixture::Open. It then reads the main window's pixels through MainPixel and
 * watches the message queue. m_Boxes holds the message boxes the fixture caught.
 */
#include "pages/windows/VZCBasePageWnd.h"

#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace pagewindowtesting;

using VZCBasePageWndTest = PageWindowFixture;

TEST_F(VZCBasePageWndTest, TheStartPageShowsInTheMainWindowWithItsPanels) {
    // When opening fails, the last message box caught is streamed into the failure, so its text
    // shows why.
    ASSERT_TRUE(Open(titlekit::OnePageTitle())) << (m_Boxes.empty() ? "" : m_Boxes.back());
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
    // The client area is 640 x 460, so these points lie near its right and bottom edges rather
    // than at its centre.
    EXPECT_EQ(MainPixel(638, 400), panel);
    EXPECT_EQ(MainPixel(320, 458), panel);
}

TEST_F(VZCBasePageWndTest, ThePanelCoversTheWholeClientAreaToItsLastColumnAndRow) {
    ASSERT_TRUE(Open(titlekit::OnePageTitle()));
    const uint8_t panel = IndexOf(0, 64, 128);
    // These are the four corners of a 640 x 460 client area, plus the midpoints of its last column
    // and last row.
    const struct {
        int x, y;
    } corners[] = {{0, 0}, {639, 0}, {0, 459}, {639, 459}, {639, 230}, {320, 459}};
    // As the page opened, and as the panel draws itself again.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : corners) {
            // The pass and the point are packed into one trace number, e.g. pass 1 at (639, 459)
            // gives 1639459.
            SCOPED_TRACE(pass * 1000000 + c.x * 1000 + c.y);
            EXPECT_EQ(MainPixel(c.x, c.y), panel);
        }
        // The whole client area is invalidated without erasing, so the second pass sees what the
        // panel paints again, not what was left from opening.
        InvalidateRect(GetMainWindow(), nullptr, FALSE);
        UpdateWindow(GetMainWindow());
    }
}

TEST_F(VZCBasePageWndTest, PaintNowCarriesOutTheWaitingRefreshFirst) {
    ASSERT_TRUE(Open(titlekit::OnePageTitle()));
    // The queue is drained first so any refresh posted while opening has run, and the repaint flag
    // starts clear.
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    VZCWindowObject* window = m_Title->GetFirstWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsRepaintPending());

    // A refresh waits: the page's painting comes after it, which ends the busy state.
    m_Title->BeginBusy();
    // A busy title, a set flag and a posted refresh make the state the first paint must finish.
    window->SetRepaintPending(1);
    m_Title->PostRefresh(reinterpret_cast<intptr_t>(window));
    InvalidateRect(GetMainWindow(), nullptr, FALSE);
    EXPECT_TRUE(window->PaintNow());
    EXPECT_FALSE(window->IsRepaintPending());
    EXPECT_FALSE(m_Title->IsBusy());
    // PM_NOREMOVE only looks, so false here means the posted WM_USER + 1 refresh was taken out of
    // the queue and will not run a second time.
    EXPECT_FALSE(PeekMessageA(&msg, GetMainWindow(), WM_USER + 1, WM_USER + 1, PM_NOREMOVE));
    // No update region is left, so PaintNow validated what had been invalidated.
    EXPECT_FALSE(GetUpdateRect(GetMainWindow(), nullptr, FALSE));

    // Without a waiting refresh the flag alone does not hold the painting up.
    window->SetRepaintPending(1);
    // The flag is set again but nothing is posted this time, so PaintNow must paint and clear the
    // flag without waiting for a refresh.
    InvalidateRect(GetMainWindow(), nullptr, FALSE);
    EXPECT_TRUE(window->PaintNow());
    EXPECT_FALSE(window->IsRepaintPending());
    EXPECT_FALSE(GetUpdateRect(GetMainWindow(), nullptr, FALSE));
}

} // namespace
