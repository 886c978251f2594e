// RESETQUIZ: ends the running quiz and closes the page of its current
// question when one is open.
#pragma once

#include "script/VZCAction.h"

class VZCResetQuiz : public VZCAction {
public:
    VZCResetQuiz();

    // No parameters.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Resets the quiz record (its questions stay readable), then closes the
    // first open window that shows the current question's page. Answers 1.
    VZCBool Perform() override;

    void CopyFrom(const VZCResetQuiz& source) { CopyHeader(source); }
};
