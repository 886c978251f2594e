// The page engine's side of what the screen transitions and the zoom box ask
// of it: panels' transition members, the dissolve's registers and the
// template set's data root.
#pragma once

#include "graphics/GraphicsPageServices.h"

class PageServicesForGraphics : public GraphicsPageServices {
public:
    void SetTransitionInProgress(VZCPanel& panel, VZCBool running) override;
    void SetRepaintSlate(VZCPanel& panel, VZCCanvas* slate) override;
    VZCWindowObject* OwnerWindow(const VZCPanel& panel) override;
    int32_t BitLength(int32_t value) override;
    uint32_t DissolveMask(int32_t bits) override;
    VZCString DataRoot(const VZCTemplateSet& set) override;
};
