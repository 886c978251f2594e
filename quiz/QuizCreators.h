// Adds the quiz's classes to the page engine's factories: its actions and
// its display objects. Called by InstallQuiz.
#pragma once

void AddQuizCreators();
