// What the actions need of the quiz: the question that is being asked, by
// its page and the page of its help. The quiz installs it at start-up;
// without it there is no current question.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCQuizRecord;

class ActionQuizServices {
public:
    virtual ~ActionQuizServices() = default;

    // The current question of the record: its page and its help reference.
    // 0, leaving both as they were, when there is no record or no question.
    virtual VZCBool GetCurrentQuestion(const VZCQuizRecord* quiz, int32_t& pageId, int32_t& helpReference) = 0;
};

// The quiz services of the actions, or null while none are installed.
ActionQuizServices* GetActionQuizServices();
// Installs the services (null removes them); the caller keeps them alive
// until it removes them.
void SetActionQuizServices(ActionQuizServices* services);
