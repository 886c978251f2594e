// The media's side of what the screen transitions ask of them.
#pragma once

#include "graphics/GraphicsMediaServices.h"

class MediaServicesForGraphics : public GraphicsMediaServices {
public:
    void PumpWaveDoneMessages() override;
};
