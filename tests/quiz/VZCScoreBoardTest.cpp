/*
 * Checks score boards built through the title writer inside the quiz fixture. A board holds a list
 * of picture names and shows the one whose index is the current score, or none when the score
 * falls outside the names it read. Further tests cover a board on a later page that loads with the
 * quiz's score, the reset by UpdateOpenScoreBoards, which only touches each panel's first board,
 * and a final score whose board id names something that is not a board.
 */
#include "quiz/VZCScoreBoard.h"

#include "quiz/VZCQuizFinalScore.h"
#include "shell/VZCUserState.h"
#include "tests/quiz/QuizFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quiztesting::QuizFixture;
using quiztesting::ScoreName;

class VZCScoreBoardTest : public QuizFixture {
protected:
    // A board of the names s0, s1 ... (count of them, the pictures past
    // s9 missing) at the x.
    titlekit::PanelObject Board(int16_t id, int count, int16_t x) {
        // Each name goes into the writer's string table and its returned id is kept in order, so
        // the board's n-th name is ScoreName(n).
        std::vector<uint16_t> names;
        for (int s = 0; s < count; ++s)
            names.push_back(m_Writer.AddString(ScoreName(s)));
        return titlekit::KindObject(titlekit::QuizTypes::ScoreBoard, id, {x, 50, static_cast<int16_t>(x + 10), 60},
                                    titlekit::ScoreBoardBytes(names[0], names));
    }
};

TEST_F(VZCScoreBoardTest, ShowsThePictureNamedAtTheScore) {
    // Thirty-three names are written but the board keeps at most 31, so the load must still
    // succeed while logging message 1068.
    ASSERT_TRUE(OpenQuiz({Board(42, 33, 400)}));
    auto* board = Find<VZCScoreBoard>(42);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->m_NameCount, 31) << "31 names at the most";
    EXPECT_NE(Log().find("[1068]: Temporary Error VZCScoreBoard"), std::string::npos) << Log();
    EXPECT_STREQ(board->NameAt(30).Text(), "s30");
    // ReceiveValue sets the score, and the pixel at (405, 55) lies inside the board's rectangle
    // from x 400 to 410, so it shows the picture drawn for that score.
    for (int32_t score : {0, 3, 9}) {
        SCOPED_TRACE(score);
        board->ReceiveValue(score);
        UpdateWindow(GetMainWindow());
        EXPECT_EQ(board->GetScore(), score);
        EXPECT_STREQ(board->m_ImageName.Text(), ScoreName(score).c_str());
        EXPECT_EQ(MainPixel(405, 55), kScore + score);
    }
    // x 430 is past the board's right edge at 410, so this pixel holds the panel's own colour for
    // the checks below.
    const uint8_t panel = MainPixel(430, 55);
    // 31 is one past the last name kept, 40 is further out and -1 is below zero; each must leave
    // no image name and let the panel show through the board's area.
    for (int32_t score : {31, 40, -1}) {
        SCOPED_TRACE(score);
        board->SetScore(score, 1);
        UpdateWindow(GetMainWindow());
        EXPECT_TRUE(board->m_ImageName.IsEmpty()) << "no name past the names read";
        EXPECT_EQ(MainPixel(405, 55), panel);
    }
}

TEST_F(VZCScoreBoardTest, LoadsWithTheScoreOfTheQuiz) {
    // A second base page with a board, shown after the score has grown.
    titlekit::PanelStream stream;
    // Page 7 is written as a record whose panel stream holds a ten-name board, and the quiz score
    // is set to 4 before the page change, so the board can only show s4 if it reads the score
    // while loading.
    stream.panelId = 1;
    stream.objects.push_back(Board(42, 10, 400));
    titlekit::PageRecord page;
    page.templateId = 1;
    page.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
    m_Writer.SetRecord(7, titlekit::PageRecordBytes(page));
    ASSERT_TRUE(OpenQuiz());
    Quiz()->m_Score = 4;
    RunActions({titlekit::ChangePageAction(7)});
    Settle();
    ASSERT_EQ(m_Title->GetFirstWindow()->GetPageId(), 7);
    // The board is looked up through the first window's panel 1 because it lives on page 7, not on
    // the page the quiz opened with.
    auto* board = dynamic_cast<VZCScoreBoard*>(m_Title->GetFirstWindow()->FindPanel(1)->FindObject(42));
    ASSERT_NE(board, nullptr);
    EXPECT_STREQ(board->m_ImageName.Text(), "s4");
    EXPECT_EQ(MainPixel(405, 55), kScore + 4);
}

TEST_F(VZCScoreBoardTest, AResetShowsZeroOnTheFirstBoardOfEachPanel) {
    ASSERT_TRUE(OpenQuiz({Board(42, 10, 400)}));
    // kBoard is the fixture's own board and 42 is added after it on the same panel, so after the
    // reset only kBoard is back at zero.
    Find<VZCScoreBoard>(kBoard)->SetScore(5, 1);
    Find<VZCScoreBoard>(42)->SetScore(6, 1);
    UpdateOpenScoreBoards();
    EXPECT_EQ(Find<VZCScoreBoard>(kBoard)->GetScore(), 0);
    EXPECT_EQ(Find<VZCScoreBoard>(42)->GetScore(), 6) << "only the panel's first board";
}

TEST_F(VZCScoreBoardTest, AFinalScoreWithoutAScoreBoardShowsAndSpeaksNothing) {
    NarrationFile(0);
    // The id names the controller, which is no score board.
    PopupPage(8, {titlekit::KindObject(titlekit::QuizTypes::FinalScore, kFinal, {10, 10, 20, 20},
                                       titlekit::QuizFinalScoreBytes(m_Writer.AddString("s3"), kController))});
    ASSERT_TRUE(OpenQuiz());
    RunActions({titlekit::OpenPageAction(8)});
    Settle();
    // The pixel at (50, 50) is taken as the popup's background, and the final score's rectangle
    // from 10 to 20 must show that same colour.
    const uint8_t panel = PopupPixel(50, 50);
    auto* final = dynamic_cast<VZCQuizFinalScore*>(OnActivePage(kFinal));
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->FindScoreBoard(), nullptr);
    EXPECT_EQ(final->GetEntry(), nullptr);
    EXPECT_EQ(PopupPixel(15, 15), panel);
    // Refresh still returns 1 with no board found, and Settle(100) gives any narration time to
    // start before checking that none plays.
    EXPECT_EQ(final->Refresh(), 1);
    Settle(100);
    EXPECT_FALSE(Playing("Quiz\\QuizWavs\\score0")) << "no narration";
}

} // namespace
