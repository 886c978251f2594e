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

VZCMediaClipList& MediaServicesForShell::GetMediaPlayerList() {
    static VZCMediaClipList players;
    return players;
}

VZCMediaClip* MediaServicesForShell::FirstPlayer() { return GetMediaPlayerList().First(); }

VZCMediaClip* MediaServicesForShell::NextPlayer(VZCMediaClip* player) { return GetMediaPlayerList().Next(player); }

VZCBool MediaServicesForShell::AppendPlayer(VZCMediaClip* player) { return GetMediaPlayerList().Append(player); }

VZCBool MediaServicesForShell::HoldsPlayer(VZCMediaClip* player) {
    return GetMediaPlayerList().FindNode(player) != nullptr ? 1 : 0;
}

VZCBool MediaServicesForShell::HasNoPlayers() { return GetMediaPlayerList().IsEmpty(); }

void MediaServicesForShell::RemovePlayer(VZCMediaClip* player) { GetMediaPlayerList().Remove(player); }

void MediaServicesForShell::RemoveAllPlayers() { GetMediaPlayerList().RemoveAll(); }

void MediaServicesForShell::DeleteClip(VZCMediaClip* clip) { delete clip; }

VZCString MediaServicesForShell::GetName(VZCMediaClip* clip) { return clip->GetName(); }

VZCPlayerKindId MediaServicesForShell::GetKind(VZCMediaClip* clip) { return clip->GetKind(); }

VZCBool MediaServicesForShell::Init(VZCMediaClip* clip, const VZCString& name, int32_t ownerValue) {
    return clip->Init(name, ownerValue);
}

VZCBool MediaServicesForShell::Load(VZCMediaClip* clip, VZCAction* user) { return clip->Load(user); }

VZCBool MediaServicesForShell::IsLoaded(VZCMediaClip* clip) { return clip->IsLoaded(); }

VZCBool MediaServicesForShell::AddUser(VZCMediaClip* clip, VZCAction* user) { return clip->AddUser(user); }

void MediaServicesForShell::RemoveUser(VZCMediaClip* clip, VZCAction* user) { clip->RemoveUser(user); }

VZCBool MediaServicesForShell::HasUsers(VZCMediaClip* clip) { return clip->HasUsers(); }

VZCBool MediaServicesForShell::Stop(VZCMediaClip* clip) { return clip->Stop(); }

VZCBool MediaServicesForShell::Rewind(VZCMediaClip* clip, int16_t flag) { return clip->Rewind(flag); }

VZCBool MediaServicesForShell::IsAtStart(VZCMediaClip* clip) { return clip->IsAtStart(); }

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
