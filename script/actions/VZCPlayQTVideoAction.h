// PLAYQTVIDEO plays a QuickTime movie of the title's clip cache over a
// display object (its target, found by panel and object id) and finishes
// when the range has played; PLAYQUEUEQTVIDEO queues itself for its target,
// which listens to the movie, and keeps the title's page-change state
// around it. The quiz controller and the invisible video controller build
// theirs in code through Setup.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "script/VZCAction.h"

#include <cstdint>

class QueuedVideoWindow;
class VZCDisplayObjectBase;

class VZCPlayQTVideoAction : public VZCAction {
public:
    VZCPlayQTVideoAction();
    // Rewinds the movie first when asked to at the finish; releases the clip.
    ~VZCPlayQTVideoAction() override;

    // The movie record: name, start and end time, loop count,
    // rewind-at-finish flag, bind-at-load flag, two values, position, a
    // value, target object id, two values, target panel id. The source is
    // the owner; the clip is acquired at once when bound at load.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Hands the clip the target, range, loop count and position and plays it
    // for this action (watched until the range has played); 0 without a clip.
    VZCBool Perform() override;
    VZCBool Hook14(int32_t value) override;
    int32_t GetPosition() override;
    VZCBool Resume() override;
    VZCBool OnMediaRewound() override;
    // Rewinds the movie when asked to, then the action is finished.
    VZCBool Finish() override;
    VZCBool IsRunning() override;
    VZCBool IsPaused() override;
    VZCBool Hook30(int32_t value) override;
    VZCBool SetWaveListener(VZCEntity* listener) override;
    VZCBool ClearWaveListener(VZCEntity* listener) override;
    VZCBool Hook33(int32_t value) override;
    VZCBool DescribeParams(VZCString& text) override;
    int32_t SetParamsFromText(const char* text) override;
    VZCBool IsMediaAction() override;
    VZCMediaClipBase* GetMediaClip() override;
    // After the base's operations: the clip at its end, and the flag.
    virtual VZCBool IsAtEnd();
    virtual VZCBool RewindsAtFinish() const { return m_RewindAtFinish; }

    // The values given in code (a loop count of 0 or -1 plays once); the
    // target is located and the clip bound as for page data.
    VZCBool Setup(const VZCString& name, int32_t start, int32_t end, int16_t bindAtLoad, int16_t loopCount,
                  int16_t rewindAtFinish, VZCComponent* owner, int32_t targetPanelId, int32_t targetObjectId,
                  int16_t valueA, int16_t valueB);
    // The target object: in the active window first, then in every open
    // window, the panel with the panel id holding the object with the object
    // id. The movie's place in its window when found, else (-1, -1).
    VZCDisplayObjectBase* FindTarget();
    VZCBool IsEqual(const VZCPlayQTVideoAction& other) const;
    void CopyFrom(const VZCPlayQTVideoAction& source);

    VZCMediaClipBase* m_Clip = nullptr;
    VZCString m_Name;
    int32_t m_Start = -1;
    int32_t m_End = -1;
    int16_t m_LoopCount = 0;
    int16_t m_RewindAtFinish = 0;
    int16_t m_BindAtLoad = 0;
    int16_t m_ValueA = 0;
    int16_t m_ValueB = 0;
    VZCPoint m_Position;
    int16_t m_ValueC = 1;
    int16_t m_ValueD = 0;
    int16_t m_ValueE = 1;
    int32_t m_TargetObjectId = -1;
    int32_t m_TargetPanelId = -1;

protected:
    // Takes the owner and, bound at load, acquires the clip when there is none.
    VZCBool Bind(VZCComponent* owner);
};

class VZCPlayQueueQtVideoAction : public VZCPlayQTVideoAction {
public:
    VZCPlayQueueQtVideoAction();
    // The target stops listening to the movie.
    ~VZCPlayQueueQtVideoAction() override;

    // Queues itself, not a clone, once its target is found; 0 without one.
    VZCBool Invoke() override;
    // Plays as PLAYQTVIDEO outside any page change, the target listening.
    VZCBool Perform() override;
    // Rewinds or stops the movie, finishes, and puts the page-change state back.
    VZCBool Finish() override;
    void CopyFrom(const VZCPlayQueueQtVideoAction& source);

    VZCDisplayObjectBase* m_Target = nullptr;
    // The target when it is a video window, which holds this action while
    // the movie plays (and clears both links when it goes first).
    QueuedVideoWindow* m_Window = nullptr;

private:
    VZCBool m_WasChangingPage = 0;
};
