/*
 * Answers the current question's page id and help reference from a quiz record.
 */
#include "quiz/QuizServicesForActions.h"

#include "quiz/VZCQuizRecord.h"

VZCBool QuizServicesForActions::GetCurrentQuestion(const VZCQuizRecord* quiz, int32_t& pageId,
                                                   int32_t& helpReference) {
    const VZCQuizItem* question = quiz != nullptr ? quiz->CurrentQuestion() : nullptr;
    // A null record or no current question answers 0 and leaves both outputs as they were.
    if (question == nullptr)
        return 0;
    pageId = question->m_PageId;
    helpReference = question->m_HelpReference;
    return 1;
}
