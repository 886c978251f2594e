// The companion of a sound-playing action while it plays a shared media
// clip: it binds the action to the clip, makes itself the clip's wave
// listener, keeps the ambient sound quiet while the clip plays, forwards the
// completions to the clip, and finishes the action when the clip is done.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCTypes.h"

class VZCAction;
class VZCMediaClipBase;

class VZCPlaybackController : public VZCComponent {
public:
    VZCPlaybackController() = default;
    // A started controller stops its clip's listening first.
    ~VZCPlaybackController() override;
    VZCPlaybackController(const VZCPlaybackController&) = delete;
    VZCPlaybackController& operator=(const VZCPlaybackController&) = delete;

    // A completion of the clip: playback goes on, or it is over and the
    // action finishes.
    void HandleMessage(VZCMessageRecord* message) override;

    // Makes this controller the clip's wave listener, once.
    virtual VZCBool Start();
    // Stops listening; 1 when no longer started.
    virtual VZCBool Stop();
    // Takes the action and its clip, and starts when the clip is not playing.
    virtual VZCBool Attach(VZCAction* action);
    // As Attach, then quiets the ambient sound and plays the clip for the
    // action; whether the clip started.
    virtual VZCBool AttachAndPlay(VZCAction* action);
    // Hands the completion to the clip; 1 when not started.
    virtual VZCBool Forward(VZCMessageRecord* message);
    // Stops and forgets the action and the clip. Answers 1.
    virtual VZCBool Detach();

    // A new controller becomes the action's watcher and plays its clip for
    // it; whether the clip started.
    static VZCBool PlayFor(VZCAction* action);

    VZCBool IsStarted() const { return m_Started; }
    VZCAction* GetAction() const { return m_Action; }
    VZCMediaClipBase* GetClip() const { return m_Clip; }

private:
    VZCBool m_Started = 0;
    VZCAction* m_Action = nullptr;
    VZCMediaClipBase* m_Clip = nullptr;
};
