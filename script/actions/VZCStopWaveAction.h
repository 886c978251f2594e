// The two STOPWAVE classes. STOPWAVE of page data (id 10) pauses a playing
// sound, which stays loaded where it was: a later PLAYWAVE of the name goes
// on from there. The second class (id 20), built only by the sound control,
// stops the sound and rewinds it to a position.
#pragma once

#include "foundation/VZCString.h"
#include "script/VZCAction.h"

#include <cstdint>

class VZCStopWaveAction : public VZCAction {
public:
    VZCStopWaveAction();
    ~VZCStopWaveAction() override;

    // The pooled sound name; the source becomes the owner and the clip is
    // acquired. Whether a clip was obtained.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Pauses the sound while it plays (that pause's answer); else 0.
    VZCBool Perform() override;
    VZCMediaClip* GetMediaClip() override { return m_Clip; }

    VZCBool Setup(const VZCString& name, VZCComponent* owner);
    VZCBool IsEqual(const VZCStopWaveAction& other) const { return m_Name == other.m_Name ? 1 : 0; }
    void CopyFrom(const VZCStopWaveAction& source);

    VZCString m_Name;
    VZCMediaClip* m_Clip = nullptr;
};

class VZCStopWave2Action : public VZCAction {
public:
    VZCStopWave2Action();
    ~VZCStopWave2Action() override;

    // Gives the sound its play values, stops it and rewinds it to the
    // stored position; 1, also without a sound.
    VZCBool Perform() override;
    VZCMediaClip* GetMediaClip() override { return m_Clip; }

    // The name, the rewind position and the owner; the clip is acquired
    // relative to the owner.
    VZCBool Setup(const VZCString& name, int32_t value, VZCComponent* owner);
    VZCBool IsEqual(const VZCStopWave2Action& other) const {
        return m_Name == other.m_Name && m_Value == other.m_Value ? 1 : 0;
    }
    void CopyFrom(const VZCStopWave2Action& source);

    VZCMediaClip* m_Clip = nullptr;
    VZCString m_Name;
    int32_t m_Value = 0;
};
