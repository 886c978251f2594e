// The two STOPPICS classes. STOPPICS of page data (id 11) stops a PICS
// animation where it is; the second class (id 21), built only by the
// animation objects, rewinds it to a position.
#pragma once

#include "script/actions/VZCNamedClipAction.h"

class VZCStopPicsAction : public VZCNamedClipAction {
public:
    VZCStopPicsAction();

    // The pooled animation name; the source becomes the owner and the clip
    // is acquired. Whether a clip was obtained.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // The animation stops where it is (the answer of that stop); 1 without one.
    VZCBool Perform() override;
};

class VZCStopPics2Action : public VZCNamedClipAction {
public:
    VZCStopPics2Action();

    // Rewinds the animation to the stored position; 1 without one.
    VZCBool Perform() override;
};
