// The media's side of what the pages and panels ask of them.
#pragma once

#include "pages/PageMediaServices.h"

class MediaServicesForPages : public PageMediaServices {
public:
    VZCBool SetAmbientSound(const VZCString& name) override;
    void ReleaseAmbientSound(const VZCString& name) override;
    VZCVideoVRControl* AsVRControl(VZCDisplayObjectBase* object) override;
    void ShowCurrentFrame(VZCVideoVRControl* control) override;
};
