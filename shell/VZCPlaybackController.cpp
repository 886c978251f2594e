#include "shell/VZCPlaybackController.h"

#include "media/VZCAmbientSoundController.h"
#include "media/VZCMediaClip.h"
#include "script/VZCAction.h"
#include "shell/VZCTitle.h"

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
    m_Clip = action->GetMediaClip();
    if (m_Clip != nullptr && !m_Clip->IsPlaying())
        return Start();
    return 0;
}

VZCBool VZCPlaybackController::AttachAndPlay(VZCAction* action) {
    if (!Attach(action))
        return 0;
    VZCAmbientSoundController* ambient = GetAmbientSoundController();
    ambient->Pause(1);
    SetMediaBusy(true);
    m_Clip->SetCurrentUser(action);
    if (m_Clip->Play(action))
        return 1;
    Stop();
    ambient->Pause(0);
    SetMediaBusy(false);
    return 0;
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
    if (Forward(message) && !m_Clip->IsAtEnd() && m_Clip->IsPlaying())
        return;
    // Playback is over.
    VZCMediaClip* clip = m_Clip;
    VZCAction* action = m_Action;
    Stop();
    clip->NotifyUsersProgress();
    m_Clip = nullptr;
    GetAmbientSoundController()->Pause(0);
    SetMediaBusy(false);
    // Last: finishing may delete the action, and this controller with it.
    if (action != nullptr)
        action->Finish();
}
