#include "script/actions/VZCStopQTVideoAction.h"

#include "media/VZCQtMoviePlayer.h"
#include "pages/KeywordRegistry.h"
#include "shell/VZCTitle.h"

VZCStopQTVideoAction::VZCStopQTVideoAction()
    : VZCNamedClipAction(ActionIds::STOPQTVIDEO, PlayerKinds::PLAYER_QUICKTIME) {}

VZCBool VZCStopQTVideoAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    return ReadName(stream, owner, false);
}

VZCBool VZCStopQTVideoAction::Perform() { return m_Clip != nullptr ? m_Clip->Stop() : 0; }

VZCSeekQTVideoAction::VZCSeekQTVideoAction()
    : VZCNamedClipAction(ActionIds::SEEKQTVIDEO, PlayerKinds::PLAYER_QUICKTIME) {}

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
