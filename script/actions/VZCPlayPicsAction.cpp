/*
 * Implements the PICS actions: reading or setting up their parameters, binding to a shared clip
 * from the title's clip cache, and forwarding play state, rewinds and completions to that clip.
 * Bind takes the owner and acquires the clip, and must run before Perform can play. Each action
 * holds one use of the clip, released in the destructor, and the clip learns its current user so
 * it can ask for position, overlay and background. VZCPlayPicsAction adds Perform, which plays
 * through the playback controller.
 */
#include "script/actions/VZCPlayPicsAction.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "script/ActionMediaServices.h"
#include "script/actions/MediaActionSupport.h"
#include "shell/VZCMediaClipBase.h"
#include "shell/VZCPlaybackController.h"
#include "shell/VZCTitleData.h"

#include <cstdio>
#include <new>

VZCPicsAction::VZCPicsAction() {
    m_TypeId = ActionIds::PLAYPICS;
    m_PlayerKind = PlayerKinds::PLAYER_PICS;
}

VZCPicsAction::~VZCPicsAction() {
    // The watcher goes first: it listens to the clip for this action.
    SetWatcher(nullptr);
    ReleaseMediaClip(this, m_Clip);
}

VZCBool VZCPicsAction::Bind(VZCComponent* owner) {
    m_Owner = owner;
    // The acquire flag decides both whether the name is taken relative to the owner and how
    // RebindMediaClip resolves it.
    SetRelativeToOwner(m_AcquireFlag);
    if (RebindMediaClip(this, m_Clip, PlayerKinds::PLAYER_PICS, m_Name, m_AcquireFlag) == nullptr)
        return 0;
    m_Clip->SetCurrentUser(this);
    return 1;
}

VZCBool VZCPicsAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    // All fields are read into locals before any is stored, so a short stream changes nothing. The
    // no-background flag is not in the record and keeps its value, and a loop count of 0 or -1 is
    // kept as read, unlike in Setup.
    int32_t first = 0, last = 0, acquire = 0, loop = 0, rate = 0, overlay = 0, rewind = 0;
    VZCPoint position;
    ReadPooledString(stream, m_Name);
    ReadInt16AsInt(stream, first);
    ReadInt16AsInt(stream, last);
    ReadInt16AsInt(stream, acquire);
    ReadInt16AsInt(stream, loop);
    ReadInt16AsInt(stream, rate);
    ReadInt16AsInt(stream, overlay);
    ReadInt16AsInt(stream, rewind);
    ReadPoint(stream, position);
    if (!stream)
        return 0;
    m_FirstFrame = static_cast<int16_t>(first);
    m_LastFrame = static_cast<int16_t>(last);
    m_AcquireFlag = static_cast<int16_t>(acquire);
    m_LoopCount = static_cast<int16_t>(loop);
    m_FrameRate = static_cast<int16_t>(rate);
    m_Overlay = static_cast<int16_t>(overlay);
    m_RewindAtFinish = static_cast<int16_t>(rewind);
    m_Position = position;
    return Bind(owner);
}

VZCBool VZCPicsAction::Setup(const VZCString& name, int16_t firstFrame, int16_t lastFrame, int16_t acquireFlag,
                             int16_t loopCount, int16_t frameRate, VZCComponent* owner, int16_t x, int16_t y) {
    m_Name = name;
    m_FirstFrame = firstFrame;
    m_LastFrame = lastFrame;
    m_AcquireFlag = acquireFlag;
    // Example: 0 or -1 becomes 1, and 3 stays 3. Overlay, rewind-at-finish and no-background keep
    // their current values.
    m_LoopCount = loopCount == 0 || loopCount == -1 ? 1 : loopCount;
    m_FrameRate = frameRate;
    m_Position = VZCPoint(x, y);
    return Bind(owner);
}

VZCBool VZCPicsAction::IsEqual(const VZCPicsAction& other) const {
    return m_Name == other.m_Name && m_FirstFrame == other.m_FirstFrame &&
                   m_LastFrame == other.m_LastFrame && m_LoopCount == other.m_LoopCount &&
                   m_AcquireFlag == other.m_AcquireFlag && m_FrameRate == other.m_FrameRate &&
                   m_Clip == other.m_Clip && m_Owner == other.m_Owner && m_Overlay == other.m_Overlay &&
                   m_RewindAtFinish == other.m_RewindAtFinish && m_Position == other.m_Position
               ? 1
               : 0;
}

void VZCPicsAction::CopyFrom(const VZCPicsAction& source) {
    CopyHeader(source);
    m_Name = source.m_Name;
    m_FirstFrame = source.m_FirstFrame;
    m_LastFrame = source.m_LastFrame;
    m_LoopCount = source.m_LoopCount;
    m_AcquireFlag = source.m_AcquireFlag;
    m_FrameRate = source.m_FrameRate;
    m_RewindAtFinish = source.m_RewindAtFinish;
    m_Overlay = source.m_Overlay;
    m_NoBackground = source.m_NoBackground;
    m_Position = source.m_Position;
    // Each copy releases its own use of the clip.
    m_Clip = ShareMediaClip(this, source.m_Clip);
}

