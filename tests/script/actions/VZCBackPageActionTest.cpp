/*
 * Tests BACKPAGE on a title opened by the navigation fixture with its history emptied. Stepping
 * back closes the pop-up added by the last pushed set and disables the back button. With a single
 * set, nothing closes. With a navigation id that has no panel, Perform fails.
 */
#include "script/actions/VZCBackPageAction.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "script/VZCActionList.h"
#include "tests/pages/NavigationFixture.h"
#include "tools/titlekit/ByteWriter.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace navigationtesting;

class VZCBackPageActionTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        OpenTitle();
        // Emptying the history makes the counts below start from zero.
        History().DeleteAll();
    }
    // Reads the action as page data holds it, invokes it and runs the queue.
    void RunBackPage() { RunActions({titlekit::BackPageAction()}); }
};

TEST_F(VZCBackPageActionTest, StepsBackToTheSetBeforeAndLeavesTheBackButtonDisabled) {
    ASSERT_TRUE(History().PushOpenPages());
    // The pop-up's opening pushes the set it makes.
    OpenPopup(2);
    ASSERT_EQ(History().Count(), 2);
    // Enabling the back button first shows that it is the step back that disables it again.
    m_Back->ClearState(kStateDisabled);

    RunBackPage();
    EXPECT_FALSE(IsOpen(2));
    ASSERT_EQ(History().Count(), 1);
    EXPECT_EQ(History().Last()->m_Count, 0);
    EXPECT_TRUE(m_Back->TestState(kStateDisabled));

    // Nothing further back: the pages stay.
    OpenPopup(3);
    // With the history cut to the current set alone, there is no earlier set to go back to.
    History().DeleteAll();
    ASSERT_TRUE(History().PushOpenPages());
    VZCBackPageAction back;
    back.SetTypeId(ActionIds::BACKPAGE);
    EXPECT_TRUE(back.Perform());
    EXPECT_TRUE(IsOpen(3));
    EXPECT_TRUE(m_Back->TestState(kStateDisabled));
    EXPECT_FALSE(m_Title->IsBusy());
}

TEST_F(VZCBackPageActionTest, WithoutANavigationPanelInTheBaseWindowItFails) {
    m_Title->GetUserState()->m_NavigationIds[1] = 77;
    VZCBackPageAction back;
    back.SetTypeId(ActionIds::BACKPAGE);
    EXPECT_FALSE(back.Perform());
}

} // namespace
