// The button of an option toggle (the toggle whose object id is the button's
// id): its normal image shows the toggle on, its pressed image off, and each
// release flips the toggle and shows the other look at rest.
#pragma once

#include "objects/VZCButtonNormal.h"

class VZCOpTogButObj : public VZCButtonNormal {
public:
    // The plain button's images become the on and off looks; then the
    // toggle's look is applied.
    VZCBool AcquireResources() override;
    // The looks share the plain button's bitmaps: each is deleted once.
    VZCBool ReleaseResources() override;
    // Flips the toggle and applies it, then releases as the plain button.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;

    // The toggle on: normal look on, pressed look off; otherwise swapped.
    void ApplyToggle();
    // Applies the toggle and has the panel draw its whole area again.
    virtual void ApplyAndRedraw();

    VZCImage m_OnImage;
    VZCImage m_OffImage;
};
