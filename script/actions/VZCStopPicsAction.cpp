/*
 * Two PICS actions on the named-clip base. The first reads a pooled animation name and passes its
 * clip to the media services' pause. The second rewinds its clip to the stored value.
 */
#include "script/actions/VZCStopPicsAction.h"

#include "pages/KeywordRegistry.h"
#include "script/ActionMediaServices.h"
#include "shell/VZCMediaClipBase.h"

VZCStopPicsAction::VZCStopPicsAction() : VZCNamedClipAction(ActionIds::STOPPICS, PlayerKinds::PLAYER_PICS) {}

VZCBool VZCStopPicsAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    return ReadName(stream, owner, true);
}

VZCBool VZCStopPicsAction::Perform() {
    return GetActionMediaServices()->PausePics(m_Clip);
}

VZCStopPics2Action::VZCStopPics2Action() : VZCNamedClipAction(ActionIds::STOPPICS_2, PlayerKinds::PLAYER_PICS) {}

VZCBool VZCStopPics2Action::Perform() {
    // m_Value is cut to 16 bits here; for example 70000 becomes 4464.
    return m_Clip != nullptr ? m_Clip->Rewind(static_cast<int16_t>(m_Value)) : 1;
}
