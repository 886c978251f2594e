// VISIT: restores the page set that an entry of the title's entry lists
// holds: its first page as the base page, the others opened over it. The
// list box builds it for the entry the user chose; its target (the entry)
// and owner are set by the object that builds it, and it reads nothing from
// page data. Without a target it does nothing.
#pragma once

#include "script/VZCAction.h"

class VZCNavigationRecord;

class VZCVisitAction : public VZCAction {
public:
    VZCVisitAction() = default;

    VZCBool Perform() override;
    // Queues a new VISIT with the same target and owner and this one's listeners.
    VZCBool Invoke() override;

    void SetTarget(VZCNavigationRecord* target) { m_Target = target; }
    VZCNavigationRecord* GetTarget() const { return m_Target; }
    // The header and the target.
    void CopyFrom(const VZCVisitAction& source);

private:
    VZCNavigationRecord* m_Target = nullptr;
};
