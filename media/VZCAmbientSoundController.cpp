#include "media/VZCAmbientSoundController.h"

#include <new>

VZCBool VZCAmbientSoundController::OnWaveDone(VZCMessageRecord*) { return 0; }
void VZCAmbientSoundController::Pause(VZCBool) {}
VZCBool VZCAmbientSoundController::SetSound(const VZCString&) { return 0; }
VZCBool VZCAmbientSoundController::ReleaseSound(const VZCString&) { return 0; }

VZCAmbientSoundController* GetAmbientSoundController() {
    // Made on first use, after the keyword ids, never by a static initialiser.
    static VZCAmbientSoundController* controller = new (std::nothrow) VZCAmbientSoundController;
    return controller;
}
