#include "media/MediaServicesForShell.h"

#include "media/MediaServices.h"
#include "media/VZCAmbientSoundController.h"
#include "media/VZCQtRuntime.h"

#include <new>

void MediaServicesForShell::ReserveEmergencyMemory() { ::ReserveEmergencyMemory(); }

void MediaServicesForShell::FreeEmergencyMemory() { ::FreeEmergencyMemory(); }

VZCBool MediaServicesForShell::ProbeWaveDevice() { return ::ProbeWaveDevice(); }

VZCEntity* MediaServicesForShell::GetAmbientSoundController() { return ::GetAmbientSoundController(); }

void MediaServicesForShell::SetAmbientSoundEnabled(VZCBool enabled) {
    ::GetAmbientSoundController()->SetEnabled(enabled);
}

VZCBool MediaServicesForShell::PauseAmbientSound(VZCBool pause) { return ::GetAmbientSoundController()->Pause(pause); }

VZCBool MediaServicesForShell::AmbientSoundWaveDone(VZCMessageRecord* message) {
    return ::GetAmbientSoundController()->OnWaveDone(message);
}

VZCEntity* MediaServicesForShell::NewQtRuntime() { return new (std::nothrow) VZCQtRuntime; }
