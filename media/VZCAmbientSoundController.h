// The ambient sound that plays behind the pages.
//
// FIXME: without the wave sound there is no ambient sound: no sound can be
// set, no completion is its own, and pausing has nothing to pause.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCTypes.h"

class VZCString;

struct VZCMessageRecord;

class VZCAmbientSoundController : public VZCEntity {
public:
    // Nonzero when the finished wave buffer belonged to the ambient sound.
    VZCBool OnWaveDone(VZCMessageRecord* message);
    // 1: remember the position and stop; 0: resume the current clip looped.
    void Pause(VZCBool pause);
    // Pushes or re-uses the named sound and plays the top one; 1 when a clip
    // results.
    VZCBool SetSound(const VZCString& name);
    // Releases the first sound of the stack with the name; 0 when none has it.
    VZCBool ReleaseSound(const VZCString& name);
};

// The one ambient-sound controller of the program, made on first use.
VZCAmbientSoundController* GetAmbientSoundController();
