/*
 * Plays a named WAVE clip taken from the shared media players. Bind, called from ReadParams or
 * Setup, acquires the clip at once unless the acquire mode is kAcquireEachTime (-1); in that mode
 * Perform acquires it when needed and Finish releases it. Perform puts the start and second
 * settings on the clip and hands the action to the playback controller, whose watcher later drives
 * OnMediaRewound and Finish. A loop mode of -1 or -2 makes Finish play the clip again through that
 * watcher unless a release is owed. m_Clip and m_ReleaseOwed are the state these methods share.
 */
#include "script/actions/VZCPlayWaveAction.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "script/ActionMediaServices.h"
#include "script/actions/MediaActionSupport.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/TitleParts.h"
#include "shell/VZCMediaClipBase.h"
#include "shell/VZCPlaybackController.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCTitleMediaState.h"
#include "shell/VZCToggleList.h"
#include "shell/VZCUserState.h"

#include <cstdio>

namespace {

// Toggle number that VZCPlayNavSoundAction passes to PerformWhileOptionOn; the nav sound plays
// only while that toggle is 1.
constexpr int32_t kSoundOption = 9;

// Loop modes -1 and -2 both repeat the sound; any other value, 0 for instance, plays it once.
bool Loops(int32_t loopMode) { return loopMode == -1 || loopMode == -2; }

} // namespace

VZCPlayWaveAction::VZCPlayWaveAction() {
    m_TypeId = ActionIds::PLAYWAVE;
    m_PlayerKind = PlayerKinds::PLAYER_WAVE;
}

VZCPlayWaveAction::~VZCPlayWaveAction() {
    // The watcher goes first: it listens to the clip for this action.
    SetWatcher(nullptr);
    Release();
}

// Asks the shared players for a wave clip of m_WaveName, with this action as its user; a fresh
// clip owes no release yet. The answer is 1 only when a clip came back.
VZCBool VZCPlayWaveAction::Acquire(int32_t openArgument) {
    VZCMediaRequest request;
    request.m_Kind = PlayerKinds::PLAYER_WAVE;
    request.m_Name = m_WaveName;
    request.m_OpenArgument = openArgument;
    m_Clip = AcquireMediaPlayer(request, this);
    m_ReleaseOwed = false;
    return m_Clip != nullptr ? 1 : 0;
}

// Gives up this action's use of the clip and clears both the pointer and the owed flag, so a
// second call does nothing.
void VZCPlayWaveAction::Release() {
    if (m_Clip != nullptr)
        ReleaseMediaPlayer(m_Clip, this);
    m_Clip = nullptr;
    m_ReleaseOwed = false;
}

// Each value goes into a local first, so a stream that fails partway leaves every member as it was
// and returns 0 before binding.
VZCBool VZCPlayWaveAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    int32_t start = 0, second = 0, acquire = 0, loop = 0, quiet = 0, blocking = 0;
    ReadPooledString(stream, m_WaveName);
    ReadInt16AsInt(stream, start);
    ReadInt16AsInt(stream, second);
    ReadInt16AsInt(stream, acquire);
    ReadInt16AsInt(stream, loop);
    ReadInt16AsInt(stream, quiet);
    ReadInt16AsInt(stream, blocking);
    if (!stream)
        return 0;
    m_StartSetting = start;
    m_SecondSetting = second;
    m_AcquireMode = acquire;
    m_LoopMode = loop;
    m_HonourQuiet = static_cast<int16_t>(quiet);
    // Any nonzero blocking value is stored as 1.
    m_Blocking = blocking != 0 ? 1 : 0;
    return Bind(owner);
}

VZCBool VZCPlayWaveAction::Setup(const VZCString& waveName, int32_t startSetting, int32_t secondSetting,
                                 int32_t acquireMode, int32_t loopMode, int16_t honourQuiet, VZCComponent* owner) {
    // The old clip goes first: in each-time mode Bind returns without releasing, and in other
    // modes a clip for the new name replaces it.
    Release();
    m_WaveName = waveName;
    m_StartSetting = startSetting;
    m_SecondSetting = secondSetting;
    m_AcquireMode = acquireMode;
    m_LoopMode = loopMode;
    m_HonourQuiet = honourQuiet;
    return Bind(owner);
}

VZCBool VZCPlayWaveAction::Bind(VZCComponent* owner) {
    m_Owner = owner;
    // In each-time mode nothing is acquired now and the answer is 1; Perform acquires the clip
    // later.
    if (m_AcquireMode == kAcquireEachTime)
        return 1;
    Release();
    // The acquire mode also serves as the request's open argument, so every mode but -1 is passed
    // through unchanged.
    return Acquire(m_AcquireMode);
}

void VZCPlayWaveAction::CopyFrom(const VZCPlayWaveAction& source) {
    CopyHeader(source);
    m_WaveName = source.m_WaveName;
    m_StartSetting = source.m_StartSetting;
    m_SecondSetting = source.m_SecondSetting;
    m_LoopMode = source.m_LoopMode;
    m_AcquireMode = source.m_AcquireMode;
    m_HonourQuiet = source.m_HonourQuiet;
    // Each copy releases its own use of the clip.
    m_Clip = source.m_Clip;
    if (m_Clip != nullptr)
        m_Clip->AddUser(this);
}

