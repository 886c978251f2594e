/*
 * Checks where a child page window lands in the main window's client area under three template
 * setups. One template per case is written into a title file, each at size 20 x 10. Each page is
 * then opened in turn, and its frame's top-left and size are compared with the case.
 */
#include "pages/windows/VZCChildPageWnd.h"

#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

using namespace pagewindowtesting;

using VZCChildPageWndTest = PageWindowFixture;

// Where a child page opens: at the host panel's position plus the page's
// position, at the template's position, or at the page's position alone.
TEST_F(VZCChildPageWndTest, AChildPageOpensAtItsHostPanelItsTemplatePositionOrItsPagePosition) {
    // The expected point is the frame's top-left in the main window's client area. With a host
    // panel at (100, 50), the page's (12, 7) gives (112, 57). A template position of (30, 40) is
    // used as it stands and ignores the page's. With neither, the page's own (12, 7) is used.
    const struct {
        const char* why;
        std::optional<std::pair<int16_t, int16_t>> host;
        std::optional<std::pair<int16_t, int16_t>> position;
        POINT expected;
    } cases[] = {
        {"neither flag", std::nullopt, std::nullopt, {12, 7}},
        {"template position", std::nullopt, std::pair<int16_t, int16_t>{30, 40}, {30, 40}},
        {"host panel", std::pair<int16_t, int16_t>{1, 2}, std::nullopt, {112, 57}},
    };
    // The base page holds the host panel (panel 2 at (100, 50)) beside its own.
    titlekit::TitleWriter title = HostPanelTitle(100, 50, 10, 10);
    int16_t templateId = 2;
    for (const auto& c : cases) {
        titlekit::PageRecord page;
        page.x = 12;
        page.y = 7;
        titlekit::TemplateDefinition& child = AddSizedPage(title, templateId, 5, 20, 10, 0, page); // CHILD_PAGE
        child.host = c.host;
        child.position = c.position;
        ++templateId;
    }
    ASSERT_TRUE(title.WriteFile(m_Setup->Program().HostPath("vesk2.png")));
    ASSERT_TRUE(m_Title->Open());

    // Must start at the same id as templateId and step in the same order, or a page would be
    // checked against another case's expectation.
    int32_t pageId = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(m_Title->OpenPage(pageId, 0, 1));
        VZCWindowObject* child = m_Title->FindWindowByPageId(pageId);
        ASSERT_NE(child, nullptr);
        RECT rect{};
        GetWindowRect(child->GetHwnd(), &rect);
        POINT origin{rect.left, rect.top};
        // Converts from screen coordinates so the expected points can be written relative to the
        // main window, as the host panel's are.
        ScreenToClient(GetMainWindow(), &origin);
        EXPECT_EQ(origin.x, c.expected.x);
        EXPECT_EQ(origin.y, c.expected.y);
        // The frame is exactly 20 x 10, the template's size, in every placement case.
        EXPECT_EQ(rect.right - rect.left, 20);
        EXPECT_EQ(rect.bottom - rect.top, 10);
        ++pageId;
    }
}

} // namespace
