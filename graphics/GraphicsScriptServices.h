// What the zoom box needs of the actions: its navigation sound plays through
// a sound action made for the purpose. The actions install it at start-up.
#pragma once

#include "foundation/VZCString.h"

class GraphicsScriptServices {
public:
    virtual ~GraphicsScriptServices() = default;

    // Plays the named sound ("nav\zm", or "@name" for a sound resource)
    // through a PLAYWAVE action of its own, which is gone when this returns.
    virtual void PlayNavigationSound(const VZCString& name) = 0;
};

// The actions' services, or null before they are installed.
GraphicsScriptServices* GetGraphicsScriptServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetGraphicsScriptServices(GraphicsScriptServices* services);
