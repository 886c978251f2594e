/*
 * Two sound actions on the named-clip base. STOPWAVE reads a pooled name and lets the media
 * services pause its clip. The second action sets the play values itself, then stops and rewinds
 * its clip.
 */
#include "script/actions/VZCStopWaveAction.h"

#include "pages/KeywordRegistry.h"
#include "script/ActionMediaServices.h"
#include "shell/VZCMediaClipBase.h"

VZCStopWaveAction::VZCStopWaveAction() : VZCNamedClipAction(ActionIds::STOPWAVE, PlayerKinds::PLAYER_WAVE) {}

VZCBool VZCStopWaveAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    return ReadName(stream, owner, true);
}

VZCBool VZCStopWaveAction::Perform() { return GetActionMediaServices()->PauseWave(m_Clip); }

VZCStopWave2Action::VZCStopWave2Action() : VZCNamedClipAction(ActionIds::STOPWAVE_2, PlayerKinds::PLAYER_WAVE) {}

VZCBool VZCStopWave2Action::Perform() {
    if (m_Clip == nullptr)
        return 1;
    // The play values are handed over first, taking both the stored value and the reserved field,
    // and only then come the stop and the rewind.
    GetActionMediaServices()->SetWavePlayValues(m_Clip, m_Value, m_Reserved);
    m_Clip->Stop();
    m_Clip->Rewind(static_cast<int16_t>(m_Value));
    return 1;
}
