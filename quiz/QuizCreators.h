// Adds the quiz's classes to the page engine's factories: its actions.
// Called by InstallQuiz.
#pragma once

void AddQuizCreators();
