// What the screen transitions need of the media: the slides and the dissolve
// keep sound going between their steps by dispatching the wave-out
// completions. The media install it at start-up.
#pragma once

class GraphicsMediaServices {
public:
    virtual ~GraphicsMediaServices() = default;

    // Removes, translates and dispatches every pending MM_WOM_DONE of the
    // thread; a quit message is left for the program's own loop.
    virtual void PumpWaveDoneMessages() = 0;
};

// The media's services, or null before they are installed.
GraphicsMediaServices* GetGraphicsMediaServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetGraphicsMediaServices(GraphicsMediaServices* services);
