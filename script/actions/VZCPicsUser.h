// What an action that plays a PICS clip tells the clip about the animation
// it asks for: where it lies in the panel of the action's owner, and how it
// is drawn there.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCPicsUser {
public:
    virtual ~VZCPicsUser() = default;
    // The animation's position, in the coordinates of the owner's panel.
    virtual VZCPoint GetPicsPosition() const = 0;
    // Nonzero: frames are drawn over what lies under them, skipping
    // transparent pixels.
    virtual int16_t GetPicsOverlay() const = 0;
    // Nonzero: in overlay mode the frames go over what the screen shows
    // rather than over the panel's own picture.
    virtual int16_t GetPicsNoBackground() const = 0;
};
