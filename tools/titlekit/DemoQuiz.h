// The demo title's quiz: a dozen Greek questions on the demo's topics in two
// groups (the skeleton and the brain; the heart and the lungs) and a group
// of general questions, a plan of six positions, the quiz page with its
// controller, mark strip and score board, a pop-up page for each question,
// a hint page for each topic, and the end page with the final score. The
// cover's Quiz button leads there.
#pragma once

#include "tools/titlekit/Demo.h"
#include "tools/titlekit/Picture.h"
#include "tools/titlekit/TitleWriter.h"

#include <cstdint>
#include <map>
#include <string>

namespace titlekit {

// Page ids are record numbers, below the navigation panel's record, which
// stays the last of the file.
namespace DemoQuiz {
constexpr int32_t QuizPage = 20;
constexpr int QuestionCount = 12;
constexpr int32_t Question(int i) { return QuizPage + 1 + i; }
constexpr int32_t EndPage = Question(QuestionCount);
// The hint page of a topic (DemoPages' order).
constexpr int32_t Hint(int topic) { return EndPage + 1 + topic; }
constexpr int PlanLength = 6;
constexpr int AnswerCount = 3;
// Objects of the quiz page that others name.
constexpr int16_t ControllerId = 40;
constexpr int16_t ScoreBoardId = 41;
// The controller's commands, as the pages' buttons send them.
constexpr int16_t RightCommand = 1, WrongCommand = 2, StartCommand = 3, ResetCommand = 4;
// The question shown on a question page and the index of its right answer;
// -1 for any other page.
int RightAnswer(int32_t pageId);
// The group of a question page's question (0 for a general one), -1 for any other page.
int GroupOf(int32_t pageId);
// The hint page that a question page's hint button leads to, -1 for any other page.
int32_t HintOf(int32_t pageId);
// The highest score: two for each position answered at the first try.
constexpr int MaxScore = 2 * PlanLength;
} // namespace DemoQuiz

namespace DemoQuizLayout {
// On the cover.
DemoRect QuizButton();
// On the quiz page.
DemoRect StartButton();
DemoRect ResetButton();
DemoRect ScoreBoard();
DemoRect MarkStrip();
// On a question page (below its caption).
DemoRect AnswerButton(int answer);
DemoRect HintButton();
DemoRect QuitButton();
DemoRect TryAgain();
// On a hint page.
DemoRect BackToQuizButton();
// On the end page (below its caption).
DemoRect FinalScore();
DemoRect CloseButton();
// The pop-up pages lie at the left of the quiz page, clear of its score
// board, at this point of the main window's client area.
constexpr int16_t PopupWidth = 360;
constexpr int16_t PopupHeight = 260;
constexpr int16_t PopupCaption = 20;
constexpr int16_t PopupLeft = 20;
constexpr int16_t PopupTop = 112;
} // namespace DemoQuizLayout

// The cover's button that leads to the quiz page.
PanelObject DemoQuizEntry(TitleWriter& title);
// The quiz's pages, its template, the bank and the plan, and the narration option.
void AddDemoQuiz(TitleWriter& title);
// The quiz's pictures ("NAME.dib" to the file's bytes).
std::map<std::string, std::string> DemoQuizPictures();
// The spoken scores, "Quiz/QuizWavs/scoreN.wav" to the file's bytes.
std::map<std::string, std::string> DemoQuizSounds();
// The score board's picture of a score.
Picture DemoScorePicture(int score);

// The marks of the quiz controller (the program's bitmaps 3000 to 3002):
// none, right, wrong.
Picture QuizMark(int mark);
// Writes them into the folder as "3000-none.bmp", "3001-right.bmp" and
// "3002-wrong.bmp"; false when one cannot be written.
bool WriteQuizMarks(const std::string& folder);

} // namespace titlekit
