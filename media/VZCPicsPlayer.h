// The media clip of a PICS animation.
//
// FIXME: without the animation player no animation ever opens: the clip
// stays at its start and its end, so that whoever waits for it goes on.
#pragma once

#include "media/VZCMediaClip.h"

class VZCPicsPlayer : public VZCMediaClip {
public:
    VZCPicsPlayer() : VZCMediaClip(kKindPics) {}

    // Answers 1 whether or not an animation opened.
    VZCBool Load(VZCAction* user) override;
    VZCBool OnWaveDone(VZCMessageRecord* message, VZCAction* user) override;
    VZCBool IsAtStart() override;
    // The animation has finished, or there is none.
    VZCBool IsAtEnd() override;
    VZCBool IsLoaded() override;
    VZCBool Pause();
    VZCBool Resume();
};
