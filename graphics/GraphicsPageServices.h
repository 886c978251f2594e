// What the screen transitions and the zoom box need of the page engine: the
// two members of a panel that a transition touches, the panel's page window,
// the feedback registers of the dissolve and the template set's data root.
// The page engine installs them at start-up.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCCanvas;
class VZCPanel;
class VZCTemplateSet;
class VZCWindowObject;

class GraphicsPageServices {
public:
    virtual ~GraphicsPageServices() = default;

    // While a transition runs, the panel's repaint only copies its repaint
    // slate (null: none) to the window.
    virtual void SetTransitionInProgress(VZCPanel& panel, VZCBool running) = 0;
    virtual void SetRepaintSlate(VZCPanel& panel, VZCCanvas* slate) = 0;
    // The window object of the page window that owns the panel, or null.
    virtual VZCWindowObject* OwnerWindow(const VZCPanel& panel) = 0;
    // Significant bits of the value; 0 gives 0, a negative value 32.
    virtual int32_t BitLength(int32_t value) = 0;
    // The feedback mask of a maximal-length shift register of that width.
    virtual uint32_t DissolveMask(int32_t bits) = 0;
    // The folder the set's data files lie under.
    virtual VZCString DataRoot(const VZCTemplateSet& set) = 0;
};

// The page engine's services, or null before they are installed.
GraphicsPageServices* GetGraphicsPageServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetGraphicsPageServices(GraphicsPageServices* services);
