/*
 * Registers the quiz's three action classes and four display-object classes with the page engine's
 * factories. Each template call binds one class to its action or object type id from the keyword
 * registry.
 */
#include "quiz/QuizCreators.h"

#include "pages/FactoryCreators.h"
#include "pages/KeywordRegistry.h"
#include "quiz/VZCPlayQuizNarration.h"
#include "quiz/VZCQuizButton.h"
#include "quiz/VZCQuizController.h"
#include "quiz/VZCQuizFinalScore.h"
#include "quiz/VZCResetQuiz.h"
#include "quiz/VZCReturnToQuiz.h"
#include "quiz/VZCScoreBoard.h"

void AddQuizCreators() {
    AddActionClass<VZCResetQuiz>(ActionIds::RESETQUIZ);
    AddActionClass<VZCReturnToQuiz>(ActionIds::ReturnToQuiz);
    AddActionClass<VZCPlayQuizNarration>(ActionIds::PlayQuizNarration);

    AddDisplayObjectClass<VZCQuizController>(ObjectTypeIds::QuizController);
    AddDisplayObjectClass<VZCQuizButton>(ObjectTypeIds::QuizButton);
    AddDisplayObjectClass<VZCScoreBoard>(ObjectTypeIds::ScoreBoard);
    AddDisplayObjectClass<VZCQuizFinalScore>(ObjectTypeIds::QuizFinalScore);
}
