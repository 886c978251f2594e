#include "shell/VZCPlaybackController.h"

#include "shell/ShellMediaServices.h"
#include "shell/ShellScriptServices.h"
#include "shell/VZCTitle.h"

#include <new>

namespace {

void SetMediaBusy(bool busy) {
    if (VZCTitle* title = GetTitle()) {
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
        m_Started = GetShellMediaServices()->SetWaveListener(m_Clip, this) ? 1 : 0;
    return m_Started;
}

VZCBool VZCPlaybackController::Stop() {
    if (m_Clip != nullptr && m_Started && GetShellMediaServices()->ClearWaveListener(m_Clip, this))
        m_Started = 0;
    return m_Started ? 0 : 1;
}

VZCBool VZCPlaybackController::Attach(VZCAction* action) {
    if (action == nullptr)
        return 0;
    m_Action = action;
    m_Clip = GetShellScriptServices()->GetMediaClip(action);
    if (m_Clip != nullptr && !GetShellMediaServices()->IsPlaying(m_Clip))
        return Start();
    return 0;
}

VZCBool VZCPlaybackController::AttachAndPlay(VZCAction* action) {
    if (!Attach(action))
        return 0;
    ShellMediaServices* media = GetShellMediaServices();
    media->PauseAmbientSound(1);
    SetMediaBusy(true);
    media->SetCurrentUser(m_Clip, action);
    if (media->Play(m_Clip, action))
        return 1;
    Stop();
    media->PauseAmbientSound(0);
    SetMediaBusy(false);
    return 0;
}

VZCBool VZCPlaybackController::PlayFor(VZCAction* action) {
    auto* watcher = new (std::nothrow) VZCPlaybackController;
    GetShellScriptServices()->SetWatcher(action, watcher);
    return watcher != nullptr ? watcher->AttachAndPlay(action) : 0;
}

VZCBool VZCPlaybackController::Forward(VZCMessageRecord* message) {
    if (m_Clip == nullptr || !m_Started)
        return 1;
    return GetShellMediaServices()->OnWaveDone(m_Clip, message, m_Action);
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
    if (Forward(message) && !media->IsAtEnd(m_Clip) && media->IsPlaying(m_Clip))
        return;
    // Playback is over.
    VZCMediaClip* clip = m_Clip;
    VZCAction* action = m_Action;
    Stop();
    media->NotifyUsersProgress(clip);
    m_Clip = nullptr;
    media->PauseAmbientSound(0);
    SetMediaBusy(false);
    // Last: finishing may delete the action, and this controller with it.
    if (action != nullptr)
        GetShellScriptServices()->Finish(action);
}
