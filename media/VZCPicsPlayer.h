// The media clip of a PICS animation: it finds the animation by name (a file
// of the title's data, one beside the program for "&NAME", or a "WINPICS"
// resource for "@NAME"), plays it on the panel of the object that asked for
// it, at the position and in the mode that its user gives (VZCPicsUser), and
// turns the player's failures into the user's messages.
#pragma once

#include "media/VZCMediaClip.h"
#include "media/VZCPicsFrame.h"

#include <cstdint>

class VZCPanel;
class VZCPicsAnimation;

class VZCPicsPlayer : public VZCMediaClip {
public:
    VZCPicsPlayer() : VZCMediaClip(kKindPics) {}
    // Closes the animation.
    ~VZCPicsPlayer() override;

    // Closes the animation that is open and opens it again for the user
    // (with the first frame read when the owner value asks for it). Answers
    // 1 whether or not it opened; one that did not fails at Play.
    VZCBool Load(VZCAction* user) override;
    // Starts the animation on the canvas of the user's panel: 1042 without
    // an animation, 1002 without a canvas, 1043 for an animation that cannot
    // be read; silent when the sound device cannot play it.
    VZCBool Play(VZCAction* user) override;
    // Closes the animation and forgets it.
    VZCBool Stop() override;
    // Flags 0 and 1 close the animation and open it again for the current
    // user, who is told; other flags change nothing.
    VZCBool Rewind(int16_t flag) override;
    // One step of the animation for a completion of its sound, for the
    // current user only. A step that fails stops the animation and reports
    // 1043 once.
    VZCBool OnWaveDone(VZCMessageRecord* message, VZCAction* user) override;
    VZCBool SetWaveListener(VZCEntity* listener) override;
    VZCBool ClearWaveListener(VZCEntity* listener) override;
    // Frames in the animation, and frames shown.
    int32_t GetLength() override;
    int32_t GetPosition() override;
    VZCBool IsPlaying() override;
    VZCBool IsPaused() override;
    // Loaded and not started, or no animation.
    VZCBool IsAtStart() override;
    // Played to the end, or no animation.
    VZCBool IsAtEnd() override;
    VZCBool IsLoaded() override;

    // Stops the animation where it is (the PICS stop action).
    VZCBool Pause();
    // Quiets the ambient sound and goes on from where the animation stopped.
    VZCBool Resume();
    VZCPicsAnimation* Animation() const { return m_Animation; }

private:
    // The panel of the user's owner draws what lies under the frames.
    class PanelUnder : public VZCPicsTarget {
    public:
        VZCBool DrawUnder(VZCCanvas* canvas, const VZCRect& area) override;
        VZCPanel* m_Panel = nullptr;
    };

    VZCPicsAnimation* m_Animation = nullptr;
    int32_t m_FrameCount = 0;
    PanelUnder m_Under;
};
