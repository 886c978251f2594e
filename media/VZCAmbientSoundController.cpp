/*
 * Keeps a stack of named wave sounds and plays the top one as the background sound. SetSound
 * pushes a sound, or reuses one, for the shared requester action. ReleaseSound drops that use and
 * removes a sound nobody uses. Every change ends in Refresh, which compares the top of the stack
 * with what plays and then starts it, keeps it or fades over to it. Completions come through
 * OnWaveDone and restart a sound that has ended. Pause holds playing back, and Idle resumes once
 * kResumeAfterMilliseconds pass without a Pause call.
 */
#include "media/VZCAmbientSoundController.h"

#include "media/VZCMediaClip.h"
#include "media/VZCWavePlayback.h"
#include "media/VZCWaveSound.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "shell/TitleParts.h"
#include "shell/VZCMessageRecord.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCUserState.h"

#include <new>

namespace {

constexpr int32_t kAmbientOption = 13;

// Option 13 of the user's toggles; a run without a user state has no such
// option to keep the sound off.
bool AmbientOptionOn() {
    VZCUserState* user = GetTitleUserState();
    return user == nullptr || user->GetToggles().GetList().GetValueByNumber(kAmbientOption) != 0;
}

HWND FirstWindowHandle() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* window = title != nullptr ? title->GetFirstWindow() : nullptr;
    return window != nullptr ? window->GetHwnd() : nullptr;
}

} // namespace

// m_Stack is null when memory runs out; each method that uses the stack checks for that first.
VZCAmbientSoundController::VZCAmbientSoundController()
    : m_Stack(new (std::nothrow) VZCMediaClipList), m_LastPause(GetTickCount()) {}

VZCAmbientSoundController::~VZCAmbientSoundController() {
    // Leaves the timers' idle clients before its sounds are released.
    if (VZCTitleTimers* title = GetTitleTimers())
        title->RemoveIdleClient(this);
    ReleaseAll();
    delete m_Stack;
    delete m_Requester;
}

void VZCAmbientSoundController::ReleaseAll() {
    if (m_Stack == nullptr)
        return;
    while (VZCMediaClip* clip = m_Stack->First()) {
        // Each clip is stopped before the stack removes and deletes it.
        clip->Stop();
        m_Stack->Remove(clip); // the stack owns its clips
    }
    m_Current = nullptr;
    m_Playing = 0;
}

int32_t VZCAmbientSoundController::StackDepth() const { return m_Stack != nullptr ? m_Stack->Count() : 0; }

// Made on first use and deleted only by the destructor. SetSound adds it as a user of each sound,
// and ReleaseSound removes it.
VZCPlayWaveAction* VZCAmbientSoundController::Requester() {
    if (m_Requester == nullptr) {
        m_Requester = new (std::nothrow) VZCPlayWaveAction;
        if (m_Requester != nullptr)
            m_Requester->SetRelativeToOwner(0);
    }
    return m_Requester;
}

// Only the top of the stack is wanted. A top with an empty name stands for silence, so the null
// answer leads Refresh to stop the current sound and start nothing.
VZCWaveSound* VZCAmbientSoundController::Wanted() const {
    if (m_Stack == nullptr || m_Stack->IsEmpty())
        return nullptr;
    auto* top = static_cast<VZCWaveSound*>(m_Stack->Last());
    return top->GetName().IsEmpty() ? nullptr : top;
}

VZCBool VZCAmbientSoundController::SetSound(const VZCString& name) {
    VZCPlayWaveAction* requester = Requester();
    if (m_Stack == nullptr || requester == nullptr)
        return 0;
    VZCWaveSound* clip = nullptr;
    // An empty name is never looked up, so each SetSound with an empty name pushes a new silent
    // entry.
    if (!name.IsEmpty()) {
        for (VZCMediaClip* c = m_Stack->First(); c != nullptr; c = m_Stack->Next(c))
            if (StringsEqual(c->GetName(), name)) {
                clip = static_cast<VZCWaveSound*>(c);
                break;
            }
    }
    if (clip != nullptr) {
        // A sound already on the stack keeps its place; only its load and users change, so reusing
        // a sound below the top does not bring it to the top.
        if (!clip->IsLoaded())
            clip->Load(requester);
        clip->AddUser(requester);
    } else {
        clip = new (std::nothrow) VZCWaveSound;
        // Append is the last step, so a clip that fails any step is deleted without ever being on
        // the stack.
        if (clip == nullptr || !clip->Init(name, -1) || (!name.IsEmpty() && !clip->Load(requester)) ||
            !clip->AddUser(requester) || !m_Stack->Append(clip)) {
            delete clip;
            Refresh();
            return 0;
        }
    }
    Refresh();
    return 1;
}

