#include "quiz/QuizInstallation.h"

#include "quiz/QuizCreators.h"
#include "quiz/QuizServicesForActions.h"
#include "quiz/QuizServicesForObjects.h"

void InstallQuiz() {
    static QuizServicesForActions actionServices;
    SetActionQuizServices(&actionServices);
    static QuizServicesForObjects objectsServices;
    SetObjectsQuizServices(&objectsServices);
    AddQuizCreators();
}
