#include "script/actions/VZCStopPicsAction.h"

#include "media/VZCPicsPlayer.h"
#include "pages/KeywordRegistry.h"

VZCStopPicsAction::VZCStopPicsAction() : VZCNamedClipAction(ActionIds::STOPPICS, PlayerKinds::PLAYER_PICS) {}

VZCBool VZCStopPicsAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    return ReadName(stream, owner, true);
}

VZCBool VZCStopPicsAction::Perform() {
    auto* pics = dynamic_cast<VZCPicsPlayer*>(m_Clip);
    return pics != nullptr ? pics->Pause() : 1;
}

VZCStopPics2Action::VZCStopPics2Action() : VZCNamedClipAction(ActionIds::STOPPICS_2, PlayerKinds::PLAYER_PICS) {}

VZCBool VZCStopPics2Action::Perform() {
    return m_Clip != nullptr ? m_Clip->Rewind(static_cast<int16_t>(m_Value)) : 1;
}
