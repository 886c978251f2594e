// Walks of the demo title that a person makes in the first minutes: BACK
// after a pop-up was opened and closed reaches the page before (restoring
// the pop-up once on the way), BACK into a quiz that ended leaves its score
// alone, and the cover answers the first click after the credits close
// (once they have shrunk away).
#include "pages/VZCNavigationPanel.h"
#include "pages/VZCPageSetHistory.h"
#include "quiz/VZCQuizRecord.h"
#include "shell/VZCUserState.h"
#include "tests/tools/titlekit/DemoFixture.h"
#include "tools/titlekit/DemoMenus.h"
#include "tools/titlekit/DemoQuiz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace demotesting;
namespace Menus = titlekit::MenuDemo;
namespace Quiz = titlekit::DemoQuiz;
namespace QuizLayout = titlekit::DemoQuizLayout;

class DemoBackTest : public DemoFixture {
protected:
    // The navigation panel's back button, below the pages' own panel.
    void ClickBack() {
        DemoRect r = Layout::NavigationBackButton();
        r[1] = static_cast<int16_t>(r[1] + Layout::NavigationTop);
        r[3] = static_cast<int16_t>(r[3] + Layout::NavigationTop);
        Click(r);
    }
    // Pressing the cover's Credits button, on the cover's own bar.
    void OpenCredits() {
        DemoRect opener = Layout::CreditsButton();
        opener[1] = static_cast<int16_t>(opener[1] + Layout::NavigationTop);
        opener[3] = static_cast<int16_t>(opener[3] + Layout::NavigationTop);
        Click(opener);
        ASSERT_NE(GetTitle()->FindWindowByPageId(Pages::Credits), nullptr);
    }
    int32_t ActivePage() { return GetTitle()->GetActiveWindow()->GetPageId(); }
    void AnswerRight() {
        const DemoRect answer = QuizLayout::AnswerButton(Quiz::RightAnswer(ActivePage()));
        ClickPopup(&answer);
    }
};

// From the Menus page to the heart's page by its picture, DETAILS there and
// then BACK, with the details closed by their CLOSE first or left open.
TEST_F(DemoBackTest, EachBackReachesAnEarlierSetOfPages) {
    const struct {
        const char* why;
        bool closeFirst;
        // The pop-up shown after each BACK (0: none) over the page shown.
        std::vector<std::pair<int32_t, int32_t>> steps;
    } cases[] = {
        {"details closed first: BACK reopens them once, then leaves the page", true,
         {{Pages::Topic(1), Pages::Details(1)}, {Pages::Menus, 0}}},
        {"details left open: BACK leaves the page", false, {{Pages::Menus, 0}}},
    };
    Click(Menus::MenusButton());
    // Each walk starts on the Menus page, where the one before ended.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExpectShown(Pages::Menus, 0);
        Click(Menus::Roll(1));
        ExpectShown(Pages::Topic(1), 0);
        Click(Layout::DetailsButton());
        ExpectShown(Pages::Topic(1), Pages::Details(1));
        if (c.closeFirst) {
            const DemoRect close = Layout::CloseButton();
            ClickPopup(&close);
            ExpectShown(Pages::Topic(1), 0);
        }
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("BACK " + std::to_string(i + 1));
            ClickBack();
            ExpectShown(c.steps[i].first, c.steps[i].second);
        }
    }
    // The Menus page was the first of the history: there is no way further back.
    ClickBack();
    ExpectShown(Pages::Menus, 0);
    EXPECT_EQ(GetTitle()->GetUserState()->GetPageSetHistory().Count(), 1);
}

// The quiz played to its end page, then BACK: the end page once more, then
// the last question again, whose answer is no answer to the quiz any more.
TEST_F(DemoBackTest, BackIntoTheLastQuestionOfAQuizThatEndedLeavesItsScore) {
    Click(QuizLayout::QuizButton());
    Click(QuizLayout::StartButton());
    int32_t last = 0;
    for (int i = 0; i < Quiz::PlanLength; ++i) {
        last = ActivePage();
        ASSERT_GE(Quiz::RightAnswer(last), 0) << "page " << last << " is no question";
        AnswerRight();
    }
    ExpectShown(Quiz::QuizPage, Quiz::EndPage);
    VZCQuizRecord* quiz = GetQuizHelper();
    ASSERT_NE(quiz, nullptr);
    ASSERT_EQ(quiz->m_Score, Quiz::MaxScore);
    const DemoRect close = QuizLayout::CloseButton();
    ClickPopup(&close);
    ExpectShown(Quiz::QuizPage, 0);

    ClickBack();
    ExpectShown(Quiz::QuizPage, Quiz::EndPage);
    ClickBack();
    ExpectShown(Quiz::QuizPage, last);
    AnswerRight();
    EXPECT_EQ(quiz->m_Score, Quiz::MaxScore) << "the last answer counted again";
    ExpectShown(Quiz::QuizPage, last);
    for (int i = 0; i < Quiz::PlanLength; ++i)
        EXPECT_EQ(quiz->Mark(i), VZCQuizRecord::kMarkRight) << "mark " << i;

    // A new quiz counts its first answer once.
    ClickPopup(nullptr);
    ExpectShown(Quiz::QuizPage, 0);
    Click(QuizLayout::ResetButton());
    Click(QuizLayout::StartButton());
    AnswerRight();
    EXPECT_EQ(quiz->m_Score, 2);
    EXPECT_EQ(quiz->m_Position, 1);
}

