// The media's answers to what the shell asks of them.
#pragma once

#include "shell/ShellMediaServices.h"

// Implements ShellMediaServices by forwarding each call. It holds no state of its own; the players
// live in the list GetMediaPlayerList keeps.
class MediaServicesForShell : public ShellMediaServices {
public:
    void ReserveEmergencyMemory() override;
    void FreeEmergencyMemory() override;
    VZCBool ProbeWaveDevice() override;
    VZCEntity* GetAmbientSoundController() override;
    void SetAmbientSoundEnabled(VZCBool enabled) override;
    VZCBool PauseAmbientSound(VZCBool pause) override;
    VZCBool AmbientSoundWaveDone(VZCMessageRecord* message) override;
    VZCMediaClipList& GetMediaPlayerList() override;
    VZCMediaClipBase* FirstPlayer() override;
    // The player must be a clip of the list, since it is cast down before the list sees it.
    VZCMediaClipBase* NextPlayer(VZCMediaClipBase* player) override;
    VZCBool AppendPlayer(VZCMediaClipBase* player) override;
    // Answers 1 only when the address is one of the list's clips.
    VZCBool HoldsPlayer(VZCMediaClipBase* player) override;
    VZCBool HasNoPlayers() override;
    void RemovePlayer(VZCMediaClipBase* player) override;
    void RemoveAllPlayers() override;
    VZCEntity* NewQtRuntime() override;
};
