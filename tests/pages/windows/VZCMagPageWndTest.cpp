// The magnifier window where its parts are missing: no scrolled panel below
// it, no scrolling bitmap in its own page and no system view. It still opens
// and closes as a window, a picture named to it does nothing, its layout
// does nothing, and the user state follows it.
#include "pages/windows/VZCMagPageWnd.h"

#include "objects/VZCDisplayObject.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "tests/pages/windows/PageWindowFixture.h"
#include "tools/titlekit/OverviewRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace pagewindowtesting;

constexpr int32_t kLensPage = 3;

class VZCMagPageWndTest : public PageWindowFixture {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        titlekit::TitleWriter title = titlekit::OnePageTitle();
        titlekit::TemplateDefinition& lens =
            AddSizedPage(title, kLensPage, titlekit::kMagPageType, 120, 90, 12);
        lens.panels.front().panelType = titlekit::kScrollPanelType;
        ASSERT_TRUE(Open(title));
    }
};

TEST_F(VZCMagPageWndTest, WithoutItsPartsItStillOpensAndCloses) {
    ASSERT_EQ(m_Title->GetUserState()->GetSystemView(), nullptr);
    ASSERT_TRUE(m_Title->OpenPage(kLensPage, 0, 0));
    auto* lens = dynamic_cast<VZCMagPageWnd*>(m_Title->FindWindowByPageId(kLensPage));
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(m_Title->GetUserState()->GetMagnifier(), lens);
    EXPECT_EQ(lens->ScrolledPanel(), nullptr);
    EXPECT_NE(lens->OwnPanel(), nullptr);
    EXPECT_EQ(lens->Target(), nullptr);
    // Naming a picture does nothing, and the message still answers 1.
    EXPECT_FALSE(lens->FindTargetObject("bones", 1));
    VZCScriptMessage message;
    message.m_Text = "bones";
    EXPECT_TRUE(lens->ReceiveMessage(&message));
    lens->LayoutView(1);

    RunActions({titlekit::ClosePageAction(kLensPage)});
    EXPECT_EQ(m_Title->FindWindowByPageId(kLensPage), nullptr);
    EXPECT_EQ(m_Title->GetUserState()->GetMagnifier(), nullptr);
}

} // namespace