// The quiz given up, then BACK: its question once more, which scores nothing
// and leads nowhere; BACK again closes it, and the quiz page is the oldest set.
TEST_F(DemoBackTest, BackIntoAQuestionOfAQuizGivenUpScoresNothing) {
    Click(QuizLayout::QuizButton());
    Click(QuizLayout::StartButton());
    const int32_t question = ActivePage();
    const DemoRect quit = QuizLayout::QuitButton();
    ClickPopup(&quit);
    ExpectShown(Quiz::QuizPage, 0);

    ClickBack();
    ExpectShown(Quiz::QuizPage, question);
    AnswerRight();
    VZCQuizRecord* quiz = GetQuizHelper();
    EXPECT_EQ(quiz->m_Score, 0);
    EXPECT_FALSE(quiz->IsStarted());
    ExpectShown(Quiz::QuizPage, question);
    ClickBack();
    ExpectShown(Quiz::QuizPage, 0);
    EXPECT_EQ(GetTitle()->GetUserState()->GetPageSetHistory().Count(), 1);
}

// The credits closed by each of their ways, then one click on the cover's
// Enter: the contents page shows.
TEST_F(DemoBackTest, TheCoverAnswersTheFirstClickAfterTheCreditsClose) {
    const struct {
        const char* why;
        bool closeBox;
    } cases[] = {{"their CLOSE button", false}, {"their caption's close box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExpectShown(Pages::Cover, 0);
        OpenCredits();
        VZCWindowObject* credits = GetTitle()->FindWindowByPageId(Pages::Credits);
        RECT frame{};
        GetWindowRect(credits->GetHwnd(), &frame);
        if (c.closeBox) {
            ClickScreen(frame.left + 8, frame.top + 8);
        } else {
            // The first click closes the note over them, the second the credits.
            const DemoRect button = Layout::CloseButton();
            for (int i = 0; i < 2; ++i)
                ClickScreen(frame.left + (button[0] + button[2]) / 2,
                            frame.top + Layout::PopupCaption + (button[1] + button[3]) / 2);
        }
        ExpectShown(Pages::Cover, 0);
        Click(Layout::EnterButton());
        ExpectShown(Pages::Contents, 0);
        // Back to the cover for the next way (the contents page has no button to it).
        ChangeBasePage(Pages::Cover, nullptr);
        Settle();
    }
}

// A person's pace: the credits closed by each way, then a click on the
// cover's Enter while they still shrink back to the point they came from, or
// after. The zoom-out takes twelve ticks of 50 ms and the title is busy
// meanwhile: a click made then is dropped, whichever way they were closed; one
// made after it is served.
TEST_F(DemoBackTest, AClickWhileTheCreditsShrinkIsDroppedAndOneAfterIsServed) {
    const struct {
        const char* why;
        bool closeBox;
        int gap; // milliseconds from the closing click to the click on Enter
        bool served;
    } cases[] = {
        {"CLOSE, click during the zoom-out", false, 300, false},
        {"close box, click during the zoom-out", true, 300, false},
        {"CLOSE, click after the zoom-out", false, 700, true},
        {"close box, click after the zoom-out", true, 700, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExpectShown(Pages::Cover, 0);
        OpenCredits();
        VZCWindowObject* credits = GetTitle()->FindWindowByPageId(Pages::Credits);
        RECT frame{};
        GetWindowRect(credits->GetHwnd(), &frame);
        POINT enter{(Layout::EnterButton()[0] + Layout::EnterButton()[2]) / 2,
                    (Layout::EnterButton()[1] + Layout::EnterButton()[3]) / 2};
        ClientToScreen(GetMainWindow(), &enter);
        auto click = [](int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; };
        std::string script;
        if (c.closeBox) {
            script = click(frame.left + 8, frame.top + 8);
        } else {
            // The first click closes the note over them, the second the credits.
            const DemoRect button = Layout::CloseButton();
            const int x = frame.left + (button[0] + button[2]) / 2;
            const int y = frame.top + Layout::PopupCaption + (button[1] + button[3]) / 2;
            script = click(x, y) + "wait 1000\n" + click(x, y);
        }
        script += "wait " + std::to_string(c.gap) + "\n" + click(enter.x, enter.y);
        std::string error;
        ASSERT_TRUE(platform::LoadInputScript(Backend(), script, error)) << error;
        Settle(4000);
        ExpectShown(c.served ? Pages::Contents : Pages::Cover, 0);
        if (c.served) {
            ChangeBasePage(Pages::Cover, nullptr);
            Settle();
        }
    }
}

} // namespace
