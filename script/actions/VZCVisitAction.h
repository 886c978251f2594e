// VISIT: shows the page set of a chosen entry (the list box builds one for
// the entry the user chose), then brings the overview map's panel to its box.
#pragma once

#include "pages/VZCPageSet.h"
#include "script/VZCAction.h"

class VZCVisitAction : public VZCAction {
public:
    VZCVisitAction();

    // No parameters in page data: the target and owner are set by whoever builds it.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Queues a new VISIT with the same page set and owner.
    VZCBool Invoke() override;
    // Restores the page set; without one nothing happens. Answers 1.
    VZCBool Perform() override;

    // Keeps a copy of the set: the entry it came from may go before the
    // queued action runs.
    void SetTarget(const VZCPageSet& pages, VZCComponent* owner);
    const VZCPageSet& Target() const { return m_Pages; }
    void CopyFrom(const VZCVisitAction& source);

private:
    VZCPageSet m_Pages;
};
