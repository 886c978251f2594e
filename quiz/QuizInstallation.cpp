#include "quiz/QuizInstallation.h"

#include "quiz/QuizServicesForObjects.h"

void InstallQuiz() {
    static QuizServicesForObjects objectsServices;
    SetObjectsQuizServices(&objectsServices);
}
