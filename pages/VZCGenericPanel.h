// The panel of the types Display, Norm, SpritePanel and ScrlDudePanel: a
// timed panel that raises on_load when it becomes active and whose release
// closes the owner window's child windows.
#pragma once

#include "pages/VZCTimedPanel.h"

class VZCGenericPanel : public VZCTimedPanel {
public:
    VZCGenericPanel() = default;

    // The timed panel's activation, then on_load with the Display panel type id.
    VZCBool Activate() override;
    // An OwnCapture object alone gets the release. Another capture object
    // loses the capture, the owner window's child windows close, and the
    // object gets the release when the point lies in its rectangle (else the
    // foreground media stop); answers 1. Without a capture the media stop,
    // the child windows close, on_click is raised and the answer is 0.
    VZCBool OnMouseUp(const VZCPoint& point) override;
    // Printing draws the panel as scrolled.
    VZCBool DrawsScrolled() override { return 1; }
};
