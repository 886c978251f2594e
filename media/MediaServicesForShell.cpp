/*
 * Answers the shell's media requests. The memory reserve and the wave probe go to the free
 * functions of MediaServices, ambient sound requests go to the single controller, and player
 * requests go to one list of clips. Players arrive as VZCMediaClipBase and are cast down with
 * static_cast before the list sees them; HoldsPlayer alone compares without a cast.
 */
#include "media/MediaServicesForShell.h"

#include "media/MediaServices.h"
#include "media/VZCAmbientSoundController.h"
#include "media/VZCMediaClip.h"
#include "media/VZCQtRuntime.h"

#include <new>

void MediaServicesForShell::ReserveEmergencyMemory() { ::ReserveEmergencyMemory(); }

void MediaServicesForShell::FreeEmergencyMemory() { ::FreeEmergencyMemory(); }

VZCBool MediaServicesForShell::ProbeWaveDevice() { return ::ProbeWaveDevice(); }

// The controller is handed out as VZCEntity and is made on its first request.
VZCEntity* MediaServicesForShell::GetAmbientSoundController() { return ::GetAmbientSoundController(); }

void MediaServicesForShell::SetAmbientSoundEnabled(VZCBool enabled) {
    ::GetAmbientSoundController()->SetEnabled(enabled);
}

VZCBool MediaServicesForShell::PauseAmbientSound(VZCBool pause) { return ::GetAmbientSoundController()->Pause(pause); }

VZCBool MediaServicesForShell::AmbientSoundWaveDone(VZCMessageRecord* message) {
    return ::GetAmbientSoundController()->OnWaveDone(message);
}

VZCMediaClipList& MediaServicesForShell::GetMediaPlayerList() {
    // Built on first use and kept to the end of the program; every player method here reaches the
    // list only through this call.
    static VZCMediaClipList players;
    return players;
}

VZCMediaClipBase* MediaServicesForShell::FirstPlayer() { return GetMediaPlayerList().First(); }

// Every clip of the list, and every live clip the shell hands back, is one
// the media made.
VZCMediaClipBase* MediaServicesForShell::NextPlayer(VZCMediaClipBase* player) {
    return GetMediaPlayerList().Next(static_cast<VZCMediaClip*>(player));
}

VZCBool MediaServicesForShell::AppendPlayer(VZCMediaClipBase* player) {
    return GetMediaPlayerList().Append(static_cast<VZCMediaClip*>(player));
}

// The player asked about may be gone already: it is compared, never cast.
VZCBool MediaServicesForShell::HoldsPlayer(VZCMediaClipBase* player) {
    VZCMediaClipList& players = GetMediaPlayerList();
    for (VZCMediaClip* clip = players.First(); clip != nullptr; clip = players.Next(clip))
        if (clip == player)
            return 1;
    return 0;
}

VZCBool MediaServicesForShell::HasNoPlayers() { return GetMediaPlayerList().IsEmpty(); }

void MediaServicesForShell::RemovePlayer(VZCMediaClipBase* player) {
    GetMediaPlayerList().Remove(static_cast<VZCMediaClip*>(player));
}

void MediaServicesForShell::RemoveAllPlayers() { GetMediaPlayerList().RemoveAll(); }

// Null when memory runs out; the caller takes the new runtime.
VZCEntity* MediaServicesForShell::NewQtRuntime() { return new (std::nothrow) VZCQtRuntime; }
