// STOPQTVIDEO stops a QuickTime movie of the title's clip cache (the ambient
// sound plays again); SEEKQTVIDEO, built only by the video controls, stops
// one and takes it back to a frame.
#pragma once

#include "script/actions/VZCNamedClipAction.h"

class VZCStopQTVideoAction : public VZCNamedClipAction {
public:
    VZCStopQTVideoAction();

    // The movie name (not pooled); the source becomes the owner and the clip
    // is acquired. Whether a clip was obtained.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // The movie stops; 0 without one.
    VZCBool Perform() override;
};

class VZCSeekQTVideoAction : public VZCNamedClipAction {
public:
    VZCSeekQTVideoAction();

    // The movie notes its time, stops and goes back to the stored frame
    // (negative: 0); the title's video flag is cleared. 0 without a movie.
    VZCBool Perform() override;
};
