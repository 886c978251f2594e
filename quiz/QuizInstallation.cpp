#include "quiz/QuizInstallation.h"

#include "quiz/QuizServicesForActions.h"
#include "quiz/QuizServicesForShell.h"

void InstallQuiz() {
    static QuizServicesForShell shellServices;
    SetShellQuizServices(&shellServices);
    static QuizServicesForActions actionServices;
    SetActionQuizServices(&actionServices);
}
