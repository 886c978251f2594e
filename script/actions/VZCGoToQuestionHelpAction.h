// GoToQuestionHelp: leaves the current quiz question for its help page, and
// brings back the pages among which the question's subject is found.
#pragma once

#include "script/VZCAction.h"

class VZCPageIdSet;

class VZCGoToQuestionHelpAction : public VZCAction {
public:
    VZCGoToQuestionHelpAction() = default;

    // The help page's id (32-bit).
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Queues the opening of the help page and the closing of the question's
    // page, then restores the page set of the first navigation list whose
    // path ends at the question's help reference (else the path up to it in
    // the first set that holds it). 0 when an action cannot be queued or
    // there is no current question.
    VZCBool Perform() override;

    void CopyFrom(const VZCGoToQuestionHelpAction& source);

    // The page ids the help reference leads to in the first navigation list,
    // or null when no page set holds it.
    static const VZCPageIdSet* FindHelpPages(int32_t helpReference);

    int32_t m_PageId = 0;
};