VZCBool VZCAmbientSoundController::ReleaseSound(const VZCString& name) {
    if (m_Stack == nullptr)
        return 0;
    VZCWaveSound* clip = nullptr;
    // The search runs from the bottom, so an empty name releases the lowest silent entry.
    for (VZCMediaClip* c = m_Stack->First(); c != nullptr; c = m_Stack->Next(c))
        if (StringsEqual(c->GetName(), name)) {
            clip = static_cast<VZCWaveSound*>(c);
            break;
        }
    if (clip == nullptr)
        return 0;
    // A silent entry has nothing playing to stop.
    if (!clip->GetName().IsEmpty())
        clip->Stop();
    if (clip == m_Current)
        m_Current = nullptr;
    clip->RemoveUser(m_Requester);
    VZCBool removed = 0;
    // A clip that still has users stays on the stack, and the answer is 0.
    if (!m_Stack->IsEmpty() && !clip->HasUsers()) {
        m_Stack->Remove(clip); // deletes it
        removed = 1;
    }
    Refresh();
    return removed;
}

void VZCAmbientSoundController::SetEnabled(VZCBool enabled) {
    m_Enabled = enabled ? 1 : 0;
    Refresh();
}

VZCBool VZCAmbientSoundController::Start(VZCWaveSound* clip) {
    if (clip == nullptr)
        return 0;
    // The clip restarts from sample 0 and plays to the first title window; with no window there is
    // no start.
    if (!clip->IsAtStart())
        VZCWavePlayback::Rewind(clip->Playback(), 0);
    const HWND window = FirstWindowHandle();
    if (window == nullptr)
        return 0;
    int32_t status = 0;
    return VZCWavePlayback::Play(clip->Playback(), 0, 0, window, status);
}

void VZCAmbientSoundController::FadeAndStop(VZCWaveSound* clip) {
    VZCWavePlayback* record = clip->Playback();
    uint16_t left = 0, right = 0;
    // With volume control the fade runs before the stop, and the saved volume is put back after
    // it, so the next start of this playback is not silent. Without volume control the clip just
    // stops.
    if (VZCWavePlayback::HasVolumeControl(record) && VZCWavePlayback::GetVolume(record, left, right)) {
        VZCWavePlayback::FadeOut(record, kFadeMilliseconds);
        VZCWavePlayback::Stop(record);
        VZCWavePlayback::SetVolume(record, left, right);
    } else {
        clip->Stop();
    }
}

// A call made while RefreshOnce runs only sets m_RefreshAgain and answers the last m_Playing; the
// outer loop then runs RefreshOnce again with the new state.
VZCBool VZCAmbientSoundController::Refresh() {
    if (m_Refreshing) {
        m_RefreshAgain = true;
        return m_Playing;
    }
    m_Refreshing = true;
    VZCBool result = 0;
    do {
        m_RefreshAgain = false;
        result = RefreshOnce();
    } while (m_RefreshAgain);
    m_Refreshing = false;
    return result;
}

