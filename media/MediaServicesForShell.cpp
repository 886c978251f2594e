#include "media/MediaServicesForShell.h"

#include "media/MediaServices.h"
#include "media/VZCAmbientSoundController.h"
#include "media/VZCMediaClip.h"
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

VZCBool MediaServicesForShell::Play(VZCMediaClip* clip, VZCAction* user) { return clip->Play(user); }

VZCBool MediaServicesForShell::OnWaveDone(VZCMediaClip* clip, VZCMessageRecord* message, VZCAction* user) {
    return clip->OnWaveDone(message, user);
}

VZCBool MediaServicesForShell::SetWaveListener(VZCMediaClip* clip, VZCEntity* listener) {
    return clip->SetWaveListener(listener);
}

VZCBool MediaServicesForShell::ClearWaveListener(VZCMediaClip* clip, VZCEntity* listener) {
    return clip->ClearWaveListener(listener);
}

int32_t MediaServicesForShell::GetLength(VZCMediaClip* clip) { return clip->GetLength(); }

VZCBool MediaServicesForShell::IsPlaying(VZCMediaClip* clip) { return clip->IsPlaying(); }

VZCBool MediaServicesForShell::IsAtEnd(VZCMediaClip* clip) { return clip->IsAtEnd(); }

void MediaServicesForShell::SetCurrentUser(VZCMediaClip* clip, VZCAction* user) { clip->SetCurrentUser(user); }

VZCBool MediaServicesForShell::NotifyUsersProgress(VZCMediaClip* clip) { return clip->NotifyUsersProgress(); }

VZCEntity* MediaServicesForShell::NewQtRuntime() { return new (std::nothrow) VZCQtRuntime; }
