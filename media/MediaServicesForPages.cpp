/*
 * Answers the pages' requests. Ambient sounds go to the single ambient sound controller. A display
 * object counts as a VR video control by dynamic_cast, which answers null for any other object.
 */
#include "media/MediaServicesForPages.h"

#include "media/VZCAmbientSoundController.h"
#include "media/VZCVideoVRControl.h"

VZCBool MediaServicesForPages::SetAmbientSound(const VZCString& name) {
    VZCAmbientSoundController* controller = GetAmbientSoundController();
    // 0 when there is no controller or it could not set the sound.
    return controller != nullptr && controller->SetSound(name) ? 1 : 0;
}

void MediaServicesForPages::ReleaseAmbientSound(const VZCString& name) {
    if (VZCAmbientSoundController* controller = GetAmbientSoundController())
        controller->ReleaseSound(name);
}

VZCVideoVRControl* MediaServicesForPages::AsVRControl(VZCDisplayObjectBase* object) {
    return dynamic_cast<VZCVideoVRControl*>(object);
}

void MediaServicesForPages::ShowCurrentFrame(VZCVideoVRControl* control) { control->ShowCurrentFrame(); }
