/*
 * RESETQUIZ ends the quiz but keeps its questions alive, so the current question's page id can
 * still be read to close that page.
 */
#include "quiz/VZCResetQuiz.h"

#include "pages/KeywordRegistry.h"
#include "quiz/VZCQuizRecord.h"
#include "script/actions/VZCClosePageAction.h"

VZCResetQuiz::VZCResetQuiz() { m_TypeId = ActionIds::RESETQUIZ; }

VZCBool VZCResetQuiz::ReadParams(VZCBinaryStream&, VZCComponent*) { return 1; }

VZCBool VZCResetQuiz::Perform() {
    VZCQuizRecord* quiz = GetQuizHelper();
    if (quiz == nullptr)
        return 1;
    // With 0 the questions move to m_Retired. With 1, FreeGroups would clear every question
    // pointer, CurrentQuestion would be null and no page would close.
    quiz->ResetQuizRecord(0);
    if (const VZCQuizItem* question = quiz->CurrentQuestion()) {
        VZCClosePageAction close;
        close.SetTypeId(ActionIds::CLOSEPAGE);
        close.SetPage(question->m_PageId);
        close.Perform();
    }
    return 1;
}
