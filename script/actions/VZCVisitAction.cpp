#include "script/actions/VZCVisitAction.h"

#include "objects/VZCScrollingDude.h"
#include "pages/KeywordRegistry.h"

VZCVisitAction::VZCVisitAction() { m_TypeId = ActionIds::VISIT; }

VZCBool VZCVisitAction::ReadParams(VZCBinaryStream&, VZCComponent* owner) {
    m_Owner = owner;
    return 1;
}

VZCBool VZCVisitAction::Invoke() {
    if (IsActionTypeDisabled(m_TypeId))
        return 1;
    auto* action = dynamic_cast<VZCVisitAction*>(NewActionById(m_TypeId));
    if (action == nullptr)
        return 0;
    action->SetTarget(m_Pages, m_Owner);
    return QueueCopy(action);
}

VZCBool VZCVisitAction::Perform() {
    if (!m_Pages.m_Valid)
        return 1;
    m_Pages.Restore();
    if (VZCScrollingDude* map = GetCurrentMap())
        map->SyncPanelToBox();
    return 1;
}

void VZCVisitAction::SetTarget(const VZCPageSet& pages, VZCComponent* owner) {
    m_Pages = pages;
    m_Owner = owner;
}

void VZCVisitAction::CopyFrom(const VZCVisitAction& source) {
    CopyHeader(source);
    m_Pages = source.m_Pages;
}