VZCBool VZCAmbientSoundController::RefreshOnce() {
    VZCWaveSound* wanted = Wanted();
    // Switched off: what plays stops and is forgotten, so that nothing
    // restarts it before it is switched on again.
    if (!m_Enabled) {
        m_Playing = 0;
        m_Paused = 0;
        if (m_Current != nullptr)
            m_Current->Stop();
        m_Current = nullptr;
        return 1;
    }
    // With option 13 off nothing is touched: a playing sound goes on and m_Playing keeps its
    // value.
    if (!AmbientOptionOn())
        return 1;
    m_Playing = 0;
    // While paused, m_Playing stays 0 and nothing starts until Pause(0) runs, directly or from
    // Idle.
    if (m_Paused)
        return 0;
    // There are three cases. When nothing plays, the wanted sound starts, and null starts nothing.
    // When the wanted one already plays, it is kept. When another plays, that one fades out and
    // the wanted one starts.
    if (m_Current == nullptr || !m_Current->IsPlaying()) {
        m_Current = wanted;
        m_Playing = Start(m_Current);
    } else if (m_Current == wanted) {
        m_Playing = 1;
    } else {
        // The faded clip is held here: a completion during the fade may change the current one.
        VZCWaveSound* fading = m_Current;
        FadeAndStop(fading);
        m_Current = wanted;
        m_Playing = Start(m_Current);
    }
    // Only a start that failed waits for the next resume: with nothing to
    // play there is nothing to hold back, and the next sound starts at once.
    m_Paused = m_Current != nullptr && !m_Playing ? 1 : 0;
    return m_Playing;
}

VZCBool VZCAmbientSoundController::OnWaveDone(VZCMessageRecord* message) {
    // A completion for a header the current playback does not own is not handled here and answers
    // 0.
    if (m_Current == nullptr || message == nullptr || m_Current->Playback() == nullptr ||
        !m_Current->Playback()->OwnsHeader(reinterpret_cast<const WAVEHDR*>(message->m_LParam)))
        return 0;
    // A completion while stopped or paused is taken but not acted on.
    if (!m_Playing || m_Paused)
        return 1;
    // The sound handles its own completion first; it goes on while it is not at its end or is
    // still playing.
    if (m_Current->OnWaveDone(message, m_Requester) && (!m_Current->IsAtEnd() || m_Current->IsPlaying()))
        return 1;
    // The sound has ended: it starts again from its beginning.
    m_Playing = 0;
    Refresh();
    return 1;
}

VZCBool VZCAmbientSoundController::Pause(VZCBool pause) {
    const VZCBool flag = pause ? 1 : 0;
    // A request equal to the present state changes nothing but still renews m_LastPause.
    if (flag != m_Paused) {
        if (flag) {
            m_Paused = 1;
            if (m_Current != nullptr)
                m_Current->Stop();
            m_Playing = 0;
        } else {
            m_Paused = 0;
            // Since Start rewinds, a resume plays the current sound again from its start; if that
            // fails, the controller stays paused.
            if (m_Current != nullptr) {
                m_Playing = Start(m_Current);
                m_Paused = m_Playing ? 0 : 1;
            } else {
                // With no current sound, Refresh takes the top of the stack.
                Refresh();
            }
        }
    }
    m_LastPause = GetTickCount();
    return 1;
}

// Asks for more idle time only while a resume is still to come: an idle
// client that always asks would keep the program from ever waiting.
VZCBool VZCAmbientSoundController::Idle(int32_t) {
    // The unsigned difference survives the tick counter's wrap: if m_LastPause is 0xFFFFFF00 and
    // the tick count is 0x100, the difference is 0x200, 512 ms. Each resume attempt renews
    // m_LastPause, so a failed start is tried again only after another full interval.
    if (static_cast<int32_t>(GetTickCount() - m_LastPause) > static_cast<int32_t>(kResumeAfterMilliseconds))
        Pause(0);
    return m_Enabled && m_Paused ? 1 : 0;
}

namespace {

// Lives to the end of the program; shut-down lets go of its sounds.
VZCAmbientSoundController* g_Controller = nullptr;

} // namespace

VZCAmbientSoundController* GetAmbientSoundController() {
    // Made with plain new on the first request and kept from then on.
    if (g_Controller == nullptr)
        g_Controller = new VZCAmbientSoundController;
    return g_Controller;
}

void ResetAmbientSoundControllerForTesting() {
    // Deleting the controller stops and frees its sounds, and the next request makes a fresh one.
    delete g_Controller;
    g_Controller = nullptr;
}
