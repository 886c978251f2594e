#include "quiz/QuizCreators.h"

#include "pages/FactoryCreators.h"
#include "pages/KeywordRegistry.h"
#include "quiz/VZCPlayQuizNarration.h"
#include "quiz/VZCResetQuiz.h"
#include "quiz/VZCReturnToQuiz.h"

void AddQuizCreators() {
    AddActionClass<VZCResetQuiz>(ActionIds::RESETQUIZ);
    AddActionClass<VZCReturnToQuiz>(ActionIds::ReturnToQuiz);
    AddActionClass<VZCPlayQuizNarration>(ActionIds::PlayQuizNarration);
}
