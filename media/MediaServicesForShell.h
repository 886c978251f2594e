// The media's answers to what the shell asks of them.
#pragma once

#include "shell/ShellMediaServices.h"

class MediaServicesForShell : public ShellMediaServices {
public:
    void ReserveEmergencyMemory() override;
    void FreeEmergencyMemory() override;
    VZCBool ProbeWaveDevice() override;
    VZCEntity* GetAmbientSoundController() override;
    void SetAmbientSoundEnabled(VZCBool enabled) override;
    VZCBool PauseAmbientSound(VZCBool pause) override;
    VZCBool AmbientSoundWaveDone(VZCMessageRecord* message) override;
    VZCBool Play(VZCMediaClip* clip, VZCAction* user) override;
    VZCBool OnWaveDone(VZCMediaClip* clip, VZCMessageRecord* message, VZCAction* user) override;
    VZCBool SetWaveListener(VZCMediaClip* clip, VZCEntity* listener) override;
    VZCBool ClearWaveListener(VZCMediaClip* clip, VZCEntity* listener) override;
    int32_t GetLength(VZCMediaClip* clip) override;
    VZCBool IsPlaying(VZCMediaClip* clip) override;
    VZCBool IsAtEnd(VZCMediaClip* clip) override;
    void SetCurrentUser(VZCMediaClip* clip, VZCAction* user) override;
    VZCBool NotifyUsersProgress(VZCMediaClip* clip) override;
    VZCEntity* NewQtRuntime() override;
};
