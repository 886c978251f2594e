// PLAYPICS (and PlayVekQAction, the same class) plays a PICS animation of
// the title's clip cache at a position in its owner's panel, in overlay mode
// when asked, and finishes when it has played, rewinding the clip (or, kept
// where it ended, loading it again).
//
// FIXME: the rest of the PICS actions comes with the media actions: the
// setup for the objects that build one in code, equality, the frame range,
// loop count and rate, marking the clip drawn on a rewind, and the stop
// actions.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "media/VZCPicsUser.h"
#include "script/VZCAction.h"

#include <cstdint>

class VZCPlayPicsAction : public VZCAction, public VZCPicsUser {
public:
    VZCPlayPicsAction();
    // Releases the clip; it goes when its last user does.
    ~VZCPlayPicsAction() override;

    // The PICS record: pooled name, first and last frame, acquire flag, loop
    // count, frame rate, overlay flag, rewind-at-finish flag, position. The
    // owner takes the action and the clip is acquired (the acquire flag also
    // resolving the name against the owner); whether a clip was obtained.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // A new clip watcher plays the clip for this action; 0 without a clip.
    VZCBool Perform() override;
    int32_t GetPosition() override;
    VZCBool Resume() override;
    // The owner's panel shows itself again, without the animation.
    VZCBool OnMediaRewound() override;
    VZCBool Finish() override;
    int32_t GetLength() override;
    VZCBool IsRunning() override;
    VZCBool IsPaused() override;
    VZCBool SetWaveListener(VZCEntity* listener) override;
    VZCBool ClearWaveListener(VZCEntity* listener) override;
    VZCBool DescribeParams(VZCString& text) override;
    int32_t SetParamsFromText(const char* text) override;
    VZCBool IsMediaAction() override;
    VZCMediaClip* GetMediaClip() override;

    VZCPoint GetPicsPosition() const override { return m_Position; }
    int16_t GetPicsOverlay() const override { return m_Overlay; }
    int16_t GetPicsNoBackground() const override { return m_NoBackground; }

    // The header, the parameters and the clip, whose user the copy becomes too.
    void CopyFrom(const VZCPlayPicsAction& source);

    VZCMediaClip* m_Clip = nullptr;
    VZCString m_Name;
    int16_t m_FirstFrame = 0;
    int16_t m_LastFrame = 0;
    int16_t m_LoopCount = 0;
    int16_t m_AcquireFlag = 0;
    int16_t m_FrameRate = 0;
    int16_t m_RewindAtFinish = 1;
    int16_t m_Overlay = 0;
    int16_t m_NoBackground = 0;
    VZCPoint m_Position;

private:
    void Release();
};
