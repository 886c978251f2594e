#include "script/actions/VZCAmbientSoundAction.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCAmbientSoundController.h"
#include "pages/KeywordRegistry.h"
#include "shell/VZCTitleData.h"

VZCAmbientSoundAction::VZCAmbientSoundAction() {
    m_TypeId = ActionIds::AmbientSound;
    m_PlayerKind = PlayerKinds::PLAYER_NONE;
}

VZCBool VZCAmbientSoundAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    int32_t mode = 0;
    ReadInt16AsInt(stream, mode);
    ReadPooledString(stream, m_SoundName);
    if (!stream)
        return 0;
    m_Mode = static_cast<int16_t>(mode);
    m_Owner = owner;
    return GetAmbientSoundController() != nullptr ? 1 : 0;
}

VZCBool VZCAmbientSoundAction::Perform() {
    VZCAmbientSoundController* ambient = GetAmbientSoundController();
    if (m_Mode == 1)
        ambient->SetSound(m_SoundName);
    else
        ambient->ReleaseSound(m_SoundName);
    return 1;
}

void VZCAmbientSoundAction::CopyFrom(const VZCAmbientSoundAction& source) {
    VZCPlayWaveAction::CopyFrom(source);
    m_Mode = source.m_Mode;
    m_SoundName = source.m_SoundName;
}
