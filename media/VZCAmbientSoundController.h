// The ambient sound: the looping background sound of the pages. The sounds
// pages and actions ask for form a stack whose top plays, cross-faded when
// the top changes; it gives way while any other sound plays and comes back
// once the others have been quiet for two seconds, and stops while the
// program is inactive or sound is switched off.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCMediaClipList;
class VZCPlayWaveAction;
class VZCString;
class VZCWaveSound;

struct VZCMessageRecord;

class VZCAmbientSoundController : public VZCEntity {
public:
    static constexpr uint32_t kFadeMilliseconds = 1250;
    static constexpr uint32_t kResumeAfterMilliseconds = 2000;

    VZCAmbientSoundController();
    ~VZCAmbientSoundController() override;

    // Nonzero when the finished wave buffer belonged to the ambient sound.
    VZCBool OnWaveDone(VZCMessageRecord* message);
    // 1: stop until resumed; 0: resume the current sound from its start.
    // Answers 1.
    VZCBool Pause(VZCBool pause);
    // Pushes the named sound (an empty name stands for silence), or uses
    // the one of that name already on the stack, and plays the top one; 1
    // when a clip results.
    VZCBool SetSound(const VZCString& name);
    // Releases the first sound of the stack with the name; 0 when none has it.
    VZCBool ReleaseSound(const VZCString& name);
    // Off while the program is inactive, while a movie plays, or when the
    // ambient option is off.
    void SetEnabled(VZCBool enabled);
    // Resumes the sound once the others have been quiet long enough; 1 while
    // a resume is still to come.
    VZCBool Idle(int32_t value) override;
    // Stops and lets go of every sound (shut-down).
    void ReleaseAll();

    VZCBool IsEnabled() const { return m_Enabled; }
    VZCBool IsPlayingSound() const { return m_Playing; }
    VZCBool IsPaused() const { return m_Paused; }
    VZCWaveSound* CurrentClip() const { return m_Current; }
    int32_t StackDepth() const;

private:
    VZCBool Refresh();
    VZCBool RefreshOnce();
    VZCWaveSound* Wanted() const;
    VZCPlayWaveAction* Requester();
    // Rewinds the clip when it has moved and starts it towards the title's first window.
    VZCBool Start(VZCWaveSound* clip);
    void FadeAndStop(VZCWaveSound* clip);

    VZCBool m_Enabled = 1;
    VZCBool m_Playing = 0;
    VZCBool m_Paused = 0;
    VZCWaveSound* m_Current = nullptr;
    VZCMediaClipList* m_Stack = nullptr;
    VZCPlayWaveAction* m_Requester = nullptr;
    uint32_t m_LastPause = 0;
    // A refresh asked for while one runs (a completion during the fade) runs after it.
    bool m_Refreshing = false;
    bool m_RefreshAgain = false;
};

// The one ambient-sound controller of the program, made on first use.
VZCAmbientSoundController* GetAmbientSoundController();
// Deletes the controller with its sounds; the next use makes a new one (tests).
void ResetAmbientSoundControllerForTesting();
