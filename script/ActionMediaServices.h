// What the actions need of the media beyond the clips they hold: the title's
// ambient sound, and the pump of finished wave buffers that a page change
// runs between its steps so that a sound ends where it should. Media installs
// it at start-up; without it there is no ambient sound and nothing to pump.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

class ActionMediaServices {
public:
    virtual ~ActionMediaServices() = default;

    // Whether the title has its ambient-sound controller.
    virtual VZCBool HasAmbientSound() = 0;
    // The ambient sound becomes the named one, or lets it go.
    virtual VZCBool SetAmbientSound(const VZCString& name) = 0;
    virtual VZCBool ReleaseAmbientSound(const VZCString& name) = 0;
    // Switches the ambient sound on or off.
    virtual void EnableAmbientSound(VZCBool enabled) = 0;
    // Dispatches every pending completion of a wave buffer of the thread.
    virtual void PumpWaveDoneMessages() = 0;
};

// The media services of the actions, or null while none are installed.
ActionMediaServices* GetActionMediaServices();
// Installs the services (null removes them); the caller keeps them alive
// until it removes them.
void SetActionMediaServices(ActionMediaServices* services);
