#include "media/MediaServicesForActions.h"

#include "media/MediaServices.h"
#include "media/VZCAmbientSoundController.h"

VZCBool MediaServicesForActions::HasAmbientSound() { return GetAmbientSoundController() != nullptr ? 1 : 0; }

VZCBool MediaServicesForActions::SetAmbientSound(const VZCString& name) {
    VZCAmbientSoundController* ambient = GetAmbientSoundController();
    return ambient != nullptr ? ambient->SetSound(name) : 0;
}

VZCBool MediaServicesForActions::ReleaseAmbientSound(const VZCString& name) {
    VZCAmbientSoundController* ambient = GetAmbientSoundController();
    return ambient != nullptr ? ambient->ReleaseSound(name) : 0;
}

void MediaServicesForActions::EnableAmbientSound(VZCBool enabled) {
    if (VZCAmbientSoundController* ambient = GetAmbientSoundController())
        ambient->SetEnabled(enabled);
}

void MediaServicesForActions::PumpWaveDoneMessages() { ::PumpWaveDoneMessages(); }
