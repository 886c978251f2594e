// PLAYWAVE plays a WAVE sound of the title's clip cache and finishes when it
// has played, or plays it again and again; PlayNavSound does the same while
// the sound option is on. The sound control, the zoom box, the navigation
// panel and the user state build their own in code.
#pragma once

#include "foundation/VZCString.h"
#include "script/VZCAction.h"

#include <cstdint>

class VZCPlayWaveAction : public VZCAction {
public:
    VZCPlayWaveAction();
    // Releases the clip; it goes when its last user does.
    ~VZCPlayWaveAction() override;

    // Wave name (pooled), the start and second settings, the acquire mode,
    // the loop mode, the honour-quiet flag and the blocking flag; then binds.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    VZCBool Perform() override;
    int32_t GetPosition() override;
    VZCBool Resume() override;
    VZCBool OnMediaRewound() override;
    VZCBool Finish() override;
    int32_t GetLength() override;
    VZCBool IsRunning() override;
    VZCBool IsPaused() override;
    // A sound waits while a wave or PICS action runs.
    VZCBool ConflictsWith(VZCActionTypeId typeId, VZCPlayerKindId playerKind) override;
    VZCBool SetWaveListener(VZCEntity* listener) override;
    VZCBool ClearWaveListener(VZCEntity* listener) override;
    VZCBool DescribeParams(VZCString& text) override;
    int32_t SetParamsFromText(const char* text) override;
    VZCBool IsMediaAction() override;
    VZCMediaClipBase* GetMediaClip() override;

    // Sets the parameters and binds (sounds built in code).
    VZCBool Setup(const VZCString& waveName, int32_t startSetting, int32_t secondSetting, int32_t acquireMode,
                  int32_t loopMode, int16_t honourQuiet, VZCComponent* owner);
    // Takes the owner and, unless the clip is acquired at each performance,
    // acquires it now; whether a clip was found or made.
    VZCBool Bind(VZCComponent* owner);
    // The header, the parameters and the clip, whose user the copy becomes too.
    void CopyFrom(const VZCPlayWaveAction& source);

    static constexpr int32_t kAcquireEachTime = -1;

    VZCMediaClipBase* m_Clip = nullptr;
    VZCString m_WaveName;
    int32_t m_StartSetting = 0;
    int32_t m_SecondSetting = 0;
    int32_t m_LoopMode = 0;
    int32_t m_AcquireMode = 0;
    int16_t m_HonourQuiet = 0;

protected:
    // Plays as PLAYWAVE does while option toggle n of the user state is 1;
    // else the action finishes at once without a sound.
    VZCBool PerformWhileOptionOn(int32_t option);

private:
    VZCBool Acquire(int32_t openArgument);
    void Release();
    // Set when the clip was rewound while acquired for one performance: it
    // is released at the finish or in the destructor, never inside the rewind.
    bool m_ReleaseOwed = false;
};

class VZCPlayNavSoundAction : public VZCPlayWaveAction {
public:
    // Plays only while the sound option (9) is on; else finishes at once.
    VZCBool Perform() override;
};
