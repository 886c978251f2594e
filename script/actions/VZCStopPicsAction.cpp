#include "script/actions/VZCStopPicsAction.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCPicsPlayer.h"
#include "pages/KeywordRegistry.h"
#include "script/actions/MediaActionSupport.h"
#include "shell/VZCTitleData.h"

VZCStopPicsAction::VZCStopPicsAction() {
    m_TypeId = ActionIds::STOPPICS;
    m_PlayerKind = PlayerKinds::PLAYER_PICS;
}

VZCStopPicsAction::~VZCStopPicsAction() { ReleaseMediaClip(this, m_Clip); }

VZCBool VZCStopPicsAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    VZCString name;
    ReadPooledString(stream, name);
    if (!stream)
        return 0;
    return Setup(name, owner);
}

VZCBool VZCStopPicsAction::Setup(const VZCString& name, VZCComponent* owner) {
    m_Name = name;
    m_Owner = owner;
    return RebindMediaClip(this, m_Clip, PlayerKinds::PLAYER_PICS, m_Name, 1) != nullptr ? 1 : 0;
}

void VZCStopPicsAction::CopyFrom(const VZCStopPicsAction& source) {
    CopyHeader(source);
    m_Name = source.m_Name;
    m_Clip = ShareMediaClip(this, source.m_Clip);
}

VZCBool VZCStopPicsAction::Perform() {
    auto* pics = dynamic_cast<VZCPicsPlayer*>(m_Clip);
    return pics != nullptr ? pics->Pause() : 1;
}

VZCStopPics2Action::VZCStopPics2Action() {
    m_TypeId = ActionIds::STOPPICS_2;
    m_PlayerKind = PlayerKinds::PLAYER_PICS;
}

VZCStopPics2Action::~VZCStopPics2Action() { ReleaseMediaClip(this, m_Clip); }

VZCBool VZCStopPics2Action::Setup(const VZCString& name, int32_t value, VZCComponent* owner) {
    m_Name = name;
    m_Value = value;
    m_Owner = owner;
    SetRelativeToOwner(1);
    return RebindMediaClip(this, m_Clip, PlayerKinds::PLAYER_PICS, m_Name, 1) != nullptr ? 1 : 0;
}

void VZCStopPics2Action::CopyFrom(const VZCStopPics2Action& source) {
    CopyHeader(source);
    m_Name = source.m_Name;
    m_Value = source.m_Value;
    m_Clip = ShareMediaClip(this, source.m_Clip);
}

VZCBool VZCStopPics2Action::Perform() {
    return m_Clip != nullptr ? m_Clip->Rewind(static_cast<int16_t>(m_Value)) : 1;
}
