/*
 * Hands the shell, the actions and the display objects their quiz services, then registers the
 * quiz classes.
 */
#include "quiz/QuizInstallation.h"

#include "quiz/QuizCreators.h"
#include "quiz/QuizServicesForActions.h"
#include "quiz/QuizServicesForObjects.h"
#include "quiz/QuizServicesForShell.h"

void InstallQuiz() {
    // Function statics, so the pointers handed out stay valid until program exit.
    static QuizServicesForShell shellServices;
    SetShellQuizServices(&shellServices);
    static QuizServicesForActions actionServices;
    SetActionQuizServices(&actionServices);
    static QuizServicesForObjects objectsServices;
    SetObjectsQuizServices(&objectsServices);
    AddQuizCreators();
}
