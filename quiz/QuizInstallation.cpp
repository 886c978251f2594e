#include "quiz/QuizInstallation.h"

#include "quiz/QuizCreators.h"

void InstallQuiz() {
    AddQuizCreators();
}
