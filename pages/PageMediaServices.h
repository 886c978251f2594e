// What the pages and panels need of the media: the ambient sound a page of a
// template with one starts and lets go of, and the VR control whose current
// frame a VR panel shows again after it draws. The media install it at
// start-up.
#pragma once

#include "foundation/VZCTypes.h"

class VZCDisplayObjectBase;
class VZCString;
class VZCVideoVRControl;

class PageMediaServices {
public:
    virtual ~PageMediaServices() = default;

    // Starts the named ambient sound for one more page; 0 when there is no
    // ambient sound controller or the sound does not start.
    virtual VZCBool SetAmbientSound(const VZCString& name) = 0;
    // A page that started the sound lets go of it.
    virtual void ReleaseAmbientSound(const VZCString& name) = 0;

    // The object when it is a VR control, else null.
    virtual VZCVideoVRControl* AsVRControl(VZCDisplayObjectBase* object) = 0;
    virtual void ShowCurrentFrame(VZCVideoVRControl* control) = 0;
};

// The media's services, or null before they are installed.
PageMediaServices* GetPageMediaServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetPageMediaServices(PageMediaServices* services);
