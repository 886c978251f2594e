// What the display objects need of the media: the group collection switches
// the input mode of its page window through the input-method switch, and the
// animation hotspot drives the clip its animation action found. The media
// install it at start-up.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCAction;
class VZCMediaClip;

class ObjectsMediaServices {
public:
    virtual ~ObjectsMediaServices() = default;

    // Asks the input method, when there is one, to switch the window's input
    // mode; answers the result of unloading its library, 0 without one.
    virtual int32_t SendImeMessage(HWND window) = 0;

    // The clip's own operations, as the clip answers them.
    virtual void SetCurrentUser(VZCMediaClip& clip, VZCAction* user) = 0;
    virtual VZCBool IsPlaying(VZCMediaClip& clip) = 0;
    virtual VZCBool IsAtStart(VZCMediaClip& clip) = 0;
    virtual VZCBool Rewind(VZCMediaClip& clip, int16_t flag) = 0;
    virtual VZCBool Stop(VZCMediaClip& clip) = 0;
};

// The media's services, or null before they are installed.
ObjectsMediaServices* GetObjectsMediaServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetObjectsMediaServices(ObjectsMediaServices* services);
