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
    VZCEntity* NewQtRuntime() override;
};
