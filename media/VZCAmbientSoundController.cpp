#include "media/VZCAmbientSoundController.h"

VZCBool VZCAmbientSoundController::OnWaveDone(VZCMessageRecord*) { return 0; }
void VZCAmbientSoundController::Pause(VZCBool) {}

VZCAmbientSoundController* GetAmbientSoundController() {
    static VZCAmbientSoundController controller;
    return &controller;
}
