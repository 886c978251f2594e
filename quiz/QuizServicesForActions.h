// The quiz's side of what the actions need of it: the current question.
#pragma once

#include "script/ActionQuizServices.h"

class QuizServicesForActions : public ActionQuizServices {
public:
    VZCBool GetCurrentQuestion(const VZCQuizRecord* quiz, int32_t& pageId, int32_t& helpReference) override;
};
