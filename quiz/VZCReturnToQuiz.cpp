/*
 * ReturnToQuiz reads a target page id. Perform changes to that page and then reopens the page of
 * the quiz's current question. The second step runs only when the change succeeds and a current
 * question exists.
 */
#include "quiz/VZCReturnToQuiz.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "quiz/VZCQuizRecord.h"
#include "script/actions/VZCChangePageAction.h"
#include "script/actions/VZCOpenPageAction.h"

VZCReturnToQuiz::VZCReturnToQuiz() { m_TypeId = ActionIds::ReturnToQuiz; }

VZCBool VZCReturnToQuiz::ReadParams(VZCBinaryStream& stream, VZCComponent*) {
    int32_t pageId = 0;
    ReadInt32BE(stream, pageId);
    if (!stream)
        return 0;
    m_PageId = pageId;
    return 1;
}

VZCBool VZCReturnToQuiz::Perform() {
    const VZCQuizRecord* quiz = GetQuizHelper();
    const VZCQuizItem* question = quiz != nullptr ? quiz->CurrentQuestion() : nullptr;
    VZCChangePageAction change;
    change.SetTypeId(ActionIds::CHANGEPAGE);
    // Owned where this action is: an action is no component.
    change.SetOwner(m_Owner);
    // A page that cannot be set fails the action before anything is invoked.
    if (!change.SetPage(m_PageId, 0))
        return 0;
    const VZCBool changed = change.Invoke();
    // Without a current question, or when the change fails, the action answers with the change's
    // own result.
    if (!changed || question == nullptr)
        return changed;
    VZCOpenPageAction open;
    open.SetTypeId(ActionIds::OPENPAGE);
    // A question page that cannot be set answers 0, even though the change was already invoked.
    if (!open.SetPage(question->m_PageId, 0))
        return 0;
    return open.Invoke();
}

void VZCReturnToQuiz::CopyFrom(const VZCReturnToQuiz& source) {
    CopyHeader(source);
    m_PageId = source.m_PageId;
}
