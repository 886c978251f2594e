// What each kind of page window keeps of its page: the window options of the
// page's template that it takes, and the page's asset path and name.
#include "pages/VZCTemplateSet.h"
#include "pages/windows/VZCBasePageWnd.h"
#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace pagewindowtesting;

using PageWindowOptionsTest = PageWindowFixture;

void AddPage(titlekit::TitleWriter& title, int16_t id, int16_t pageType, std::array<int16_t, 6> options,
             uint16_t name = 0) {
    titlekit::PageRecord page;
    page.name = name;
    AddSizedPage(title, id, pageType, 100, 50, pageType == 1 ? 12 : 0, page).windowOptions = options;
}

TEST_F(PageWindowOptionsTest, EachWindowKindTakesItsWindowOptionsWhenAPageIsAttached) {
    // Pages (and templates) 1 and 4 are base pages, 2 a child page, 3 a pop-up page.
    titlekit::TitleWriter title;
    title.AddStartPage(1);
    AddPage(title, 1, 2, {1, 2, 3, 4, 5, 6});
    AddPage(title, 2, 5, {11, 12, 13, 14, 15, 16});
    AddPage(title, 3, 1, {21, 22, 23, 24, 25, 26});
    AddPage(title, 4, 2, {31, 32, 33, 34, 35, 36});
    ASSERT_TRUE(Open(title));
    VZCWindowObject* base = m_Title->GetFirstWindow();
    EXPECT_EQ(base->GetOption5(), 5);
    EXPECT_EQ(base->GetOption6(), 6);
    const struct {
        int32_t page;
        int16_t option5, option6;
    } cases[] = {
        {2, 15, 0}, // a child page takes option 5 alone
        {3, 25, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(m_Title->OpenPage(c.page, 0, 1));
        VZCWindowObject* window = m_Title->FindWindowByPageId(c.page);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetOption5(), c.option5);
        EXPECT_EQ(window->GetOption6(), c.option6);
    }
    // A page change gives the base window the options of the new page's template.
    RunActions({titlekit::ChangePageAction(4)});
    ASSERT_EQ(m_Title->GetFirstWindow(), base);
    ASSERT_EQ(base->GetPageId(), 4);
    EXPECT_EQ(base->GetOption5(), 35);
    EXPECT_EQ(base->GetOption6(), 36);
}

TEST_F(PageWindowOptionsTest, TheAssetPathIsThePagesFolderUnderTheDataRoot) {
    titlekit::TitleWriter title;
    title.AddStartPage(1);
    AddPage(title, 1, 2, {}, title.AddString("bones\\"));
    ASSERT_TRUE(Open(title));
    m_Title->GetTemplateSet()->SetDataRoot("D:");
    VZCWindowObject* base = m_Title->GetFirstWindow();
    EXPECT_STREQ(base->GetDataPath().Text(), "D:\\bones\\");
    EXPECT_STREQ(base->GetAssetPath().Text(), "D:\\bones\\");
    EXPECT_STREQ(base->GetPageName().Text(), "bones\\");

    VZCBasePageWnd empty;
    EXPECT_TRUE(empty.GetDataPath().IsEmpty());
    EXPECT_TRUE(empty.GetAssetPath().IsEmpty());
    EXPECT_TRUE(empty.GetPageName().IsEmpty());
}

} // namespace
