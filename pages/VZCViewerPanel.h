// The panel of a picture viewer ("ViewerPanel"): a generic panel that, once
// active, is brought to the box of the page's overview map.
//
// FIXME: the overview map moves the panel to its box once the map is built;
// until then a viewer panel activates as a generic panel does.
#pragma once

#include "pages/VZCGenericPanel.h"

class VZCViewerPanel : public VZCGenericPanel {
public:
    VZCViewerPanel() = default;

    // The generic panel's activation; answers 1 unless that fails.
    VZCBool Activate() override;
};
