/*
 * Tests of the quiz controller, run on the fixture's quiz title. Each test opens the quiz and
 * sends controller commands through Command: 3 starts the quiz and 4 resets it. It clicks answers
 * with Answer, then checks the quiz record, the score board's picture, screen pixels and which
 * sounds play. Settle after each step lets the action queue run the queued commands. Two small
 * classes take the place of the question video, so a test decides when the video ends.
 */
#include "quiz/VZCQuizController.h"

#include "quiz/VZCQuizButton.h"
#include "quiz/VZCQuizFinalScore.h"
#include "quiz/VZCScoreBoard.h"
#include "objects/VZCMoreInfo.h"
#include "tests/quiz/QuizFixture.h"
#include "tools/titlekit/QuizRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quiztesting::QuizFixture;
using quiztesting::ScoreName;

class VZCQuizControllerTest : public QuizFixture {
protected:
    VZCScoreBoard* Board() { return Find<VZCScoreBoard>(kBoard); }
    std::string BoardPicture() { return Board()->m_ImageName.Text(); }
    // dynamic_cast gives null when the active page has no object of that id or it is not a quiz
    // button.
    VZCQuizButton* Button(int k) { return dynamic_cast<VZCQuizButton*>(OnActivePage(kFirstAnswer + k)); }
};

TEST_F(VZCQuizControllerTest, StartOpensTheFirstQuestionAtTheFirstPosition) {
    ASSERT_TRUE(OpenQuiz());
    EXPECT_EQ(Question(), 0);
    EXPECT_EQ(BoardPicture(), "s0");
    Command(3);
    EXPECT_TRUE(Quiz()->IsStarted());
    EXPECT_NE(Question(), 0);
    EXPECT_EQ(Quiz()->m_Position, 0) << "the start's question is answered at the first position";
    // Two windows: the main window and the question's pop-up.
    EXPECT_EQ(m_Title->GetWindowCount(), 2);
}

