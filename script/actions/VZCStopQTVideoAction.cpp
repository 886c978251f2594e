#include "script/actions/VZCStopQTVideoAction.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCQtMoviePlayer.h"
#include "pages/KeywordRegistry.h"
#include "script/actions/MediaActionSupport.h"
#include "shell/VZCTitle.h"

VZCStopQTVideoAction::VZCStopQTVideoAction() {
    m_TypeId = ActionIds::STOPQTVIDEO;
    m_PlayerKind = PlayerKinds::PLAYER_QUICKTIME;
}

VZCStopQTVideoAction::~VZCStopQTVideoAction() { ReleaseMediaClip(this, m_Clip); }

VZCBool VZCStopQTVideoAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    VZCString name;
    ReadString(stream, name);
    if (!stream)
        return 0;
    return Setup(name, owner);
}

VZCBool VZCStopQTVideoAction::Setup(const VZCString& name, VZCComponent* owner) {
    m_Name = name;
    m_Owner = owner;
    return RebindMediaClip(this, m_Clip, PlayerKinds::PLAYER_QUICKTIME, m_Name, 1) != nullptr ? 1 : 0;
}

void VZCStopQTVideoAction::CopyFrom(const VZCStopQTVideoAction& source) {
    CopyHeader(source);
    m_Name = source.m_Name;
    m_Clip = ShareMediaClip(this, source.m_Clip);
}

VZCBool VZCStopQTVideoAction::Perform() { return m_Clip != nullptr ? m_Clip->Stop() : 0; }

VZCSeekQTVideoAction::VZCSeekQTVideoAction() {
    m_TypeId = ActionIds::SEEKQTVIDEO;
    m_PlayerKind = PlayerKinds::PLAYER_QUICKTIME;
}

VZCSeekQTVideoAction::~VZCSeekQTVideoAction() { ReleaseMediaClip(this, m_Clip); }

VZCBool VZCSeekQTVideoAction::Setup(const VZCString& name, int32_t value, VZCComponent* owner) {
    m_Name = name;
    m_Value = value;
    m_Owner = owner;
    SetRelativeToOwner(1);
    return RebindMediaClip(this, m_Clip, PlayerKinds::PLAYER_QUICKTIME, m_Name, 1) != nullptr ? 1 : 0;
}

void VZCSeekQTVideoAction::CopyFrom(const VZCSeekQTVideoAction& source) {
    CopyHeader(source);
    m_Name = source.m_Name;
    m_Value = source.m_Value;
    m_Clip = ShareMediaClip(this, source.m_Clip);
}

VZCBool VZCSeekQTVideoAction::Perform() {
    auto* player = dynamic_cast<VZCQtMoviePlayer*>(m_Clip);
    if (player == nullptr)
        return 0;
    player->SetSeekPosition(m_Value);
    player->RecordTime();
    player->Stop();
    player->Rewind(static_cast<int16_t>(player->GetSeekPosition()));
    if (VZCTitle* title = GetTitle())
        title->ClearVideoFlag();
    return 1;
}
