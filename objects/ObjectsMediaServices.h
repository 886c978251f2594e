// What the display objects need of the media: the group collection switches
// the input mode of its page window through the input-method switch. The
// media install it at start-up.
#pragma once

#include "platform/types.h"

#include <cstdint>

class ObjectsMediaServices {
public:
    virtual ~ObjectsMediaServices() = default;

    // Asks the input method, when there is one, to switch the window's input
    // mode; answers the result of unloading its library, 0 without one.
    virtual int32_t SendImeMessage(HWND window) = 0;
};

// The media's services, or null before they are installed.
ObjectsMediaServices* GetObjectsMediaServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetObjectsMediaServices(ObjectsMediaServices* services);
