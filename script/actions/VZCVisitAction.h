// VISIT: restores the page set that an entry of the title's entry lists
// holds: its first page as the base page, the others opened over it; then
// the overview map, when there is one, brings its panel to its box. The list
// box builds it for the entry the user chose; its target (the entry) and
// owner are set by the object that builds it, and it reads nothing from page
// data. Without a target it does nothing.
#pragma once

#include "pages/VZCPageSet.h"
#include "script/VZCAction.h"

class VZCNavigationRecord;

class VZCVisitAction : public VZCAction {
public:
    VZCVisitAction();

    VZCBool Perform() override;
    // Queues a new VISIT with the same page set and owner and this one's listeners.
    VZCBool Invoke() override;

    // Keeps a copy of the entry's page set, not the entry: the entry may go
    // before a queued clone runs. An entry without pages clears the target.
    void SetTarget(const VZCNavigationRecord* target);
    void SetTarget(const VZCPageSet& pages) { m_Pages = pages; }
    const VZCPageSet& GetTarget() const { return m_Pages; }
    // The header and the page set.
    void CopyFrom(const VZCVisitAction& source);

private:
    VZCPageSet m_Pages;
};
