// The media's side of what the display objects ask of them.
#pragma once

#include "objects/ObjectsMediaServices.h"

class MediaServicesForObjects : public ObjectsMediaServices {
public:
    int32_t SendImeMessage(HWND window) override;
    void SetCurrentUser(VZCMediaClip& clip, VZCAction* user) override;
    VZCBool IsPlaying(VZCMediaClip& clip) override;
    VZCBool IsAtStart(VZCMediaClip& clip) override;
    VZCBool Rewind(VZCMediaClip& clip, int16_t flag) override;
    VZCBool Stop(VZCMediaClip& clip) override;
};
