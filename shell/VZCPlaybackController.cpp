/*
 * Plays a clip for an action. Attach binds the action and its clip and makes the controller the
 * wave listener. AttachAndPlay also pauses the ambient sound, raises the title's media-busy mark
 * and plays. HandleMessage undoes all three and finishes the action once the clip ends or a
 * completion fails.
 */
#include "shell/VZCPlaybackController.h"

#include "shell/ShellMediaServices.h"
#include "shell/ShellScriptServices.h"
#include "shell/VZCMediaClipBase.h"
#include "shell/VZCTitleMediaState.h"

#include <new>

namespace {

void SetMediaBusy(bool busy) {
    // Without a title media state the busy mark is left alone.
    if (VZCTitleMediaState* title = GetTitleMediaState()) {
        if (busy)
            title->RaiseMediaBusy();
        else
            title->ClearMediaBusy();
    }
}

} // namespace

VZCPlaybackController::~VZCPlaybackController() {
    if (m_Started)
        Detach();
}

VZCBool VZCPlaybackController::Start() {
    if (m_Clip != nullptr && !m_Started)
        m_Started = m_Clip->SetWaveListener(this) ? 1 : 0;
    return m_Started;
}

VZCBool VZCPlaybackController::Stop() {
    if (m_Clip != nullptr && m_Started && m_Clip->ClearWaveListener(this))
        m_Started = 0;
    return m_Started ? 0 : 1;
}

VZCBool VZCPlaybackController::Attach(VZCAction* action) {
    if (action == nullptr)
        return 0;
    m_Action = action;
    m_Clip = GetShellScriptServices()->GetMediaClip(action);
    // A clip that is already playing, or no clip, answers 0 with the action and clip still stored.
    if (m_Clip != nullptr && !m_Clip->IsPlaying())
        return Start();
    return 0;
}

VZCBool VZCPlaybackController::AttachAndPlay(VZCAction* action) {
    if (!Attach(action))
        return 0;
    ShellMediaServices* media = GetShellMediaServices();
    media->PauseAmbientSound(1);
    SetMediaBusy(true);
    m_Clip->SetCurrentUser(action);
    if (m_Clip->Play(action))
        return 1;
    // Play failed: the listener, the ambient pause and the busy mark are undone.
    Stop();
    media->PauseAmbientSound(0);
    SetMediaBusy(false);
    return 0;
}

VZCBool VZCPlaybackController::PlayFor(VZCAction* action) {
    auto* watcher = new (std::nothrow) VZCPlaybackController;
    // The watcher is set before anything plays; when it could not be made, the call answers 0.
    GetShellScriptServices()->SetWatcher(action, watcher);
    return watcher != nullptr ? watcher->AttachAndPlay(action) : 0;
}

VZCBool VZCPlaybackController::Forward(VZCMessageRecord* message) {
    if (m_Clip == nullptr || !m_Started)
        return 1;
    return m_Clip->OnWaveDone(message, m_Action);
}

VZCBool VZCPlaybackController::Detach() {
    Stop();
    m_Action = nullptr;
    m_Clip = nullptr;
    return 1;
}

void VZCPlaybackController::HandleMessage(VZCMessageRecord* message) {
    if (m_Clip == nullptr || !m_Started)
        return;
    ShellMediaServices* media = GetShellMediaServices();
    // Playback goes on only when the clip took the completion, is not at its end and is still
    // playing.
    if (Forward(message) && !m_Clip->IsAtEnd() && m_Clip->IsPlaying())
        return;
    // Playback is over.
    VZCMediaClipBase* clip = m_Clip;
    // Copied so that the clip and the action stay at hand after the members are cleared.
    VZCAction* action = m_Action;
    Stop();
    clip->NotifyUsersProgress();
    m_Clip = nullptr;
    media->PauseAmbientSound(0);
    SetMediaBusy(false);
    // Last: finishing may delete the action, and this controller with it.
    if (action != nullptr)
        GetShellScriptServices()->Finish(action);
}
