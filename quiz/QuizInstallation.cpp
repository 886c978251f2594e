#include "quiz/QuizInstallation.h"

void InstallQuiz() {}
