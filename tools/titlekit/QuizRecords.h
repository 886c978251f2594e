// Writers for the quiz's records: the four quiz objects (the common
// display-object record with each kind's own bytes after it) and the actions
// that serve the quiz. The question bank and the plan are part of the user
// state (UserStateRecord::questions and ::plan).
//
//   QuizController   end page; right, wrong, start and reset command ids,
//                    score board id, video object and panel ids; three video
//                    names; companion id; a text
//   QuizButton       normal, right, wrong and down picture names (pooled),
//                    right-answer flag, answer index (0 to 4)
//   ScoreBoard       the bitmap's picture name, then the pictures by score
//   QuizFinalScore   the bitmap's picture name, then the score board's id
//
// The page's buttons give the controller its commands through
// SendScopeMessage (mode 6, the controller's id, the command id).
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace titlekit {

// Object type ids of the quiz kinds, as the program numbers its keywords.
namespace QuizTypes {
constexpr int16_t Controller = 19;
constexpr int16_t Button = 20;
constexpr int16_t ScoreBoard = 23;
constexpr int16_t FinalScore = 35;
} // namespace QuizTypes

struct QuizControllerFields {
    int32_t endPage = 0;
    int16_t right = 1, wrong = 2, start = 3, reset = 4;
    int16_t scoreBoard = 0;
    int16_t videoObject = 0, videoPanel = 0;
    std::array<std::string, 3> videoNames;
    int16_t companion = 0;
    std::string text;
};
std::string QuizControllerBytes(const QuizControllerFields& fields);

struct QuizButtonFields {
    uint16_t normal = 0, right = 0, wrong = 0, down = 0; // pool indices
    int16_t isRight = 0;
    int16_t answerIndex = 0;
};
std::string QuizButtonBytes(const QuizButtonFields& fields);

// pooledName is the bitmap's own name, which the name at the score replaces.
std::string ScoreBoardBytes(uint16_t pooledName, const std::vector<uint16_t>& names);
std::string QuizFinalScoreBytes(uint16_t pooledName, int16_t scoreBoardId);

// SendScopeMessage (id 6): the mode, the target's id, the message value and
// the second value (which a mode other than 6 hands over alone).
Action SendScopeMessageAction(int16_t targetId, int16_t message, int16_t mode = 6, int16_t second = 0);
// RESETQUIZ (id 4): no parameters.
Action ResetQuizAction();
// ReturnToQuiz (id 5): the quiz page.
Action ReturnToQuizAction(int32_t quizPage);
// PlayQuizNarration (id 37): PLAYWAVE's parameters.
Action PlayQuizNarrationAction(uint16_t name, int16_t acquireMode = 1, int16_t loopMode = 1, int16_t blocking = 0);

} // namespace titlekit