VZCBool VZCPlayWaveAction::Perform() {
    // Each-time mode acquires with open argument 1 when no clip is held; if that fails, the null
    // check below finishes the action.
    if (m_AcquireMode == kAcquireEachTime && GetMediaClip() == nullptr)
        Acquire(1);
    VZCMediaClipBase* clip = GetMediaClip();
    if (clip == nullptr)
        return 1; // nothing to play: the action finishes at once
    VZCTitleMediaState* title = GetTitleMediaState();
    // While the title is zoomed, an action with the honour-quiet flag set finishes silently with
    // 1.
    if (title != nullptr && title->IsZoomed() && m_HonourQuiet != 0)
        return 1;
    if (clip->IsPlaying())
        return 0; // the sound that plays is not restarted
    // The start and second settings go to the clip before every play, not only the first.
    GetActionMediaServices()->SetWavePlayValues(clip, m_StartSetting, m_SecondSetting);
    return VZCPlaybackController::PlayFor(this);
}

int32_t VZCPlayWaveAction::GetPosition() { return m_Clip != nullptr ? m_Clip->GetPosition() : 0; }

VZCBool VZCPlayWaveAction::Resume() { return GetActionMediaServices()->ResumeWave(m_Clip); }

// With the clip acquired for one performance, the release is only marked:
// the rewind runs inside the clip (and the cache's walk). A clip kept for
// good tells the owner, whose bar then no longer shows the sound playing.
VZCBool VZCPlayWaveAction::OnMediaRewound() {
    if (m_Clip == nullptr)
        return 1;
    if (m_AcquireMode == kAcquireEachTime)
        m_ReleaseOwed = true;
    else if (m_Owner != nullptr)
        m_Owner->EndActivity();
    return 1;
}

VZCBool VZCPlayWaveAction::Finish() {
    if (GetMediaClip() == nullptr)
        return 0;
    // Looping continues only while no release is owed; after a rewind in each-time mode the action
    // finishes and frees the clip instead. The answer is 1 only when the watcher is a playback
    // controller and attaching succeeds.
    if (Loops(m_LoopMode) && !m_ReleaseOwed) {
        // The sound starts again rather than finishing.
        auto* watcher = dynamic_cast<VZCPlaybackController*>(GetWatcher());
        return watcher != nullptr && watcher->AttachAndPlay(this) ? 1 : 0;
    }
    SetFinished(1);
    // Each-time mode gives the clip back as soon as the action finishes, which also clears the
    // owed release.
    if (m_AcquireMode == kAcquireEachTime)
        Release();
    return 1;
}

int32_t VZCPlayWaveAction::GetLength() { return m_Clip != nullptr ? m_Clip->GetLength() : 0; }

VZCBool VZCPlayWaveAction::IsRunning() { return m_Clip != nullptr ? m_Clip->IsPlaying() : 0; }

VZCBool VZCPlayWaveAction::IsPaused() { return m_Clip != nullptr ? m_Clip->IsPaused() : 0; }

VZCBool VZCPlayWaveAction::ConflictsWith(VZCActionTypeId, VZCPlayerKindId playerKind) {
    return WaitsForSoundOrAnimation(playerKind);
}

VZCBool VZCPlayWaveAction::SetWaveListener(VZCEntity* listener) {
    return m_Clip != nullptr ? m_Clip->SetWaveListener(listener) : 1;
}

VZCBool VZCPlayWaveAction::ClearWaveListener(VZCEntity* listener) {
    return m_Clip != nullptr ? m_Clip->ClearWaveListener(listener) : 1;
}

VZCBool VZCPlayWaveAction::DescribeParams(VZCString& text) {
    char numbers[96];
    // The five numbers follow the name after a comma; the blocking flag is not written. For
    // example, a wave named X with settings 0, 0, -1, -2, 1 gives "X, 0,0,-1,-2,1".
    std::snprintf(numbers, sizeof numbers, ", %d,%d,%d,%d,%d", static_cast<int>(m_StartSetting),
                  static_cast<int>(m_SecondSetting), static_cast<int>(m_AcquireMode), static_cast<int>(m_LoopMode),
                  static_cast<int>(m_HonourQuiet));
    text = m_WaveName;
    text.Append(numbers);
    return 1;
}

// The text is ignored and 5 is returned without changing any parameter.
int32_t VZCPlayWaveAction::SetParamsFromText(const char*) { return 5; }

VZCBool VZCPlayWaveAction::IsMediaAction() { return 1; }

VZCMediaClipBase* VZCPlayWaveAction::GetMediaClip() { return m_Clip; }

VZCBool VZCPlayWaveAction::PerformWhileOptionOn(int32_t option) {
    VZCUserState* user = GetTitleUserState();
    if (user == nullptr || user->GetToggles().GetList().GetValueByNumber(option) != 1)
        return 1;
    // The qualified call runs the PLAYWAVE Perform directly, so a subclass's own Perform is not
    // entered again.
    return VZCPlayWaveAction::Perform();
}

VZCBool VZCPlayNavSoundAction::Perform() { return PerformWhileOptionOn(kSoundOption); }
