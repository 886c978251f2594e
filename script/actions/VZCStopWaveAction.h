// The two STOPWAVE classes. STOPWAVE of page data (id 10) pauses a playing
// sound, which stays loaded where it was: a later PLAYWAVE of the name goes
// on from there. The second class (id 20), built only by the sound control,
// stops the sound and rewinds it to a position.
#pragma once

#include "script/actions/VZCNamedClipAction.h"

class VZCStopWaveAction : public VZCNamedClipAction {
public:
    VZCStopWaveAction();

    // The pooled sound name; the source becomes the owner and the clip is
    // acquired. Whether a clip was obtained.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Pauses the sound while it plays (that pause's answer); else 0.
    VZCBool Perform() override;
};

class VZCStopWave2Action : public VZCNamedClipAction {
public:
    VZCStopWave2Action();

    // Gives the sound its play values, stops it and rewinds it to the
    // stored position; 1, also without a sound.
    VZCBool Perform() override;
};
