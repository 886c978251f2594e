/*
 * Forwards each graphics request to the panel, the dissolve functions or the template set, keeping
 * page internals behind the GraphicsPageServices interface.
 */
#include "pages/PageServicesForGraphics.h"

#include "pages/Dissolve.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"

void PageServicesForGraphics::SetTransitionInProgress(VZCPanel& panel, VZCBool running) {
    panel.SetTransitionInProgress(running);
}

void PageServicesForGraphics::SetRepaintSlate(VZCPanel& panel, VZCCanvas* slate) { panel.SetRepaintSlate(slate); }

VZCWindowObject* PageServicesForGraphics::OwnerWindow(const VZCPanel& panel) { return panel.OwnerWindow(); }

// Qualified with :: so the call reaches the free function, not this same-named member.
int32_t PageServicesForGraphics::BitLength(int32_t value) { return ::BitLength(value); }

uint32_t PageServicesForGraphics::DissolveMask(int32_t bits) { return ::DissolveMask(bits); }

VZCString PageServicesForGraphics::DataRoot(const VZCTemplateSet& set) { return set.DataRoot(); }
