#include "script/actions/VZCGoToQuestionHelpAction.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPageSet.h"
#include "script/ActionQuizServices.h"
#include "script/actions/VZCClosePageAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "shell/TitleParts.h"
#include "shell/VZCOwnedArray.h"
#include "shell/VZCPageIdSet.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCUserState.h"

#include <memory>

namespace {

// Invokes a page action made here for the purpose; the queue takes a clone.
template <class Action, class... Args>
VZCBool InvokeNew(VZCActionTypeId id, VZCComponent* owner, Args... args) {
    std::unique_ptr<Action> action(dynamic_cast<Action*>(NewActionById(id)));
    if (action == nullptr || !action->SetPage(args...))
        return 0;
    action->SetOwner(owner);
    return action->Invoke();
}

} // namespace

VZCBool VZCGoToQuestionHelpAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    int32_t pageId = 0;
    if (!ReadInt32BE(stream, pageId))
        return 0;
    m_PageId = pageId;
    m_Owner = owner;
    return 1;
}

const VZCPageIdSet* VZCGoToQuestionHelpAction::FindHelpPages(int32_t helpReference) {
    VZCUserState* user = GetTitleUserState();
    const VZCOwnedArray* sets = user != nullptr ? user->GetNavigationList(1) : nullptr;
    if (sets == nullptr)
        return nullptr;
    for (int32_t i = 0; i < sets->Count(); ++i)
        if (const VZCPageIdSet* pages = sets->At(i)->GetPageIdSet(); pages != nullptr && pages->MatchesLast(helpReference))
            return pages;
    for (int32_t i = 0; i < sets->Count(); ++i)
        if (const VZCPageIdSet* pages = sets->At(i)->GetPageIdSet(); pages != nullptr && pages->Contains(helpReference))
            return pages->PathTo(helpReference);
    return nullptr;
}

VZCBool VZCGoToQuestionHelpAction::Perform() {
    // The help page opens over the base page, not over the question: a page
    // takes the pages opened over it along when it closes, and the question
    // closes once the help page is open.
    VZCTitleWindows* title = GetTitleWindows();
    if (title != nullptr && title->GetFirstWindow() != nullptr)
        title->SetActiveWindow(title->GetFirstWindow());
    // The page actions are owned by this action's owner: an action is no
    // component to own another.
    if (!InvokeNew<VZCOpenPageAction>(ActionIds::OPENPAGE, m_Owner, m_PageId, int32_t{0}))
        return 0;
    VZCUserState* user = GetTitleUserState();
    ActionQuizServices* quiz = GetActionQuizServices();
    int32_t questionPage = 0;
    int32_t helpReference = 0;
    if (user == nullptr || quiz == nullptr ||
        !quiz->GetCurrentQuestion(user->GetQuizRecord(), questionPage, helpReference))
        return 0;
    if (!InvokeNew<VZCClosePageAction>(ActionIds::CLOSEPAGE, m_Owner, questionPage))
        return 0;
    if (const VZCPageIdSet* pages = FindHelpPages(helpReference)) {
        // The pages open over the set's first page, in their order.
        VZCPageSet target;
        target.m_Valid = 1;
        target.m_BasePageId = pages->First();
        for (int32_t i = 0; i < pages->Count(); ++i)
            if (!target.AddPage(pages->At(i)))
                break;
        target.Restore();
    }
    return 1;
}

void VZCGoToQuestionHelpAction::CopyFrom(const VZCGoToQuestionHelpAction& source) {
    CopyHeader(source);
    m_PageId = source.m_PageId;
}
