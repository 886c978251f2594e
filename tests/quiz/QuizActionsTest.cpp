// The quiz's actions (PlayQuizNarration, RESETQUIZ, ReturnToQuiz) and
// SendScopeMessage, through which the quiz page's buttons reach the controller.
#include "quiz/VZCPlayQuizNarration.h"
#include "quiz/VZCResetQuiz.h"
#include "quiz/VZCReturnToQuiz.h"
#include "quiz/VZCScoreBoard.h"
#include "tests/quiz/QuizFixture.h"

#include <gtest/gtest.h>

namespace {

using quiztesting::QuizFixture;

class QuizActionsTest : public QuizFixture {};

TEST_F(QuizActionsTest, NarrationPlaysOnlyWhileItIsOn) {
    const uint16_t wrong = m_Writer.AddString("@WAV_QWRONG");
    m_Narration = 0;
    ASSERT_TRUE(OpenQuiz());
    VZCUserState* user = m_Title->GetUserState();
    ASSERT_NE(user, nullptr);
    for (int16_t on : {0, 1}) {
        SCOPED_TRACE(on);
        if (on == 1)
            user->GetToggles().GetList().FlipByNumber(VZCPlayQuizNarration::kNarrationOption, nullptr);
        ASSERT_EQ(user->GetToggles().GetValueByNumber(VZCPlayQuizNarration::kNarrationOption), on);
        VZCPlayQuizNarration narration;
        ASSERT_TRUE(narration.Setup("@WAV_QRIGHT", -1, -1, 1, 1, 1, nullptr));
        EXPECT_EQ(narration.Perform(), 1);
        EXPECT_EQ(narration.IsRunning(), on);
        EXPECT_EQ(Playing("@WAV_QRIGHT"), on == 1);
        narration.Finish();
        Settle();
    }
    // As page data holds it: its queued copy plays.
    RunActions({titlekit::PlayQuizNarrationAction(wrong)});
    EXPECT_TRUE(Playing("@WAV_QWRONG"));
    Settle();
}

TEST_F(QuizActionsTest, ResetQuizEndsTheQuizAndClosesTheOpenQuestion) {
    ASSERT_TRUE(OpenQuiz());
    Command(3);
    const int32_t question = Question();
    ASSERT_NE(question, 0);
    Quiz()->m_Score = 3;
    RunActions({titlekit::ResetQuizAction()});
    Settle();
    EXPECT_FALSE(Quiz()->IsStarted());
    EXPECT_EQ(Quiz()->m_Score, 0);
    EXPECT_EQ(m_Title->FindWindowByPageId(question), nullptr);
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    ASSERT_NE(Quiz()->CurrentQuestion(), nullptr) << "still readable after the reset";
    EXPECT_EQ(Quiz()->CurrentQuestion()->m_PageId, question);

    // Its page no longer open: nothing to close, and the quiz is reset all the same.
    Command(3);
    const int32_t next = Question();
    ASSERT_NE(next, 0);
    RunActions({titlekit::ClosePageAction(next)});
    Quiz()->m_Score = 2;
    VZCResetQuiz reset;
    EXPECT_EQ(reset.Perform(), 1);
    EXPECT_FALSE(Quiz()->IsStarted());
    EXPECT_EQ(Quiz()->m_Score, 0);
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
}

TEST_F(QuizActionsTest, ReturnToQuizChangesToTheQuizPageThenOpensTheQuestion) {
    ASSERT_TRUE(OpenQuiz());
    VZCReturnToQuiz back;
    back.m_PageId = 1;
    // No question yet: only the change to the quiz page.
    const int32_t before = m_Title->CountPendingActions();
    EXPECT_EQ(back.Perform(), 1);
    EXPECT_EQ(m_Title->CountPendingActions(), before + 1);
    Settle();

    Command(3);
    const int32_t question = Question();
    ASSERT_NE(question, 0);
    RunActions({titlekit::ClosePageAction(question)});
    ASSERT_EQ(Question(), 0);
    const int32_t queued = m_Title->CountPendingActions();
    EXPECT_EQ(back.Perform(), 1);
    EXPECT_EQ(m_Title->CountPendingActions(), queued + 2) << "the change, then the question";
    Settle();
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 1);
    EXPECT_EQ(Question(), question);
}

TEST_F(QuizActionsTest, SendScopeMessageReachesTheObjectByItsId) {
    ASSERT_TRUE(OpenQuiz());
    // Any mode but 6 hands over the second value alone: the board's score.
    RunActions({titlekit::SendScopeMessageAction(kBoard, 0, 8, 3)});
    EXPECT_EQ(Find<VZCScoreBoard>(kBoard)->GetScore(), 3);
    EXPECT_EQ(MainPixel(305, 5), kScore + 3);
    // Mode 6 hands over the message: the controller's start.
    RunActions({titlekit::SendScopeMessageAction(kController, 3)});
    Settle();
    EXPECT_TRUE(Quiz()->IsStarted());
    // No object of the id on an open page.
    VZCSendScopeMessageAction lost;
    lost.m_Arguments[0] = 99;
    EXPECT_EQ(lost.Perform(), 1);
    EXPECT_NE(Log().find("[1068]: Temporary Error SendScopeMessage has some problems"), std::string::npos) << Log();
}

} // namespace
