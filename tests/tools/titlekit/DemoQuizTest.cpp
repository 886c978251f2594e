// The demo's quiz, walked by mouse as a person plays it: from the cover to
// the quiz page, every question answered (some wrong first) up to the end
// page, whose final score is checked on the screen; and a question's hint
// page with the way back, and the quiz given up.
#include "quiz/VZCQuizRecord.h"
#include "tests/tools/titlekit/DemoFixture.h"
#include "tools/titlekit/DemoQuiz.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using titlekit::DemoRect;
namespace Quiz = titlekit::DemoQuiz;
namespace QuizLayout = titlekit::DemoQuizLayout;

class DemoQuizTest : public demotesting::DemoFixture {
protected:
    // Whether the screen shows the picture with its top-left at the screen point.
    void ExpectPicture(const titlekit::Picture& picture, int left, int top) {
        const std::vector<uint8_t>& pixels = Backend().FramePixels();
        const std::vector<uint8_t>& palette = Backend().FramePalette();
        const auto& colours = titlekit::TitlePalette();
        int wrong = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const uint8_t shown = pixels[static_cast<size_t>((top + y) * Backend().FrameWidth() + left + x)];
                const titlekit::Rgb& drawn = colours[picture.At(x, y)];
                if (palette[3u * shown] != drawn.red || palette[3u * shown + 1] != drawn.green ||
                    palette[3u * shown + 2] != drawn.blue)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pixels unlike the picture's at " << left << ", " << top;
    }
    // The screen point of a client point of the main window.
    static POINT OnMain(int x, int y) {
        POINT point{x, y};
        ClientToScreen(GetMainWindow(), &point);
        return point;
    }
    // The screen point of a point of the active pop-up page, below its caption.
    static POINT OnPopup(int x, int y) {
        VZCWindowObject* popup = GetTitle()->GetActiveWindow();
        POINT point{x, y + popup->GetCaptionHeight()};
        ClientToScreen(popup->GetHwnd(), &point);
        return point;
    }
    void ExpectScoreBoard(int score) {
        const DemoRect board = QuizLayout::ScoreBoard();
        const POINT at = OnMain(board[0], board[1]);
        ExpectPicture(titlekit::DemoScorePicture(score), at.x, at.y);
    }
    int32_t ActivePage() { return GetTitle()->GetActiveWindow()->GetPageId(); }
};

TEST_F(DemoQuizTest, TheWholeQuizIsAnsweredAndItsFinalScoreShown) {
    Click(QuizLayout::QuizButton());
    ExpectShown(Quiz::QuizPage, 0);
    ExpectScoreBoard(0);
    Click(QuizLayout::StartButton());

    // The first question is answered wrong once, the second twice, the rest
    // right at once: 1 + 0 + 2 for each other position.
    int expected = 0;
    int position = 0;
    std::set<int32_t> asked;
    std::vector<int32_t> marks;
    while (ActivePage() != Quiz::EndPage) {
        SCOPED_TRACE("position " + std::to_string(position));
        ASSERT_LT(position, Quiz::PlanLength);
        const int32_t question = ActivePage();
        const int right = Quiz::RightAnswer(question);
        ASSERT_GE(right, 0) << "page " << question << " is no question";
        ExpectShown(Quiz::QuizPage, question);
        EXPECT_TRUE(asked.insert(question).second) << "no question is asked twice";
        const int wrongs = position < 2 ? position + 1 : 0;
        for (int w = 0; w < wrongs; ++w) {
            const DemoRect wrong = QuizLayout::AnswerButton((right + 1 + w) % Quiz::AnswerCount);
            ClickPopup(&wrong);
            ExpectShown(Quiz::QuizPage, question);
        }
        const DemoRect answer = QuizLayout::AnswerButton(right);
        ClickPopup(&answer);
        expected += wrongs == 0 ? 2 : (wrongs == 1 ? 1 : 0);
        marks.push_back(wrongs == 0 ? 1 : 2);
        ++position;
    }
    EXPECT_EQ(position, Quiz::PlanLength) << "every position of the plan was asked";
    ExpectShown(Quiz::QuizPage, Quiz::EndPage);
    ASSERT_NE(GetQuizHelper(), nullptr);
    EXPECT_EQ(GetQuizHelper()->m_Score, expected);

    // The final score on the end page, and on the quiz page's score board.
    const DemoRect final = QuizLayout::FinalScore();
    const POINT finalAt = OnPopup(final[0], final[1]);
    ExpectPicture(titlekit::DemoScorePicture(expected), finalAt.x, finalAt.y);
    ExpectScoreBoard(expected);
    // The mark strip: wrong for the first two positions, right for the rest.
    const DemoRect strip = QuizLayout::MarkStrip();
    for (int i = 0; i < Quiz::PlanLength; ++i) {
        SCOPED_TRACE("mark " + std::to_string(i));
        const POINT at = OnMain(strip[0] + 10 + 30 * i, strip[1] + 13);
        ExpectPicture(titlekit::QuizMark(marks[static_cast<size_t>(i)]), at.x, at.y);
    }

    const DemoRect close = QuizLayout::CloseButton();
    ClickPopup(&close);
    ExpectShown(Quiz::QuizPage, 0);
    Click(QuizLayout::ResetButton());
    ExpectScoreBoard(0);
    EXPECT_FALSE(GetQuizHelper()->IsStarted());
    const POINT first = OnMain(strip[0] + 10, strip[1] + 13);
    ExpectPicture(titlekit::QuizMark(0), first.x, first.y);
}

TEST_F(DemoQuizTest, AHintLeadsAwayAndBackAndTheQuizCanBeGivenUp) {
    Click(QuizLayout::QuizButton());
    Click(QuizLayout::StartButton());
    const int32_t question = ActivePage();
    ASSERT_GE(Quiz::RightAnswer(question), 0);
    const VZCQuizItem* current = GetQuizHelper()->CurrentQuestion();
    ASSERT_NE(current, nullptr);
    const int32_t hint = current->m_HelpReference;

    const DemoRect help = QuizLayout::HintButton();
    ClickPopup(&help);
    ExpectShown(hint, 0);
    Click(QuizLayout::BackToQuizButton());
    ExpectShown(Quiz::QuizPage, question);

    // Given up: the question closes and the quiz is over.
    const DemoRect quit = QuizLayout::QuitButton();
    ClickPopup(&quit);
    ExpectShown(Quiz::QuizPage, 0);
    EXPECT_FALSE(GetQuizHelper()->IsStarted());
    ExpectScoreBoard(0);
}

} // namespace
