// What the actions need of the media beyond the common operations of the
// clips they hold and what the earlier subsystems' media services give (the
// ambient sound, the pump of finished wave buffers): what only a wave sound,
// a PICS player or a movie player does. Media installs it at start-up.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCMediaClipBase;

class ActionMediaServices {
public:
    virtual ~ActionMediaServices() = default;

    // The operations of one kind of clip; a null clip or one of another kind
    // is left alone and answers as each says.
    // The wave sound's start and second values for its next play.
    virtual void SetWavePlayValues(VZCMediaClipBase* clip, int32_t start, int32_t second) = 0;
    // 1 for another kind.
    virtual VZCBool ResumeWave(VZCMediaClipBase* clip) = 0;
    // Pauses the wave sound while it plays; 0 when it does not, or for
    // another kind.
    virtual VZCBool PauseWave(VZCMediaClipBase* clip) = 0;
    // 1 for another kind.
    virtual VZCBool ResumePics(VZCMediaClipBase* clip) = 0;
    virtual VZCBool PausePics(VZCMediaClipBase* clip) = 0;
    virtual VZCBool IsMoviePlayer(VZCMediaClipBase* clip) = 0;
    // Where and what of the movie the next play shows: the anchoring object,
    // the start and end times, the loops and the place.
    virtual void SetMoviePlayValues(VZCMediaClipBase* clip, int32_t anchorId, int32_t startTime, int32_t endTime,
                                    int32_t loopCount, const VZCPoint& position) = 0;
    // Resumes the movie with the loops; 1 for another kind.
    virtual VZCBool ResumeMovie(VZCMediaClipBase* clip, int32_t loopCount) = 0;
    // Stops the movie at the frame, recording the time it had, and rewinds
    // it there; 0 for another kind.
    virtual VZCBool SeekMovie(VZCMediaClipBase* clip, int32_t frame) = 0;
};

// The media services of the actions, or null while none are installed.
ActionMediaServices* GetActionMediaServices();
// Installs the services (null removes them); the caller keeps them alive
// until it removes them.
void SetActionMediaServices(ActionMediaServices* services);
