// The media's side of what the display objects ask of them.
#pragma once

#include "objects/ObjectsMediaServices.h"

class MediaServicesForObjects : public ObjectsMediaServices {
public:
    int32_t SendImeMessage(HWND window) override;
};
