// The PICS actions' base (VZCPicsAction: a PICS animation of the title's clip
// cache, played at a position in its owner's panel, in overlay mode when
// asked, over a frame range) and PLAYPICS, which PlayVekQAction shares: it
// plays the animation and finishes when it has played, rewinding the clip
// (or, kept where it ended, loading it again). The animation objects and the
// modal popup build theirs in code through Setup.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "script/VZCAction.h"
#include "script/actions/VZCPicsUser.h"

#include <cstdint>

class VZCPicsAction : public VZCAction, public VZCPicsUser {
public:
    VZCPicsAction();
    // Releases the clip; it goes when its last user does.
    ~VZCPicsAction() override;

    // The PICS record: pooled name, first and last frame, acquire flag, loop
    // count, frame rate, overlay flag, rewind-at-finish flag, position. The
    // owner takes the action and the clip is acquired (the acquire flag also
    // resolving the name against the owner); whether a clip was obtained.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // A wave-out completion for the clip (the modal popup hands them on).
    void HandleMessage(VZCMessageRecord* message) override;
    // A completion value for the clip.
    VZCBool Hook14(int32_t value) override;
    int32_t GetPosition() override;
    VZCBool Resume() override;
    // The owner's panel shows itself again, without the animation, once;
    // then the owner draws itself again.
    VZCBool OnMediaRewound() override;
    VZCBool Finish() override;
    int32_t GetLength() override;
    VZCBool IsRunning() override;
    VZCBool IsPaused() override;
    // An animation waits while a sound or another animation runs.
    VZCBool ConflictsWith(VZCActionTypeId typeId, VZCPlayerKindId playerKind) override;
    // Rewinds the clip to the value.
    VZCBool Hook30(int32_t value) override;
    VZCBool SetWaveListener(VZCEntity* listener) override;
    VZCBool ClearWaveListener(VZCEntity* listener) override;
    VZCBool Hook33(int32_t value) override;
    VZCBool DescribeParams(VZCString& text) override;
    int32_t SetParamsFromText(const char* text) override;
    VZCBool IsMediaAction() override;
    VZCMediaClipBase* GetMediaClip() override;

    VZCPoint GetPicsPosition() const override { return m_Position; }
    int16_t GetPicsOverlay() const override { return m_Overlay; }
    int16_t GetPicsNoBackground() const override { return m_NoBackground; }

    // The parameters given in code (a loop count of 0 or -1 plays once);
    // the clip is acquired as for page data. Whether a clip was obtained.
    VZCBool Setup(const VZCString& name, int16_t firstFrame, int16_t lastFrame, int16_t acquireFlag,
                  int16_t loopCount, int16_t frameRate, VZCComponent* owner, int16_t x, int16_t y);
    // Same name (case aside), frames, loop count, acquire flag, rate, clip,
    // owner, both flags and position.
    VZCBool IsEqual(const VZCPicsAction& other) const;
    // The header, the parameters and the clip, whose user the copy becomes too.
    void CopyFrom(const VZCPicsAction& source);

    VZCMediaClipBase* m_Clip = nullptr;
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
    VZCBool Bind(VZCComponent* owner);
};

class VZCPlayPicsAction : public VZCPicsAction {
public:
    // Built in code it carries PlayVekQAction's id; page data gives either.
    VZCPlayPicsAction();
    // A new clip watcher plays the clip for this action; 0 without a clip.
    VZCBool Perform() override;
};

// The modal popup's animation: the named animation for the owner, not
// resolved against it, every frame, once, at (0, 0).
VZCAction* MakePopupPicsAction(const char* name, VZCComponent* owner);
