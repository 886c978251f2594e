/*
 * VISIT keeps its own copy of a page set, so a queued clone needs nothing from the entry it came
 * from. Performing restores a further copy and then has the object services sync the map to its
 * panel.
 */
#include "script/actions/VZCVisitAction.h"

#include "pages/KeywordRegistry.h"
#include "script/ActionObjectServices.h"
#include "shell/VZCOwnedArray.h"

VZCVisitAction::VZCVisitAction() { m_TypeId = ActionIds::VISIT; }

void VZCVisitAction::SetTarget(const VZCNavigationRecord* target) {
    m_Pages = VZCPageSet();
    if (target == nullptr || target->GetPageCount() == 0)
        return;
    m_Pages.m_Valid = 1;
    m_Pages.m_BasePageId = target->GetPage(0);
    // Pages after the first are added until the count ends or AddPage refuses one. The condition
    // does all the work, so the body is empty.
    for (int32_t i = 1; i < target->GetPageCount() && m_Pages.AddPage(target->GetPage(i)); ++i) {
    }
}

VZCBool VZCVisitAction::Perform() {
    if (!m_Pages.m_Valid)
        return 1;
    // Restore may close this action's owner: the set is copied first.
    VZCPageSet pages = m_Pages;
    pages.Restore();
    if (ActionObjectServices* objects = GetActionObjectServices())
        objects->SyncMapToPanel();
    return 1;
}

VZCBool VZCVisitAction::Invoke() {
    auto* action = dynamic_cast<VZCVisitAction*>(NewActionById(GetTypeId()));
    if (action == nullptr)
        return 0;
    action->CopyFrom(*this);
    return QueueCopy(action);
}

void VZCVisitAction::CopyFrom(const VZCVisitAction& source) {
    CopyHeader(source);
    m_Pages = source.m_Pages;
}
