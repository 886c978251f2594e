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
    VZCMediaClipList& GetMediaPlayerList() override;
    VZCMediaClip* FirstPlayer() override;
    VZCMediaClip* NextPlayer(VZCMediaClip* player) override;
    VZCBool AppendPlayer(VZCMediaClip* player) override;
    VZCBool HoldsPlayer(VZCMediaClip* player) override;
    VZCBool HasNoPlayers() override;
    void RemovePlayer(VZCMediaClip* player) override;
    void RemoveAllPlayers() override;
    void DeleteClip(VZCMediaClip* clip) override;
    VZCString GetName(VZCMediaClip* clip) override;
    VZCPlayerKindId GetKind(VZCMediaClip* clip) override;
    VZCBool Init(VZCMediaClip* clip, const VZCString& name, int32_t ownerValue) override;
    VZCBool Load(VZCMediaClip* clip, VZCAction* user) override;
    VZCBool IsLoaded(VZCMediaClip* clip) override;
    VZCBool AddUser(VZCMediaClip* clip, VZCAction* user) override;
    void RemoveUser(VZCMediaClip* clip, VZCAction* user) override;
    VZCBool HasUsers(VZCMediaClip* clip) override;
    VZCBool Stop(VZCMediaClip* clip) override;
    VZCBool Rewind(VZCMediaClip* clip, int16_t flag) override;
    VZCBool IsAtStart(VZCMediaClip* clip) override;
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
