// AmbientSound: page data chooses the title's ambient sound (mode 1) or lets
// it go (any other mode).
#pragma once

#include "script/actions/VZCPlayWaveAction.h"

#include <cstdint>

class VZCAmbientSoundAction : public VZCPlayWaveAction {
public:
    VZCAmbientSoundAction();

    // The mode and the pooled sound name; fails without the ambient-sound controller.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Answers 1.
    VZCBool Perform() override;
    VZCBool IsEqual(const VZCAmbientSoundAction& other) const {
        return m_Mode == other.m_Mode && m_SoundName == other.m_SoundName ? 1 : 0;
    }
    void CopyFrom(const VZCAmbientSoundAction& source);

    int16_t m_Mode = 0;
    VZCString m_SoundName;
};
