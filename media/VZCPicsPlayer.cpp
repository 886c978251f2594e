/*
 * Connects a media clip to a PICS animation. Load closes any open animation and opens the named
 * one at the user's position. Play starts it on the canvas of the user's panel, and each wave
 * completion for the current user advances it one step through OnWaveDone. Before each call that
 * draws, Play and OnWaveDone point the PanelUnder member at the user's panel, so overlay frames
 * can have that panel redraw what lies under them. Failures become message ids handed to
 * ReportMessage, and the state queries map the animation's state onto the clip's.
 */
#include "media/VZCPicsPlayer.h"

#include "foundation/ErrorReporter.h"
#include "foundation/TitleGlobals.h"
#include "media/VZCAmbientSoundController.h"
#include "media/VZCPicsAnimation.h"
#include "media/VZCWavePlayback.h"
#include "pages/VZCPanel.h"
#include "script/VZCAction.h"
#include "script/actions/VZCPicsUser.h"
#include "shell/VZCTitleBusy.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kNotStartedId = 1042;
constexpr int32_t kOutOfMemoryId = 1002;
constexpr int32_t kReadErrorId = 1043;

// Where and how the user's animation is drawn.
struct Placement {
    int32_t x = 0;
    int32_t y = 0;
    int16_t overlay = 0;
    int16_t noBackground = 0;
};

// A user that is not a VZCPicsUser gets the defaults: position 0,0, no overlay and the background
// drawn.
Placement PlacementOf(VZCAction* user) {
    Placement placement;
    if (const auto* pics = dynamic_cast<const VZCPicsUser*>(user)) {
        const VZCPoint position = pics->GetPicsPosition();
        placement.x = position.m_X;
        placement.y = position.m_Y;
        placement.overlay = pics->GetPicsOverlay();
        placement.noBackground = pics->GetPicsNoBackground();
    }
    return placement;
}

// A null user, or one without an owner, yields no panel; Play then reports a missing canvas and
// OnWaveDone advances with a null canvas.
VZCPanel* PanelOf(VZCAction* user) {
    VZCComponent* owner = user != nullptr ? user->GetOwner() : nullptr;
    return owner != nullptr ? owner->GetPanel() : nullptr;
}

// kPicsNoSound is deliberately absent, because Play ends that case without a message.
bool IsReadFailure(int32_t result) {
    return result == kPicsFailed || result == kPicsReadError || result == kPicsNoMemory || result == kPicsBadRecord;
}

void EndTitleBusy() {
    if (VZCTitleBusy* title = GetTitleBusy())
        title->EndBusy();
}

} // namespace

VZCBool VZCPicsPlayer::PanelUnder::DrawUnder(VZCCanvas* canvas, const VZCRect& area) {
    return m_Panel != nullptr ? m_Panel->Render(canvas, &area, 0) : 0;
}

VZCPicsPlayer::~VZCPicsPlayer() { Stop(); }

VZCBool VZCPicsPlayer::Load(VZCAction* user) {
    if (m_Animation != nullptr)
        ClosePicsAnimation(m_Animation);
    // Cleared before reopening, so a failed open leaves no stale pointer behind.
    m_Animation = nullptr;
    VZCBool resource = 0;
    const VZCString name = ResolveMediaName(user, ".ani", resource);
    const Placement placement = PlacementOf(user);
    int32_t status = kPicsOk;
    // The status written here is not examined, so a failed open only surfaces at Play as the
    // not-started message.
    m_Animation = OpenPicsAnimation(name.Text(), GetMainWindow(), GetCurrentPalette(), status,
                                    m_OwnerValue != 0 ? 1 : 0, resource, placement.x, placement.y);
    GetPicsFrameCount(m_Animation, m_FrameCount);
    // The frames play without their sound.
    if (m_Animation != nullptr && m_Animation->m_SoundOff)
        OhNoItsAnError(kUnplayableSoundMessage);
    return 1;
}

