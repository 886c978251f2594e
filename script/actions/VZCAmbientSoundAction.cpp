/*
 * Reads an ambient-sound action from page data: a 16-bit mode and a pooled sound name. When
 * performed, it sets the named sound as the ambient sound for mode 1 and releases it for any other
 * mode, through the page media services.
 */
#include "script/actions/VZCAmbientSoundAction.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/PageMediaServices.h"
#include "shell/ShellMediaServices.h"
#include "shell/VZCTitleData.h"

VZCAmbientSoundAction::VZCAmbientSoundAction() {
    m_TypeId = ActionIds::AmbientSound;
    m_PlayerKind = PlayerKinds::PLAYER_NONE;
}

VZCBool VZCAmbientSoundAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    int32_t mode = 0;
    // The mode is read into a 32-bit int and narrowed only after the stream checks out.
    ReadInt16AsInt(stream, mode);
    ReadPooledString(stream, m_SoundName);
    if (!stream)
        return 0;
    m_Mode = static_cast<int16_t>(mode);
    m_Owner = owner;
    ShellMediaServices* media = GetShellMediaServices();
    // Parsing succeeds only when the shell media services and their ambient-sound controller both
    // exist.
    return media != nullptr && media->GetAmbientSoundController() != nullptr ? 1 : 0;
}

VZCBool VZCAmbientSoundAction::Perform() {
    PageMediaServices* media = GetPageMediaServices();
    // Without page media services nothing happens, yet the action still succeeds.
    if (media == nullptr)
        return 1;
    if (m_Mode == 1)
        media->SetAmbientSound(m_SoundName);
    else
        media->ReleaseAmbientSound(m_SoundName);
    return 1;
}

void VZCAmbientSoundAction::CopyFrom(const VZCAmbientSoundAction& source) {
    // The base action's part is copied first.
    VZCPlayWaveAction::CopyFrom(source);
    m_Mode = source.m_Mode;
    m_SoundName = source.m_SoundName;
}
