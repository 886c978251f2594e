#include "script/actions/VZCVisitAction.h"

#include "pages/VZCPageSet.h"
#include "shell/VZCOwnedArray.h"

VZCBool VZCVisitAction::Perform() {
    if (m_Target == nullptr || m_Target->GetPageCount() == 0)
        return 1;
    VZCPageSet set;
    set.m_Valid = 1;
    set.m_BasePageId = m_Target->GetPage(0);
    for (int32_t i = 1; i < m_Target->GetPageCount() && set.AddPage(m_Target->GetPage(i)); ++i) {
    }
    set.Restore();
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
    m_Target = source.m_Target;
}
