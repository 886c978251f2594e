// A button that holds the mouse itself from the press to the release: it
// raises on_clickon when pressed and on_clickoff when let go, wherever the
// release happens.
#pragma once

#include "objects/VZCButton.h"

class VZCButtonUpDown : public VZCButton {
public:
    // Takes OwnCapture, presses, then (off a transparent pixel) raises
    // on_clickon and becomes the panel's capture object.
    VZCBool OnMouseDown(const VZCPoint& point) override;
    // Releases the title's capture; raises on_clickoff and releases as the button.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
};