TEST_F(VZCQuizControllerTest, AnsweringMarksScoresAndPlaysItsSound) {
    ASSERT_TRUE(OpenQuiz());
    // The score starts at 2 for a question and loses one per wrong try: 0 wrongs give 2, 1 gives
    // 1, 2 give 0. Any wrong try leaves the mark at wrong even after the right answer.
    const struct {
        const char* why;
        int wrongs;
        int16_t score;
        int32_t mark;
    } cases[] = {
        {"right at the first try", 0, 2, VZCQuizRecord::kMarkRight},
        {"right after one wrong", 1, 1, VZCQuizRecord::kMarkWrong},
        {"right after two wrongs", 2, 0, VZCQuizRecord::kMarkWrong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Reset, then start, so each case begins at score 0 and position 0 rather than carrying on
        // from the last case.
        Command(4);
        Command(3);
        const int32_t question = Question();
        ASSERT_NE(question, 0);
        const int right = RightIndex(question);
        for (int w = 0; w < c.wrongs; ++w) {
            // Steps past the right index and never hits it. With right 1, the first wrong is 2 and
            // the second is 0.
            const int k = (right + 1 + w) % 3;
            Answer(k);
            EXPECT_TRUE(m_HeardWrong);
            EXPECT_FALSE(m_HeardRight);
            EXPECT_EQ(Question(), question) << "a wrong answer leaves the question open";
            EXPECT_EQ(Quiz()->Mark(0), VZCQuizRecord::kMarkWrong);
            EXPECT_EQ(Quiz()->AnswerFlag(k), 1);
            ASSERT_NE(Button(k), nullptr);
            EXPECT_TRUE(Button(k)->IsPressed());
            // The middle of the button's rectangle (rows 10 to 20), which shows the wrong
            // picture's palette index once pressed.
            EXPECT_EQ(PopupPixel((AnswerRect(k)[0] + AnswerRect(k)[2]) / 2, 15), kWrong);
            auto* more = dynamic_cast<VZCMoreInfo*>(OnActivePage(kMoreInfo));
            ASSERT_NE(more, nullptr);
            // After a wrong answer the MoreInfo object shows its second picture and is enabled.
            EXPECT_STREQ(more->m_ImageName.Text(), "m1");
            EXPECT_FALSE(more->IsDisabled());
        }
        Answer(right);
        EXPECT_TRUE(m_HeardRight);
        EXPECT_FALSE(m_HeardWrong);
        EXPECT_EQ(Quiz()->m_Score, c.score);
        EXPECT_EQ(Quiz()->Mark(0), c.mark);
        // The right answer moves to the next plan position and clears the answer state and every
        // answer flag.
        EXPECT_EQ(Quiz()->m_Position, 1);
        EXPECT_EQ(Quiz()->m_AnswerState, 0);
        for (int k = 0; k < VZCQuizRecord::kAnswerCount; ++k)
            EXPECT_EQ(Quiz()->AnswerFlag(k), 0);
        EXPECT_EQ(BoardPicture(), ScoreName(c.score));
        const int32_t next = Question();
        EXPECT_NE(next, 0);
        EXPECT_NE(next, question) << "the next question opened in its place";
        EXPECT_EQ(m_Title->GetWindowCount(), 2);
    }
}

TEST_F(VZCQuizControllerTest, TheWholePlanEndsOnTheEndPageWithTheFinalScore) {
    NarrationFile(6);
    ASSERT_TRUE(OpenQuiz());
    Command(3);
    for (int i = 0; i < kQuestions; ++i) {
        SCOPED_TRACE(i);
        const int32_t question = Question();
        ASSERT_NE(question, 0);
        Answer(RightIndex(question));
    }
    // Three questions each right at the first try: 3 × 2 = 6.
    EXPECT_EQ(Quiz()->m_Score, 6);
    for (int i = 0; i < kQuestions; ++i)
        EXPECT_EQ(Quiz()->Mark(i), VZCQuizRecord::kMarkRight);
    ASSERT_NE(m_Title->GetActiveWindow(), nullptr);
    EXPECT_EQ(m_Title->GetActiveWindow()->GetPageId(), kEndPage);
    EXPECT_EQ(m_Title->GetWindowCount(), 2);
    auto* final = dynamic_cast<VZCQuizFinalScore*>(OnActivePage(kFinal));
    ASSERT_NE(final, nullptr);
    EXPECT_STREQ(final->m_ImageName.Text(), "s6") << "the score board's picture";
    EXPECT_EQ(PopupPixel(15, 15), kScore + 6);
    // The narration clip is named after the final score, here score6, the file NarrationFile
    // wrote.
    EXPECT_TRUE(Playing("Quiz\\QuizWavs\\score6")) << "the narration speaks the score";
}

TEST_F(VZCQuizControllerTest, NarrationOffLeavesTheFinalScoreSilent) {
    m_Narration = 0;
    // The file exists, so the silence comes from the narration option (11) being off, not from a
    // missing file.
    NarrationFile(0);
    ASSERT_TRUE(OpenQuiz());
    RunActions({titlekit::OpenPageAction(kEndPage)});
    Settle();
    ASSERT_NE(OnActivePage(kFinal), nullptr);
    EXPECT_FALSE(Playing("Quiz\\QuizWavs\\score0"));
}

TEST_F(VZCQuizControllerTest, AWrongChoiceStaysPressedWhenItsPageOpensAgain) {
    ASSERT_TRUE(OpenQuiz());
    Command(3);
    const int32_t question = Question();
    ASSERT_NE(question, 0);
    const int wrong = (RightIndex(question) + 1) % 3;
    Answer(wrong);
    // Back from a side page: the quiz page again, and its question on it.
    RunActions({titlekit::ReturnToQuizAction(1)});
    Settle();
    ASSERT_EQ(Question(), question);
    ASSERT_NE(Button(wrong), nullptr);
    EXPECT_TRUE(Button(wrong)->IsPressed());
    EXPECT_TRUE(Button(wrong)->IsDisabled());
    EXPECT_EQ(PopupPixel((AnswerRect(wrong)[0] + AnswerRect(wrong)[2]) / 2, 15), kWrong);
    // Picks the button that is neither the wrong one nor the right one. With right 0 and wrong 1,
    // other is 2.
    const int other = (wrong + 1) % 3 == RightIndex(question) ? (wrong + 2) % 3 : (wrong + 1) % 3;
    EXPECT_FALSE(Button(other)->IsPressed());
    EXPECT_EQ(PopupPixel((AnswerRect(other)[0] + AnswerRect(other)[2]) / 2, 15), kNormal);
    // A pressed button takes no more presses.
    Answer(wrong);
    // The already pressed button gives no wrong sound and the answer state stays at 1.
    EXPECT_FALSE(m_HeardWrong);
    EXPECT_EQ(Quiz()->m_AnswerState, 1);
    Answer(RightIndex(question));
    // One wrong try before the right one: 2 - 1 = 1.
    EXPECT_EQ(Quiz()->m_Score, 1);
    EXPECT_EQ(Quiz()->AnswerFlag(wrong), 0) << "cleared by the right answer";
}

TEST_F(VZCQuizControllerTest, TheMarkStripDrawsAMarkOfThirteenByFourteenPerPosition) {
    ASSERT_TRUE(OpenQuiz());
    // A point of the controller's rectangle (0..200 × 0..30) right of the marks, taken as the
    // strip's background.
    const uint8_t background = MainPixel(195, 28);
    for (int i = 0; i <= kQuestions; ++i) {
        SCOPED_TRACE(i);
        const int x = 10 + 20 * i, y = 5;
        // Plan positions sit at x = 10, 30, 50; x = 70 is one step past the last, where nothing is
        // drawn.
        if (i == kQuestions) {
            EXPECT_EQ(MainPixel(x, y), background) << "one mark per plan position, no more";
            continue;
        }
        // Pixels at offsets 12 and 13 lie inside the mark; offsets 13 across and 14 down lie just
        // outside, so the mark is 13 wide and 14 high.
        EXPECT_NE(MainPixel(x, y), background) << "the mark's top-left corner";
        EXPECT_NE(MainPixel(x + 12, y + 13), background) << "its bottom-right corner";
        EXPECT_EQ(MainPixel(x + 13, y + 6), background);
        EXPECT_EQ(MainPixel(x + 6, y + 14), background);
    }
    // Reads a mark's 13 × 14 pixels row by row, so two marks can be compared whole.
    const auto mark = [](int i) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 13; ++x)
                pixels.push_back(MainPixel(10 + 20 * i + x, 5 + y));
        return pixels;
    };
    const std::vector<uint8_t> none = mark(0);
    Command(3);
    Answer(RightIndex(Question()));
    EXPECT_NE(mark(0), none) << "the first mark now shows a right answer";
    EXPECT_EQ(mark(1), none);
}

