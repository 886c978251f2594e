// The actions' side of what the zoom box asks of them.
#pragma once

#include "graphics/GraphicsScriptServices.h"

class ScriptServicesForGraphics : public GraphicsScriptServices {
public:
    void PlayNavigationSound(const VZCString& name) override;
};
