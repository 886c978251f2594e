// The panel of a big video's controls ("BigVideoControllerPanel"): a generic
// panel that draws nothing itself (the movie shows through it) and whose
// release only reaches the object that held the mouse.
#pragma once

#include "pages/VZCGenericPanel.h"

class VZCBigVideoControllerPanel : public VZCGenericPanel {
public:
    VZCBigVideoControllerPanel() = default;

    // Draws neither background nor objects; answers 1.
    VZCBool Render(VZCCanvas* canvas, const VZCRect* area, VZCBool useSlate) override;
    // The object holding the capture gets the release: an OwnCapture one
    // alone, any other after the capture is released and only when the point
    // lies in its rectangle. No media stop, no window closes, no event.
    VZCBool OnMouseUp(const VZCPoint& point) override;
};
