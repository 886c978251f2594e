// The panel of a picture viewer ("ViewerPanel"): a generic panel that, once
// active, is brought to the box of the page's overview map.
#pragma once

#include "pages/VZCGenericPanel.h"

class VZCViewerPanel : public VZCGenericPanel {
public:
    VZCViewerPanel() = default;

    // The generic panel's activation, then the overview map, when there is
    // one, scrolls its panel to its box; answers 1 unless the activation fails.
    VZCBool Activate() override;
};
