#include "script/actions/VZCStopWaveAction.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCWaveSound.h"
#include "pages/KeywordRegistry.h"
#include "script/actions/MediaActionSupport.h"
#include "shell/VZCTitleData.h"

VZCStopWaveAction::VZCStopWaveAction() {
    m_TypeId = ActionIds::STOPWAVE;
    m_PlayerKind = PlayerKinds::PLAYER_WAVE;
}

VZCStopWaveAction::~VZCStopWaveAction() { ReleaseMediaClip(this, m_Clip); }

VZCBool VZCStopWaveAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    VZCString name;
    ReadPooledString(stream, name);
    if (!stream)
        return 0;
    return Setup(name, owner);
}

VZCBool VZCStopWaveAction::Setup(const VZCString& name, VZCComponent* owner) {
    m_Name = name;
    m_Owner = owner;
    return RebindMediaClip(this, m_Clip, PlayerKinds::PLAYER_WAVE, m_Name, 1) != nullptr ? 1 : 0;
}

void VZCStopWaveAction::CopyFrom(const VZCStopWaveAction& source) {
    CopyHeader(source);
    m_Name = source.m_Name;
    m_Clip = ShareMediaClip(this, source.m_Clip);
}

VZCBool VZCStopWaveAction::Perform() {
    if (m_Clip == nullptr)
        return 0;
    auto* wave = dynamic_cast<VZCWaveSound*>(m_Clip);
    if (wave == nullptr || !wave->IsPlaying())
        return 0;
    return wave->Pause();
}

VZCStopWave2Action::VZCStopWave2Action() {
    m_TypeId = ActionIds::STOPWAVE_2;
    m_PlayerKind = PlayerKinds::PLAYER_WAVE;
}

VZCStopWave2Action::~VZCStopWave2Action() { ReleaseMediaClip(this, m_Clip); }

VZCBool VZCStopWave2Action::Setup(const VZCString& name, int32_t value, VZCComponent* owner) {
    m_Name = name;
    m_Value = value;
    m_Owner = owner;
    SetRelativeToOwner(1);
    return RebindMediaClip(this, m_Clip, PlayerKinds::PLAYER_WAVE, m_Name, 1) != nullptr ? 1 : 0;
}

void VZCStopWave2Action::CopyFrom(const VZCStopWave2Action& source) {
    CopyHeader(source);
    m_Name = source.m_Name;
    m_Value = source.m_Value;
    m_Clip = ShareMediaClip(this, source.m_Clip);
}

VZCBool VZCStopWave2Action::Perform() {
    if (m_Clip == nullptr)
        return 1;
    if (auto* wave = dynamic_cast<VZCWaveSound*>(m_Clip))
        wave->SetPlayValues(m_Value, m_Reserved);
    m_Clip->Stop();
    m_Clip->Rewind(static_cast<int16_t>(m_Value));
    return 1;
}
