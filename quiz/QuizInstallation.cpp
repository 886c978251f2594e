#include "quiz/QuizInstallation.h"

#include "quiz/QuizServicesForActions.h"

void InstallQuiz() {
    static QuizServicesForActions actionServices;
    SetActionQuizServices(&actionServices);
}
