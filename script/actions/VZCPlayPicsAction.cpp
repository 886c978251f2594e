#include "script/actions/VZCPlayPicsAction.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCPicsPlayer.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "shell/VZCPlaybackController.h"
#include "shell/VZCTitle.h"
#include "shell/VZCTitleData.h"

#include <cstdio>

VZCPlayPicsAction::VZCPlayPicsAction() {
    m_TypeId = ActionIds::PLAYPICS;
    m_PlayerKind = PlayerKinds::PLAYER_PICS;
}

VZCPlayPicsAction::~VZCPlayPicsAction() {
    // The watcher goes first: it listens to the clip for this action.
    SetWatcher(nullptr);
    Release();
}

void VZCPlayPicsAction::Release() {
    if (m_Clip != nullptr)
        ReleaseMediaPlayer(m_Clip, this);
    m_Clip = nullptr;
}

VZCBool VZCPlayPicsAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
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
    m_Owner = owner;
    SetRelativeToOwner(m_AcquireFlag);
    Release();
    VZCMediaRequest request;
    request.m_Kind = PlayerKinds::PLAYER_PICS;
    request.m_Name = m_Name;
    request.m_OpenArgument = m_AcquireFlag;
    m_Clip = AcquireMediaPlayer(request, this);
    if (m_Clip == nullptr)
        return 0;
    m_Clip->SetCurrentUser(this);
    return 1;
}

void VZCPlayPicsAction::CopyFrom(const VZCPlayPicsAction& source) {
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
    m_Clip = source.m_Clip;
    if (m_Clip != nullptr)
        m_Clip->AddUser(this);
}

VZCBool VZCPlayPicsAction::Perform() {
    if (m_Clip == nullptr)
        return 0;
    return VZCPlaybackController::PlayFor(this);
}

int32_t VZCPlayPicsAction::GetPosition() { return m_Clip != nullptr ? m_Clip->GetPosition() : 0; }

VZCBool VZCPlayPicsAction::Resume() {
    auto* pics = dynamic_cast<VZCPicsPlayer*>(m_Clip);
    return pics != nullptr ? pics->Resume() : 1;
}

VZCBool VZCPlayPicsAction::OnMediaRewound() {
    VZCPanel* panel = m_Owner != nullptr ? m_Owner->GetPanel() : nullptr;
    if (panel != nullptr && !panel->IsInputStopped())
        panel->Render(nullptr, nullptr, 1);
    return 1;
}

VZCBool VZCPlayPicsAction::Finish() {
    VZCMediaClip* clip = GetMediaClip();
    if (clip != nullptr) {
        if (m_RewindAtFinish != 0)
            clip->Rewind(0);
        else if (clip->Stop())
            clip->Load(this);
    }
    SetFinished(1);
    return 1;
}

int32_t VZCPlayPicsAction::GetLength() { return m_Clip != nullptr ? m_Clip->GetLength() : 0; }

VZCBool VZCPlayPicsAction::IsRunning() { return m_Clip != nullptr ? m_Clip->IsPlaying() : 0; }

VZCBool VZCPlayPicsAction::IsPaused() { return m_Clip != nullptr ? m_Clip->IsPaused() : 0; }

VZCBool VZCPlayPicsAction::SetWaveListener(VZCEntity* listener) {
    return m_Clip != nullptr ? m_Clip->SetWaveListener(listener) : 1;
}

VZCBool VZCPlayPicsAction::ClearWaveListener(VZCEntity* listener) {
    return m_Clip != nullptr ? m_Clip->ClearWaveListener(listener) : 1;
}

VZCBool VZCPlayPicsAction::DescribeParams(VZCString& text) {
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, ", %d,%d,%d,%d,%d,%d,%d", m_FirstFrame, m_LastFrame, m_AcquireFlag,
                  m_LoopCount, m_FrameRate, m_Position.m_X, m_Position.m_Y);
    text = m_Name;
    text.Append(numbers);
    return 1;
}

int32_t VZCPlayPicsAction::SetParamsFromText(const char*) { return 5; }

VZCBool VZCPlayPicsAction::IsMediaAction() { return 1; }

VZCMediaClip* VZCPlayPicsAction::GetMediaClip() { return m_Clip; }
