// ReturnToQuiz: from a side page (help, more information) back to the quiz
// page, with the current question opened again on top of it. Both steps go
// through the deferred action queue: the page change first.
#pragma once

#include "script/VZCAction.h"

#include <cstdint>

class VZCReturnToQuiz : public VZCAction {
public:
    VZCReturnToQuiz();

    // The quiz page's id (32-bit).
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Queues the change to the quiz page and the opening of the current
    // question's page; without a current question only the change. 0 when
    // an action cannot be queued.
    VZCBool Perform() override;

    void CopyFrom(const VZCReturnToQuiz& source);

    int32_t m_PageId = 0;
};
