#include "quiz/QuizInstallation.h"

#include "quiz/QuizServicesForShell.h"

void InstallQuiz() {
    static QuizServicesForShell shellServices;
    SetShellQuizServices(&shellServices);
}
