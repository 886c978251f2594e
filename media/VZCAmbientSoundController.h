// The ambient sound that plays behind the pages.
//
// FIXME: without the wave sound there is no ambient sound: no completion is
// its own, and pausing has nothing to pause.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCTypes.h"

struct VZCMessageRecord;

class VZCAmbientSoundController : public VZCEntity {
public:
    // Nonzero when the finished wave buffer belonged to the ambient sound.
    VZCBool OnWaveDone(VZCMessageRecord* message);
    // 1: remember the position and stop; 0: resume the current clip looped.
    void Pause(VZCBool pause);
};

// The one ambient-sound controller of the program, made on first use.
VZCAmbientSoundController* GetAmbientSoundController();
