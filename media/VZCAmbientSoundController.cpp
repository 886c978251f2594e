#include "media/VZCAmbientSoundController.h"

VZCBool VZCAmbientSoundController::OnWaveDone(VZCMessageRecord*) { return 0; }
void VZCAmbientSoundController::Pause(VZCBool) {}
VZCBool VZCAmbientSoundController::SetSound(const VZCString&) { return 0; }
VZCBool VZCAmbientSoundController::ReleaseSound(const VZCString&) { return 0; }

VZCAmbientSoundController* GetAmbientSoundController() {
    static VZCAmbientSoundController controller;
    return &controller;
}