VZCBool VZCPicsPlayer::Play(VZCAction* user) {
    SetCurrentUser(user);
    if (m_Animation == nullptr) {
        ReportMessage(kNotStartedId);
        return 0;
    }
    VZCPanel* panel = PanelOf(user);
    VZCCanvas* canvas = panel != nullptr ? panel->GetCanvas() : nullptr;
    if (canvas == nullptr) {
        ReportMessage(kOutOfMemoryId);
        return 0;
    }
    // The ambient sound is paused before the animation starts; Resume does the same.
    GetAmbientSoundController()->Pause(1);
    const Placement placement = PlacementOf(user);
    // Set before the start so that the target draws from this user's panel.
    m_Under.m_Panel = panel;
    const int32_t result = StartPicsAnimation(m_Animation, canvas, &m_Under, 0, placement.overlay,
                                              placement.noBackground, placement.x, placement.y);
    // The canvas is held only for the start; every later step in OnWaveDone takes a fresh one.
    panel->ReleaseCanvas(canvas);
    if (result == kPicsNoSound) {
        EndTitleBusy();
        return 0;
    }
    if (IsReadFailure(result)) {
        EndTitleBusy();
        ReportMessage(kReadErrorId);
        return 0;
    }
    return 1;
}

VZCBool VZCPicsPlayer::Stop() {
    // Having no animation counts as closed, and the pointer is cleared even when closing fails, so
    // later calls see nothing loaded.
    const VZCBool closed = m_Animation == nullptr || ClosePicsAnimation(m_Animation) == kPicsOk ? 1 : 0;
    m_Animation = nullptr;
    if (VZCTitleBusy* title = GetTitleBusy())
        title->RefreshCursor();
    return closed;
}

VZCBool VZCPicsPlayer::Rewind(int16_t flag) {
    if (m_CurrentUser == nullptr)
        return 0;
    // Flags other than 0 and 1 report success and leave the animation untouched.
    if (flag != 0 && flag != 1)
        return 1;
    // Reopening through Load restarts from the first frame; users are told only when the reopen
    // produced an animation.
    if (!Stop() || !Load(m_CurrentUser))
        return 0;
    if (m_Animation != nullptr)
        NotifyUsersRewound();
    return 1;
}

VZCBool VZCPicsPlayer::OnWaveDone(VZCMessageRecord*, VZCAction* user) {
    // Completions meant for another user are ignored.
    if (user == nullptr || user != m_CurrentUser)
        return 0;
    VZCPanel* panel = PanelOf(user);
    VZCCanvas* canvas = panel != nullptr ? panel->GetCanvas() : nullptr;
    const Placement placement = PlacementOf(user);
    m_Under.m_Panel = panel;
    const int32_t result = AdvancePicsAnimation(m_Animation, canvas, placement.x, placement.y);
    if (canvas != nullptr)
        panel->ReleaseCanvas(canvas);
    if (result == kPicsOk)
        return 1;
    // A frame that cannot be read ends the animation with the frames shown
    // so far: it stops (no completion comes after that), then says why.
    if (m_Animation != nullptr && StopPicsAnimation(m_Animation) == kPicsOk)
        ReportMessage(kReadErrorId);
    return 0;
}

VZCBool VZCPicsPlayer::SetWaveListener(VZCEntity* listener) { return SetTitleWaveListener(listener); }

VZCBool VZCPicsPlayer::ClearWaveListener(VZCEntity* listener) { return ClearTitleWaveListener(listener); }

int32_t VZCPicsPlayer::GetLength() { return m_FrameCount; }

int32_t VZCPicsPlayer::GetPosition() {
    // The shown-frame count is clamped to fit the signed result, e.g. 3000000000 becomes
    // 2147483647.
    return m_Animation != nullptr ? static_cast<int32_t>(std::min<uint32_t>(m_Animation->m_FramesShown, INT32_MAX))
                                  : 0;
}

VZCBool VZCPicsPlayer::IsPlaying() { return GetPicsState(m_Animation) == kPicsPlaying ? 1 : 0; }

// The stopped state, which both Pause and a failed step leave behind, counts as paused.
VZCBool VZCPicsPlayer::IsPaused() { return GetPicsState(m_Animation) == kPicsStopped ? 1 : 0; }

VZCBool VZCPicsPlayer::IsAtStart() {
    return m_Animation == nullptr || GetPicsState(m_Animation) == kPicsLoaded ? 1 : 0;
}

VZCBool VZCPicsPlayer::IsAtEnd() { return m_Animation == nullptr || GetPicsState(m_Animation) == kPicsAtEnd ? 1 : 0; }

VZCBool VZCPicsPlayer::IsLoaded() { return m_Animation != nullptr ? 1 : 0; }

VZCBool VZCPicsPlayer::Pause() { return m_Animation != nullptr && StopPicsAnimation(m_Animation) == kPicsOk ? 1 : 0; }

VZCBool VZCPicsPlayer::Resume() {
    if (m_Animation == nullptr)
        return 0;
    GetAmbientSoundController()->Pause(1);
    return ResumePicsAnimation(m_Animation) == kPicsOk ? 1 : 0;
}
