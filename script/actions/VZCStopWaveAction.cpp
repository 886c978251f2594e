#include "script/actions/VZCStopWaveAction.h"

#include "media/VZCWaveSound.h"
#include "pages/KeywordRegistry.h"

VZCStopWaveAction::VZCStopWaveAction() : VZCNamedClipAction(ActionIds::STOPWAVE, PlayerKinds::PLAYER_WAVE) {}

VZCBool VZCStopWaveAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    return ReadName(stream, owner, true);
}

VZCBool VZCStopWaveAction::Perform() {
    if (m_Clip == nullptr)
        return 0;
    auto* wave = dynamic_cast<VZCWaveSound*>(m_Clip);
    if (wave == nullptr || !wave->IsPlaying())
        return 0;
    return wave->Pause();
}

VZCStopWave2Action::VZCStopWave2Action() : VZCNamedClipAction(ActionIds::STOPWAVE_2, PlayerKinds::PLAYER_WAVE) {}

VZCBool VZCStopWave2Action::Perform() {
    if (m_Clip == nullptr)
        return 1;
    if (auto* wave = dynamic_cast<VZCWaveSound*>(m_Clip))
        wave->SetPlayValues(m_Value, m_Reserved);
    m_Clip->Stop();
    m_Clip->Rewind(static_cast<int16_t>(m_Value));
    return 1;
}
