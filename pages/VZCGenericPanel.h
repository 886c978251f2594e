// The panel of the types Display, Norm, SpritePanel and ScrlDudePanel: a
// window panel that raises on_load when it becomes active and whose release
// closes the owner window's child windows.
//
// FIXME: the timed panel's layer (sprites stepped against the tick count,
// clip-rectangle spawners and the idle registration) sits between this and
// the window panel once it is built.
#pragma once

#include "pages/VZCScrollPanelBase.h"

class VZCGenericPanel : public VZCScrollPanelBase {
public:
    VZCGenericPanel() = default;

    // The panel's activation, then on_load with the Display panel type id.
    VZCBool Activate() override;
    // An OwnCapture object alone gets the release. Another capture object
    // loses the capture, the owner window's child windows close, and the
    // object gets the release when the point lies in its rectangle (else the
    // foreground media stop); answers 1. Without a capture the media stop,
    // the child windows close, on_click is raised and the answer is 0.
    VZCBool OnMouseUp(const VZCPoint& point) override;
};
