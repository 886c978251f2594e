// Going to a page at once, as its type asks: a base page replaces the page
// shown, any other page opens in a window of its own.
#include "shell/VZCTitle.h"

#include "pages/KeywordRegistry.h"
#include "script/VZCSubscription.h"
#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace pagewindowtesting;

using VZCTitlePageInPlaceTest = PageWindowFixture;

// Counts the starts and ends of one action type.
class Listener : public VZCEntity {
public:
    void OnNotify(VZCSubscription*, intptr_t) override { ++m_Starts; }
    void OnNotifyLate(VZCSubscription*, intptr_t) override { ++m_Ends; }
    int m_Starts = 0, m_Ends = 0;
};

TEST_F(VZCTitlePageInPlaceTest, ABasePageIsChangedToAndAnyOtherOpenedAtOnce) {
    // Page 1 and page 2 are base pages of template 1; page 3 a pop-up page.
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    titlekit::PageRecord second;
    second.templateId = 1;
    title.SetRecord(2, titlekit::PageRecordBytes(second));
    AddSizedPage(title, 3, 1, 100, 50, 12); // POPUP_PAGE
    ASSERT_TRUE(Open(title));
    Pump();

    Listener opens, changes;
    ASSERT_NE(SubscribeToActionStart(&opens, ActionIds::OPENPAGE, 0, nullptr), nullptr);
    ASSERT_NE(SubscribeToActionEnd(&opens, ActionIds::OPENPAGE, 0, nullptr), nullptr);
    ASSERT_NE(SubscribeToActionStart(&changes, ActionIds::CHANGEPAGE, 0, nullptr), nullptr);
    ASSERT_NE(SubscribeToActionEnd(&changes, ActionIds::CHANGEPAGE, 0, nullptr), nullptr);

    // The pop-up page opens with no queue run.
    EXPECT_TRUE(m_Title->OpenPageInPlace(3, 0));
    EXPECT_NE(m_Title->FindWindowByPageId(3), nullptr);
    EXPECT_EQ(m_Title->CountPendingActions(), 0);
    EXPECT_EQ(opens.m_Starts, 1);
    EXPECT_EQ(opens.m_Ends, 1);
    Pump();

    // The base page takes the main window's place; its page change is over.
    EXPECT_TRUE(m_Title->OpenPageInPlace(2, 0));
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 2);
    EXPECT_FALSE(m_Title->IsPageChanging());
    EXPECT_EQ(changes.m_Starts, 1);
    EXPECT_EQ(changes.m_Ends, 1);
    Pump();
    EXPECT_FALSE(m_Title->IsBusy());

    // A page without a record does nothing but end the busy state.
    const int32_t windows = m_Title->GetWindowCount();
    m_Title->BeginBusy();
    EXPECT_FALSE(m_Title->OpenPageInPlace(99, 0));
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_EQ(m_Title->GetWindowCount(), windows);
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 2);
    EXPECT_EQ(opens.m_Starts + changes.m_Starts, 2);

    // An action type that is switched off goes nowhere and counts as done.
    DisableActionType(ActionIds::CHANGEPAGE);
    EXPECT_TRUE(m_Title->OpenPageInPlace(1, 0));
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 2);
    EnableActionType(ActionIds::CHANGEPAGE);
    RemoveSubscriber(&opens);
    RemoveSubscriber(&changes);
}

} // namespace