TEST_F(VZCQuizControllerTest, ResetClearsTheQuizAndItsBoard) {
    ASSERT_TRUE(OpenQuiz());
    Command(3);
    Answer(RightIndex(Question()));
    ASSERT_EQ(Quiz()->m_Score, 2);
    // A mark far past the three plan positions, to show that the reset clears every mark, not only
    // those of the plan.
    Quiz()->SetMark(49, VZCQuizRecord::kMarkWrong);
    Command(4);
    EXPECT_FALSE(Quiz()->IsStarted());
    EXPECT_EQ(Quiz()->m_Score, 0);
    EXPECT_EQ(Quiz()->m_Position, 0);
    EXPECT_EQ(Quiz()->Mark(0), VZCQuizRecord::kMarkNone);
    EXPECT_EQ(Quiz()->Mark(49), VZCQuizRecord::kMarkNone);
    EXPECT_EQ(BoardPicture(), "s0");
    // The board's rectangle spans 300..310, and kScore is s0's palette index.
    EXPECT_EQ(MainPixel(305, 5), kScore);
    // The next start is a new quiz.
    Command(3);
    EXPECT_TRUE(Quiz()->IsStarted());
    EXPECT_NE(Question(), 0);
}

// The question page opens after the question video, which the movie actions
// play; here a stand-in plays it.
class StandInVideo : public VZCAction {
public:
    // Reports playing until the test clears m_Playing, so the video's end is under the test's
    // control.
    VZCBool Perform() override {
        m_Playing = 1;
        return 1;
    }
    VZCBool IsRunning() override { return m_Playing; }
    VZCBool m_Playing = 0;
};

class VideoController : public VZCQuizController {
public:
    std::vector<std::string> m_Names;
    StandInVideo* m_Last = nullptr;

protected:
    VZCAction* MakeQuestionVideo(const VZCString& name, VZCBool& setUp) override {
        m_Names.emplace_back(name.Text());
        m_Last = new StandInVideo;
        m_Last->SetTypeId(ActionIds::PLAYQTVIDEO);
        setUp = 1;
        return m_Last;
    }
};

