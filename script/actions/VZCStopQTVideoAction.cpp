/*
 * Two QuickTime actions on the named-clip base. STOPQTVIDEO reads an unpooled movie name and stops
 * its clip itself. SEEKQTVIDEO leaves the seek to the media services and then clears the title's
 * video flag.
 */
#include "script/actions/VZCStopQTVideoAction.h"

#include "pages/KeywordRegistry.h"
#include "script/ActionMediaServices.h"
#include "shell/VZCMediaClipBase.h"
#include "shell/VZCTitleMediaState.h"

VZCStopQTVideoAction::VZCStopQTVideoAction()
    : VZCNamedClipAction(ActionIds::STOPQTVIDEO, PlayerKinds::PLAYER_QUICKTIME) {}

VZCBool VZCStopQTVideoAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    return ReadName(stream, owner, false);
}

VZCBool VZCStopQTVideoAction::Perform() { return m_Clip != nullptr ? m_Clip->Stop() : 0; }

VZCSeekQTVideoAction::VZCSeekQTVideoAction()
    : VZCNamedClipAction(ActionIds::SEEKQTVIDEO, PlayerKinds::PLAYER_QUICKTIME) {}

VZCBool VZCSeekQTVideoAction::Perform() {
    if (!GetActionMediaServices()->SeekMovie(m_Clip, m_Value))
        return 0;
    if (VZCTitleMediaState* title = GetTitleMediaState())
        title->ClearVideoFlag();
    return 1;
}