void VZCPicsAction::HandleMessage(VZCMessageRecord* message) {
    if (m_Clip != nullptr)
        m_Clip->OnWaveDone(message, this);
}

// Without a clip Hook14 reports 0, while Hook33 below reports 1.
VZCBool VZCPicsAction::Hook14(int32_t) { return m_Clip != nullptr ? m_Clip->OnWaveDone(nullptr, this) : 0; }

VZCBool VZCPicsAction::Hook33(int32_t) { return m_Clip != nullptr ? m_Clip->OnWaveDone(nullptr, this) : 1; }

int32_t VZCPicsAction::GetPosition() { return m_Clip != nullptr ? m_Clip->GetPosition() : 0; }

VZCBool VZCPicsAction::Resume() {
    return GetActionMediaServices()->ResumePics(m_Clip);
}

VZCBool VZCPicsAction::OnMediaRewound() { return ShowOwnerAfterRewind(m_Owner, m_Clip); }

// When the clip is not rewound, a successful Stop loads it again for this action. With or without
// a clip the action is marked finished and reports 1.
VZCBool VZCPicsAction::Finish() {
    VZCMediaClipBase* clip = GetMediaClip();
    if (clip != nullptr) {
        if (m_RewindAtFinish != 0)
            clip->Rewind(0);
        else if (clip->Stop())
            clip->Load(this);
    }
    SetFinished(1);
    return 1;
}

int32_t VZCPicsAction::GetLength() { return m_Clip != nullptr ? m_Clip->GetLength() : 0; }

VZCBool VZCPicsAction::IsRunning() { return m_Clip != nullptr ? m_Clip->IsPlaying() : 0; }

VZCBool VZCPicsAction::IsPaused() { return m_Clip != nullptr ? m_Clip->IsPaused() : 0; }

VZCBool VZCPicsAction::ConflictsWith(VZCActionTypeId, VZCPlayerKindId playerKind) {
    return WaitsForSoundOrAnimation(playerKind);
}

VZCBool VZCPicsAction::Hook30(int32_t value) {
    return m_Clip != nullptr ? m_Clip->Rewind(static_cast<int16_t>(value)) : 1;
}

VZCBool VZCPicsAction::SetWaveListener(VZCEntity* listener) {
    return m_Clip != nullptr ? m_Clip->SetWaveListener(listener) : 1;
}

VZCBool VZCPicsAction::ClearWaveListener(VZCEntity* listener) {
    return m_Clip != nullptr ? m_Clip->ClearWaveListener(listener) : 1;
}

VZCBool VZCPicsAction::DescribeParams(VZCString& text) {
    char numbers[128];
    // Example: name intro, frames 1 to 10, acquire 0, loop 1, rate 15, position (5, 6) gives
    // "intro, 1,10,0,1,15,5,6"; the overlay and rewind flags are not shown.
    std::snprintf(numbers, sizeof numbers, ", %d,%d,%d,%d,%d,%d,%d", m_FirstFrame, m_LastFrame, m_AcquireFlag,
                  m_LoopCount, m_FrameRate, m_Position.m_X, m_Position.m_Y);
    text = m_Name;
    text.Append(numbers);
    return 1;
}

int32_t VZCPicsAction::SetParamsFromText(const char*) { return 5; }

VZCBool VZCPicsAction::IsMediaAction() { return 1; }

VZCMediaClipBase* VZCPicsAction::GetMediaClip() { return m_Clip; }

// Replaces the PLAYPICS id set by the base constructor.
VZCPlayPicsAction::VZCPlayPicsAction() { m_TypeId = ActionIds::PlayVekQAction; }

VZCBool VZCPlayPicsAction::Perform() {
    if (m_Clip == nullptr)
        return 0;
    // The clip's drawn mark is cleared before the controller plays it.
    m_Clip->MarkDrawn(0);
    return VZCPlaybackController::PlayFor(this);
}

VZCAction* MakePopupPicsAction(const char* name, VZCComponent* owner) {
    auto* action = new (std::nothrow) VZCPlayPicsAction;
    if (action == nullptr)
        return nullptr;
    // Setup's Bind sets this again from the acquire flag of 0.
    action->SetRelativeToOwner(0);
    // A null name becomes empty. On failure the action is deleted, which releases any clip, and
    // nullptr returns; the caller owns a returned action.
    if (!action->Setup(VZCString(name != nullptr ? name : ""), -1, -1, 0, 1, 0, owner, 0, 0)) {
        delete action;
        return nullptr;
    }
    return action;
}