TEST_F(VZCQuizControllerTest, WithQuestionVideosTheQuestionOpensWhenTheVideoHasEnded) {
    m_Videos = 1;
    // Opened without the usual controller so the VideoController below can take id 40 on the quiz
    // page.
    ASSERT_TRUE(OpenQuiz({}, false));
    titlekit::QuizControllerFields fields;
    fields.endPage = kEndPage;
    fields.scoreBoard = kBoard;
    fields.videoNames = {"start", "next", "end"};
    titlekit::DisplayObjectRecord record;
    record.id = kController;
    record.rect = {0, 0, 200, 30};
    record.kindBytes = titlekit::QuizControllerBytes(fields);
    const std::string bytes = titlekit::DisplayObjectRecordBytes(record);
    // The controller is built from the record's bytes, added to the panel, then given its
    // resources, as a page would load it.
    VZCBinaryStream stream(bytes.data(), bytes.size());
    auto* controller = new VideoController;
    ASSERT_TRUE(controller->LoadFromDefinition(stream, m_Panel, ObjectTypeIds::QuizController));
    ASSERT_TRUE(m_Panel->AddObject(controller));
    ASSERT_TRUE(controller->AcquireResources());
    // Taken before the start, to compare with once the video's busy state is over.
    const int32_t busy = m_Title->GetBusyCount();

    Command(3);
    ASSERT_EQ(controller->m_Names, (std::vector<std::string>{"start"}));
    ASSERT_NE(controller->m_Last, nullptr);
    EXPECT_EQ(controller->m_VideoRunning, 1);
    EXPECT_TRUE(m_Title->IsBusy());
    // Long after the question would open without a video, the page still waits for the video.
    Settle(2500);
    EXPECT_EQ(Question(), 0) << "the video still plays";

    controller->m_Last->m_Playing = 0;
    controller->m_Last->Finish();
    EXPECT_EQ(controller->m_VideoRunning, 0);
    Settle(1100);
    // The question opens only at the controller's next poll, within 1100 ms.
    EXPECT_NE(Question(), 0) << "opened at the poll after the video's end";
    EXPECT_EQ(controller->m_Video, nullptr);
    // Both counts are compared with bit 0 cleared.
    EXPECT_EQ(m_Title->GetBusyCount() & ~1, busy & ~1) << "the video's busy state has ended";
    EXPECT_EQ(m_Title->GetTimerTarget(0), nullptr) << "the poll has stopped";
}

TEST_F(VZCQuizControllerTest, AQuestionVideoThatCannotBePlayedStillLeadsToTheQuestion) {
    m_Videos = 1;
    // The real controller, whose video action cannot play here.
    ASSERT_TRUE(OpenQuiz());
    Command(3);
    ASSERT_NE(TheController()->m_Video, nullptr);
    EXPECT_EQ(TheController()->m_Video->GetTypeId(), ActionIds::PLAYQTVIDEO);
    Settle(1500);
    EXPECT_NE(Question(), 0) << "opened at the poll after the video failed";
    EXPECT_EQ(TheController()->m_Video, nullptr);
}

// A command that closes the controller's own page (a quiz page opened as a
// pop-up) runs to its end before the page goes.
TEST_F(VZCQuizControllerTest, ACommandThatClosesItsOwnPageEndsFirst) {
    // Page 5 holds a second controller, id 45, which Command then addresses.
    PopupPage(5, {Controller(45)});
    ASSERT_TRUE(OpenQuiz());
    RunActions({titlekit::OpenPageAction(5)});
    Settle();
    ASSERT_NE(m_Title->FindWindowByPageId(5), nullptr);
    Command(3, 45);
    // Page 5 has closed, yet the start still ran to its end: quiz started and question open.
    EXPECT_EQ(m_Title->FindWindowByPageId(5), nullptr);
    EXPECT_NE(Question(), 0);
    EXPECT_TRUE(Quiz()->IsStarted());
}

TEST_F(VZCQuizControllerTest, AnAnswerIndexOutsideTheFlagsKeepsNone) {
    // Page 6's first button has answer index 7, which lies outside the quiz record's answer flags,
    // so loading it logs an error.
    PopupPage(6, {AnswerButton(0, false, 7), AnswerButton(1, true, 1)});
    ASSERT_TRUE(OpenQuiz());
    RunActions({titlekit::OpenPageAction(6)});
    Settle();
    EXPECT_NE(Log().find("[1068]: Temporary Error VZCQuizButton"), std::string::npos) << Log();
    // The button still plays the wrong sound and stays pressed, but sets no answer flag.
    Answer(0);
    EXPECT_TRUE(m_HeardWrong);
    for (int k = 0; k < VZCQuizRecord::kAnswerCount; ++k)
        EXPECT_EQ(Quiz()->AnswerFlag(k), 0);
    ASSERT_NE(Button(0), nullptr);
    EXPECT_TRUE(Button(0)->IsPressed());
}

} // namespace
